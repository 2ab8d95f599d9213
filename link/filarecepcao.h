#pragma once

#include "link/datagrama.h"

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

// The bound of the in-process queue, in bytes of datagrams each counted with its bookkeeping: room
// for a thousand replies of the largest size twice over, and a flood cannot grow memory past it.
inline constexpr qsizetype LimiteFilaPadrao = 16 * 1024 * 1024;
// What a queued datagram of `bytes` counts against the bound: its bytes, the entry, the array's
// header and the allocator's share.
inline constexpr qsizetype CustoNaFila(qsizetype bytes)
{
    return bytes + qsizetype(sizeof(Datagrama)) + 64;
}

// The listener's queue between its receive thread (the producer) and the thread that owns the
// listener (the consumer), bounded in bytes.
//
// A datagram always fits an empty queue. Once one does not fit, every datagram is dropped until the
// owner has emptied the queue down to half the bound: a run is long enough to be worth a line, and
// short enough to lose little more than the overflow. The run is attached to the next datagram
// queued after it (`Entrada::descartadosAntes`), or closed by the owner when it finds the queue
// empty with the run still open, so it is said in the place of the gap.
//
// The system's drops are queued as lines of their own (`Entrada::perdasSistema`), which the bound
// never drops: they are counts, not datagrams.
class FilaRecepcao
{
public:
    struct Entrada
    {
        Datagrama datagrama;
        qsizetype custo = 0;
        qint64 descartadosAntes = 0; // the run of drops that ended just before this datagram
        qint64 perdasSistema = 0;    // > 0: no datagram, a run of the system's drops said here
    };
    // What is left unsaid when the queue is stopped.
    struct Resto
    {
        qint64 descartados = 0;   // dropped by the bound in runs not said yet
        qint64 perdasSistema = 0; // dropped by the system and not said yet
        qint64 naoEntregues = 0;  // received (queued, or still in the socket) and not handed over
        qint64 copias = 0;        // of the rest, copies of datagrams the owner had handled (`Tratado`)
    };
    // What the producer is to do after `enfileira`.
    enum class Apos
    {
        Segue,     // nothing new to hand over, or the owner has been told already
        AvisaDono, // the owner is to be told that there is something to hand over
        Encerra,   // the producer is to end (`fechaEntrada`); what it gave was queued all the same
    };

    // Bytes; a datagram always fits an empty queue. Any thread.
    void setLimite(qsizetype bytes) { m_limite = bytes; }
    // Datagrams dropped by the bound since the start. Any thread.
    qint64 totalDescartados() const { return m_totalDescartados; }
    // Bytes counted against the bound: queued and taken by the owner, not yet handed over.
    qsizetype ocupado() const { return m_ocupado; }

    // The producer: queues `lote` in order, dropping by the bound, then a line of `perdasSistema`
    // (when > 0). The owner is to be told once until it finds the queue empty.
    Apos enfileira(std::vector<Datagrama> &&lote, qint64 perdasSistema);

    // The owner: true while something is in hand to be handed over. When nothing is, takes the whole
    // queue at once, so the producer seldom waits for the lock; when there is nothing to take (or
    // the queue is stopped) the owner's telling is over, and an open run of drops that nothing has
    // followed yet is closed into `corrida`: everything queued before it has been handed over.
    bool temAEntregar(qint64 &corrida);
    // The owner, after `temAEntregar`: the next entry in arrival order.
    Entrada retira();

    // The producer is to end: `enfileira` answers `Encerra` from now on. Any thread.
    void fechaEntrada();
    bool entradaFechada() const;
    // Nothing is handed over any more: `temAEntregar` answers false from now on. Any thread.
    void para();
    bool parada() const;
    // Whether the owner had handled a datagram that it cannot be given any more (one of its copies).
    using Tratado = std::function<bool(const Datagrama &)>;
    // Once the producer has ended: counts what was left unsaid, and empties the queue. What
    // `tratado` says the owner had handled counts as `copias`, not as `naoEntregues`.
    Resto esvazia(const Tratado &tratado = {});

private:
    mutable std::mutex m_mutex;
    std::deque<Entrada> m_fila;
    std::deque<Entrada> m_emMaos;      // taken from m_fila, not yet handed over; the owner's thread only
    bool m_entregaPendente = false;    // the owner has been told; with m_mutex
    bool m_parado = false;             // with m_mutex
    bool m_semEntrada = false;         // with m_mutex
    bool m_descartando = false;        // a run of drops is under way; with m_mutex
    qint64 m_descartadosNaCorrida = 0; // with m_mutex
    std::atomic<qsizetype> m_limite = LimiteFilaPadrao;
    std::atomic<qsizetype> m_ocupado = 0; // m_fila and m_emMaos together
    std::atomic<qint64> m_totalDescartados = 0;
};
