// "provision" against simulated units: every unit runs the window's queue at the same time, paced
// by its own answers only; a unit that never answers fails after its re-sends and holds up nobody.

#include "programacli.h"

#include "comum/respostas.h"
#include "config/sequenciaconfiguracao.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// Unit addresses sit on the ".2." subnet under the lab prefix: Ip(13) gives the prefix followed by
// ".2.13".
QString Ip(int final)
{
    return u"%1.2.%2"_s.arg(lab::Prefixo()).arg(final);
}

// Five digits, base 10, zero-padded: Serie(13) gives "00013", the form the units report and the
// summary lines print.
QString Serie(int n)
{
    return u"%1"_s.arg(n, 5, 10, QChar(u'0'));
}

// The queue the window makes, but for the clock, which depends on the moment.
void ConfereFila(const QStringList &recebidos, const QString &firmware, int leitora)
{
    // The expected queue is built now, so its first entry, the clock command, carries a different
    // moment from the one sent; that entry is only matched against the pattern below, and every
    // other entry is compared exactly.
    const QStringList fila = MontaFilaConfiguracao(QDateTime::currentDateTime(), firmware, leitora);
    // Sizes are compared first, so a missing or repeated command fails here before any contents
    // are compared.
    QCOMPARE(recebidos.size(), fila.size());
    static const QRegularExpression relogio(u"^\\$RSD\\d{12}0[1-7]#$"_s);
    QVERIFY2(relogio.match(recebidos.first()).hasMatch(), qPrintable(recebidos.first()));
    QCOMPARE(recebidos.mid(1), fila.mid(1));
}

} // namespace

class TstCliLabProvision : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function, so no test here starts without the lab.
    void init() { EXIGE_LABORATORIO(); }
    void vinteComUmaSilenciosa();
    void resumoJson();
    void todasEAusentes();
    void firmwareSemNumero();
    void unidadeQueRecusa();
    void interrompido_data();
    void interrompido();
};

