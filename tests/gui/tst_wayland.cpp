// The window under a Wayland compositor, which tst_wayland.sh starts. There the title bar is drawn by
// Qt itself, and Qt 6.4's has a maximise button whatever the window's flags say. Weston grants what
// that button asks and then ends the connection of a window that does not fill the maximised size,
// so the window withdraws the request before weston has answered: the button does nothing, and the
// window goes on drawing at its own size. tst_wayland.sh reads in the protocol log what was sent.

#include "app/partida.h"
#include "janelateste.h"

#include <QGuiApplication>
#include <QWindow>

using namespace Qt::StringLiterals;

// The window states the compositor gives the window, in order: Qt reports every configure it applies
// to the QWindow as a spontaneous state change.
class EstadosDoCompositor : public QObject
{
public:
    explicit EstadosDoCompositor(QWindow *superficie) : m_superficie(superficie)
    {
        superficie->installEventFilter(this);
    }
    QList<Qt::WindowStates> estados;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == m_superficie && evento->type() == QEvent::WindowStateChange && evento->spontaneous())
            estados << m_superficie->windowStates();
        return false;
    }

private:
    QWindow *m_superficie;
};

class TstWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void botaoMaximizarNaoFazNada();
};

void TstWayland::initTestCase()
{
    if (QGuiApplication::platformName() != u"wayland"_s)
        QSKIP("needs a Wayland compositor (tst_wayland.sh starts one)");
}

void TstWayland::botaoMaximizarNaoFazNada()
{
    Ambiente ambiente;
    ambiente.criaEmissor = [] { return std::make_unique<EmissorGravador>(); };
    ambiente.enderecoEscuta = QHostAddress::LocalHost;
    ambiente.portaEscuta = 0;
    ambiente.relogio = [] { return RelogioFixo(); };
    TForm1 janela(std::move(ambiente));
    janela.show();
    // A compositor without a keyboard never activates a window: shown is as far as it gets.
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    QWindow *superficie = janela.windowHandle();
    QVERIFY(superficie);
    QCOMPARE(superficie->minimumSize(), QSize(619, 468));
    QCOMPARE(superficie->maximumSize(), QSize(619, 468));
    EstadosDoCompositor compositor(superficie);

    // What the title bar's maximise button does, three times over, each time followed by a frame at
    // the window's own size, which weston would not take from a maximised window (it would end the
    // connection, and Qt the program). tst_wayland.sh reads in the protocol log that the compositor
    // saw each press and the frames after it.
    for (int vez = 1; vez <= 3; ++vez) {
        superficie->setWindowStates(superficie->windowStates() ^ Qt::WindowMaximized);
        QCOMPARE(superficie->windowStates(), Qt::WindowNoState);
        janela.repaint();
        // Time for an answer, were there one (weston's comes within a frame).
        QTest::qWait(200);
    }
    QVERIFY2(!compositor.estados.contains(Qt::WindowMaximized), "the compositor maximised the window");
    QCOMPARE(janela.windowState(), Qt::WindowNoState);
    QCOMPARE(superficie->windowStates(), Qt::WindowNoState);
    QCOMPARE(janela.size(), QSize(619, 468));
    QCOMPARE(superficie->size(), QSize(619, 468));
}

QTEST_MAIN(TstWayland)
#include "tst_wayland.moc"
