#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

// A pace of so many sends a second (or so many every so many milliseconds), against a clock of its
// own: how many are due now, counted from its start, the first at once. What is due and not done is
// owed only up to a twentieth of a second's worth: after a stall (a busy event loop, a system with
// no room to send) the caller goes on at the pace, never in a burst that makes up for the time lost.
// Plain bookkeeping: the caller sends, on a timer of its own, and says how many it did.
class Ritmo
{
public:
    // `porSegundo` at least 1.
    explicit Ritmo(int porSegundo);

    // From now; the first is due at once. Again: from now again, with nothing done.
    void inicia();
    // `vezes` every `emMs` milliseconds (each at least 1) from now on, counted from now: what is done
    // stays done and nothing is owed, the next due a new interval from now.
    void mudaTaxa(int vezes, int emMs);
    // Due now and not yet done (0 when the caller is ahead); a stall beyond the allowance is
    // forgotten here.
    qint64 devidos();
    // Milliseconds until one more is due (0: due now): when the caller's timer is to look again.
    qint64 msAteProximo() const;
    // `quantos` more done.
    void conta(qint64 quantos = 1) { m_feitos += quantos; }
    qint64 feitos() const { return m_feitos; }
    int porSegundo() const { return int(qint64(m_vezes) * 1000 / m_emMs); }
    // The most owed at once: a twentieth of a second's worth, at least one.
    qint64 folga() const { return std::max<qint64>(1, qint64(m_vezes) * 50 / m_emMs); }

private:
    // Due by now, counted from the clock's start.
    qint64 ate() const;

    int m_vezes;
    int m_emMs = 1000;
    QElapsedTimer m_relogio;
    qint64 m_antes = 1;      // due at the clock's start: the first, or what was done when the pace changed
    qint64 m_esquecidos = 0; // sends the pace gave up on after stalls
    qint64 m_feitos = 0;
};
