// The site's record: the text both front ends write ("apply --record", the site window's Save
// record) and its writing, whole or not at all.

#include "comum/unidadeexemplo.h"
#include "relato/registro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One unit seen by the last search, with nothing to change.
std::vector<AndamentoUnidade> UmaUnidade()
{
    std::vector<AndamentoUnidade> andamentos(1);
    const UnidadeAchada u(UnidadeExemplo(u"10.38.1.7"_s, u"00007"_s, u"PORTA"_s));
    andamentos[0].unidade.linha.serie = u.NumeroSerie;
    andamentos[0].unidade.achada = u;
    andamentos[0].vista = u;
    andamentos[0].vistaEm = QDateTime(QDate(2026, 12, 15), QTime(13, 53, 55));
    return andamentos;
}

QByteArray Conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstRelatoRegistro : public QObject
{
    Q_OBJECT

private slots:
    void texto();
    void alcance();
    void gravaPorInteiro();
    void falhaNaoDeixaArquivo_data();
    void falhaNaoDeixaArquivo();
};

void TstRelatoRegistro::texto()
{
    // Three units of a plan: one done, one whose name was refused, one that never answered.
    std::vector<AndamentoUnidade> conversas(3);
    const QDateTime quando(QDate(2026, 12, 15), QTime(13, 53, 55));
    for (int i = 0; i < 2; ++i) {
        const UnidadeAchada u(UnidadeExemplo(u"10.38.1.%1"_s.arg(i + 7), u"0000%1"_s.arg(i + 7), u"PORTA;%1"_s.arg(i + 7)));
        conversas[i].unidade.linha.serie = u.NumeroSerie;
        conversas[i].unidade.achada = u;
        conversas[i].vista = u;
        conversas[i].vistaEm = quando;
    }
    conversas[0].unidade.linha.leitora = 0;
    conversas[0].provisionamento.estado = ProvisionamentoPlano::Estado::Concluida;
    PassoPlano recusado;
    recusado.mudanca.campo = CampoSet::Nome;
    recusado.passo.estado = Passo::Estado::Recusado;
    recusado.passo.resposta = u"@ERR#"_s;
    conversas[1].passos.push_back(recusado);
    conversas[2].unidade.linha.serie = u"00077"_s;
    conversas[2].unidade.linha.leitora = 6;
    conversas[2].falhou = true;
    conversas[2].provisionamento.estado = ProvisionamentoPlano::Estado::Falhou;
    conversas[2].provisionamento.motivo = FalhaConversa::De(FalhaConversa::Tipo::NaoConfirmada);

    const QString texto = TextoRegistro(conversas);
    // UTF-8 with a byte-order mark, the serial number first.
    QVERIFY(texto.startsWith(u"\uFEFFserial,ip,model,firmware,name,mac,server,gateway,mask,in_port,out_port,memory,reader,result,setup,"
                             u"checked_at,utc_offset\n"_s));
    const QStringList linhas = texto.split(u'\n');
    QCOMPARE(linhas.size(), 5);
    // Local time as a spreadsheet takes a date and time; its offset in a column of its own.
    const QString deslocamento = u"UTC%1%2:%3"_s.arg(QChar(quando.offsetFromUtc() < 0 ? u'-' : u'+'))
                                     .arg(std::abs(quando.offsetFromUtc()) / 3600, 2, 10, QChar(u'0'))
                                     .arg(std::abs(quando.offsetFromUtc()) / 60 % 60, 2, 10, QChar(u'0'));
    QCOMPARE(linhas[1], u"00007,10.38.1.7,DOVOVO Door,0183,\"PORTA;7\",5A 55 56 4F 00 07,10.38.0.1,10.38.0.254,255.255.0.0,3000,3001,"
                        u"512 Kbytes,Wiegand,ok,completed,2026-12-15 13:53:55,"_s
                            + deslocamento);
    QVERIFY2(linhas[2].endsWith(u",\"failed: name: refused: the unit answered \"\"@ERR#\"\"\",,2026-12-15 13:53:55,"_s + deslocamento),
             qPrintable(linhas[2]));
    // Never found: said as such, also for its set-up, and no time.
    QCOMPARE(linhas[3], u"00077,,,,,,,,,,,,Código Barras Sulbex,did not answer the search,failed: not run: the unit did not answer the "
                        u"search,,"_s);
    QCOMPARE(linhas[4], QString());
}

void TstRelatoRegistro::alcance()
{
    // A run that swept ranges: a last column says how the first search reached each unit, its
    // adapter or "by address", and none for a unit never found; the columns before it as always.
    std::vector<AndamentoUnidade> andamentos = UmaUnidade();
    andamentos[0].unidade.achada->adaptador = u"lan1"_s;
    andamentos.push_back(UmaUnidade().front());
    andamentos[1].unidade.achada->porEndereco = true;
    andamentos.push_back({});
    andamentos[2].unidade.linha.serie = u"00077"_s;
    andamentos[2].falhou = true;

    const QStringList sem = TextoRegistro(andamentos).split(u'\n');
    const QStringList com = TextoRegistro(andamentos, false, true).split(u'\n');
    QCOMPARE(com.size(), sem.size());
    QCOMPARE(com[0], sem[0] + u",reached"_s);
    QCOMPARE(com[1], sem[1] + u",lan1"_s);
    QCOMPARE(com[2], sem[2] + u",by address"_s);
    QCOMPARE(com[3], sem[3] + u","_s);
}

void TstRelatoRegistro::gravaPorInteiro()
{
    // The record's bytes, UTF-8 as TextoRegistro says, over an older and longer file: nothing of
    // the old one is left, and nothing but the record is in the folder.
    QTemporaryDir dir;
    const QString caminho = dir.filePath(u"registro.csv"_s);
    QFile velho(caminho);
    QVERIFY(velho.open(QIODevice::WriteOnly));
    velho.write(QByteArray(4096, 'x'));
    velho.close();
    const std::vector<AndamentoUnidade> andamentos = UmaUnidade();
    QString erro;
    QVERIFY2(GravaRegistro(caminho, andamentos, false, erro), qPrintable(erro));
    QCOMPARE(Conteudo(caminho), TextoRegistro(andamentos).toUtf8());
    QVERIFY(Conteudo(caminho).startsWith("\xEF\xBB\xBFserial,"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"registro.csv"_s});
}

void TstRelatoRegistro::falhaNaoDeixaArquivo_data()
{
    QTest::addColumn<QString>("relativo");
    QTest::newRow("folder missing") << u"nao/existe/registro.csv"_s;
    QTest::newRow("folder is a file") << u"arquivo.txt/registro.csv"_s;
    QTest::newRow("name is a folder") << u"pasta"_s;
}

void TstRelatoRegistro::falhaNaoDeixaArquivo()
{
    // Refused with the system's reason, and nothing written anywhere (no temporary file left).
    QFETCH(QString, relativo);
    QTemporaryDir dir;
    QFile arquivo(dir.filePath(u"arquivo.txt"_s));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    QVERIFY(QDir(dir.path()).mkdir(u"pasta"_s));
    const QStringList antes = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    QString erro;
    QVERIFY(!GravaRegistro(dir.filePath(relativo), UmaUnidade(), false, erro));
    QVERIFY(!erro.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), antes);
    QVERIFY(QDir(dir.filePath(u"pasta"_s)).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    QCOMPARE(QFileInfo(dir.filePath(u"arquivo.txt"_s)).size(), 0);
}

QTEST_APPLESS_MAIN(TstRelatoRegistro)
#include "tst_relato_registro.moc"
