// What "search" and "provision" print: the unit list in its three forms, and the provisioning
// report (finished lines, JSON summary, the terminal's redrawn display).

#include "cli/apply.h"
#include "cli/listaunidades.h"
#include "cli/progresso.h"
#include "cli/relatorioplano.h"
#include "cli/resumo.h"
#include "comum/unidadeexemplo.h"
#include "link/erro.h"
#include "relato/registro.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A run taken to a given point: `respondidos` answers, then `expiracoes` time-outs.
Conversa UmaConversa(const QString &ip, int comandos, int respondidos, int expiracoes, int reenvios = 2)
{
    // Commands are named $C00X#, $C01X#, …, with the index padded to two digits.
    QStringList fila;
    for (int i = 0; i < comandos; ++i)
        fila << u"$C%1X#"_s.arg(i, 2, 10, QChar(u'0'));
    Conversa e(ip, u"%1"_s.arg(ip.section(u'.', 3).toInt(), 5, 10, QChar(u'0')), fila, reenvios);
    e.inicia();
    for (int i = 0; i < respondidos; ++i)
        e.recebe(ip, u"@"_s + e.comandoAtual().mid(1, 3));
    // The time-outs come after the answers. With the default 2 re-sends, the third time-out fails
    // the run.
    for (int i = 0; i < expiracoes; ++i)
        e.expira();
    return e;
}

} // namespace

class TstCliFormatos : public QObject
{
    Q_OBJECT

private slots:
    void tabela();
    void json();
    void portasDesconhecidasEPartilha();
    void alcance();
    void csv_data();
    void csv();
    void linhaFinal_data();
    void linhaFinal();
    void resumoJson();
    void quadro();
    void quadroMaiorQueATela();
    void quadroCortadoNaLargura();
    void linhaDoPlano_data();
    void linhaDoPlano();
    void registroDoApply();
};

// The header row, the example unit and an undecoded reply make 3 lines. The checks compare column
// starts across lines.
void TstCliFormatos::tabela()
{
    UnidadeAchada semDecodificar;
    semDecodificar.portas = false;
    semDecodificar.IPLocal = u"10.38.1.99"_s;
    const QString texto = TextoTabela({UnidadeExemplo(u"10.38.1.7"_s, u"00007"_s, u"Hall Norte"_s), semDecodificar});
    const QStringList linhas = texto.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(linhas.size(), 3);
    QVERIFY(linhas[0].startsWith(u"IP          serial  model        firmware  name        MAC"_s));
    QVERIFY(linhas[0].endsWith(u"in-port  out-port  memory"_s));
    // Every column starts at the same place on every line, a name with a blank included.
    const qsizetype colunaNome = linhas[0].indexOf(u"name"_s);
    QCOMPARE(linhas[1].indexOf(u"Hall Norte"_s), colunaNome);
    // The example unit's in-port, 3000, starts exactly under the in-port header.
    QCOMPARE(linhas[1].indexOf(u"3000"_s), linhas[0].indexOf(u"in-port"_s));
    // An undecoded reply shows its address and dashes, never a zero-width column.
    QCOMPARE(linhas[2].mid(colunaNome, 1), u"-"_s);
    QVERIFY(linhas[2].startsWith(u"10.38.1.99  -"_s));
    // A control character in a name would break the line.
    const QString comControle = TextoTabela({UnidadeExemplo(u"10.38.1.7"_s, u"00007"_s, u"A\tB"_s)});
    QCOMPARE(comControle.count(u'\n'), 2);
    QVERIFY(comControle.contains(u"A\u2409B"_s));
}

