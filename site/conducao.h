#pragma once

#include "link/datagrama.h"
#include "site/conversa.h"

#include <QEventLoop>
#include <QHash>
#include <QObject>

#include <deque>
#include <vector>

class Enlace;
class QTimer;

// Many conversations at once: provisioning runs, a plan's settings, one setting. Each sends its next
// command as soon as its unit answered the last, so the units go at their own pace and a slow or
// silent one holds up nobody; each command has its own time-out, after which it is sent again or the
// conversation moves on or ends. Only one conversation at a time waits for answers from one address:
// units that share a factory address take their turns there, since their answers come from that
// address alike and could not be told apart.
class Conducao : public QObject
{
    Q_OBJECT

public:
    Conducao(Enlace &enlace, std::vector<Conversa> conversas, int esperaMs, QObject *parent = nullptr);

    // Returns when every conversation has ended, or on an interruption. Raises ErroLocal when the
    // listener failed and has not recovered by the time every conversation ended.
    void executa();
    const std::vector<Conversa> &conversas() const { return m_conversas; }

signals:
    void mudou();                    // a conversation has moved on
    void terminou(qsizetype indice); // that conversation has ended

private:
    void recebe(const Datagrama &datagrama);
    void expira(qsizetype indice);
    // The conversation's current step: sent now, queued behind another at one of its addresses, or
    // the end reported when there is none.
    void despacha(qsizetype indice);
    void enviaPasso(qsizetype indice);
    void libera(qsizetype indice); // the addresses it holds that its current step does not need

    Enlace &m_enlace;
    std::vector<Conversa> m_conversas;
    std::vector<QTimer *> m_prazos;                  // children of this object, one per conversation
    std::vector<QStringList> m_presas;               // the addresses each conversation listens to
    QHash<QString, qsizetype> m_ouvinte;             // address -> the conversation waiting for its answers
    QHash<QString, std::deque<qsizetype>> m_esperam; // address -> conversations waiting to use it
    QEventLoop m_laco;
    int m_esperaMs;
    qsizetype m_ativas = 0;
};
