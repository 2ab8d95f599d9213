#pragma once

#include "motor/enlace.h"

#include <QString>

#include <functional>

#include <memory>
#include <utility>

// The window's side of the link: the engine's UDP link on port 38, for every adapter or one.

struct AberturaEnlace
{
    std::unique_ptr<Enlace> enlace; // empty when it could not be opened
    bool portaOcupada = false;      // another program holds port 38
    QString erro;                   // the engine's reason, when it could not be opened
};

AberturaEnlace AbreEnlaceUdp(const QString &adaptador);

// The notice of a link that could not be opened, in the window's words: another program holds
// port 38 (which to close), or the engine's reason.
QString AvisoSemEnlace(const AberturaEnlace &abertura);
// The link's notices while it is open (datagrams dropped, the listener failed or listens again),
// each given to `avisa` for as long as `contexto` lives.
void AvisaDoEnlace(Enlace &enlace, QObject *contexto, const std::function<void(const QString &)> &avisa);
// The adapters a link can be opened for: those up, but loopback, with an IPv4 address; each its
// name and its label ("eth0 (10.38.0.1)").
QList<std::pair<QString, QString>> AdaptadoresSitio();
