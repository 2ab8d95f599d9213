#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The window's own provisioning run ("Configura UR"): the queue that MontaFilaConfiguracao
// (config/sequenciaconfiguracao.h) built, whose first entry waits for its answer, and the unit it is
// for. The window's dispatch paces it, one command per answer. The run keeps its own destination,
// and only that unit's datagrams count as its answers. The engine (motor/) paces its own
// conversations and does not use it.
class ExecucaoConfiguracao
{
public:
    bool Configurando() const { return m_configurando; }
    const QStringList &FilaComandos() const { return m_fila; }
    const QString &Destino() const { return m_destino; }

    // Starts a run; the first command is the one to send now.
    void Inicia(const QStringList &fila, const QString &destino);
    // Whether a datagram from `remetente` is the answer the run waits for.
    bool AguardaResposta(const QString &remetente) const;
    // Drops the answered command. The next command to send, or nothing when the run has ended.
    std::optional<QString> AvancaFila();
    // Ends the run at once, dropping what was not sent.
    void Encerra();

private:
    bool m_configurando = false;
    QStringList m_fila;
    QString m_destino;
};
