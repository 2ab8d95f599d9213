/*
 * Runs one unit's exchange as steps taken in order: inicia opens the first, recebe takes an answer
 * from one of the current step's addresses and moves on, expira re-sends or gives up, and falha
 * ends it from outside. Each returns the command to send next, or nothing. The state stays
 * Aguardando until the steps run out (Concluida) or one fails (Falhou); from then on passoAtual is
 * null and recebe, expira, falha and ouveTambem change nothing.
 */
#include "motor/conversa.h"

#include "link/comandos.h"

namespace {

// Each queued command becomes a step sent to ip whose answer counts only from ip.
QList<Passo> PassosDaFila(const QString &ip, const QStringList &fila)
{
    QList<Passo> passos;
    for (const QString &comando : fila) {
        Passo passo;
        passo.comando = comando;
        passo.destino = ip;
        passo.origens = {ip};
        passos.append(passo);
    }
    return passos;
}

} // namespace

Conversa::Conversa(QString ip, QString serie, QList<Passo> passos, int reenvios, Silencio silencio)
    : m_ip(std::move(ip)), m_serie(std::move(serie)), m_passos(std::move(passos)), m_reenvios(reenvios),
      m_silencio(silencio)
{
}

Conversa::Conversa(QString ip, QString serie, const QStringList &fila, int reenvios)
    : Conversa(ip, std::move(serie), PassosDaFila(ip, fila), reenvios, Silencio::Falha)
{
}

QString Conversa::inicia()
{
    // With no steps, a waiting conversation is done at once and returns an empty command.
    if (m_estado != Estado::Aguardando || m_passos.isEmpty()) {
        if (m_estado == Estado::Aguardando)
            m_estado = Estado::Concluida;
        return {};
    }
    m_atual = 0;
    m_passos[0].estado = Passo::Estado::Aguardando;
    ++m_enviados;
    return m_passos[0].comando;
}

std::optional<QString> Conversa::recebe(const QString &remetente, const QString &texto)
{
    if (m_estado != Estado::Aguardando)
        return std::nullopt;
    Passo &passo = m_passos[m_atual];
    // A datagram from an address the step does not listen to changes nothing.
    if (!passo.origens.contains(remetente))
        return std::nullopt;
    // The last command's answer, late or doubled on the way (a re-send's, a broadcast's): neither
    // this one's answer nor its refusal. Told apart by the code it names; where both commands are
    // answered alike ("$LAA" after "$LAA", a bare "@TIP"), nothing tells them apart, and it is taken
    // as this one's, as the window takes any answer.
    const QString anterior = CodigoDoComando(m_comandoAnterior).mid(1);
    if (!anterior.isEmpty() && anterior != CodigoDoComando(passo.comando).mid(1) && texto.startsWith(u'@' + anterior))
        return std::nullopt;
    switch (JulgaResposta(passo.comando, texto)) {
    case Julgamento::Alheia:
        return std::nullopt;
    // The refusal ends the conversation, keeping the command and the answer in its reason; no next
    // command.
    case Julgamento::Recusa:
        passo.estado = Passo::Estado::Recusado;
        passo.resposta = texto;
        m_estado = Estado::Falhou;
        m_motivo = FalhaConversa::De(FalhaConversa::Tipo::Recusa);
        m_motivo.comando = passo.comando;
        m_motivo.resposta = texto;
        return std::nullopt;
    case Julgamento::Responde:
        break;
    }
    passo.estado = Passo::Estado::Respondido;
    ++m_respondidos;
    return avanca();
}

std::optional<QString> Conversa::expira(bool haTempo)
{
    if (m_estado != Estado::Aguardando)
        return std::nullopt;
    Passo &passo = m_passos[m_atual];
    // With PorTempo, re-sends go on while the caller says there is time; otherwise it is a count:
    // with m_reenvios 2, the first two time-outs re-send and the third gives up, with
    // m_reenviosFeitos at 2.
    if (m_reenvios == PorTempo ? haTempo : m_reenviosFeitos < m_reenvios) {
        ++m_reenviosFeitos;
        ++m_enviados;
        return passo.comando;
    }
    passo.estado = Passo::Estado::SemResposta;
    // An optional answer's silence just moves on to the next step.
    if (passo.respostaOpcional)
        return avanca();
    // Encerra ends the whole conversation as done at its first silent step, leaving later steps
    // unsent.
    if (m_silencio == Silencio::Encerra) {
        m_estado = Estado::Concluida;
        return std::nullopt;
    }
    passo.estado = Passo::Estado::Falhou;
    m_estado = Estado::Falhou;
    m_motivo = FalhaConversa::De(FalhaConversa::Tipo::SemResposta);
    m_motivo.comando = passo.comando;
    m_motivo.reenvios = m_reenviosFeitos;
    return std::nullopt;
}

void Conversa::ouveTambem(const QString &endereco)
{
    // Only the current step listens to the added address; the next starts from its own origins.
    if (m_estado == Estado::Aguardando && m_atual < m_passos.size() && !m_passos[m_atual].origens.contains(endereco))
        m_passos[m_atual].origens << endereco;
}

std::optional<QString> Conversa::avanca()
{
    // Kept so that recebe can drop a late answer to it; the re-send count starts over for each
    // command.
    m_comandoAnterior = m_passos[m_atual].comando;
    m_reenviosFeitos = 0;
    ++m_atual;
    if (m_atual >= m_passos.size()) {
        m_estado = Estado::Concluida;
        return std::nullopt;
    }
    m_passos[m_atual].estado = Passo::Estado::Aguardando;
    ++m_enviados;
    return m_passos[m_atual].comando;
}

void Conversa::falha(const FalhaConversa &motivo)
{
    if (m_estado != Estado::Aguardando)
        return;
    // Answered steps keep their state; since a conversation that has ended is left alone, its
    // first reason stands.
    if (m_atual < m_passos.size() && m_passos[m_atual].estado == Passo::Estado::Aguardando)
        m_passos[m_atual].estado = Passo::Estado::Falhou;
    m_estado = Estado::Falhou;
    m_motivo = motivo;
}

const Passo *Conversa::passoAtual() const
{
    return m_estado == Estado::Aguardando && m_atual < m_passos.size() ? &m_passos[m_atual] : nullptr;
}

QString Conversa::comandoAtual() const
{
    const Passo *p = passoAtual();
    return p ? p->comando : QString();
}
