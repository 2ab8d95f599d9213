#pragma once

#include "motor/mediamovel.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <array>
#include <optional>

// How long a command waits for its answer before it goes again: TCP's retransmission timer
// (RFC 6298) over the round trips the units actually take. Each unit (by a key the caller chooses,
// its serial number) has a smoothed round trip and its variation; a unit not measured yet borrows
// the estimate of the whole link, and before any answer the time-out is RFC 6298's one second. The
// time-out never falls below a floor (a unit's answer may take a little longer than the last one)
// nor rises above the ceiling the caller sets (the --wait of the command line), and doubles on each
// re-send of the same command. Only an answer to a command sent once is measured (Karn's rule: the
// answer to a re-sent one may be any send's). Plain arithmetic, no clock: the caller measures.
class PrazoReenvio
{
public:
    static constexpr int PisoMs = 200; // a round trip on a LAN is far less; a unit's hiccup is not
    // The floor while the link shows no queue (semFila) and re-sends are bounded by time: a loss
    // then is the link's, and each costs this rather than PisoMs; a unit's hiccup past it costs a
    // datagram more, whose late answer is a copy of one judged.
    static constexpr int PisoSemFilaMs = 50;
    // Re-sends that go after the first time-out, not backed off, while the link shows no queue and
    // re-sends are bounded by time: at 5 % loss each way one exchange in ten is lost, one in a
    // thousand three times running. Once the link's share of lost sends is measured, as many as
    // the losses in a row that share makes as likely as one in a thousand (`reenviosSemRecuo`),
    // up to ReenviosSemRecuoMaximo: at 20 % each way a third of the exchanges are lost, and a site's
    // commands backed off from their third loss took three times as long as on a lossless link.
    static constexpr int ReenviosSemRecuo = 2;
    static constexpr int ReenviosSemRecuoMaximo = 8;
    static constexpr double UmEmMil = 1e-3;
    // The outcomes (answers and sends gone unanswered) the share needs before it counts, and its
    // memory after that.
    static constexpr int AmostrasPerdas = 64;
    static constexpr int InicialMs = 1000; // before any answer, as RFC 6298 has it
    // With the default options, a command goes again while it has waited less than this many
    // ceilings since its first send: 8 s with --wait 2000, room for the back-off to reach past a
    // unit that restarts for a few seconds after taking a new address, and for six or seven sends.
    static constexpr int TetosPorComando = 4;

    struct Estimativa
    {
        double srtt = 0;   // smoothed round trip, ms
        double rttvar = 0; // its variation, ms
        // SRTT + max(G, 4 RTTVAR), with a clock of 1 ms; neither floor nor ceiling.
        double rto() const;
        void mede(double ms);
        bool medida = false;
    };

    explicit PrazoReenvio(int tetoMs);

    // The time-out of a command to `chave` already sent `reenvios` times before this send.
    int prazo(const QString &chave, int reenvios = 0) const { return prazo(chave, reenvios, m_pisoMs); }
    // The same under another floor (still never above the ceiling).
    int prazo(const QString &chave, int reenvios, int pisoMs) const;
    // The time-out while the link shows no queue (semFila): a loss then is the link's, so under
    // PisoSemFilaMs, the first `reenviosSemRecuo()` re-sends not backed off.
    int prazoSemFila(const QString &chave, int reenvios) const
    {
        return prazo(chave, std::max(0, reenvios - reenviosSemRecuo()), PisoSemFilaMs);
    }
    // A send's outcome: answered, or `perdido`, gone unanswered past its time.
    void conta(bool perdido);
    // The recent share of sends gone unanswered, once AmostrasPerdas outcomes were counted.
    std::optional<double> perdas() const;
    // The first re-sends not backed off while the link shows no queue (see ReenviosSemRecuo).
    int reenviosSemRecuo() const;
    // A command to `chave` answered `ms` after its last send, having been re-sent `reenvios` times:
    // measured only when it went once.
    void mede(const QString &chave, qint64 ms, int reenvios);
    // Whether a command first sent `decorridoMs` ago and still unanswered goes again, when its
    // re-sends are bounded by time (the default) rather than counted, under a ceiling of `tetoMs`.
    static constexpr bool dentroDoTempo(qint64 decorridoMs, int tetoMs) { return decorridoMs < tempoDeReenviosMs(tetoMs); }
    // How long, from its first send, a command bounded by time goes again under a ceiling of `tetoMs`.
    static constexpr qint64 tempoDeReenviosMs(int tetoMs) { return qint64(TetosPorComando) * tetoMs; }
    bool aindaReenvia(qint64 decorridoMs) const { return dentroDoTempo(decorridoMs, m_tetoMs); }

    int tetoMs() const { return m_tetoMs; }
    int pisoMs() const { return m_pisoMs; }
    // The unit's own estimate, once it has one.
    std::optional<Estimativa> estimativa(const QString &chave) const;
    const Estimativa &doEnlace() const { return m_enlace; }
    // Whether the link's recent round trips are still near the least one measured (within that
    // much again and `FilaMs`): the units answer as fast as they can, nothing queued before them.
    // Recent is the least of the last `Recentes`, as LEDBAT (RFC 6817) filters its current delay:
    // a queue delays every answer, while one late answer (a reply that waited behind a search's
    // burst, a unit's hiccup) would hold the smoothed round trip up for a dozen answers more.
    bool semFila() const { return m_enlace.medida && menorRecente() <= 2 * m_menorMs + FilaMs; }
    static constexpr double FilaMs = 2; // two ticks of a clock of 1 ms
    static constexpr int Recentes = 4;

private:
    int m_tetoMs;
    int m_pisoMs;
    Estimativa m_enlace;                       // every answer measured, of any unit
    double m_menorMs = 0;                      // the least of them
    std::array<double, Recentes> m_recentes{}; // the last of them, oldest overwritten first
    qsizetype m_medidas = 0;
    MediaMovel m_perdas{AmostrasPerdas}; // of the outcomes, a loss 1 and an answer 0
    double menorRecente() const;
    QHash<QString, Estimativa> m_unidades;
};
