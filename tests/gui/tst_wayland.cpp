// The window under a Wayland compositor, which tst_wayland.sh starts. There the title bar is drawn by
// Qt itself, and Qt 6.4's has a maximise button whatever the window's flags say. Weston grants what
// that button asks: the window must keep its size and give the state back. tst_wayland.sh reads in
// the protocol log that it asked the compositor to (unset_maximized). Nothing is drawn after the
// grant: Qt 6.4 has acknowledged weston's maximised size by then, and its next frame, at the fixed
// size, makes weston end the connection (README.md, "Wayland and X11").

#include "app/partida.h"
#include "janelateste.h"

#include <QGuiApplication>
#include <QWindow>

using namespace Qt::StringLiterals;

// The window states the compositor reports, in order. Qt also changes a window's state the moment it
// asks for another one, before the compositor has answered; those changes are not counted.
class EstadosDoCompositor : public QObject
{
public:
    explicit EstadosDoCompositor(QWidget *janela) : m_janela(janela) { janela->installEventFilter(this); }
    QList<Qt::WindowStates> estados;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == m_janela && evento->type() == QEvent::WindowStateChange && evento->spontaneous())
            estados << m_janela->windowState();
        return false;
    }

private:
    QWidget *m_janela;
};

class TstWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void maximizarDeixaJanelaComoEra();
};

void TstWayland::initTestCase()
{
    if (QGuiApplication::platformName() != u"wayland"_s)
        QSKIP("needs a Wayland compositor (tst_wayland.sh starts one)");
}

void TstWayland::maximizarDeixaJanelaComoEra()
{
    Ambiente ambiente;
    ambiente.criaEmissor = [] { return std::make_unique<EmissorGravador>(); };
    ambiente.enderecoEscuta = QHostAddress::LocalHost;
    ambiente.portaEscuta = 0;
    ambiente.relogio = [] { return RelogioFixo(); };
    TForm1 janela(std::move(ambiente));
    EstadosDoCompositor compositor(&janela);
    janela.show();
    // A compositor without a keyboard never activates a window: shown is as far as it gets.
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    QWindow *superficie = janela.windowHandle();
    QVERIFY(superficie);
    QCOMPARE(superficie->minimumSize(), QSize(619, 468));
    QCOMPARE(superficie->maximumSize(), QSize(619, 468));

    // What the title bar's maximise button does: ask the compositor for the maximised state. Once the
    // compositor has granted it, the window gives it back.
    superficie->setWindowStates(superficie->windowStates() ^ Qt::WindowMaximized);
    QTRY_VERIFY2(compositor.estados.contains(Qt::WindowMaximized), "the compositor never granted the request");
    QTRY_COMPARE(janela.windowState(), Qt::WindowNoState);
    QCOMPARE(superficie->windowStates(), Qt::WindowNoState);
    QCOMPARE(janela.size(), QSize(619, 468));
    QCOMPARE(superficie->size(), QSize(619, 468));
}

QTEST_MAIN(TstWayland)
#include "tst_wayland.moc"
