// The site window's table before anything is sent but a search: a plan opened as a Brazilian
// spreadsheet saves it, its faults in their cells; addresses and names filled around those in use;
// the plan saved and read back by the engine's reader unchanged; the texts without a translation.

#include "comum/dialetosplano.h"
#include "comum/sitiofabrica.h"
#include "sitioteste.h"

#include "motor/plano.h"
#include "sitio/conselhositio.h"
#include "sitio/faltasplanositio.h"
#include "sitio/partidasitio.h"
#include "sitio/preenchimento.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// The factory units, and one outside the plan at 10.38.1.9 named PORTA 2.
const QStringList Unidades{u"ip=10.38.0.20,serial=00001"_s, u"ip=10.38.0.20,serial=00002"_s, u"ip=10.38.0.20,serial=00003"_s,
                           u"ip=10.38.0.20,serial=00004"_s, u"ip=10.38.1.9,serial=00009,name=PORTA 2"_s};

QByteArray Cp1252(const QString &texto)
{
    QStringEncoder codificador("Windows-1252");
    return codificador.encode(texto);
}

bool Grava(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

int Coluna(CelulaPlano c)
{
    return ModeloSitio::ColunaDe(c);
}

// The plan's faults in the window's words, one a line.
QString Textos(const QList<FaltaPlano> &faltas)
{
    QStringList textos;
    for (const FaltaPlano &f : faltas)
        textos << TextoFaltaSitioComLugar(f);
    return textos.join(u'\n');
}

// Row by row, every value and reader of `esperado` as `lido` has them.
void ComparaPlanos(const Plano &lido, const Plano &esperado)
{
    QCOMPARE(lido.linhas.size(), esperado.linhas.size());
    for (const LinhaPlano &a : esperado.linhas) {
        const auto d = std::find_if(lido.linhas.cbegin(), lido.linhas.cend(), [&](const LinhaPlano &l) { return l.serie == a.serie; });
        QVERIFY2(d != lido.linhas.cend(), qPrintable(a.serie));
        QCOMPARE(d->leitora, a.leitora);
        QCOMPARE(d->valores.keys(), a.valores.keys());
        for (auto v = a.valores.cbegin(); v != a.valores.cend(); ++v) {
            QCOMPARE(d->valores.value(v.key()).texto, v->texto);
            QCOMPARE(d->valores.value(v.key()).ip12, v->ip12);
            QCOMPARE(d->valores.value(v.key()).porta, v->porta);
            QCOMPARE(d->valores.value(v.key()).digitado, v->digitado);
        }
    }
}

QByteArray LeArquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

QByteArray Planilha(const QString &nome)
{
    QFile arquivo(QStringLiteral(PLANILHAS) + u'/' + nome);
    if (!arquivo.open(QIODevice::ReadOnly))
        qFatal("%s: %s", qPrintable(arquivo.fileName()), qPrintable(arquivo.errorString()));
    return arquivo.readAll();
}

} // namespace

class TstSitioPlano : public QObject
{
    Q_OBJECT

private slots:
    void planoComFaltasNasCelulas();
    void edicaoConfereDeNovo();
    void faltaNaCelulaDoTipo_data();
    void faltaNaCelulaDoTipo();
    void preencheEnderecos_data();
    void preencheEnderecos();
    void preencheNomesPulaUsados();
    void gravaPlanoLidoDeVolta();
    void restauradoMostradoEGravadoComoLido();
    void abreComoApply_data();
    void abreComoApply();
    void textosSemTraducao();
    void portaOcupadaDitaERetry();
    void escutaEDescartesDitos();
    void tecladoEAcessibilidade();
    void traducaoDoLocal(); // last: the translation stays installed
};

