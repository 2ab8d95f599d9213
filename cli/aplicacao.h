#pragma once

#include "cli/plano.h"
#include "link/datagrama.h"

#include <QEventLoop>
#include <QHash>
#include <QJsonArray>
#include <QObject>

#include <deque>
#include <vector>

class Enlace;
class QTimer;

// One setting of one unit on its way: the command, where it goes, and what became of it.
struct PassoPlano
{
    Mudanca mudanca;
    QString comando;
    bool broadcast = false; // "$TIPL" to a shared address goes to 255.255.255.255
    QString origem;         // the address its answer comes from
    enum class Estado
    {
        NaoEnviado,
        Aguardando,
        Respondido,
        SemResposta,
        Recusado,
        Falhou
    } estado = Estado::NaoEnviado;
    QString motivo; // a refusal's reply, quoted, or why it failed
    // After the final search: shown by it (or, for ports that no search shows, acknowledged).
    bool confirmado = false;
    QString naProcura; // what the final search shows, when it does not show the new value
};

// One unit of a plan: its settings one after the other, each sent when the last was answered.
struct ExecucaoPlano
{
    UnidadePlano unidade;
    std::vector<PassoPlano> passos;
    qsizetype atual = 0;
    int reenvios = 0;
    bool falhou = false;
    QString motivo; // the unit's own failure (not found, a send refused)

    bool terminou() const { return falhou || atual >= qsizetype(passos.size()); }
};

// Every unit of a plan at once. Each unit's next setting goes as soon as its last was answered; an
// unanswered command is sent again up to `tentativas` times. Only one unit at a time waits for
// answers from one address: units that share a factory address change it one after the other,
// since their answers come from that address alike and could not be told apart.
class AplicacaoParalela : public QObject
{
    Q_OBJECT

public:
    AplicacaoParalela(Enlace &enlace, const QList<UnidadePlano> &unidades, int esperaMs, int tentativas,
                      QObject *parent = nullptr);

    // Returns when every unit has gone through its settings or failed, or on SIGINT or SIGTERM.
    void executa();
    std::vector<ExecucaoPlano> &execucoes() { return m_execucoes; }

private:
    void recebe(const Datagrama &datagrama);
    void expira(qsizetype indice);
    void comeca(qsizetype indice); // the current step: sent now, or queued behind its address
    void envia(qsizetype indice);
    void avanca(qsizetype indice); // the current step is over: on to the next
    void libera(const QString &endereco, qsizetype indice);
    void confereFim();

    Enlace &m_enlace;
    std::vector<ExecucaoPlano> m_execucoes;
    std::vector<QTimer *> m_prazos;               // children of this object
    QHash<QString, qsizetype> m_ouvinte;          // address -> the unit waiting for its answers
    QHash<QString, std::deque<qsizetype>> m_fila; // address -> units waiting to use it
    QEventLoop m_laco;
    int m_esperaMs;
    int m_tentativas;
};

// The commands of a unit's changes, in order.
std::vector<PassoPlano> PassosDe(const UnidadePlano &unidade);

// The final search's verdict on every step: confirmed, or what the search shows instead.
void ConfereComProcura(std::vector<ExecucaoPlano> &execucoes, const QList<UnidadeAchada> &procura);
// Whether every planned change of every unit is confirmed.
bool TudoConfirmado(const std::vector<ExecucaoPlano> &execucoes);

// The report: one line per unit and setting ("SN:00001  ip: 10.38.0.20 -> 10.38.1.1  confirmed"), and
// the same as JSON. `simulacao`: the changes are only planned.
QStringList LinhasRelatorio(const std::vector<ExecucaoPlano> &execucoes, bool simulacao, bool interrompido = false);
QJsonArray JsonRelatorio(const std::vector<ExecucaoPlano> &execucoes, bool simulacao, bool interrompido = false);
