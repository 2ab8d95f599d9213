// A second copy of the program while the first holds port 38: the second shows "Application Error"
// and ends with exit code 1; the first goes on receiving.

#include "laboratorio.h"

using namespace Qt::StringLiterals;

class TstLabPartida : public QObject
{
    Q_OBJECT

private slots:
    void init() { EXIGE_LABORATORIO(); }
    void segundaCopia();
};

void TstLabPartida::segundaCopia()
{
    auto primeira = lab::JanelaReal();
    QVERIFY(primeira);

    // The second copy runs on a virtual display, where its box is read and closed with the keyboard.
    const QString script = uR"(
        "$1" & programa=$!
        janela=$(timeout 20 xdotool search --sync --name '^Application Error$' | head -n 1)
        [ -n "$janela" ] || { kill $programa; exit 90; }
        xdotool windowfocus --sync "$janela" key --clearmodifiers Return
        wait $programa
    )"_s;
    QProcess segunda;
    segunda.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(u"QT_QPA_PLATFORM"_s);
    segunda.setProcessEnvironment(ambiente);
    segunda.start(u"xvfb-run"_s, {u"-a"_s, u"sh"_s, u"-c"_s, script, u"sh"_s, QStringLiteral(RADOZODIRI_PATH)});
    QVERIFY(segunda.waitForStarted());
    // The first copy keeps serving its events while the second starts and fails.
    QTRY_VERIFY_WITH_TIMEOUT(segunda.state() == QProcess::NotRunning, 40000);
    QCOMPARE(segunda.exitStatus(), QProcess::NormalExit);
    QCOMPARE(segunda.exitCode(), 1);

    // A unit's datagram still reaches the first copy.
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1.1.7,serial=00007"_s.arg(lab::Prefixo())});
    QVERIFY(unidades.aguardaPronto());
    QTest::mouseClick(Button1(*primeira), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(ComboBox1(*primeira)->count(), 1, 5000);
}

QTEST_MAIN(TstLabPartida)
#include "tst_lab_partida.moc"