// Each object carries every key of ChavesUnidade plus one more; shared_address is checked after
// the count.
void TstCliFormatos::json()
{
    const QString texto = TextoJson({UnidadeExemplo(u"10.38.1.7"_s, u"00007"_s, u"Hall \"N\""_s),
                                     UnidadeExemplo(u"10.38.1.8"_s, u"00008"_s, QString())});
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(texto.toUtf8(), &erro);
    QVERIFY2(erro.error == QJsonParseError::NoError, qPrintable(erro.errorString()));
    QVERIFY(doc.isArray());
    QCOMPARE(doc.array().size(), 2);
    const QJsonObject u = doc.array().at(0).toObject();
    QCOMPARE(u.keys().size(), ChavesUnidade().size() + 1);
    for (const QString &chave : ChavesUnidade())
        QVERIFY2(u.contains(chave), qPrintable(chave));
    QCOMPARE(u.value(u"shared_address"_s), QJsonValue(false));
    QCOMPARE(u.value(u"ip"_s).toString(), u"10.38.1.7"_s);
    QCOMPARE(u.value(u"name"_s).toString(), u"Hall \"N\""_s);
    // A serial printed as a JSON number would lose its leading zeros, so it must stay a string.
    QCOMPARE(u.value(u"serial"_s).toString(), u"00007"_s); // the leading zeros stay: it is text
    QCOMPARE(u.value(u"in_port"_s).toInt(-1), 3000);
    QCOMPARE(u.value(u"out_port"_s).toInt(-1), 3001);
    // The default "absent" would come back if the key were missing or not a string. The empty
    // result means an empty name is still written as a string.
    QCOMPARE(doc.array().at(1).toObject().value(u"name"_s).toString(u"absent"_s), QString());
    // An empty list still prints a well-formed array, split over two lines.
    QCOMPARE(TextoJson({}).trimmed(), u"[\n]"_s);
}

// The reached value is the adapter name when one is set, "by address" when porEndereco is set, and
// "broadcast" when neither is.
void TstCliFormatos::alcance()
{
    // A search with a range says how each unit was reached, as the last column of every form.
    UnidadeAchada local = UnidadeExemplo(u"10.38.1.7"_s, u"00007"_s, u"A"_s);
    local.adaptador = u"lan1"_s;
    UnidadeAchada longe = UnidadeExemplo(u"10.40.0.9"_s, u"00009"_s, u"B"_s);
    longe.porEndereco = true;
    const UnidadeAchada semAdaptador = UnidadeExemplo(u"192.168.0.20"_s, u"00010"_s, u"C"_s);
    const QList<UnidadeAchada> unidades{local, longe, semAdaptador};

    const QStringList tabela = TextoTabela(unidades, true).split(u'\n', Qt::SkipEmptyParts);
    // The padding before "reached" shows the memory column is filled to its width like the others.
    QVERIFY2(tabela[0].endsWith(u"memory      reached"_s), qPrintable(tabela[0]));
    const qsizetype coluna = tabela[0].indexOf(u"reached"_s);
    QCOMPARE(tabela[1].mid(coluna), u"lan1"_s);
    QCOMPARE(tabela[2].mid(coluna), u"by address"_s);
    QCOMPARE(tabela[3].mid(coluna), u"broadcast"_s);

    const QStringList csv = TextoCsv(unidades, true).split(u'\n', Qt::SkipEmptyParts);
    // In CSV the extra column is appended after the ChavesUnidade header, which itself carries no
    // shared_address.
    QCOMPARE(csv[0], ChavesUnidade().join(u',') + u",reached"_s);
    QVERIFY2(csv[1].endsWith(u",512 Kbytes,lan1"_s), qPrintable(csv[1]));
    QVERIFY2(csv[2].endsWith(u",512 Kbytes,by address"_s), qPrintable(csv[2]));

    const QJsonArray json = QJsonDocument::fromJson(TextoJson(unidades, true).toUtf8()).array();
    QCOMPARE(json.at(0).toObject().value(u"reached"_s).toString(), u"lan1"_s);
    QCOMPARE(json.at(1).toObject().value(u"reached"_s).toString(), u"by address"_s);

    // Without a range, not a byte more.
    QCOMPARE(TextoTabela(unidades), TextoTabela(unidades, false));
    QVERIFY(!TextoTabela(unidades).contains(u"reached"_s));
    QVERIFY(!TextoCsv(unidades).contains(u"reached"_s));
    QVERIFY(!TextoJson(unidades).contains(u"reached"_s));
}

