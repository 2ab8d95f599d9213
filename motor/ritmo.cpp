/*
 * Derives what is due from one clock: the count due at its start, plus elapsed time at the rate,
 * less what stalls wrote off.
 */
#include "motor/ritmo.h"

Ritmo::Ritmo(int porSegundo) : m_vezes(std::max(1, porSegundo)) {}

void Ritmo::inicia()
{
    m_relogio.start();
    m_antes = 1;
    m_esquecidos = 0;
    m_feitos = 0;
}

void Ritmo::mudaTaxa(int vezes, int emMs)
{
    m_vezes = std::max(1, vezes);
    m_emMs = std::max(1, emMs);
    m_relogio.start();
    m_antes = m_feitos;
    m_esquecidos = 0;
}

qint64 Ritmo::ate() const
{
    // The first at once, then `m_vezes` every `m_emMs`.
    return m_antes + m_relogio.elapsed() * m_vezes / m_emMs - m_esquecidos;
}

qint64 Ritmo::devidos()
{
    qint64 devidos = ate() - m_feitos;
    if (devidos > folga()) {
        // The excess is written off for good: at 1000 a second after a 2 s stall, about 2000 are
        // owed, folga is 50, and 1950 are forgotten.
        m_esquecidos += devidos - folga();
        devidos = folga();
    }
    return std::max<qint64>(0, devidos);
}

qint64 Ritmo::msAteProximo() const
{
    // Due once elapsed * vezes / emMs reaches `falta`.
    const qint64 falta = m_feitos + 1 + m_esquecidos - m_antes;
    if (falta <= 0)
        return 0;
    // Rounded up so the wait is never short: at 3 every 1000 ms, falta 1 gives 1002 / 3 = 334 ms,
    // the first time 334 * 3 / 1000 reaches 1.
    const qint64 em = (falta * m_emMs + m_vezes - 1) / m_vezes;
    return std::max<qint64>(0, em - m_relogio.elapsed());
}
