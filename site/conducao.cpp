/*
 * Runs the conversations side by side on one Enlace, with despacha as the hub every event returns
 * to. It first frees addresses through libera, then ends the conversation, queues it at a busy
 * address, or claims its addresses and sends. Answers arrive through recebe, routed by sender via
 * m_ouvinte, and time-outs through expira; both call despacha again.
 */
#include "site/conducao.h"

#include "link/ascii.h"
#include "site/enlace.h"
#include "site/interrupcao.h"

#include <QTimer>

// One single-shot timer per conversation, indexed like m_conversas and m_presas; each lambda
// captures its own index, so a time-out reaches only its conversation.
Conducao::Conducao(Enlace &enlace, Interrupcao &interrupcao, std::vector<Conversa> conversas, int esperaMs,
                   QObject *parent)
    : QObject(parent), m_enlace(enlace), m_interrupcao(interrupcao), m_conversas(std::move(conversas)),
      m_presas(m_conversas.size()), m_esperaMs(esperaMs)
{
    for (qsizetype i = 0; i < qsizetype(m_conversas.size()); ++i) {
        auto *prazo = new QTimer(this);
        prazo->setSingleShot(true);
        connect(prazo, &QTimer::timeout, this, [this, i] { expira(i); });
        m_prazos.push_back(prazo);
    }
}

void Conducao::inicia()
{
    m_ativa = true;
    // Connected before the deferred start, so an interruption while comeca is pending still ends
    // the run.
    connect(&m_interrupcao, &Interrupcao::pedida, this, &Conducao::encerra);
    // The end is never said before the caller has connected to it.
    QTimer::singleShot(0, this, &Conducao::comeca);
}

void Conducao::comeca()
{
    if (!m_ativa)
        return;
    // An interruption recorded before inicia connected emitted nothing to this object, so it is
    // checked directly.
    if (m_interrupcao.interrompida())
        return encerra();
    connect(&m_enlace, &Enlace::recebido, this, &Conducao::recebe);
    std::vector<qsizetype> iniciadas;
    for (qsizetype i = 0; i < qsizetype(m_conversas.size()); ++i) {
        Conversa &c = m_conversas[size_t(i)];
        if (c.terminou()) {
            emit terminou(i);
            continue;
        }
        c.inicia();
        iniciadas.push_back(i);
    }
    // Counted first, so that a conversation that ends at its first send does not end the others.
    m_ativas = qsizetype(iniciadas.size());
    if (m_ativas == 0)
        return encerra();
    for (qsizetype i : iniciadas) {
        despacha(i);
        // despacha can bring m_ativas to zero and call encerra; then no mudou may follow acabou.
        if (!m_ativa)
            return;
        emit mudou(i);
    }
}

void Conducao::encerra()
{
    // Guarded by m_ativa, so the last conversation ending and an interruption together give only
    // one acabou.
    if (!m_ativa)
        return;
    m_ativa = false;
    disconnect(&m_enlace, &Enlace::recebido, this, &Conducao::recebe);
    disconnect(&m_interrupcao, &Interrupcao::pedida, this, &Conducao::encerra);
    for (QTimer *t : m_prazos)
        t->stop();
    if (!m_interrupcao.interrompida())
        m_falha = m_enlace.falhaEscuta();
    emit acabou();
}

void Conducao::despacha(qsizetype i)
{
    Conversa &c = m_conversas[size_t(i)];
    // Freed first, which can dispatch other conversations queued at those addresses before this
    // one goes on.
    libera(i);
    const Passo *passo = c.passoAtual();
    if (!passo) {
        m_prazos[size_t(i)]->stop();
        emit terminou(i);
        if (--m_ativas == 0)
            encerra();
        return;
    }
    // Every origin is checked before any is claimed. Example: origins {A, B} with m_ouvinte[A] = 2
    // put conversation 0 in m_esperam[A], with nothing sent and no timer running until libera
    // frees A.
    for (const QString &origem : passo->origens) {
        const qsizetype ouvinte = m_ouvinte.value(origem, -1);
        if (ouvinte >= 0 && ouvinte != i) {
            m_esperam[origem].push_back(i);
            return;
        }
    }
    for (const QString &origem : passo->origens) {
        m_ouvinte.insert(origem, i);
        if (!m_presas[size_t(i)].contains(origem))
            m_presas[size_t(i)] << origem;
    }
    enviaPasso(i);
}