void TstCliLabProvision::vinteComUmaSilenciosa()
{
    // Unit 13 never answers commands; unit 5 runs firmware 0184, whose queue has 15 commands
    // instead of 14.
    constexpr int Silenciosa = 13;
    constexpr int ComTTO = 5;
    QStringList especificacoes;
    QStringList alvos;
    for (int i = 1; i <= 20; ++i) {
        // Options are appended after "delay=20": unit 5 becomes
        // "ip=…,serial=00005,delay=20,fw=0184" and unit 13 "…,delay=20,silent=1".
        especificacoes << u"ip=%1,serial=%2,delay=20%3%4"_s.arg(Ip(i), Serie(i), i == Silenciosa ? u",silent=1"_s : QString(),
                                                                i == ComTTO ? u",fw=0184"_s : QString());
        alvos << Ip(i);
    }
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), especificacoes);
    QVERIFY(unidades.aguardaPronto());
    // A search answer carrying serial 00013 is given for the silent unit's address, so it is found
    // and commands are sent to it, as the checks on its line and its record require.
    CamposDescoberta campos;
    campos.serie = Serie(Silenciosa);
    cli::DescobertaEmNomeDe descoberta(unidades, Ip(Silenciosa), RespostaDescoberta(campos));
    QVERIFY(descoberta.pronta());

    // Two --ip options of ten addresses each must add up to twenty units. With a 1000 ms timeout
    // and 2 re-sends, the silent unit gets 3 sends and then fails.
    const cli::Resultado r = cli::Roda({u"provision"_s, u"--ip"_s, alvos.mid(0, 10).join(u','), u"--ip"_s,
                                        alvos.mid(10).join(u','), u"--timeout"_s, u"1000"_s, u"--retries"_s, u"2"_s});
    // One failed unit is enough for exit code 1.
    QVERIFY2(r.codigo == 1, cli::Relato(r));

    // Not a terminal: one line per unit as it ends; the silent one ends last, after its re-sends.
    const QStringList linhas = r.saida.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(linhas.size(), 20);
    for (int i = 1; i <= 20; ++i) {
        if (i == Silenciosa)
            continue;
        // Unit 5 has the 15-command queue of firmware 0184.
        const int comandos = i == ComTTO ? 15 : 14;
        QVERIFY2(linhas.contains(u"%1  SN:%2  ok  %3/%3 answered, %3 sent"_s.arg(Ip(i), Serie(i)).arg(comandos)),
                 cli::Relato(r));
    }
    const QStringList paraSilenciosa = unidades.textosPara(Ip(Silenciosa));
    QVERIFY(!paraSilenciosa.isEmpty());
    // The failure line quotes the unsent-on command, which is the first one the silent unit
    // received; "3 sent" is the first send plus 2 re-sends.
    QCOMPARE(linhas.last(), u"%1  SN:%2  failed  0/14 answered, 3 sent: no answer to %3 after 2 re-sends"_s.arg(
                                Ip(Silenciosa), Serie(Silenciosa), paraSilenciosa.first()));
    QVERIFY2(r.erro.contains(u"20 units: 19 ok, 1 failed"_s), cli::Relato(r));

    // The units' records: each answering unit got the whole queue, in order, once; the silent one got
    // its first command three times and nothing after it, whatever the others answered meanwhile.
    for (int i = 1; i <= 20; ++i) {
        if (i != Silenciosa)
            ConfereFila(unidades.textosPara(Ip(i)), i == ComTTO ? u"0184"_s : u"0183"_s, 0);
    }
    // Exactly three identical copies: no later command ever went to it while its first went
    // unanswered.
    QCOMPARE(paraSilenciosa, QStringList(3, paraSilenciosa.first()));
    QVERIFY(paraSilenciosa.first().startsWith(u"$RSD"_s));

    // At once: every unit had its first command before any unit had its second.
    const QList<lab::Recebido> recebidos = unidades.recebidos();
    // primeiroSegundo is the index of the first datagram to an address already seen;
    // ultimoPrimeiro is the index of the last first contact. Records A,B,A give 1 and 2 and pass;
    // A,A,B give 2 and 1 and fail. If no address got a second command, primeiroSegundo stays -1
    // and the check fails.
    qsizetype primeiroSegundo = -1;
    qsizetype ultimoPrimeiro = -1;
    QSet<QString> vistos;
    for (qsizetype k = 0; k < recebidos.size(); ++k) {
        // Broadcasts belong to the search, not to any unit's queue, so they are skipped.
        if (recebidos[k].destino == u"255.255.255.255")
            continue;
        if (!vistos.contains(recebidos[k].destino)) {
            vistos.insert(recebidos[k].destino);
            ultimoPrimeiro = k;
        } else if (primeiroSegundo < 0) {
            primeiroSegundo = k;
        }
    }
    QCOMPARE(vistos.size(), 20);
    QVERIFY2(ultimoPrimeiro < primeiroSegundo, qPrintable(u"%1 %2"_s.arg(ultimoPrimeiro).arg(primeiroSegundo)));
}

void TstCliLabProvision::resumoJson()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1,serial=00001"_s.arg(Ip(1)),
                                                        u"ip=%1,serial=00002,fw=0190"_s.arg(Ip(2)),
                                                        u"ip=%1,serial=00003"_s.arg(Ip(3))});
    QVERIFY(unidades.aguardaPronto());

    // Only serials 1 and 2 are named, so unit 3 must receive nothing. The reader option shows up
    // as leitora 3 in the expected queues, and unit 2's firmware 0190 gives it 15 commands.
    const cli::Resultado r = cli::Roda({u"provision"_s, u"--serial"_s, u"1,2"_s, u"--reader"_s, u"abatrak"_s, u"--json"_s});
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    // The parse error is checked so that output that is not JSON fails with the full report
    // instead of surfacing as an empty array.
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(r.saida.toUtf8(), &erro);
    QVERIFY2(erro.error == QJsonParseError::NoError, cli::Relato(r));
    const QJsonArray resumo = doc.array();
    QCOMPARE(resumo.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QJsonObject u = resumo.at(i).toObject();
        // Index 1 is unit 2, on firmware 0190.
        const int comandos = i == 0 ? 14 : 15;
        QCOMPARE(u.value(u"ip"_s).toString(), Ip(i + 1));
        QCOMPARE(u.value(u"serial"_s).toString(), Serie(i + 1));
        QCOMPARE(u.value(u"commands"_s).toInt(), comandos);
        QCOMPARE(u.value(u"sent"_s).toInt(), comandos);
        QCOMPARE(u.value(u"answered"_s).toInt(), comandos);
        QCOMPARE(u.value(u"result"_s).toString(), u"ok"_s);
    }
    ConfereFila(unidades.textosPara(Ip(1)), u"0183"_s, 3);
    ConfereFila(unidades.textosPara(Ip(2)), u"0190"_s, 3);
    QVERIFY(unidades.textosPara(Ip(1)).contains(u"$BCP02E02S02C00A00A00A00A00A0000000001005010001008#"_s));
    QCOMPARE(unidades.textosPara(Ip(3)), QStringList{});
}

