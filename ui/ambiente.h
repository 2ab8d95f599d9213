#pragma once

#include "link/emissor.h"

#include <QDateTime>
#include <QHostAddress>

#include <functional>
#include <memory>

// What the window takes from outside: the sender of its commands, where it listens, and the clock.
// The program uses the defaults; the tests put a recording sender, a loopback port and a fixed clock.
struct Ambiente
{
    std::function<std::unique_ptr<Emissor>()> criaEmissor;
    QHostAddress enderecoEscuta = QHostAddress(QHostAddress::AnyIPv4);
    quint16 portaEscuta = 38;
    std::function<QDateTime()> relogio;

    // The UDP sender, every local address on port 38, the local clock.
    static Ambiente Padrao();
};