void Conducao::enviaPasso(qsizetype i)
{
    Conversa &c = m_conversas[size_t(i)];
    // Never null: despacha checks first, and expira calls this only while the timed-out step is
    // still current.
    const Passo *passo = c.passoAtual();
    try {
        if (passo->destino == QLatin1StringView(EnderecoBroadcast))
            m_enlace.enviaATodas(passo->comando);
        else
            m_enlace.envia(passo->destino, passo->comando);
        // Only a send that went out starts the time-out; either error becomes a FalhaLocal naming
        // the destination.
        m_prazos[size_t(i)]->start(m_esperaMs);
    } catch (const ErroSocket &erro) {
        FalhaLocal envio;
        envio.tipo = FalhaLocal::Tipo::EnvioRecusado;
        envio.destino = passo->destino;
        envio.textoSistema = erro.texto();
        falhaEnvio(i, envio);
    } catch (const ErroLocal &erro) {
        FalhaLocal envio = erro.falha();
        envio.destino = passo->destino;
        falhaEnvio(i, envio);
    }
}

void Conducao::falhaEnvio(qsizetype i, const FalhaLocal &envio)
{
    FalhaConversa motivo = FalhaConversa::De(FalhaConversa::Tipo::EnvioRecusado);
    motivo.envio = envio;
    // despacha then acts on whatever step the failure leaves current, which may be none.
    m_conversas[size_t(i)].falha(motivo);
    despacha(i);
}

void Conducao::libera(qsizetype i)
{
    const Passo *passo = m_conversas[size_t(i)].passoAtual();
    // Taken out and rebuilt: addresses the current step still lists stay held, the rest leave
    // m_ouvinte. Example: holding {A, B} with the next step needing {B} frees A and keeps B.
    const QStringList presas = std::exchange(m_presas[size_t(i)], {});
    QStringList livres;
    for (const QString &endereco : presas) {
        if (passo && passo->origens.contains(endereco)) {
            m_presas[size_t(i)] << endereco;
            continue;
        }
        m_ouvinte.remove(endereco);
        livres << endereco;
    }
    // The next in line at each freed address; it may need others still held, and then waits there.
    for (const QString &endereco : livres) {
        auto fila = m_esperam.find(endereco);
        if (fila == m_esperam.end() || fila->empty())
            continue;
        const qsizetype proximo = fila->front();
        fila->pop_front();
        despacha(proximo);
    }
}

void Conducao::recebe(const Datagrama &datagrama)
{
    const qsizetype i = m_ouvinte.value(datagrama.remetente, -1);
    if (i < 0)
        return; // nobody waits for this address: it advances nothing
    Conversa &c = m_conversas[size_t(i)];
    const int respondidos = c.respondidos();
    c.recebe(datagrama.remetente, BytesParaTexto(datagrama.dados));
    // An answer shows as a higher answer count or the conversation ending; anything else leaves
    // the time-out running.
    if (!c.terminou() && c.respondidos() == respondidos)
        return; // not an answer: a discovery reply, say
    m_prazos[size_t(i)]->stop();
    emit mudou(i);
    despacha(i);
}

void Conducao::expira(qsizetype i)
{
    Conversa &c = m_conversas[size_t(i)];
    const Passo *antes = c.passoAtual();
    c.expira();
    // A changed step, or none, goes through despacha, so its addresses are freed and its end
    // counted.
    if (antes && c.passoAtual() == antes)
        enviaPasso(i); // a re-send of the same command, still holding its addresses
    else
        despacha(i);
    if (m_ativa)
        emit mudou(i);
}
