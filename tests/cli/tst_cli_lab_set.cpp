// "set" against simulated units: the window's command reaches the unit (or every unit), and the
// exit code follows the acknowledgement and the search that checks the change.

#include "programacli.h"

#include "comum/respostas.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

QString Ip(const QString &final)
{
    // The lab prefix plus the last two parts; init requires the prefix to be 10.38.
    return lab::Prefixo() + u'.' + final;
}

// The unit with this serial number as a new search shows it.
QJsonObject NaProcura(const QString &serie)
{
    // Runs a separate search --json with an 800 ms wait and returns the object whose serial
    // matches, or an empty object when none does, so a missing unit fails the comparisons that
    // follow. Its own discoveries add to what the units record, so tests call it after their
    // counts.
    const cli::Resultado r = cli::Roda({u"search"_s, u"--json"_s, u"--wait"_s, u"800"_s});
    for (const QJsonValue &v : QJsonDocument::fromJson(r.saida.toUtf8()).array())
        if (v.toObject().value(u"serial"_s).toString() == serie)
            return v.toObject();
    return {};
}

} // namespace

// Each slot runs set against simulated units and checks the output, the exact commands and
// discoveries the units recorded and, where it matters, a later search.
class TstCliLabSet : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        EXIGE_LABORATORIO();
        QCOMPARE(lab::Prefixo(), u"10.38"_s); // the commands below are written out for this network
    }
    void ipConferidoPelaProcura();
    void portaPorSerie();
    void nomeSemConfirmacao();
    void broadcast();
    void semConfirmacao();
    void valorNaoPegou();
    void valorRecusado_data();
    void valorRecusado();
    void unidadeAusente();
    void serieRepetida();
    void jaConfigurado();
    void portaSemPortas();
    void enderecoPartilhado();
    void recusa();
    void interrompidoNoIp();
};

void TstCliLabSet::ipConferidoPelaProcura()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1,serial=00007"_s.arg(Ip(u"1.7"_s)),
                                                        u"ip=%1,serial=00008"_s.arg(Ip(u"1.8"_s))});
    QVERIFY(unidades.aguardaPronto());

    const cli::Resultado r = cli::Roda({u"set"_s, u"--ip"_s, Ip(u"1.7"_s), u"ip"_s, Ip(u"2.70"_s), u"--settle"_s, u"0"_s});
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    // The line starts with the new address, %1 here, while "ip: %2 -> %1" reads from old to new.
    QCOMPARE(r.saida, u"%1  SN:00007  ip: %2 -> %1 (confirmed by a new search)\n"_s.arg(Ip(u"2.70"_s), Ip(u"1.7"_s)));

    // The window's command, with the unit's serial number, to its old address only; then the search
    // that found it at the new one.
    const QString comando = u"$TIPL01003800207000007#"_s;
    QCOMPARE(unidades.textosPara(Ip(u"1.7"_s)), QStringList{comando});
    // contagem counts the text at every destination, so 1 means it went nowhere but the old
    // address.
    QCOMPARE(unidades.contagem(comando), 1);
    // The first search sends its discovery three times over its whole wait; the one that checks
    // ends at the first reply that shows the change.
    QCOMPARE(unidades.contagem(u"$VVC#"_s), 3 + 1);
    // Run last, since its own discoveries would change the count above.
    QCOMPARE(NaProcura(u"00007"_s).value(u"ip"_s).toString(), Ip(u"2.70"_s));
}

