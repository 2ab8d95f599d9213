#pragma once

#include "motor/mediamovel.h"

#include <QtGlobal>

#include <optional>

// How many commands go under way together at one address that several units answer from, as TCP's
// congestion window (RFC 5681) has it: a slow start that opens the window by one for each command
// answered, doubling it every round trip, up to a threshold; above it an additive increase of one
// command a window; and on a loss, a command gone unanswered past its time, a multiplicative
// decrease to half, once for all the losses of one window (the commands under way when it was cut).
// Two departures from TCP, each for a reason of the units': the window never falls below
// `Minima`, the fixed window the lossy sites were commissioned with before it, since a link that
// loses one datagram in twenty at random would otherwise hold it at a handful while nothing is
// outrun; it opens only while it is full (RFC 7661): answers that come while fewer are under
// way than it allows say nothing of a larger one; and a loss while the units' round trips show no
// queue (TCP Veno's test, told by the caller) cuts it only when the recent share of losses (of the
// last `MemoriaPerdas` outcomes, answers and losses) is above `PerdaAleatoria`: a link that drops
// datagrams at random loses a steady share whatever the window, which halving it would not lower,
// while units outrun first answer later, then lose a run of them.
//
// It also paces what it lets go by broadcast, which every unit on the segment reads: a window's
// broadcasts spread over one round trip of the units (the engine's own measure, PrazoReenvio's
// smoothed round trip of the link), never more than one every `PisoIntervaloMs`.
// Plain arithmetic, no clock: the caller numbers what it sends and says what came back.
class JanelaCongestionamento
{
public:
    static constexpr int Minima = 16;
    // Past this the broadcasts' pace limits, not the window: a step under way holds its place for a
    // time-out of 200 ms at least, a thousand broadcasts a second fill fewer than 400 places.
    static constexpr int Maxima = 1024;
    // What a segment of a thousand units was measured to keep up with (see conducao.cpp).
    static constexpr int PisoIntervaloMs = 1;
    // A quarter of the exchanges lost is some 13 % each way: up to that, a share lost while the
    // round trips show no queue is the link's.
    static constexpr double PerdaAleatoria = 0.25;
    static constexpr int MemoriaPerdas = 64;
    // Past it, the share is compared with the one lost while the window was below twice its floor,
    // where it outran nobody (the fixed window of old): a share that much above that one is
    // congestion, one no higher the link's own, whatever it is. It counts once it has this many
    // outcomes; until then, PerdaAleatoria alone.
    static constexpr double MargemPerda = 0.125;
    static constexpr int AmostrasPiso = 16;

    // Commands that may be under way together.
    int tamanho() const { return int(m_janela); }
    double janela() const { return m_janela; }
    bool arrancando() const { return m_janela < m_limiar; } // the slow start
    bool cabe(qsizetype emCurso) const { return emCurso < tamanho(); }

    // A command goes (again): its number, for `perdido`.
    qint64 envia() { return m_enviados++; }
    // A command was answered while `emCurso` were under way, itself included.
    void respondido(qsizetype emCurso);
    // The command sent as number `envio` went unanswered past its time; `semFila`: while the units'
    // round trips were no longer than their least (nothing queued before them).
    void perdido(qint64 envio, bool semFila = false);
    // The recent share of losses among the outcomes, 0 to 1.
    double perdas() const { return m_perdas; }
    // The share lost while the window was below twice its floor, once measured.
    std::optional<double> perdasNoPiso() const
    {
        return m_perdasPiso.amostras() >= AmostrasPiso ? std::optional(m_perdasPiso.valor()) : std::nullopt;
    }
    // The share of losses above which a loss with no queue shown cuts the window.
    double limiteAleatorio() const;
    // The wait between two broadcasts, for units whose round trip is `idaEVoltaMs` (0: not measured).
    int intervaloMs(double idaEVoltaMs) const;

private:
    double m_janela = Minima;
    double m_limiar = Maxima; // where the slow start ends
    qint64 m_enviados = 0;
    qint64 m_recuperaAte = 0;               // sends numbered below this were under way when the window was last cut
    double m_perdas = 0;                    // moving average of the outcomes, a loss 1 and an answer 0
    MediaMovel m_perdasPiso{MemoriaPerdas}; // the outcomes while the window was below twice its floor
    void contaNoPiso(double perda);
};
