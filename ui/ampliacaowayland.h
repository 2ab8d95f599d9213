#pragma once

#include <QObject>

class QWidget;
class QWindow;

// Keeps the maximise button of the title bar Qt draws on Wayland from doing anything to a window of
// one fixed size. Qt 6.4 draws that button whatever the window's flags say, and a compositor that
// grants the request (weston does) then demands a frame of the maximised size; a fixed window cannot
// give one, and the compositor ends the connection, and the program with it. So the request is
// withdrawn in the same message the button's request leaves in, before the compositor has answered:
// it then answers with the window's own state, and nothing changes. Elsewhere (X11, offscreen) it
// does nothing.
class RecusaAmpliacao : public QObject
{
public:
    // Watches janela, whose parent it becomes, from the first time it is shown.
    explicit RecusaAmpliacao(QWidget *janela);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void estadoPedido(Qt::WindowState estado);

    QWidget *m_janela;
    QWindow *m_superficie = nullptr;
};
