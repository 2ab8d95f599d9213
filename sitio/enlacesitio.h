#pragma once

#include "motor/enlace.h"

#include <QString>

#include <memory>

// The window's side of the link: the engine's UDP link on port 38, for every adapter or one.

struct AberturaEnlace
{
    std::unique_ptr<Enlace> enlace; // empty when it could not be opened
    bool portaOcupada = false;      // another program holds port 38
    QString erro;                   // the engine's reason, when it could not be opened
};

AberturaEnlace AbreEnlaceUdp(const QString &adaptador);