void TstCliLabSet::portaPorSerie()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1,serial=00007,in=3000,out=5005"_s.arg(Ip(u"1.7"_s)),
                                                        u"ip=%1,serial=00008"_s.arg(Ip(u"1.8"_s))});
    QVERIFY(unidades.aguardaPronto());

    // --serial 7 finds the unit that reports 00007, and the option=value spellings are accepted as
    // well.
    const cli::Resultado r = cli::Roda({u"set"_s, u"--serial"_s, u"7"_s, u"in-port"_s, u"4000"_s, u"--settle=0"_s,
                                        u"--wait=800"_s});
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    QCOMPARE(r.saida, u"%1  SN:00007  in-port: 3000 -> 4000 (confirmed by a new search)\n"_s.arg(Ip(u"1.7"_s)));
    // The output port goes along as the search found it.
    QCOMPARE(unidades.textosPara(Ip(u"1.7"_s)), QStringList{u"$TIPP0400005005#"_s});
    // No command went to .1.8, which also answered the search.
    QCOMPARE(unidades.textosPara(Ip(u"1.8"_s)), QStringList{});
    const QJsonObject depois = NaProcura(u"00007"_s);
    QCOMPARE(depois.value(u"in_port"_s).toInt(), 4000);
    QCOMPARE(depois.value(u"out_port"_s).toInt(), 5005);
}

void TstCliLabSet::nomeSemConfirmacao()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1,serial=00007,name=Velho"_s.arg(Ip(u"1.7"_s))});
    QVERIFY(unidades.aguardaPronto());

    const cli::Resultado r = cli::Roda({u"set"_s, u"--ip"_s, Ip(u"1.7"_s), u"name"_s, u"Sala 2"_s, u"--wait"_s, u"800"_s});
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    QCOMPARE(r.saida, u"%1  SN:00007  name: Velho -> Sala 2 (confirmed by a new search)\n"_s.arg(Ip(u"1.7"_s)));
    // The name goes padded with blanks to 15 characters: "Sala 2" is six, followed by nine.
    QCOMPARE(unidades.textosPara(Ip(u"1.7"_s)), QStringList{u"$TNPSala 2         #"_s});
}

void TstCliLabSet::broadcast()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1,serial=00007"_s.arg(Ip(u"1.7"_s)),
                                                        u"ip=%1,serial=00008"_s.arg(Ip(u"1.8"_s))});
    QVERIFY(unidades.aguardaPronto());

    // --broadcast without --yes is refused, as valorRecusado shows; here --yes lets it through.
    const cli::Resultado r = cli::Roda({u"set"_s, u"--ip"_s, Ip(u"1.8"_s), u"server"_s, Ip(u"0.9"_s), u"--broadcast"_s,
                                        u"--yes"_s, u"--settle"_s, u"0"_s, u"--wait"_s, u"800"_s});
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    QCOMPARE(r.saida, u"server: %1 now held by 2 of 2 units that answered the search (sent to 255.255.255.255)\n"_s.arg(Ip(u"0.9"_s)));
    const QString comando = u"$TIPS010038000009#"_s;
    const QString vvc = u"$VVC#"_s;
    // Three discoveries of the first search, the command to the broadcast address, then three
    // more: the check after a broadcast runs its whole wait and counts every unit that answers.
    QCOMPARE(unidades.textosPara(u"255.255.255.255"_s), (QStringList{vvc, vvc, vvc, comando, vvc, vvc, vvc}));
    // Nothing went to the address given with --ip.
    QCOMPARE(unidades.textosPara(Ip(u"1.8"_s)), QStringList{});
    // Every unit took it, as a broadcast from the window would do.
    QCOMPARE(NaProcura(u"00007"_s).value(u"server"_s).toString(), Ip(u"0.9"_s));
}

