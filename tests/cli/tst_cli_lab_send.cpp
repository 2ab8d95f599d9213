// "send" against simulated units: the text goes out as typed, and whatever arrives within the wait
// is printed as the window's log line.

#include "programacli.h"

using namespace Qt::StringLiterals;

namespace {

QString Ip(const QString &final)
{
    // Joins the lab prefix and the last two parts, so "1.7" gives the prefix followed by .1.7.
    return lab::Prefixo() + u'.' + final;
}

} // namespace

class TstCliLabSend : public QObject
{
    Q_OBJECT

private slots:
    void init() { EXIGE_LABORATORIO(); }
    void comoDigitado_data();
    void comoDigitado();
    void respostasDeTodas();
    void descobertaRecusada();
    void semResposta();
    void primeiraResposta();
};

void TstCliLabSend::comoDigitado_data()
{
    // Each row holds the text to send and the one reply the unit at .1.7 should print.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("resposta");

    QTest::newRow("command") << u"$RSD14122507450901#"_s << u"@RSDOK"_s;
    QTest::newRow("blanks kept") << u"$TNP  Sala 1       #"_s << u"@TNPOK"_s;
    QTest::newRow("not a command") << u"hello"_s << u"@ERR"_s;
    // A null QString after "--" still goes out, as a datagram with no bytes.
    QTest::newRow("empty datagram") << QString() << u"@ERR"_s;
    // Only the exact discovery text is refused; this one is just another text.
    QTest::newRow("discovery with a blank") << u" $VVC#"_s << u"@ERR"_s;
}

void TstCliLabSend::comoDigitado()
{
    QFETCH(QString, texto);
    QFETCH(QString, resposta);

    // There are two units, so the size check below shows that .1.8 got nothing and that no
    // discovery went out.
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1"_s.arg(Ip(u"1.7"_s)), u"ip=%1"_s.arg(Ip(u"1.8"_s))});
    QVERIFY(unidades.aguardaPronto());

    // "--" ends the options, so whatever follows, even an empty text, is taken as the text to
    // send.
    const cli::Resultado r = cli::Roda({u"send"_s, u"--ip"_s, Ip(u"1.7"_s), u"--wait"_s, u"500"_s, u"--"_s, texto});
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    // Each reply prints as the sender's address, the port 38 and the reply text.
    QCOMPARE(r.saida, u"%1:38: %2\n"_s.arg(Ip(u"1.7"_s), resposta));
    QCOMPARE(unidades.textosPara(Ip(u"1.7"_s)), QStringList{texto});
    QCOMPARE(unidades.recebidos().size(), 1);
}

void TstCliLabSend::respostasDeTodas()
{
    // Replies are delayed by 0, 100 and 1500 ms against a 700 ms wait, so only .1.7 and .1.8
    // answer in time, in that order.
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1"_s.arg(Ip(u"1.7"_s)), u"ip=%1,delay=100"_s.arg(Ip(u"1.8"_s)),
                                                        u"ip=%1,delay=1500"_s.arg(Ip(u"1.9"_s))});
    QVERIFY(unidades.aguardaPronto());

    // To every unit; the one that answers after the wait is not shown.
    const cli::Resultado r = cli::Roda({u"send"_s, u"--ip"_s, u"255.255.255.255"_s, u"$LAL0#"_s, u"--wait"_s, u"700"_s});
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    QCOMPARE(r.saida, u"%1:38: @LALOK\n%2:38: @LALOK\n"_s.arg(Ip(u"1.7"_s), Ip(u"1.8"_s)));
    QCOMPARE(unidades.textosPara(u"255.255.255.255"_s), QStringList{u"$LAL0#"_s});
}

void TstCliLabSend::descobertaRecusada()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1"_s.arg(Ip(u"1.7"_s))});
    QVERIFY(unidades.aguardaPronto());

    // The exact discovery text ends the run with exit code 2 and sends nothing.
    const cli::Resultado r = cli::Roda({u"send"_s, u"--ip"_s, Ip(u"1.7"_s), u"$VVC#"_s});
    QVERIFY2(r.codigo == 2, cli::Relato(r));
    QVERIFY2(r.erro.startsWith(u"radozodiri-cli: \"$VVC#\" is refused, as in the window's command box: it is the discovery, "
                               u"use \"radozodiri-cli search\"\n"_s),
             cli::Relato(r));
    QCOMPARE(r.saida, QString());
    QCOMPARE(unidades.recebidos().size(), 0);
}

void TstCliLabSend::semResposta()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1,silent=1"_s.arg(Ip(u"1.7"_s))});
    QVERIFY(unidades.aguardaPronto());

    // A silent unit receives the text, but the run ends with exit code 1 and empty standard
    // output.
    const cli::Resultado r = cli::Roda({u"send"_s, u"--ip"_s, Ip(u"1.7"_s), u"$RSD#"_s, u"--wait"_s, u"300"_s});
    QVERIFY2(r.codigo == 1, cli::Relato(r));
    QCOMPARE(r.saida, QString());
    QVERIFY2(r.erro.contains(u"nothing arrived within 300 ms"_s), cli::Relato(r));
    QCOMPARE(unidades.textosPara(Ip(u"1.7"_s)), QStringList{u"$RSD#"_s});
}

void TstCliLabSend::primeiraResposta()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1"_s.arg(Ip(u"1.7"_s)), u"ip=%1,delay=1500"_s.arg(Ip(u"1.8"_s))});
    QVERIFY(unidades.aguardaPronto());

    // For a script: it ends at the first reply, long before the wait is over.
    QElapsedTimer relogio;
    relogio.start();
    // --first ends the run at the first reply. The 10000 ms bound below is half the 20000 ms wait,
    // and .1.8's reply at 1500 ms is never printed.
    const cli::Resultado r = cli::Roda({u"send"_s, u"--ip"_s, u"255.255.255.255"_s, u"$LAL0#"_s, u"--wait"_s, u"20000"_s, u"--first"_s});
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    QCOMPARE(r.saida, u"%1:38: @LALOK\n"_s.arg(Ip(u"1.7"_s)));
    QVERIFY(relogio.elapsed() < 10000);
}

QTEST_GUILESS_MAIN(TstCliLabSend)
#include "tst_cli_lab_send.moc"