// Units that share an address are both flagged shared_address, and a unit on an address of its own
// is not. Ports of 0 become null in JSON, empty fields in CSV and a dash in the table.
void TstCliFormatos::portasDesconhecidasEPartilha()
{
    // Two units on one address, one of them without ports in its reply.
    UnidadeAchada semPortas(UnidadeExemplo(u"10.38.1.7"_s, u"00008"_s, u"B"_s), false);
    semPortas.PortaEntrada = 0;
    semPortas.PortaSaida = 0;
    const QList<UnidadeAchada> unidades{UnidadeExemplo(u"10.38.1.7"_s, u"00007"_s, u"A"_s), semPortas,
                                        UnidadeExemplo(u"10.38.1.9"_s, u"00009"_s, u"C"_s)};
    const QJsonArray json = QJsonDocument::fromJson(TextoJson(unidades).toUtf8()).array();
    QCOMPARE(json.size(), 3);
    QCOMPARE(json.at(0).toObject().value(u"shared_address"_s), QJsonValue(true));
    QCOMPARE(json.at(1).toObject().value(u"shared_address"_s), QJsonValue(true));
    QCOMPARE(json.at(2).toObject().value(u"shared_address"_s), QJsonValue(false));
    QCOMPARE(json.at(1).toObject().value(u"in_port"_s), QJsonValue(QJsonValue::Null));
    QCOMPARE(json.at(1).toObject().value(u"out_port"_s), QJsonValue(QJsonValue::Null));
    QCOMPARE(json.at(0).toObject().value(u"in_port"_s), QJsonValue(3000));
    const QStringList csv = TextoCsv(unidades).split(u'\n');
    // csv[2] is the second unit, the one without ports (csv[0] is the header). Its in-port and
    // out-port are empty between the mask and the memory.
    QVERIFY2(csv[2].endsWith(u",255.255.0.0,,,512 Kbytes"_s), qPrintable(csv[2]));
    const QStringList tabela = TextoTabela(unidades).split(u'\n');
    const qsizetype coluna = tabela[0].indexOf(u"in-port"_s);
    // tabela[2] is the same unit; a dash fills each port column rather than an empty cell.
    QCOMPARE(tabela[2].mid(coluna, 1), u"-"_s);
    QCOMPARE(tabela[2].mid(tabela[0].indexOf(u"out-port"_s), 1), u"-"_s);
}

// A field is quoted when it holds a comma, a quote, a semicolon or a tab. Quotes inside are
// doubled, and an empty name leaves nothing between the two commas.
void TstCliFormatos::csv_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("campo");

    QTest::newRow("plain") << u"Hall"_s << u",Hall,"_s;
    QTest::newRow("comma") << u"Hall, Norte"_s << u",\"Hall, Norte\","_s;
    QTest::newRow("quote") << u"O \"A\""_s << u",\"O \"\"A\"\"\","_s;
    QTest::newRow("empty") << QString() << u",,"_s;
    // A pt-BR sheet's import splits on the semicolon (and tab) as well: quoted too.
    QTest::newRow("semicolon") << u"PORT;A"_s << u",\"PORT;A\","_s;
    QTest::newRow("tab") << u"A\tB"_s << u",\"A\tB\","_s;
}

