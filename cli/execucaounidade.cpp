/*
 * Drives one unit's run over an ExecucaoConfiguracao: inicia starts it and counts the first send,
 * recebe moves the queue on when this unit's reply is judged an answer, expira re-sends the
 * waiting command until the re-send budget runs out, and falha ends the run. Every path that
 * changes the run checks m_estado first, so once the run is Concluida or Falhou no further call
 * changes it. m_reenviosFeitos counts per command and goes back to zero on each answer.
 */
#include "cli/execucaounidade.h"

#include "cli/respostas.h"

using namespace Qt::StringLiterals;

// m_total reads m_fila, which is declared before it and so already holds the moved list.
ExecucaoUnidade::ExecucaoUnidade(QString ip, QString serie, QStringList fila, int reenvios)
    : m_ip(std::move(ip)), m_serie(std::move(serie)), m_fila(std::move(fila)), m_reenvios(reenvios),
      m_total(int(m_fila.size()))
{
}

QString ExecucaoUnidade::inicia()
{
    m_execucao.Inicia(m_fila, m_ip);
    ++m_enviados;
    return m_execucao.FilaComandos().first();
}

std::optional<QString> ExecucaoUnidade::recebe(const QString &remetente, const QString &texto)
{
    // AguardaResposta filters by sender, so another unit's datagram never advances or fails this
    // run.
    if (m_estado != Estado::Aguardando || !m_execucao.AguardaResposta(remetente))
        return std::nullopt;
    const QString comando = comandoAtual();
    switch (JulgaResposta(comando, texto)) {
    case Julgamento::Alheia:
        return std::nullopt;
    case Julgamento::Recusa:
        // The refused command is named by its first four characters, or five when it begins
        // "$TIP": "$TIPX123" is quoted as "$TIPX".
        falha(u"%1 refused: %2"_s.arg(comando.left(4) == u"$TIP" ? comando.left(5) : comando.left(4), CitaResposta(texto)));
        return std::nullopt;
    case Julgamento::Responde:
        break;
    }
    ++m_respondidos;
    m_reenviosFeitos = 0;
    const std::optional<QString> proximo = m_execucao.AvancaFila();
    if (!proximo) {
        m_estado = Estado::Concluida;
        return std::nullopt;
    }
    ++m_enviados;
    return proximo;
}

std::optional<QString> ExecucaoUnidade::expira()
{
    if (m_estado != Estado::Aguardando)
        return std::nullopt;
    const QString comando = comandoAtual();
    // With m_reenvios 2, the first two time-outs return the command again and the third fails the
    // run with "after 2 re-sends".
    if (m_reenviosFeitos < m_reenvios) {
        ++m_reenviosFeitos;
        ++m_enviados;
        return comando;
    }
    m_estado = Estado::Falhou;
    m_motivo = m_reenvios == 0 ? u"no answer to %1"_s.arg(comando)
                               : u"no answer to %1 after %2 re-send%3"_s.arg(
                                   comando, QString::number(m_reenvios), m_reenvios == 1 ? u""_s : u"s"_s);
    m_execucao.Encerra();
    return std::nullopt;
}

void ExecucaoUnidade::falha(const QString &motivo)
{
    if (m_estado != Estado::Aguardando)
        return;
    m_estado = Estado::Falhou;
    m_motivo = motivo;
    m_execucao.Encerra();
}

QString ExecucaoUnidade::comandoAtual() const
{
    return m_execucao.Configurando() && !m_execucao.FilaComandos().isEmpty() ? m_execucao.FilaComandos().first()
                                                                             : QString();
}
