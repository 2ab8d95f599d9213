#pragma once

#include "link/datagrama.h"
#include "motor/conversa.h"
#include "motor/falhalocal.h"
#include "motor/janelacongestionamento.h"
#include "motor/ritmo.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>

#include <deque>
#include <vector>

class Enlace;
class Interrupcao;
class PrazoReenvio;
class QTimer;

// Many conversations at once: provisioning runs, a plan's settings, one setting. Each sends its next
// command as soon as its unit answered the last, so the units go at their own pace and a slow or
// silent one holds up nobody; each command has its own time-out, after which it is sent again or the
// conversation moves on or ends. Only one conversation at a time waits for answers from one address:
// units that share a factory address take their turns there, since their answers come from that
// address alike and could not be told apart. A step whose answer counts only from an address of its
// own (`Passo::partilhada`: "$TIPL" to a factory address, acknowledged again from the new address
// when repeated) does not wait for the others there: the first at that address goes alone (its
// answer, measured, tells how long the units take), then the rest go paced, without waiting for one
// another, as many at a time as that address's congestion window lets go (JanelaCongestionamento:
// it opens while their units answer, and closes when their repeats go unanswered). What then comes from the shared address, nobody's, is handed to the caller
// (`semDono`), who alone judges what it means (a plan's run finds the unit a refusal is from by
// going one at a time). It starts on the
// caller's event loop and ends with `acabou`, never before `inicia` returns.
class Conducao : public QObject
{
    Q_OBJECT

public:
    Conducao(Enlace &enlace, Interrupcao &interrupcao, std::vector<Conversa> conversas, int esperaMs,
             QObject *parent = nullptr);

    // Time-outs from `prazo` (kept by the caller, so that it learns across runs) instead of a fixed
    // `esperaMs`: the units' measured round trips, backed off on each re-send.
    void usaPrazo(PrazoReenvio &prazo) { m_prazo = &prazo; }

    // Sends every conversation's first command (or queues it behind another at its address).
    void inicia();
    const std::vector<Conversa> &conversas() const { return m_conversas; }
    // The listener's failure when it had not recovered by the time every conversation ended.
    const std::optional<FalhaLocal> &falha() const { return m_falha; }
    // Whether steps at the shared address `endereco` have gone without waiting for one another.
    bool semEsperarEm(const QString &endereco) const { return m_abertos.contains(endereco); }
    // How many steps may go without waiting together at the shared address `endereco` now (0: none
    // has gone there).
    int janelaEm(const QString &endereco) const;

signals:
    void mudou(qsizetype indice);    // that conversation has moved on: sent, answered, re-sent
    void terminou(qsizetype indice); // that conversation has ended
    // A datagram no conversation waits for: it advances nothing here.
    void semDono(const Datagrama &datagrama);
    // Every conversation has ended, or the run was interrupted (those under way are left as they were).
    void acabou();

private:
    void comeca();
    void encerra();
    void recebe(const Datagrama &datagrama);
    void expira(qsizetype indice);
    // The conversation's current step: sent now, queued behind another at one of its addresses, or
    // the end reported when there is none.
    void despacha(qsizetype indice);
    void enviaPasso(qsizetype indice);
    void enviaAgora(qsizetype indice);
    void enviaFilaTodas(); // the next broadcast of the paced queue
    void falhaEnvio(qsizetype indice, const FalhaLocal &envio);
    void libera(qsizetype indice); // the addresses it holds that its current step does not need
    int prazoDe(qsizetype indice) const;
    int intervaloTodas(qsizetype indice) const; // the wait after this conversation's broadcast

    Enlace &m_enlace;
    Interrupcao &m_interrupcao;
    std::vector<Conversa> m_conversas;
    std::vector<QTimer *> m_prazos;                  // children of this object, one per conversation
    std::vector<QStringList> m_presas;               // the addresses each conversation listens to
    QHash<QString, qsizetype> m_ouvinte;             // address -> the conversation waiting for its answers
    QHash<QString, std::deque<qsizetype>> m_esperam; // address -> conversations waiting to use it
    int m_esperaMs;
    qsizetype m_ativas = 0;
    bool m_ativa = false;
    std::optional<FalhaLocal> m_falha;
    PrazoReenvio *m_prazo = nullptr;
    QElapsedTimer m_relogio;
    std::vector<qint64> m_enviadoEm;  // the current command's last send
    std::vector<qint64> m_primeiroEm; // its first send
    // Broadcasts go one at a time at the pace of `m_ritmoTodas`, set after each from the window of
    // the address it was for, so that a plan's address changes reach the units as a steady stream
    // rather than a burst; `m_alarmeTodas` wakes the queue when the next is due. Each entry is a
    // conversation and its `m_vez` when queued.
    std::deque<std::pair<qsizetype, int>> m_filaTodas;
    std::vector<int> m_vez;
    Ritmo m_ritmoTodas;
    QTimer *m_alarmeTodas;
    QSet<QString> m_sozinhas; // shared addresses whose first step goes alone now
    QSet<QString> m_abertos;  // shared addresses whose first step went alone
    // Shared address -> the steps waiting there together, none holding it; and each conversation's.
    QHash<QString, QSet<qsizetype>> m_semEsperar;
    std::vector<QString> m_partilhando;
    // Shared address -> its window; and the number of each conversation's last send there.
    QHash<QString, JanelaCongestionamento> m_janelas;
    std::vector<qint64> m_numeroEnvio;
};