void TstCliLabSet::semConfirmacao()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1,serial=00007,silent=1"_s.arg(Ip(u"1.7"_s))});
    QVERIFY(unidades.aguardaPronto());
    // The silent unit records but answers nothing. DescobertaEmNomeDe replies for it with a
    // discovery reply that carries only serial 00007.
    CamposDescoberta campos;
    campos.serie = u"00007"_s;
    cli::DescobertaEmNomeDe descoberta(unidades, Ip(u"1.7"_s), RespostaDescoberta(campos));
    QVERIFY(descoberta.pronta());

    // --retries 2 means the command goes out three times in all.
    const cli::Resultado r = cli::Roda({u"set"_s, u"--ip"_s, Ip(u"1.7"_s), u"gateway"_s, Ip(u"0.2"_s), u"--wait"_s,
                                        u"600"_s, u"--retries"_s, u"2"_s});
    QVERIFY2(r.codigo == 1, cli::Relato(r));
    const QString comando = u"$TIPG010038000002#"_s;
    // Sent, then re-sent twice, then a search for its serial number: it still shows the old gateway.
    QCOMPARE(unidades.textosPara(Ip(u"1.7"_s)), (QStringList{comando, comando, comando}));
    QCOMPARE(unidades.contagem(u"$VVC#"_s), 3 + 3);
    // enviadas equals the discovery count, so every discovery got one reply.
    QCOMPARE(descoberta.enviadas(), 3 + 3);
    QVERIFY2(r.erro.contains(u"%1  SN:00007  no \"@TIP\" acknowledgement of %2 after 2 re-sends"_s.arg(Ip(u"1.7"_s), comando)),
             cli::Relato(r));
}

void TstCliLabSet::valorNaoPegou()
{
    // A unit that acknowledges the change but whose discovery reply never shows it.
    CamposDescoberta campos;
    // raw= fixes the whole discovery reply, built with in-port 03000, so every search reports 3000
    // whatever the unit acknowledged.
    campos.serie = u"00009"_s;
    campos.portaEntrada = u"03000"_s;
    lab::UnidadesSimuladas unidades(
        lab::NsUnidades(), {u"ip=%1,serial=00009,raw=%2"_s.arg(Ip(u"1.9"_s), RespostaDescoberta(campos))});
    QVERIFY(unidades.aguardaPronto());

    const cli::Resultado r = cli::Roda({u"set"_s, u"--ip"_s, Ip(u"1.9"_s), u"in-port"_s, u"4000"_s, u"--settle=0"_s,
                                        u"--wait=500"_s});
    // The acknowledgement alone is not enough: the search disagrees, so the exit code is 1 and the
    // message quotes the sent command.
    QVERIFY2(r.codigo == 1, cli::Relato(r));
    QVERIFY2(r.erro.contains(u"sent $TIPP0400003001#, but the unit reports in-port 3000, not 4000"_s), cli::Relato(r));
    // Sent once: an acknowledged command is not re-sent.
    QCOMPARE(unidades.contagem(u"$TIPP0400003001#"_s), 1);
}

void TstCliLabSet::valorRecusado_data()
{
    // Each row's arguments follow set --ip .1.7, and its message is the whole of standard error.
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("mensagem");

    const QString ip = u" is not a dotted IPv4 address (four numbers from 0 to 255, such as 192.168.0.10)\n"_s;
    const QString porta = u" is not a port (a whole number from 0 to 99999)\n"_s;
    // 300 is above 255.
    QTest::newRow("address") << QStringList{u"ip"_s, u"10.38.1.300"_s} << u"radozodiri-cli: ip: \"10.38.1.300\""_s + ip;
    // Three parts instead of four.
    QTest::newRow("address conversion") << QStringList{u"mask"_s, u"255.255.0"_s} << u"radozodiri-cli: mask: \"255.255.0\""_s + ip;
    // Below the range of 0 to 99999.
    QTest::newRow("port negative") << QStringList{u"in-port"_s, u"-1"_s} << u"radozodiri-cli: in-port: \"-1\""_s + porta;
    // One above 99999.
    QTest::newRow("port too big") << QStringList{u"out-port"_s, u"100000"_s} << u"radozodiri-cli: out-port: \"100000\""_s + porta;
    QTest::newRow("port empty") << QStringList{u"out-port"_s, u""_s} << u"radozodiri-cli: out-port: \"\""_s + porta;
    // A letter O where a zero would be.
    QTest::newRow("port conversion") << QStringList{u"out-port"_s, u"30O1"_s} << u"radozodiri-cli: out-port: \"30O1\""_s + porta;
    QTest::newRow("name with #") << QStringList{u"name"_s, u"A#"_s}
                                 << u"radozodiri-cli: name: \"A#\" holds \"#\", which would end the command early\n"_s;
    // Every unit would take it: refused before the search.
    QTest::newRow("broadcast name without --yes") << QStringList{u"name"_s, u"X"_s, u"--broadcast"_s}
                                                  << u"radozodiri-cli: --broadcast sends name to every unit that hears it, and every one of "
                                                     u"them takes it; add --yes if that is what you mean (nothing was sent)\n"_s;
}