void TstSitioPlano::planoComFaltasNasCelulas()
{
    SitioTeste s(Unidades);
    QVERIFY(s.enlace && s.enlace->erro().isEmpty());
    QVERIFY(s.procura());
    QCOMPARE(s.janela->modelo().rowCount(), 5);
    // The factory address, shared by four.
    QCOMPARE(s.texto(u"00001"_s, ModeloSitio::IP), u"10.38.0.20 (shared by 4)"_s);

    // As a pt-BR spreadsheet saves it: semicolons, Windows-1252, CRLF, accents.
    QTemporaryDir dir;
    const QString caminho = dir.filePath(u"plano.csv"_s);
    QVERIFY(Grava(caminho, Cp1252(u"serial;ip;name;mask\r\n"
                                  u"1;10.38.1.1;RECEPÇÃO;255.255.0.0\r\n"
                                  u"2;10.38.1.1;PORTA 2;\r\n"
                                  u"3;10.38.1.9;PORTÃO;\r\n"
                                  u"4;10.38.1.300;CATRACA;255.0.255.0\r\n"
                                  u"7;10.38.1.7;SAÍDA;\r\n"_s)));
    QVERIFY(s.janela->abrePlano(caminho));
    QCOMPARE(s.janela->modelo().rowCount(), 6); // the five found, and 00007 that did not answer

    // Each fault in the cell that holds it, with the engine's reason.
    QVERIFY2(s.texto(u"00002"_s, Coluna(CelulaPlano::IP), Qt::ToolTipRole).contains(u"as 00001 would"_s),
             qPrintable(s.texto(u"00002"_s, Coluna(CelulaPlano::IP), Qt::ToolTipRole)));
    QVERIFY(s.texto(u"00003"_s, Coluna(CelulaPlano::IP), Qt::ToolTipRole).contains(u"held by the unit with serial number 00009"_s));
    QVERIFY(s.texto(u"00004"_s, Coluna(CelulaPlano::IP), Qt::ToolTipRole).contains(u"10.38.1.300"_s));
    QVERIFY(s.texto(u"00004"_s, Coluna(CelulaPlano::Mascara), Qt::ToolTipRole).contains(u"255.0.255.0"_s));
    // Typed as the file has them, accents included; the name's warning says what the unit keeps.
    QCOMPARE(s.texto(u"00001"_s, Coluna(CelulaPlano::Nome)), u"RECEPÇÃO"_s);
    QCOMPARE(s.texto(u"00001"_s, Coluna(CelulaPlano::Nome), Qt::ToolTipRole), u"RECEPÇÃO will be stored as RECEPCAO"_s);
    QVERIFY(s.de(u"00001"_s).faltas.isEmpty());
    QVERIFY(s.texto(u"00001"_s, Coluna(CelulaPlano::IP), Qt::BackgroundRole).isEmpty());
    QVERIFY(!s.texto(u"00002"_s, Coluna(CelulaPlano::IP), Qt::BackgroundRole).isNull()
            || s.janela->modelo().index(s.linha(u"00002"_s), Coluna(CelulaPlano::IP)).data(Qt::BackgroundRole).isValid());
    // The unit that did not answer, and the one outside the plan.
    QCOMPARE(s.texto(u"00007"_s, ModeloSitio::Estado), u"not found"_s);
    QCOMPARE(s.texto(u"00009"_s, ModeloSitio::Estado), u"nothing to change"_s);
    // A screen reader hears the fault with the cell.
    QVERIFY(s.texto(u"00004"_s, Coluna(CelulaPlano::Mascara), Qt::AccessibleTextRole).contains(u"fault"_s));

    // Commission off, saying why.
    QVERIFY(!s.botao("commission")->isEnabled());
    auto *motivo = s.janela->findChild<QLabel *>(u"reason"_s);
    QVERIFY(motivo->text().contains(u"fault"_s));
    int marcadas = 0;
    QStringList todas;
    for (const LinhaSitio &l : s.janela->modelo().linhas()) {
        marcadas += int(l.faltas.size());
        for (auto f = l.faltas.cbegin(); f != l.faltas.cend(); ++f)
            todas << u"%1/%2: %3"_s.arg(l.serie).arg(f.key()).arg(*f);
    }
    QVERIFY2(marcadas == 4, qPrintable(todas.join(u'\n')));
}