void TstCliLabProvision::todasEAusentes()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1,serial=00001"_s.arg(Ip(1)),
                                                        u"ip=%1,serial=00002,delay=30"_s.arg(Ip(2))});
    QVERIFY(unidades.aguardaPronto());

    // With --all, the search must also find the slower unit (delay=30), which gives one line per
    // unit.
    const cli::Resultado todas = cli::Roda({u"provision"_s, u"--all"_s, u"--wait"_s, u"500"_s});
    QVERIFY2(todas.codigo == 0, cli::Relato(todas));
    QCOMPARE(todas.saida.count(u'\n'), 2);
    QVERIFY2(todas.saida.contains(u"%1  SN:00002  ok  14/14 answered, 14 sent\n"_s.arg(Ip(2))), cli::Relato(todas));

    // A unit named but not found fails without anything sent; the others go on.
    const cli::Resultado ausente = cli::Roda({u"provision"_s, u"--ip"_s, u"%1,%2"_s.arg(Ip(9), Ip(1)), u"--wait"_s, u"300"_s});
    QVERIFY2(ausente.codigo == 1, cli::Relato(ausente));
    QVERIFY2(ausente.saida.contains(u"%1  SN:  failed  0/0 answered, 0 sent: did not answer the search\n"_s.arg(Ip(9))),
             cli::Relato(ausente));
    QVERIFY2(ausente.saida.contains(u"%1  SN:00001  ok  14/14"_s.arg(Ip(1))), cli::Relato(ausente));
    // Unit 1 received its 14 commands in both runs, 14 + 14 = 28; unit 2 only in the first.
    QCOMPARE(unidades.textosPara(Ip(1)).size(), 28);
    QCOMPARE(unidades.textosPara(Ip(2)).size(), 14);
}

void TstCliLabProvision::firmwareSemNumero()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1,serial=00001,fw=01AB"_s.arg(Ip(1))});
    QVERIFY(unidades.aguardaPronto());

    const cli::Resultado r = cli::Roda({u"provision"_s, u"--ip"_s, Ip(1)});
    QVERIFY2(r.codigo == 1, cli::Relato(r));
    // The reason quotes the firmware text, and the unit is failed before any command goes out.
    QVERIFY2(r.saida.contains(u"failed  0/0 answered, 0 sent: firmware version \"01AB\" has no number at characters 3 and 4"_s),
             cli::Relato(r));
    QCOMPARE(unidades.textosPara(Ip(1)), QStringList{});
}