void TstCliFormatos::csv()
{
    QFETCH(QString, nome);
    QFETCH(QString, campo);

    const QStringList linhas = TextoCsv({UnidadeExemplo(u"10.38.1.7"_s, u"00007"_s, nome)}).split(u'\n');
    QCOMPARE(linhas.size(), 3); // header, unit, and the line break that ends the last line
    QCOMPARE(linhas[0], u"ip,serial,model,firmware,name,mac,server,gateway,mask,in_port,out_port,memory"_s);
    // The name's field sits between the firmware 0183 and the MAC, so campo includes the commas
    // around it.
    QVERIFY(linhas[1].startsWith(u"10.38.1.7,00007,DOVOVO Door,0183"_s + campo + u"5A 55 56 4F 00 07,"_s));
    QVERIFY(linhas[1].endsWith(u",3000,3001,512 Kbytes"_s));
    QCOMPARE(linhas[2], QString());
}

// Each row has 3 commands. "still running": $C00X# sent and answered, then $C01X# sent, which is 2
// sent. "failed": after one answer, three time-outs re-send $C01X# twice and then fail, so 2 + 2 =
// 4 sent.
void TstCliFormatos::linhaFinal_data()
{
    QTest::addColumn<int>("respondidos");
    QTest::addColumn<int>("expiracoes");
    QTest::addColumn<QString>("linha");

    QTest::newRow("completed") << 3 << 0 << u"10.38.1.7  SN:00007  ok  3/3 answered, 3 sent"_s;
    QTest::newRow("still running") << 1 << 0 << u"10.38.1.7  SN:00007  running  1/3 answered, 2 sent"_s;
    QTest::newRow("failed after its re-sends")
        << 1 << 3 << u"10.38.1.7  SN:00007  failed  1/3 answered, 4 sent: no answer to $C01X# after 2 re-sends"_s;
}

void TstCliFormatos::linhaFinal()
{
    QFETCH(int, respondidos);
    QFETCH(int, expiracoes);
    QFETCH(QString, linha);

    QCOMPARE(LinhaFinal(UmaConversa(u"10.38.1.7"_s, 3, respondidos, expiracoes)), linha);
}

// The .8 run never answers: one send plus 2 re-sends is 3 sent, and the reason names $C00X#. A run
// with no address and no commands, failed as NaoAchada, gets its own reason. LinhaTotais counts it
// among the failures.
void TstCliFormatos::resumoJson()
{
    std::vector<Conversa> conversas{UmaConversa(u"10.38.1.7"_s, 14, 14, 0), UmaConversa(u"10.38.1.8"_s, 14, 0, 3)};
    Conversa ausente(QString(), u"00099"_s, QStringList{}, 2);
    ausente.falha(FalhaConversa::De(FalhaConversa::Tipo::NaoAchada));
    conversas.push_back(ausente);

    const QJsonArray resumo = JsonResumo(conversas);
    QCOMPARE(resumo.size(), 3);
    const QJsonObject ok = resumo.at(0).toObject();
    QCOMPARE(ok.value(u"ip"_s).toString(), u"10.38.1.7"_s);
    QCOMPARE(ok.value(u"serial"_s).toString(), u"00007"_s);
    QCOMPARE(ok.value(u"commands"_s).toInt(), 14);
    QCOMPARE(ok.value(u"sent"_s).toInt(), 14);
    QCOMPARE(ok.value(u"answered"_s).toInt(), 14);
    QCOMPARE(ok.value(u"result"_s).toString(), u"ok"_s);
    QVERIFY(!ok.contains(u"reason"_s));
    const QJsonObject silenciosa = resumo.at(1).toObject();
    QCOMPARE(silenciosa.value(u"sent"_s).toInt(), 3);
    QCOMPARE(silenciosa.value(u"answered"_s).toInt(), 0);
    QCOMPARE(silenciosa.value(u"result"_s).toString(), u"failed"_s);
    QCOMPARE(silenciosa.value(u"reason"_s).toString(), u"no answer to $C00X# after 2 re-sends"_s);
    QCOMPARE(resumo.at(2).toObject().value(u"reason"_s).toString(), u"did not answer the search"_s);
    QCOMPARE(LinhaTotais(conversas), u"3 units: 1 ok, 2 failed"_s);
}

