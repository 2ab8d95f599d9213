/*
 * Turns a probability into a 32-bit threshold and seeds each unit's generator from the shared seed
 * and the unit's index. sorteia draws twice per datagram.
 */
#include "tools/unitsim/perdas.h"

#include <cmath>

Perdas::Perdas(double probabilidade, quint32 semente, quint32 indice)
    : m_limiar(static_cast<quint64>(std::ldexp(probabilidade, 32)))
{
    std::seed_seq sementes{semente, indice};
    m_gerador.seed(sementes);
}

Perdas::Sorteio Perdas::sorteia()
{
    Sorteio s;
    s.entrada = perde();
    s.saida = perde();
    return s;
}

bool Perdas::perde()
{
    // Example: probability 0.25 gives a threshold of 2^30, so a quarter of the outputs fall below
    // it. Probability 1 gives 2^32, above every output.
    return m_gerador() < m_limiar;
}