void TstSitioPlano::edicaoConfereDeNovo()
{
    SitioTeste s(Unidades);
    QVERIFY(s.procura());
    ModeloSitio &m = s.janela->modelo();
    const QModelIndex ip = m.index(s.linha(u"00001"_s), Coluna(CelulaPlano::IP));
    QVERIFY(m.setData(ip, u"10.38.1.9"_s));
    // Checked at the next turn of the event loop.
    QTRY_VERIFY(!s.de(u"00001"_s).faltas.isEmpty());
    QVERIFY(!s.botao("commission")->isEnabled());
    QVERIFY(m.setData(ip, u"10.38.1.1"_s));
    QTRY_VERIFY(s.de(u"00001"_s).faltas.isEmpty());
    QVERIFY(s.botao("commission")->isEnabled());
    QVERIFY(s.de(u"00001"_s).mudancas.contains(u"10.38.1.1"_s));
}

void TstSitioPlano::faltaNaCelulaDoTipo_data()
{
    // A value typed in one cell of 00001's row, and the cell its fault lands in: by the fault's kind
    // and column, whatever its words.
    QTest::addColumn<int>("celula");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("coluna");
    QTest::addColumn<QString>("texto");

    QTest::newRow("invalid name") << int(CelulaPlano::Nome) << u"A#B"_s << Coluna(CelulaPlano::Nome) << u"holds \"#\""_s;
    QTest::newRow("unknown reader") << int(CelulaPlano::Leitora) << u"Proximidade"_s << Coluna(CelulaPlano::Leitora)
                                    << u"is not a reader type"_s;
    QTest::newRow("spreadsheet's error in a port") << int(CelulaPlano::PortaSaida) << u"#N/D"_s << Coluna(CelulaPlano::PortaSaida)
                                                   << u"spreadsheet's error"_s;
    QTest::newRow("gateway not an address") << int(CelulaPlano::Gateway) << u"10.38.0"_s << Coluna(CelulaPlano::Gateway)
                                            << u"is not a dotted IPv4 address"_s;
    QTest::newRow("the PC's address") << int(CelulaPlano::IP) << u"10.38.0.1"_s << Coluna(CelulaPlano::IP) << u"this PC's own address"_s;
    // The unit's fault as a whole, about the address it ends on: the planned address's cell, also
    // when typed in another form than the one the fault quotes.
    QTest::newRow("address held outside the plan") << int(CelulaPlano::IP) << u"10.38.01.009"_s << Coluna(CelulaPlano::IP)
                                                   << u"held by the unit with serial number 00009"_s;
    // No address planned: the row's own fault, in the serial's column.
    QTest::newRow("settings to a shared address") << int(CelulaPlano::Servidor) << u"10.38.0.2"_s << int(ModeloSitio::Serie)
                                                  << u"it shares 10.38.0.20 with other units"_s;
}

void TstSitioPlano::faltaNaCelulaDoTipo()
{
    QFETCH(int, celula);
    QFETCH(QString, valor);
    QFETCH(int, coluna);
    QFETCH(QString, texto);

    SitioTeste s(Unidades);
    QVERIFY(s.procura());
    ModeloSitio &m = s.janela->modelo();
    QVERIFY(m.setData(m.index(s.linha(u"00001"_s), Coluna(CelulaPlano(celula))), valor));
    QTRY_VERIFY(!s.de(u"00001"_s).faltas.isEmpty());
    const QHash<int, QString> faltas = s.de(u"00001"_s).faltas;
    QCOMPARE(faltas.keys(), QList<int>{coluna});
    QVERIFY2(faltas.value(coluna).contains(texto), qPrintable(faltas.value(coluna)));
    QVERIFY(s.texto(u"00001"_s, coluna, Qt::ToolTipRole).contains(texto));
    QVERIFY(!s.botao("commission")->isEnabled());
}

void TstSitioPlano::preencheEnderecos_data()
{
    QTest::addColumn<QString>("primeiro");
    QTest::addColumn<QStringList>("esperados");

    // 10.38.1.9 is the unit's outside the selection.
    QTest::newRow("in use skipped") << u"10.38.1.8"_s << QStringList{u"10.38.1.8"_s, u"10.38.1.10"_s, u"10.38.1.11"_s, u"10.38.1.12"_s};
    // The network address of 255.255.0.0, then the PC's own.
    QTest::newRow("network and own skipped")
        << u"10.38.0.0"_s << QStringList{u"10.38.0.2"_s, u"10.38.0.3"_s, u"10.38.0.4"_s, u"10.38.0.5"_s};
    // The broadcast address ends the network before four are found.
    QTest::newRow("network runs out") << u"10.38.255.253"_s << QStringList{};
}