void TstCliFormatos::quadro()
{
    std::vector<Conversa> conversas{UmaConversa(u"10.38.1.7"_s, 4, 2, 1), UmaConversa(u"10.38.1.8"_s, 4, 0, 0)};
    QuadroProgresso quadro(40);
    const QString primeiro = quadro.redesenha(conversas);
    // The first drawing starts where the cursor is; each line clears what was there.
    // Addresses are filled to their longest form, so that the bars line up.
    QCOMPARE(primeiro, u"\r\x1b[2K10.38.1.7        SN:00007  [##########..........] 2/4  waiting for $C02 (re-sent 1)\n"
                       u"\r\x1b[2K10.38.1.8        SN:00008  [....................] 0/4  waiting for $C00\n"_s);
    conversas[1].recebe(u"10.38.1.8"_s, u"@C00OK"_s);
    // Two more time-outs spend the second re-send and then fail the .7 run, so its line reads
    // "failed".
    conversas[0].expira();
    conversas[0].expira();
    // Later drawings go back up over the last one first.
    const QString segundo = quadro.redesenha(conversas);
    // ESC[2A moves up the two lines drawn last time. Each line is then cleared with \r ESC[2K
    // before it is rewritten.
    QVERIFY2(segundo.startsWith(u"\x1b[2A\r\x1b[2K10.38.1.7        SN:00007  failed  2/4"_s), qPrintable(segundo));
    QVERIFY(segundo.contains(u"\r\x1b[2K10.38.1.8        SN:00008  [#####...............] 1/4  waiting for $C01\n"_s));
    QCOMPARE(segundo.count(u'\n'), 2);
}

// Five units do not fit a height of 5, so one totals line is drawn instead. Unit .10 answered all
// 3 commands, so it counts as ok, and the other four are running.
void TstCliFormatos::quadroMaiorQueATela()
{
    std::vector<Conversa> conversas;
    for (int i = 10; i < 15; ++i)
        conversas.push_back(UmaConversa(u"10.38.1.%1"_s.arg(i), 3, i == 10 ? 3 : 0, 0));
    // The cursor cannot go back above the top of the screen: one line of totals instead.
    QuadroProgresso quadro(5);
    QCOMPARE(quadro.redesenha(conversas), u"\r\x1b[2K5 units: 1 ok, 0 failed, 4 running\n"_s);
    // The redraw goes up only the one line the totals took.
    QCOMPARE(quadro.redesenha(conversas), u"\x1b[1A\r\x1b[2K5 units: 1 ok, 0 failed, 4 running\n"_s);
}

void TstCliFormatos::quadroCortadoNaLargura()
{
    // A line that wrapped would take two, and the next drawing would go back up one too few.
    std::vector<Conversa> conversas{UmaConversa(u"10.38.1.7"_s, 4, 2, 1)};
    // Cut at the width of 30, the line keeps 29 characters. The newline still ends it, so the next
    // redraw counts one line.
    QuadroProgresso quadro(40, 30);
    const QString texto = quadro.redesenha(conversas);
    QCOMPARE(texto, u"\r\x1b[2K10.38.1.7        SN:00007  [#\n"_s);
}

// The field in progress appears in parentheses only when one is set. Re-sends are shown only above
// zero, singular for 1. A failed unit shows just "failed", whatever its phase.
void TstCliFormatos::linhaDoPlano_data()
{
    QTest::addColumn<int>("fase");
    QTest::addColumn<QString>("emCurso");
    QTest::addColumn<int>("reenvios");
    QTest::addColumn<bool>("falhou");
    QTest::addColumn<QString>("linha");

    using Fase = AndamentoUnidade::Fase;
    QTest::newRow("searching") << int(Fase::Procurando) << QString() << 0 << false << u"SN:00007  10.38.0.20  searching"_s;
    QTest::newRow("address, re-sent")
        << int(Fase::Endereco) << u"ip"_s << 2 << false << u"SN:00007  10.38.0.20  address (ip), 2 re-sends"_s;
    QTest::newRow("settings") << int(Fase::Configuracoes) << u"mask"_s << 1 << false
                              << u"SN:00007  10.38.0.20  settings (mask), 1 re-send"_s;
    QTest::newRow("confirming") << int(Fase::Conferindo) << QString() << 0 << false << u"SN:00007  10.38.0.20  confirming"_s;
    QTest::newRow("failed") << int(Fase::Endereco) << u"ip"_s << 0 << true << u"SN:00007  10.38.0.20  failed"_s;
}