void TstCliLabSet::valorRecusado()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, mensagem);

    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1,serial=00007"_s.arg(Ip(u"1.7"_s))});
    QVERIFY(unidades.aguardaPronto());
    // The row's arguments follow the target, so a row may also add options such as --broadcast.
    const cli::Resultado r = cli::Roda(QStringList{u"set"_s, u"--ip"_s, Ip(u"1.7"_s)} + argumentos);
    QVERIFY2(r.codigo == 2, cli::Relato(r));
    QCOMPARE(r.erro, mensagem);
    // Refused before anything went out, not even the search.
    QCOMPARE(unidades.recebidos().size(), 0);
}

void TstCliLabSet::unidadeAusente()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1,serial=00007"_s.arg(Ip(u"1.7"_s))});
    QVERIFY(unidades.aguardaPronto());

    // First an address where no unit is, then a serial number no unit has, each with a 300 ms
    // wait.
    const cli::Resultado porIp = cli::Roda({u"set"_s, u"--ip"_s, Ip(u"1.99"_s), u"name"_s, u"X"_s, u"--wait=300"_s});
    QVERIFY2(porIp.codigo == 1, cli::Relato(porIp));
    QVERIFY2(porIp.erro.contains(u"no unit at %1 answered the search"_s.arg(Ip(u"1.99"_s))), cli::Relato(porIp));
    const cli::Resultado porSerie = cli::Roda({u"set"_s, u"--serial"_s, u"99"_s, u"name"_s, u"X"_s, u"--wait=300"_s});
    QVERIFY2(porSerie.codigo == 1, cli::Relato(porSerie));
    // --serial 99 is reported zero-padded as 00099.
    QVERIFY2(porSerie.erro.contains(u"no unit with serial number 00099 answered the search"_s), cli::Relato(porSerie));
    // Each searched three times (a reply may have been lost), three discoveries a search; nothing else.
    QCOMPARE(unidades.textosPara(u"255.255.255.255"_s), QStringList(2 * 3 * 3, u"$VVC#"_s));
    QCOMPARE(unidades.recebidos().size(), 2 * 3 * 3);
}

void TstCliLabSet::serieRepetida()
{
    // Two units with the same serial number at different addresses.
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1,serial=00007"_s.arg(Ip(u"1.7"_s)),
                                                        u"ip=%1,serial=00007"_s.arg(Ip(u"1.8"_s))});
    QVERIFY(unidades.aguardaPronto());

    const cli::Resultado r = cli::Roda({u"set"_s, u"--serial"_s, u"00007"_s, u"name"_s, u"X"_s, u"--wait=500"_s});
    QVERIFY2(r.codigo == 1, cli::Relato(r));
    // The two addresses may be listed in either order.
    QVERIFY2(r.erro.contains(u"2 units report serial number 00007 (%1, %2): choose one with --ip"_s.arg(Ip(u"1.7"_s), Ip(u"1.8"_s)))
                 || r.erro.contains(u"2 units report serial number 00007 (%2, %1): choose one with --ip"_s.arg(Ip(u"1.7"_s), Ip(u"1.8"_s))),
             cli::Relato(r));
    QCOMPARE(unidades.contagem(u"$VVC#"_s), 3); // the search, and nothing sent to either
    // Three datagrams in all: one search with no repeat, since both units answered.
    QCOMPARE(unidades.recebidos().size(), 3);
}

