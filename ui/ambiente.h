#pragma once

#include "link/emissor.h"
#include "link/receptor.h"

#include <QDateTime>
#include <QHostAddress>

#include <functional>
#include <memory>

// The log box keeps this many of the newest lines. A line of the longest datagram costs the box about
// 19 kB, so even a flood of those stays below 100 MB; a line of 100 bytes costs about 1 kB. Five
// thousand lines are some 250 screens of the box: more than an operator reads back.
inline constexpr int LimiteLinhasLog = 5000;

// What the window takes from outside: the sender of its commands, where it listens, the clock, and
// the bounds of what a flood can make it hold. The program uses the defaults; the tests put a
// recording sender, a loopback port, a fixed clock and small bounds.
struct Ambiente
{
    std::function<std::unique_ptr<Emissor>()> criaEmissor;
    QHostAddress enderecoEscuta = QHostAddress(QHostAddress::AnyIPv4);
    quint16 portaEscuta = 38;
    std::function<QDateTime()> relogio;
    int linhasLog = LimiteLinhasLog;
    qsizetype limiteFila = LimiteFilaPadrao; // the listener's queue, in bytes

    // The UDP sender, every local address on port 38, the local clock.
    static Ambiente Padrao();
};
