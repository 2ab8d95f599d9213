// Start-up when the listening port is taken: the "Application Error" box, exit code 1, no window.

#include "janelateste.h"

#include <QUdpSocket>

using namespace Qt::StringLiterals;

// Checks start-up when the listening port is already taken. A local UDP socket binds a free port,
// the environment points the program at that same port, and Project1 must return 1 after showing
// exactly one critical box and leaving no TForm1 window. The observer is created before Project1
// runs, so it records the box.
class TstPartida : public QObject
{
    Q_OBJECT

private slots:
    void portaOcupada();
};

void TstPartida::portaOcupada()
{
    QUdpSocket outroPrograma;
    // Port 0 lets the system choose a free port, and localPort() reads which one it chose.
    QVERIFY2(outroPrograma.bind(QHostAddress::LocalHost, 0), qPrintable(outroPrograma.errorString()));

    Ambiente ambiente;
    ambiente.criaEmissor = [] { return std::make_unique<EmissorGravador>(); };
    ambiente.enderecoEscuta = QHostAddress::LocalHost;
    // Same address and port as outroPrograma, so the program's own bind fails.
    ambiente.portaEscuta = outroPrograma.localPort();
    ambiente.relogio = [] { return RelogioFixo(); };

    ObservadorCaixas observador;
    const int codigo = Project1(*qApp, std::move(ambiente));
    QCOMPARE(codigo, 1);
    QCOMPARE(observador.vistas.size(), size_t(1));
    QCOMPARE(observador.vistas[0].titulo, u"Application Error"_s);
    QCOMPARE(observador.vistas[0].icone, QMessageBox::Critical);
    QVERIFY(observador.vistas[0].texto.endsWith(u"Could not bind socket. Address and port are already in use."_s));
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<TForm1 *>(w));
    // The other program still holds its port.
    QCOMPARE(outroPrograma.state(), QAbstractSocket::BoundState);
}

QTEST_MAIN(TstPartida)
#include "tst_partida.moc"
