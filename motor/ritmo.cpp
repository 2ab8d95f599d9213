#include "motor/ritmo.h"

Ritmo::Ritmo(int porSegundo) : m_porSegundo(std::max(1, porSegundo)) {}

void Ritmo::inicia()
{
    m_relogio.start();
    m_esquecidos = 0;
    m_feitos = 0;
}

qint64 Ritmo::devidos()
{
    // The first at once, then one every 1/porSegundo s.
    const qint64 ate = m_relogio.elapsed() * m_porSegundo / 1000 + 1 - m_esquecidos;
    qint64 devidos = ate - m_feitos;
    if (devidos > folga()) {
        m_esquecidos += devidos - folga();
        devidos = folga();
    }
    return std::max<qint64>(0, devidos);
}