void TstSitioPlano::preencheEnderecos()
{
    QFETCH(QString, primeiro);
    QFETCH(QStringList, esperados);

    SitioTeste s(Unidades);
    QVERIFY(s.procura());
    // In the table's order: sorted by serial, descending.
    s.tabela()->sortByColumn(ModeloSitio::Serie, Qt::DescendingOrder);
    s.seleciona({u"00001"_s, u"00002"_s, u"00003"_s, u"00004"_s});
    const bool feito = s.janela->preencheEnderecos(primeiro);
    QCOMPARE(feito, !esperados.isEmpty());
    if (!feito) {
        QVERIFY(s.janela->aviso().contains(u"free addresses"_s));
        QVERIFY(s.de(u"00001"_s).plano[size_t(CelulaPlano::IP)].isEmpty());
        return;
    }
    for (int i = 0; i < 4; ++i)
        QCOMPARE(s.de(u"0000%1"_s.arg(4 - i)).plano[size_t(CelulaPlano::IP)], esperados.at(i));
    QVERIFY(s.de(u"00009"_s).plano[size_t(CelulaPlano::IP)].isEmpty());
    // Sorted by the new address, by number: 10.38.x.10 after 10.38.x.8.
    s.tabela()->sortByColumn(ModeloSitio::ColunaDe(CelulaPlano::IP), Qt::DescendingOrder);
    const QAbstractItemModel *vista = s.tabela()->model();
    QCOMPARE(vista->index(0, ModeloSitio::ColunaDe(CelulaPlano::IP)).data().toString(), esperados.last());
    QTRY_VERIFY(s.botao("commission")->isEnabled());
}

void TstSitioPlano::preencheNomesPulaUsados()
{
    SitioTeste s(Unidades);
    QVERIFY(s.procura());
    s.seleciona({u"00001"_s, u"00002"_s, u"00003"_s});
    QVERIFY(s.janela->preencheNomes(u"PORTA {n}"_s, 1));
    QCOMPARE(s.de(u"00001"_s).plano[size_t(CelulaPlano::Nome)], u"PORTA 1"_s);
    QCOMPARE(s.de(u"00002"_s).plano[size_t(CelulaPlano::Nome)], u"PORTA 3"_s); // PORTA 2 is 00009's
    QCOMPARE(s.de(u"00003"_s).plano[size_t(CelulaPlano::Nome)], u"PORTA 4"_s);
    QVERIFY(!s.janela->preencheNomes(u"PORTA"_s, 1));
    QVERIFY(s.janela->aviso().contains(u"{n}"_s));
}

