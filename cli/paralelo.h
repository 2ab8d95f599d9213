#pragma once

#include "cli/execucaounidade.h"
#include "link/datagrama.h"

#include <QEventLoop>
#include <QHash>
#include <QObject>

#include <vector>

class Enlace;
class QTimer;

// Every unit's provisioning run at once. Each run sends its next command as soon as a datagram
// arrives from its own unit, so the units go at their own pace and a slow or silent one holds up
// nobody; each command has its own time-out, after which it is sent again or the run fails.
class ProvisionamentoParalelo : public QObject
{
    Q_OBJECT

public:
    ProvisionamentoParalelo(Enlace &enlace, std::vector<ExecucaoUnidade> execucoes, int esperaMs,
                            QObject *parent = nullptr);

    // Returns when every run has completed or failed.
    void executa();
    const std::vector<ExecucaoUnidade> &execucoes() const { return m_execucoes; }

signals:
    void mudou();                    // a run has moved on
    void terminou(qsizetype indice); // that run has completed or failed

private:
    void recebe(const Datagrama &datagrama);
    void expira(qsizetype indice);
    void envia(qsizetype indice, const std::optional<QString> &comando);
    void encerraSeTerminou(qsizetype indice);

    Enlace &m_enlace;
    std::vector<ExecucaoUnidade> m_execucoes;
    std::vector<QTimer *> m_prazos; // children of this object, one per run
    QHash<QString, qsizetype> m_porEndereco;
    QEventLoop m_laco;
    int m_esperaMs;
    qsizetype m_ativas = 0;
};