void TstCliLabSet::jaConfigurado()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1,serial=00007,in=3000"_s.arg(Ip(u"1.7"_s))});
    QVERIFY(unidades.aguardaPronto());

    // The window sends nothing when the box holds the stored number.
    const cli::Resultado r = cli::Roda({u"set"_s, u"--ip"_s, Ip(u"1.7"_s), u"in-port"_s, u"03000"_s});
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    QCOMPARE(r.saida, u"%1  SN:00007  in-port is already 03000: nothing sent\n"_s.arg(Ip(u"1.7"_s)));
    // Only the single search: three discoveries and nothing else.
    QCOMPARE(unidades.textosPara(u"255.255.255.255"_s), QStringList(3, u"$VVC#"_s));
    QCOMPARE(unidades.recebidos().size(), 3);
}

void TstCliLabSet::portaSemPortas()
{
    // Its discovery reply (the 486 form) carries no ports: one port would send the other as 0.
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1,serial=00007,form=486,in=3000,out=3001"_s.arg(Ip(u"1.7"_s))});
    QVERIFY(unidades.aguardaPronto());

    // One port alone exits with code 2 and points to ports IN OUT before anything reaches the
    // unit.
    const cli::Resultado um = cli::Roda({u"set"_s, u"--serial"_s, u"7"_s, u"in-port"_s, u"4000"_s, u"--wait=500"_s});
    QVERIFY2(um.codigo == 2, cli::Relato(um));
    QVERIFY2(um.erro.contains(u"does not carry its ports"_s) && um.erro.contains(u"ports IN OUT"_s), cli::Relato(um));
    QCOMPARE(unidades.textosPara(Ip(u"1.7"_s)), QStringList{});

    // Both at once go, acknowledged; no search can show them.
    const cli::Resultado ambas = cli::Roda({u"set"_s, u"--serial"_s, u"7"_s, u"ports"_s, u"4000"_s, u"4001"_s, u"--wait=500"_s});
    // Given both ports, the command carries 4000 and 4001, and the result rests on the
    // acknowledgement alone.
    QVERIFY2(ambas.codigo == 0, cli::Relato(ambas));
    QCOMPARE(unidades.textosPara(Ip(u"1.7"_s)), QStringList{u"$TIPP0400004001#"_s});
    QVERIFY2(ambas.saida.contains(u"ports: 4000 4001 (acknowledged"_s), cli::Relato(ambas));
}

void TstCliLabSet::enderecoPartilhado()
{
    // Three units share one address and differ only in serial number.
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1,serial=00001"_s.arg(Ip(u"0.20"_s)),
                                                        u"ip=%1,serial=00002"_s.arg(Ip(u"0.20"_s)),
                                                        u"ip=%1,serial=00003"_s.arg(Ip(u"0.20"_s))});
    QVERIFY(unidades.aguardaPronto());

    // Any field but the address would reach all three: refused, nothing sent but the search.
    const cli::Resultado nome = cli::Roda({u"set"_s, u"--serial"_s, u"2"_s, u"name"_s, u"X"_s, u"--wait=500"_s});
    QVERIFY2(nome.codigo == 2, cli::Relato(nome));
    QVERIFY2(nome.erro.contains(u"shares its address with 2 other units (serial numbers 00001, 00003)"_s), cli::Relato(nome));
    QCOMPARE(unidades.textosPara(u"255.255.255.255"_s), QStringList(3, u"$VVC#"_s));
    QCOMPARE(unidades.recebidos().size(), 3);

    // The address goes by broadcast, and only the unit with that serial number takes it.
    const cli::Resultado ip = cli::Roda({u"set"_s, u"--serial"_s, u"2"_s, u"ip"_s, Ip(u"1.2"_s), u"--wait=500"_s, u"--settle=0"_s});
    QVERIFY2(ip.codigo == 0, cli::Relato(ip));
    // mid(3) drops the first run's three discoveries; removing the rest leaves the one command,
    // sent to the broadcast address.
    QStringList paraTodas = unidades.textosPara(u"255.255.255.255"_s).mid(3);
    paraTodas.removeAll(u"$VVC#"_s);
    QCOMPARE(paraTodas, QStringList{u"$TIPL01003800100200002#"_s});
    QCOMPARE(unidades.contagem(u"$TIPL01003800100200002#"_s), 1);
    // Nothing went to the shared address itself.
    QCOMPARE(unidades.textosPara(Ip(u"0.20"_s)), QStringList{});
    QCOMPARE(NaProcura(u"00002"_s).value(u"ip"_s).toString(), Ip(u"1.2"_s));
    // 00001 stays at the shared address.
    QCOMPARE(NaProcura(u"00001"_s).value(u"ip"_s).toString(), Ip(u"0.20"_s));
}

