/*
 * Waits in a local event loop that ends on the first of three things: trata accepting a datagram,
 * the timer, or the process's interruption.
 */
#include "site/espera.h"

#include "site/enlace.h"
#include "site/interrupcao.h"

#include <QEventLoop>
#include <QTimer>

bool AguardaDatagramas(Enlace &enlace, int ms, const std::function<bool(const Datagrama &)> &trata)
{
    QEventLoop laco;
    bool atendido = false;
    QTimer prazo;
    prazo.setSingleShot(true);
    QObject::connect(&prazo, &QTimer::timeout, &laco, &QEventLoop::quit);
    const QMetaObject::Connection conexao = QObject::connect(&enlace, &Enlace::recebido, &laco,
                                                             [&](const Datagrama &datagrama) {
        if (atendido)
            return; // the rest of a batch handed over after the end
        if (trata(datagrama)) {
            atendido = true;
            laco.quit();
        }
    });
    // Checked before the loop, since an interruption already made emits nothing more and the wait
    // would last its whole time.
    if (Interrupcoes().codigo() != 0)
        return false;
    QObject::connect(&Interrupcoes(), &Interrupcao::interrompida, &laco, &QEventLoop::quit);
    prazo.start(ms);
    laco.exec();
    QObject::disconnect(conexao);
    // Only a wait that got nothing consults the listener, so a failure turns silence into an
    // error.
    if (!atendido)
        enlace.confereEscuta();
    return atendido;
}
