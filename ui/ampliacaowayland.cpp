#include "ui/ampliacaowayland.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <xdg-shell-client-protocol.h>

using namespace Qt::StringLiterals;

RecusaAmpliacao::RecusaAmpliacao(QWidget *janela) : QObject(janela), m_janela(janela)
{
    // Qt's Wayland platform is named "wayland", or "wayland-egl" and the like.
    if (QGuiApplication::platformName().startsWith(u"wayland"_s))
        janela->installEventFilter(this);
}

bool RecusaAmpliacao::eventFilter(QObject *objeto, QEvent *evento)
{
    // The window's QWindow exists once the widget is shown; it outlives hiding and showing again.
    if (objeto == m_janela && evento->type() == QEvent::Show && !m_superficie && m_janela->windowHandle()) {
        m_superficie = m_janela->windowHandle();
        connect(m_superficie, &QWindow::windowStateChanged, this, &RecusaAmpliacao::estadoPedido);
    }
    return false;
}

void RecusaAmpliacao::estadoPedido(Qt::WindowState estado)
{
    const bool tamanhoFixo = m_superficie->minimumSize() == m_superficie->maximumSize();
    if (estado != Qt::WindowMaximized || !tamanhoFixo)
        return;
    // The title bar has just sent set_maximized and Qt has taken the state as asked. Qt itself would
    // not withdraw it (it only sends what differs from the state the compositor last gave), so the
    // withdrawal goes to the window's xdg_toplevel directly; then Qt's own state is put back, which
    // sends nothing more.
    auto *nativo = QGuiApplication::platformNativeInterface();
    auto *toplevel = nativo ? static_cast<xdg_toplevel *>(nativo->nativeResourceForWindow("xdg_toplevel", m_superficie))
                            : nullptr;
    if (toplevel)
        xdg_toplevel_unset_maximized(toplevel);
    m_superficie->setWindowStates(m_superficie->windowStates() & ~Qt::WindowMaximized);
}
