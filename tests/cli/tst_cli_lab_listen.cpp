// "listen": every datagram that reaches port 38, from a unit or from anyone, as the window's log
// line, until SIGINT or SIGTERM ends it with exit code 130 or 143.

#include "programacli.h"

#include <QUdpSocket>

#include <csignal>

using namespace Qt::StringLiterals;

class TstCliLabListen : public QObject
{
    Q_OBJECT

private slots:
    void init() { EXIGE_LABORATORIO(); }
    void ateSerInterrompido_data();
    void ateSerInterrompido();
};

void TstCliLabListen::ateSerInterrompido_data()
{
    QTest::addColumn<int>("sinal");
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
}

void TstCliLabListen::ateSerInterrompido()
{
    QFETCH(int, sinal);

    const QString unidade = lab::Prefixo() + u".1.7"_s;
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1"_s.arg(unidade)});
    QVERIFY(unidades.aguardaPronto());

    QProcess escuta;
    auto encerra = qScopeGuard([&] {
        if (escuta.state() != QProcess::NotRunning) {
            escuta.kill();
            escuta.waitForFinished(5000);
        }
    });
    escuta.start(QStringLiteral(RADOZODIRI_CLI_PATH), {u"listen"_s});
    QVERIFY2(escuta.waitForStarted(), qPrintable(escuta.errorString()));
    QString erro;
    QTRY_VERIFY_WITH_TIMEOUT((erro += QString::fromUtf8(escuta.readAllStandardError())).contains(u"listening on UDP port 38"_s), 10000);

    // A unit's answer to a command the test sends from the PC's address: it comes to port 38.
    QUdpSocket pc;
    QVERIFY2(pc.bind(QHostAddress(lab::Variavel("LAB_PC_ADDR_1")), 0), qPrintable(pc.errorString()));
    QCOMPARE(pc.writeDatagram("$RSD1#", QHostAddress(unidade), 68), qint64(6));
    // And a datagram from nobody in particular, with a control character in it.
    QUdpSocket local;
    QVERIFY2(local.bind(QHostAddress::LocalHost, 0), qPrintable(local.errorString()));
    QString saida;
    QTRY_VERIFY_WITH_TIMEOUT((saida += QString::fromUtf8(escuta.readAllStandardOutput())).contains(u"@RSDOK"_s), 10000);
    QCOMPARE(local.writeDatagram("oi\x01", QHostAddress::LocalHost, 38), qint64(3));
    QTRY_VERIFY_WITH_TIMEOUT((saida += QString::fromUtf8(escuta.readAllStandardOutput())).count(u'\n') == 2, 10000);
    QCOMPARE(saida, u"%1:38: @RSDOK\n127.0.0.1:38: oi\u2401\n"_s.arg(unidade));

    ::kill(escuta.processId(), sinal);
    QVERIFY(escuta.waitForFinished(10000));
    QCOMPARE(escuta.exitStatus(), QProcess::NormalExit);
    QCOMPARE(escuta.exitCode(), 128 + sinal);
    // Listening sends nothing.
    QCOMPARE(unidades.recebidos().size(), 1);
}

QTEST_GUILESS_MAIN(TstCliLabListen)
#include "tst_cli_lab_listen.moc"