void TstSitioPlano::gravaPlanoLidoDeVolta()
{
    const QByteArray original = Cp1252(u"Serial;IP;Name;Mask;Gateway;Server;In-Port;Out_Port;Reader\r\n"
                                       u"1;10.38.1.1;RECEPÇÃO;255.255.0.0;10.38.0.1;10.38.0.2;3000;3001;\r\n"
                                       u"2;10.38.1.2;\" PORTA; 2 \";;;;;;\r\n"
                                       u"00003;10.38.1.3;PORTÃO \"A\";;;;;;\r\n"
                                       u"7;10.38.1.7;;;;;;;\r\n"
                                       // Names a spreadsheet would run: as this system writes
                                       // them, and as a hand may type them.
                                       u"4;10.38.1.4;'=2+3;;;;;;\r\n"
                                       u"8;10.38.1.8;+1+1;;;;;;\r\n"_s);
    QList<FaltaPlano> erros;
    const std::optional<Plano> antes = LePlano(original, erros);
    QVERIFY2(antes, qPrintable(Textos(erros)));

    SitioTeste s(UnidadesFabrica);
    QVERIFY(s.procura());
    QTemporaryDir dir;
    QVERIFY(Grava(dir.filePath(u"a.csv"_s), original));
    QVERIFY(s.janela->abrePlano(dir.filePath(u"a.csv"_s)));
    QCOMPARE(s.janela->conferencia().faltas, 0);
    QCOMPARE(s.de(u"00004"_s).plano[size_t(CelulaPlano::Nome)], u"=2+3"_s);
    QVERIFY(s.janela->gravaPlano(dir.filePath(u"b.csv"_s)));
    QFile gravado(dir.filePath(u"b.csv"_s));
    QVERIFY(gravado.open(QIODevice::ReadOnly));
    const QByteArray bytes = gravado.readAll();
    QVERIFY2(bytes.contains("\n00004,10.38.1.4,'=2+3,") && bytes.contains("\n00008,10.38.1.8,'+1+1,"), bytes.constData());
    const std::optional<Plano> depois = LePlano(bytes, erros);
    QVERIFY2(depois, qPrintable(Textos(erros)));

    // Row by row, every value and reader as the original had them.
    ComparaPlanos(*depois, *antes);
    if (QTest::currentTestFailed())
        return;
    // And the window reads its own file back to the same cells.
    const QList<LinhaSitio> celulas = s.janela->modelo().linhas();
    QVERIFY(s.janela->abrePlano(dir.filePath(u"b.csv"_s)));
    for (const LinhaSitio &l : celulas)
        QCOMPARE(s.de(l.serie).plano, l.plano);
}

void TstSitioPlano::restauradoMostradoEGravadoComoLido()
{
    // Addresses a spreadsheet saved as numbers, and a name it took for one.
    SitioTeste s({u"ip=10.38.0.20,serial=00001"_s, u"ip=10.38.0.21,serial=00002,name=0101"_s});
    QVERIFY(s.procura());
    QTemporaryDir dir;
    QVERIFY(Grava(dir.filePath(u"a.csv"_s), "serial;ip;gateway;name\r\n1;10100100101;10100100001;\r\n2;;;101\r\n"));
    QVERIFY(s.janela->abrePlano(dir.filePath(u"a.csv"_s)));
    QCOMPARE(s.janela->conferencia().faltas, 0);
    // Each restored cell shows the address it was read as, and says so.
    QCOMPARE(s.texto(u"00001"_s, Coluna(CelulaPlano::IP)), u"10.100.100.101"_s);
    QCOMPARE(s.texto(u"00001"_s, Coluna(CelulaPlano::IP), Qt::ToolTipRole), u"10100100101 read as 10.100.100.101"_s);
    QCOMPARE(s.texto(u"00001"_s, Coluna(CelulaPlano::Gateway)), u"10.100.100.1"_s);
    QCOMPARE(s.texto(u"00001"_s, Coluna(CelulaPlano::Gateway), Qt::ToolTipRole), u"10100100001 read as 10.100.100.1"_s);
    // The name without its zeros is no rename: said, and nothing to change.
    QCOMPARE(s.texto(u"00002"_s, Coluna(CelulaPlano::Nome), Qt::ToolTipRole),
             u"101 is the unit's name 0101 without its leading zeros, which a spreadsheet drops: the name stays 0101"_s);
    QCOMPARE(s.texto(u"00002"_s, ModeloSitio::Mudancas), u"nothing to change"_s);

    // Saved as the record is written: a byte-order mark, apply's columns, the addresses as read.
    QVERIFY(s.janela->gravaPlano(dir.filePath(u"b.csv"_s)));
    const QByteArray bytes = LeArquivo(dir.filePath(u"b.csv"_s));
    QVERIFY2(bytes.startsWith("\xEF\xBB\xBF"
                              "serial,ip,name,mask,gateway,server,in_port,out_port,reader\n"),
             bytes.constData());
    QVERIFY2(bytes.contains("\n00001,10.100.100.101,,,10.100.100.1,"), bytes.constData());
    QList<FaltaPlano> erros;
    QVERIFY2(LePlano(bytes, erros), qPrintable(Textos(erros)));

    // Typed again, the cell loses its note.
    ModeloSitio &m = s.janela->modelo();
    QVERIFY(m.setData(m.index(s.linha(u"00001"_s), Coluna(CelulaPlano::IP)), u"10.38.1.1"_s));
    QTRY_VERIFY(s.texto(u"00001"_s, ModeloSitio::Mudancas).contains(u"→ 10.38.1.1"_s));
    QCOMPARE(s.texto(u"00001"_s, Coluna(CelulaPlano::IP), Qt::ToolTipRole), QString());
    QCOMPARE(s.texto(u"00001"_s, Coluna(CelulaPlano::Gateway), Qt::ToolTipRole), u"10100100001 read as 10.100.100.1"_s);
}

