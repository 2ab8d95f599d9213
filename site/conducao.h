#pragma once

#include "link/datagrama.h"
#include "site/conversa.h"
#include "site/falhalocal.h"

#include <QHash>
#include <QObject>

#include <deque>
#include <vector>

class Enlace;
class Interrupcao;
class QTimer;

// Many conversations at once: provisioning runs, a plan's settings, one setting. Each sends its next
// command as soon as its unit answered the last, so the units go at their own pace and a slow or
// silent one holds up nobody; each command has its own time-out, after which it is sent again or the
// conversation moves on or ends. Only one conversation at a time waits for answers from one address:
// units that share a factory address take their turns there, since their answers come from that
// address alike and could not be told apart. It starts on the caller's event loop and ends with
// `acabou`, never before `inicia` returns.
class Conducao : public QObject
{
    Q_OBJECT

public:
    Conducao(Enlace &enlace, Interrupcao &interrupcao, std::vector<Conversa> conversas, int esperaMs,
             QObject *parent = nullptr);

    // Sends every conversation's first command (or queues it behind another at its address).
    void inicia();
    const std::vector<Conversa> &conversas() const { return m_conversas; }
    // The listener's failure when it had not recovered by the time every conversation ended.
    const std::optional<FalhaLocal> &falha() const { return m_falha; }

signals:
    void mudou(qsizetype indice);    // that conversation has moved on: sent, answered, re-sent
    void terminou(qsizetype indice); // that conversation has ended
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
    void falhaEnvio(qsizetype indice, const FalhaLocal &envio);
    void libera(qsizetype indice); // the addresses it holds that its current step does not need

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
};
