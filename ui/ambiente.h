#pragma once

#include "link/emissor.h"
#include "link/receptor.h"

#include <QDateTime>
#include <QHostAddress>

#include <functional>
#include <memory>

// The log box holds at most this many lines; past it, it keeps the newest half, so at least 3000 of
// the newest lines are always there: some 150 screens of the box, more than an operator reads back.
// A line of the longest datagram costs the box about 19 kB, so even a flood of those holds it below
// 115 MB; a line of 100 bytes costs about 1 kB.
inline constexpr int LimiteLinhasLog = 6000;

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