void TstSitioPlano::abreComoApply_data()
{
    QTest::addColumn<QByteArray>("csv");
    for (const DialetoPlano &d : DialetosPlano())
        QTest::newRow(d.nome) << d.csv;
    // As LibreOffice saved it in a pt-BR locale: a title, the window's labels, a reader column.
    QTest::newRow("libreoffice pt-BR") << Planilha(u"titulo-ptbr.csv"_s);
}

void TstSitioPlano::abreComoApply()
{
    // Every plan apply takes opens in the window whole, with no column left out, and what the
    // window holds of it is what apply reads: the same rows, values and readers.
    QFETCH(QByteArray, csv);
    QList<FaltaPlano> erros;
    const std::optional<Plano> apply = LePlano(csv, erros);
    QVERIFY2(apply, qPrintable(Textos(erros)));

    SitioTeste s(UnidadesFabrica);
    QTemporaryDir dir;
    QVERIFY(Grava(dir.filePath(u"a.csv"_s), csv));
    QVERIFY2(s.janela->abrePlano(dir.filePath(u"a.csv"_s)), qPrintable(s.janela->aviso()));
    QVERIFY2(s.janela->aviso().isEmpty(), qPrintable(s.janela->aviso()));
    QCOMPARE(s.janela->conferencia().faltas, 0);
    QVERIFY(s.janela->gravaPlano(dir.filePath(u"b.csv"_s)));
    QFile gravado(dir.filePath(u"b.csv"_s));
    QVERIFY(gravado.open(QIODevice::ReadOnly));
    const std::optional<Plano> janela = LePlano(gravado.readAll(), erros);
    QVERIFY2(janela, qPrintable(Textos(erros)));
    ComparaPlanos(*janela, *apply);
}

void TstSitioPlano::textosSemTraducao()
{
    // LANG=C: no translation matches, and the texts are the English ones.
    SitioTeste s(Unidades);
    QCOMPARE(s.botao("search")->text().remove(u'&'), u"Search"_s);
    QCOMPARE(s.botao("commission")->text().remove(u'&'), u"Commission"_s);
    QCOMPARE(s.botao("stop")->text().remove(u'&'), u"Stop"_s);
    QCOMPARE(s.botao("check")->text().remove(u'&'), u"Check"_s);
    QCOMPARE(s.botao("openPlan")->text().remove(u'&'), u"Open plan…"_s);
    QCOMPARE(s.botao("savePlan")->text().remove(u'&'), u"Save plan…"_s);
    QCOMPARE(s.botao("saveRecord")->text().remove(u'&'), u"Save record…"_s);
    QCOMPARE(s.botao("fillAddresses")->text().remove(u'&'), u"Fill addresses…"_s);
    // Every control the installer and a screen reader reach by name.
    for (const char *nome : {"search", "commission", "stop", "check", "openPlan", "savePlan", "saveRecord", "fillAddresses"})
        QVERIFY2(s.botao(nome), nome);
    for (const char *nome : {"setUpReaders", "adapter", "units", "summary"})
        QVERIFY2(s.janela->findChild<QWidget *>(QString::fromLatin1(nome)), nome);
}

