/*
 * Holds a provisioning run's queue and destination unit. The head of the queue is always the
 * command sent and awaiting its answer, so AvancaFila drops it before returning the next.
 */
#include "config/execucaoconfiguracao.h"

void ExecucaoConfiguracao::Inicia(const QStringList &fila, const QString &destino)
{
    m_fila = fila;
    m_destino = destino;
    // An empty queue starts no run.
    m_configurando = !m_fila.isEmpty();
}

bool ExecucaoConfiguracao::AguardaResposta(const QString &remetente) const
{
    return m_configurando && remetente == m_destino;
}

std::optional<QString> ExecucaoConfiguracao::AvancaFila()
{
    if (!m_fila.isEmpty())
        m_fila.removeFirst();
    if (!m_fila.isEmpty())
        return m_fila.first();
    m_configurando = false;
    return std::nullopt;
}

void ExecucaoConfiguracao::Encerra()
{
    m_configurando = false;
    m_fila.clear();
}