void TstCliFormatos::linhaDoPlano()
{
    QFETCH(int, fase);
    QFETCH(QString, emCurso);
    QFETCH(int, reenvios);
    QFETCH(bool, falhou);
    QFETCH(QString, linha);

    AndamentoUnidade e;
    e.unidade.linha.serie = u"00007"_s;
    e.unidade.achada = UnidadeAchada(UnidadeExemplo(u"10.38.0.20"_s, u"00007"_s, u"X"_s));
    // One step still to confirm, so the unit cannot count as confirmed yet.
    e.passos.emplace_back(); // one setting, not confirmed yet
    e.fase = AndamentoUnidade::Fase(fase);
    if (!emCurso.isEmpty())
        e.emCurso = CampoDoNome(emCurso);
    e.reenvios = reenvios;
    e.falhou = falhou;
    QCOMPARE(LinhaProgressoPlano(e), linha);
    // Drawn in place like provision's, and the totals when the units do not fit.
    QuadroProgresso quadro(40);
    QCOMPARE(quadro.redesenha({LinhaProgressoPlano(e)}, LinhaTotaisPlano({e})), u"\r\x1b[2K"_s + linha + u'\n');
    // A height of 1 forces the totals line. A failed unit counts as failed, and one that has not
    // failed counts as going on.
    QuadroProgresso pequeno(1);
    QCOMPARE(pequeno.redesenha({LinhaProgressoPlano(e)}, LinhaTotaisPlano({e})),
             u"\r\x1b[2K1 unit: 0 confirmed, %1 failed, %2 going on\n"_s.arg(falhou ? 1 : 0).arg(falhou ? 0 : 1));
    // Nothing to change is not "confirmed" before the plan has ended.
    e.passos.clear();
    QVERIFY(LinhaTotaisPlano({e}).contains(u" 0 confirmed"_s));
    e.fase = AndamentoUnidade::Fase::Terminada;
    QCOMPARE(LinhaTotaisPlano({e}).contains(u" 1 confirmed"_s), !falhou);
}

// A good path gets exactly TextoRegistro's text. A path whose directories are missing throws an
// Erro whose text starts with the file's name and goes on with a reason, and no file is left
// behind.
void TstCliFormatos::registroDoApply()
{
    // --record FILE: the engine's record, or the error apply ends with (exit 2), naming the file
    // and the system's reason.
    std::vector<AndamentoUnidade> andamentos(1);
    andamentos[0].unidade.linha.serie = u"00077"_s;
    QTemporaryDir dir;
    const QString bom = dir.filePath(u"site-record.csv"_s);
    GravaRegistroApply(bom, andamentos, false);
    QFile gravado(bom);
    QVERIFY(gravado.open(QIODevice::ReadOnly));
    QCOMPARE(gravado.readAll(), TextoRegistro(andamentos).toUtf8());

    const QString ruim = dir.filePath(u"nao/existe/site-record.csv"_s);
    QString texto;
    try {
        GravaRegistroApply(ruim, andamentos, false);
    } catch (const Erro &e) {
        texto = e.texto();
    }
    const QString inicio = u"cannot write the record %1: "_s.arg(ruim);
    QVERIFY2(texto.startsWith(inicio) && texto.size() > inicio.size(), qPrintable(texto));
    QVERIFY(!QFileInfo::exists(ruim));
}

QTEST_APPLESS_MAIN(TstCliFormatos)
#include "tst_cli_formatos.moc"
