/*
 * Waits in a local event loop until `trata` accepts a received datagram, the time runs out, or a
 * termination is announced, and returns whether a datagram was accepted.
 */
#include "cli/espera.h"

#include "cli/enlace.h"
#include "cli/sinais.h"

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
    // Checked after connecting but before the loop runs: a signal already received ends the wait
    // at once with false, and the timer never starts.
    if (SinalRecebido() != 0)
        return false;
    if (AvisoTermino *aviso = AvisoGlobal())
        QObject::connect(aviso, &AvisoTermino::terminar, &laco, &QEventLoop::quit);
    prazo.start(ms);
    laco.exec();
    QObject::disconnect(conexao);
    return atendido;
}