void TstSitioPlano::traducaoDoLocal()
{
    // Every kind of the plan's faults and notes, and of a refused value, as the window words it in
    // English, with where it is.
    using T = FaltaPlano::Tipo;
    QList<FaltaPlano> tipos;
    for (int t = int(T::ArquivoNaoTexto); t <= int(T::NomeSemZeros); ++t) {
        FaltaPlano f;
        f.tipo = T(t);
        f.linha = 3;
        f.ultimaLinha = 4;
        f.serie = u"00002"_s;
        f.endereco = u"10.38.1.1"_s;
        f.arquivo = TipoArquivo::Xlsx;
        tipos << f;
    }
    for (const TipoArquivo a : {TipoArquivo::Ods, TipoArquivo::Xls, TipoArquivo::Zip, TipoArquivo::Utf16, TipoArquivo::Binario}) {
        FaltaPlano f;
        f.tipo = T::ArquivoNaoTexto;
        f.arquivo = a;
        tipos << f;
    }
    for (int motivo = 0; motivo <= int(ValorRecusado::Motivo::Cerquilha); ++motivo) {
        FaltaPlano f;
        f.tipo = T::ValorInvalido;
        f.recusa.motivo = ValorRecusado::Motivo(motivo);
        tipos << f;
    }
    FaltaPlano umaLinha;
    umaLinha.tipo = T::LinhasAcima;
    umaLinha.linha = umaLinha.ultimaLinha = 1;
    tipos << umaLinha;
    QStringList ingles;
    for (const FaltaPlano &f : std::as_const(tipos))
        ingles << TextoFaltaSitio(f) + u'|' + TextoFaltaSitioComLugar(f);

    // As for a user whose locale is pt_BR: the window's texts, headers and states in Portuguese.
    QLocale::setDefault(QLocale(u"pt_BR"_s));
    QVERIFY(InstalaTraducao(*qApp));
    SitioTeste s(Unidades);
    QCOMPARE(s.botao("search")->text().remove(u'&'), u"Procurar"_s);
    QCOMPARE(s.botao("commission")->text().remove(u'&'), u"Comissionar"_s);
    QCOMPARE(s.janela->modelo().headerData(ModeloSitio::Estado, Qt::Horizontal).toString(), u"Situação"_s);
    QVERIFY(s.procura());
    QCOMPARE(s.texto(u"00009"_s, ModeloSitio::Estado), u"nada a alterar"_s);
    // The unit's own texts stay as the unit sent them.
    QCOMPARE(s.texto(u"00009"_s, ModeloSitio::Nome), u"PORTA 2"_s);
    // A failure's words too, plural forms included; the command's code is the unit's own.
    FalhaConversa f = FalhaConversa::De(FalhaConversa::Tipo::SemResposta);
    f.comando = u"$TIPM"_s;
    f.reenvios = 1;
    QCOMPARE(TextoFalhaConversa(f, {}, ConselhoSitio()), u"sem resposta a $TIPM após 1 reenvio"_s);
    f.reenvios = 3;
    QCOMPARE(TextoFalhaConversa(f, {}, ConselhoSitio()), u"sem resposta a $TIPM após 3 reenvios"_s);

    // A plan's fault in its cell, in Portuguese; the name's warning too.
    ModeloSitio &m = s.janela->modelo();
    QVERIFY(m.setData(m.index(s.linha(u"00001"_s), Coluna(CelulaPlano::IP)), u"10.38.1.300"_s));
    QVERIFY(m.setData(m.index(s.linha(u"00001"_s), Coluna(CelulaPlano::Nome)), u"RECEPÇÃO"_s));
    QTRY_VERIFY(!s.de(u"00001"_s).faltas.isEmpty());
    QCOMPARE(s.texto(u"00001"_s, Coluna(CelulaPlano::IP), Qt::ToolTipRole),
             u"\"10.38.1.300\" não é um endereço IPv4 com pontos (quatro números de 0 a 255, como 192.168.0.10)"_s);
    QCOMPARE(s.texto(u"00001"_s, Coluna(CelulaPlano::Nome), Qt::ToolTipRole), u"RECEPÇÃO será gravado como RECEPCAO"_s);
    // Every kind has its Portuguese words, and the place it is in.
    for (qsizetype i = 0; i < tipos.size(); ++i) {
        const QString portugues = TextoFaltaSitio(tipos.at(i)) + u'|' + TextoFaltaSitioComLugar(tipos.at(i));
        QVERIFY2(portugues != ingles.at(i), qPrintable(ingles.at(i)));
    }
    QCOMPARE(TextoFaltaSitioComLugar(tipos.at(int(T::EnderecoDoPc))), u"linha 3, série 00002: 10.38.1.1 é o endereço do próprio PC"_s);
    QLocale::setDefault(QLocale::c());
}