void TstCliLabProvision::unidadeQueRecusa()
{
    // A unit that answers "@ERR#" to every command used to count as answered; it fails now, with
    // the reply quoted, after its first command; the others complete. One on a shared address
    // fails before anything is sent to it.
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1,serial=00001"_s.arg(Ip(1)),
                                                        u"ip=%1,serial=00002,answer=err"_s.arg(Ip(2)),
                                                        u"ip=%1,serial=00003,answer=bare"_s.arg(Ip(3)),
                                                        u"ip=%1,serial=00004"_s.arg(Ip(4)), u"ip=%1,serial=00005"_s.arg(Ip(4))});
    QVERIFY(unidades.aguardaPronto());

    // All five units are searched; the refusing unit and the two sharing Ip(4) make the exit code
    // 1.
    const cli::Resultado r = cli::Roda({u"provision"_s, u"--all"_s, u"--wait"_s, u"600"_s, u"--json"_s});
    QVERIFY2(r.codigo == 1, cli::Relato(r));
    QMap<QString, QJsonObject> porSerie;
    for (const QJsonValue &v : QJsonDocument::fromJson(r.saida.toUtf8()).array())
        porSerie.insert(v.toObject().value(u"serial"_s).toString(), v.toObject());
    QCOMPARE(porSerie.size(), 5);
    QCOMPARE(porSerie[u"00001"_s].value(u"result"_s).toString(), u"ok"_s);
    // The unit that answers "bare" still completes.
    QCOMPARE(porSerie[u"00003"_s].value(u"result"_s).toString(), u"ok"_s);
    const QJsonObject recusou = porSerie[u"00002"_s];
    QCOMPARE(recusou.value(u"result"_s).toString(), u"failed"_s);
    QCOMPARE(recusou.value(u"reason"_s).toString(), u"$RSD refused: \"@ERR#\""_s);
    QCOMPARE(recusou.value(u"answered"_s).toInt(), 0);
    // The refusal ends the run after its single command, with nothing re-sent.
    QCOMPARE(unidades.textosPara(Ip(2)).size(), 1);
    for (const QString &serie : {u"00004"_s, u"00005"_s}) {
        QCOMPARE(porSerie[serie].value(u"result"_s).toString(), u"failed"_s);
        QVERIFY(porSerie[serie].value(u"reason"_s).toString().startsWith(u"shares its address"_s));
    }
    // Neither unit on the shared address receives anything.
    QCOMPARE(unidades.textosPara(Ip(4)), QStringList{});

    // Named alone, its search still waits for the others on its address: nothing goes there.
    const cli::Resultado so = cli::Roda({u"provision"_s, u"--serial"_s, u"4"_s, u"--wait"_s, u"600"_s, u"--json"_s});
    QVERIFY2(so.codigo == 1, cli::Relato(so));
    const QJsonArray lista = QJsonDocument::fromJson(so.saida.toUtf8()).array();
    QCOMPARE(lista.size(), 1);
    QVERIFY(lista.first().toObject().value(u"reason"_s).toString().startsWith(u"shares its address"_s));
    QCOMPARE(unidades.textosPara(Ip(4)), QStringList{});
}

void TstCliLabProvision::interrompido_data()
{
    QTest::addColumn<int>("sinal");
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
}

void TstCliLabProvision::interrompido()
{
    QFETCH(int, sinal);

    // One unit completes, the other never answers: the signal comes while it waits.
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1,serial=00001"_s.arg(Ip(1)), u"ip=%1,serial=00002,silent=1"_s.arg(Ip(2))});
    QVERIFY(unidades.aguardaPronto());
    CamposDescoberta campos;
    campos.serie = Serie(2);
    // A search answer is provided for the silent unit so it is found and left waiting on its first
    // command.
    cli::DescobertaEmNomeDe descoberta(unidades, Ip(2), RespostaDescoberta(campos, 496));
    QVERIFY(descoberta.pronta());

    QProcess processo;
    // The 30 s timeout keeps unit 2 waiting well past the moment the signal is sent.
    processo.start(QStringLiteral(RADOZODIRI_CLI_PATH), {u"provision"_s, u"--ip"_s, Ip(1) + u',' + Ip(2), u"--timeout"_s,
                                                         u"30000"_s, u"--wait"_s, u"600"_s});
    QVERIFY(processo.waitForStarted());
    // Once unit 1 has all 14 commands, the 200 ms pause gives its last answer time to be handled,
    // so it reports ok rather than running.
    QTRY_VERIFY_WITH_TIMEOUT(unidades.textosPara(Ip(1)).size() == 14, 10000);
    QTest::qWait(200);
    ::kill(pid_t(processo.processId()), sinal);
    QVERIFY(processo.waitForFinished(10000));
    QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
    // 128 plus the signal: 130 for SIGINT, 143 for SIGTERM.
    QCOMPARE(processo.exitCode(), 128 + sinal);
    const QString saida = QString::fromUtf8(processo.readAllStandardOutput());
    const QString erro = QString::fromUtf8(processo.readAllStandardError());
    // What was finished, then the unit still running.
    QVERIFY2(saida.contains(u"%1  SN:00001  ok  14/14 answered"_s.arg(Ip(1))), qPrintable(saida));
    QVERIFY2(saida.contains(u"%1  SN:00002  running  0/14 answered"_s.arg(Ip(2))), qPrintable(saida));
    // The interrupted summary counts the unit still waiting as running, apart from ok and failed.
    QVERIFY2(erro.contains(u"interrupted: 2 units: 1 ok, 0 failed, 1 running"_s), qPrintable(erro));
}

QTEST_GUILESS_MAIN(TstCliLabProvision)
#include "tst_cli_lab_provision.moc"
