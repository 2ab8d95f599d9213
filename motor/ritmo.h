#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

// A pace of so many sends a second, against a clock of its own: how many are due now, counted from
// its start, the first at once. What is due and not done is owed only up to a twentieth of a
// second's worth: after a stall (a busy event loop, a system with no room to send) the caller goes
// on at the pace, never in a burst that makes up for the time lost. Plain bookkeeping: the caller
// sends, on a timer of its own, and says how many it did.
class Ritmo
{
public:
    // `porSegundo` at least 1.
    explicit Ritmo(int porSegundo);

    // From now; the first is due at once. Again: from now again, with nothing done.
    void inicia();
    // Due now and not yet done (0 when the caller is ahead); a stall beyond the allowance is
    // forgotten here.
    qint64 devidos();
    // `quantos` more done.
    void conta(qint64 quantos = 1) { m_feitos += quantos; }
    qint64 feitos() const { return m_feitos; }
    int porSegundo() const { return m_porSegundo; }
    // The most owed at once: a twentieth of a second's worth, at least one.
    qint64 folga() const { return std::max(1, m_porSegundo / 20); }

private:
    int m_porSegundo;
    QElapsedTimer m_relogio;
    qint64 m_esquecidos = 0; // sends the pace gave up on after stalls
    qint64 m_feitos = 0;
};