void TstSitioPlano::portaOcupadaDitaERetry()
{
    // Port 38 held at start: said, naming what to close; Search off until Retry finds it free.
    bool ocupada = true;
    JanelaSitio janela([&](const QString &) {
        AberturaEnlace a;
        if (ocupada)
            a.portaOcupada = true;
        else
            a.enlace = std::make_unique<EnlaceRoteirizado>(Unidades);
        return a;
    });
    auto *procurar = janela.findChild<QPushButton *>(u"search"_s);
    auto *tentar = janela.findChild<QPushButton *>(u"retry"_s);
    QVERIFY(janela.aviso().contains(u"UDP port 38 is held"_s));
    QVERIFY(janela.aviso().contains(u"radozodiri-cli"_s));
    QVERIFY(!procurar->isEnabled());
    QVERIFY(!tentar->isHidden());
    QTest::mouseClick(tentar, Qt::LeftButton);
    QVERIFY(janela.aviso().contains(u"UDP port 38 is held"_s));
    ocupada = false;
    QTest::mouseClick(tentar, Qt::LeftButton);
    QVERIFY(janela.aviso().isEmpty());
    QVERIFY(procurar->isEnabled());
    QVERIFY(tentar->isHidden());
}

void TstSitioPlano::escutaEDescartesDitos()
{
    SitioTeste s(Unidades);
    emit s.enlace->descartados(7);
    QVERIFY2(s.janela->aviso().contains(u"7 datagrams dropped"_s), qPrintable(s.janela->aviso()));
    s.enlace->falhaEscuta(u"Socket Error # 10054"_s, false);
    QVERIFY(s.janela->aviso().contains(u"failed (Socket Error # 10054)"_s));
}

void TstSitioPlano::tecladoEAcessibilidade()
{
    SitioTeste s(Unidades);
    s.janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.janela.get()));
    QVERIFY(s.procura());
    QTableView *t = s.tabela();
    t->setFocus();
    t->setCurrentIndex(t->model()->index(0, ModeloSitio::ColunaDe(CelulaPlano::Nome)));
    // Typing in a plan cell edits it; Enter keeps it; Down goes to the next row.
    QTest::keyClicks(t, u"P"_s); // the first key opens the cell's editor with it
    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget() != t);
    QTest::keyClicks(QApplication::focusWidget(), u"ORTA 9"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(t->model()->index(0, ModeloSitio::ColunaDe(CelulaPlano::Nome)).data().toString(), u"PORTA 9"_s);
    QTest::keyClick(t, Qt::Key_Down);
    QCOMPARE(t->currentIndex().row(), 1);

    // A screen reader finds the table by its name and reads each row's state.
    QAccessibleInterface *tabela = QAccessible::queryAccessibleInterface(t);
    QVERIFY(tabela);
    QCOMPARE(tabela->role(), QAccessible::Table);
    QCOMPARE(tabela->text(QAccessible::Name), u"Units"_s);
    QAccessibleTableInterface *celulas = tabela->tableInterface();
    QVERIFY(celulas);
    const int fila = static_cast<QSortFilterProxyModel *>(t->model())->mapFromSource(s.janela->modelo().index(s.linha(u"00009"_s), 0)).row();
    QAccessibleInterface *estado = celulas->cellAt(fila, ModeloSitio::Estado);
    QVERIFY(estado);
    QCOMPARE(estado->text(QAccessible::Name), u"state: nothing to change"_s);
    QAccessibleInterface *botao = QAccessible::queryAccessibleInterface(s.botao("commission"));
    QCOMPARE(botao->role(), QAccessible::Button);
    QCOMPARE(botao->text(QAccessible::Name).remove(u'&'), u"Commission"_s);
}

QTEST_MAIN(TstSitioPlano)
#include "tst_sitio_plano.moc"
