#pragma once

#include <QtGlobal>

#include <random>

// Which datagrams a lossy link drops, the same ones in every run with the same seed. Each unit has its
// own generator, seeded from the seed and the unit's place in the list, and draws twice for every
// datagram that reaches its address (once for the datagram, once for its reply, even when no reply
// follows): so whether the unit's k-th datagram or its reply is lost depends neither on the other units
// nor on the timing of the unit's own replies, only on the order in which its datagrams arrive.
class Perdas
{
public:
    Perdas(double probabilidade, quint32 semente, quint32 indice);

    struct Sorteio
    {
        bool entrada = false; // the datagram never reaches the unit
        bool saida = false;   // the reply to it, if any, never reaches the PC
    };
    Sorteio sorteia();

private:
    bool perde();

    // A draw below it is a loss. Whole numbers only (probability × 2^32), because the standard fixes
    // the output of std::mt19937 but not that of its distributions: the same seed gives the same
    // losses with any compiler.
    quint64 m_limiar;
    std::mt19937 m_gerador;
};