void TstCliLabSet::recusa()
{
    // answer=err makes the unit answer its commands with "@ERR#", as the message below quotes.
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1,serial=00007,answer=err"_s.arg(Ip(u"1.7"_s))});
    QVERIFY(unidades.aguardaPronto());

    // A network field and a name: both refusals end with exit code 1.
    for (const QStringList &a : {QStringList{u"gateway"_s, Ip(u"0.2"_s)}, QStringList{u"name"_s, u"X"_s}}) {
        const cli::Resultado r = cli::Roda(QStringList{u"set"_s, u"--ip"_s, Ip(u"1.7"_s)} + a + QStringList{u"--wait=500"_s});
        QVERIFY2(r.codigo == 1, cli::Relato(r));
        QVERIFY2(r.erro.contains(u"refused"_s) && r.erro.contains(u"the unit answered \"@ERR#\""_s), cli::Relato(r));
    }
    // Refused once: not sent again.
    QCOMPARE(unidades.contagem(u"$TIPG010038000002#"_s), 1);
    // The name X padded to 15 characters, as with "Sala 2".
    QCOMPARE(unidades.contagem(u"$TNPX              #"_s), 1);
}

void TstCliLabSet::interrompidoNoIp()
{
    // The unit hears the address command but never acknowledges it: SIGINT while the program waits.
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1,serial=00007,silent=1"_s.arg(Ip(u"1.7"_s))});
    QVERIFY(unidades.aguardaPronto());
    CamposDescoberta campos;
    campos.serie = u"00007"_s;
    cli::DescobertaEmNomeDe descoberta(unidades, Ip(u"1.7"_s), RespostaDescoberta(campos, 496));
    QVERIFY(descoberta.pronta());

    // QProcess is used instead of cli::Roda so the test can signal the program while it runs.
    QProcess processo;
    // --retries 50 with an 800 ms wait keeps it waiting well past the signal, since the silent
    // unit never acknowledges.
    processo.start(QStringLiteral(RADOZODIRI_CLI_PATH), {u"set"_s, u"--serial"_s, u"7"_s, u"ip"_s, Ip(u"2.70"_s),
                                                         u"--wait"_s, u"800"_s, u"--retries"_s, u"50"_s});
    QVERIFY(processo.waitForStarted());
    // Waits up to 10 s for the address command to arrive before interrupting.
    QTRY_VERIFY_WITH_TIMEOUT(unidades.contagem(u"$TIPL01003800207000007#"_s) >= 1, 10000);
    ::kill(pid_t(processo.processId()), SIGINT);
    QVERIFY(processo.waitForFinished(10000));
    // 130 is 128 plus SIGINT's number 2, the code shells report for an interrupted program.
    QCOMPARE(processo.exitCode(), 130);
    const QString erro = QString::fromUtf8(processo.readAllStandardError());
    // The warning names the old address and the one the unit may now have.
    QVERIFY2(erro.contains(u"interrupted: %1  SN:00007 may already have taken the address %2"_s.arg(Ip(u"1.7"_s), Ip(u"2.70"_s))),
             qPrintable(erro));
}

QTEST_GUILESS_MAIN(TstCliLabSet)
#include "tst_cli_lab_set.moc"
