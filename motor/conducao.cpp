#include "motor/conducao.h"

#include "link/ascii.h"
#include "link/comandos.h"
#include "motor/enlace.h"
#include "motor/interrupcao.h"
#include "motor/janelacongestionamento.h"
#include "motor/prazoreenvio.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Before any window is open: one broadcast a millisecond at most. What the units take to read a
// broadcast was measured in the lab: a plan's run at a thousand units of unitsim on one factory
// address, 5 % loss each way, broadcasts at that pace (and the windows opened), left the units'
// namespace with no receive-buffer drop (its UDP RcvbufErrors 0) and unitsim reading every datagram
// that reached it; past the floor, the window's own pace follows the round trips the units answer in
// (PrazoReenvio's of the link).
constexpr int IntervaloTodasMs = JanelaCongestionamento::PisoIntervaloMs;

} // namespace

Conducao::Conducao(Enlace &enlace, Interrupcao &interrupcao, std::vector<Conversa> conversas, int esperaMs,
                   QObject *parent)
    : QObject(parent), m_enlace(enlace), m_interrupcao(interrupcao), m_conversas(std::move(conversas)),
      m_presas(m_conversas.size()), m_esperaMs(esperaMs), m_enviadoEm(m_conversas.size()), m_primeiroEm(m_conversas.size()),
      m_vez(m_conversas.size()), m_ritmoTodas(1000 / IntervaloTodasMs), m_alarmeTodas(new QTimer(this)),
      m_partilhando(m_conversas.size()), m_numeroEnvio(m_conversas.size())
{
    m_relogio.start();
    m_ritmoTodas.inicia();
    m_alarmeTodas->setTimerType(Qt::PreciseTimer);
    m_alarmeTodas->setSingleShot(true);
    connect(m_alarmeTodas, &QTimer::timeout, this, &Conducao::enviaFilaTodas);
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
    connect(&m_interrupcao, &Interrupcao::pedida, this, &Conducao::encerra);
    // The end is never said before the caller has connected to it.
    QTimer::singleShot(0, this, &Conducao::comeca);
}

void Conducao::comeca()
{
    if (!m_ativa)
        return;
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
        if (!m_ativa)
            return;
        emit mudou(i);
    }
}

void Conducao::encerra()
{
    if (!m_ativa)
        return;
    m_ativa = false;
    disconnect(&m_enlace, &Enlace::recebido, this, &Conducao::recebe);
    disconnect(&m_interrupcao, &Interrupcao::pedida, this, &Conducao::encerra);
    for (QTimer *t : m_prazos)
        t->stop();
    m_alarmeTodas->stop();
    if (!m_interrupcao.interrompida())
        m_falha = m_enlace.falhaEscuta();
    emit acabou();
}

void Conducao::despacha(qsizetype i)
{
    Conversa &c = m_conversas[size_t(i)];
    ++m_vez[size_t(i)]; // a broadcast still queued for its last step is no longer wanted
    libera(i);
    const Passo *passo = c.passoAtual();
    if (!passo) {
        m_prazos[size_t(i)]->stop();
        emit terminou(i);
        if (--m_ativas == 0)
            encerra();
        return;
    }
    // At a shared address, a step waiting there alone holds it, and its answer from there counts;
    // the first one there is alone, the others waiting their turn until it is over (its answer,
    // measured, says how long the units take). After it, each goes without waiting: alone while
    // nobody else waits there, else with the others, whose answers from there then tell nobody's.
    const QString &partilhada = passo->partilhada;
    const bool aberta = !partilhada.isEmpty() && m_abertos.contains(partilhada);
    const bool sozinha = !partilhada.isEmpty() && (!aberta || (!m_ouvinte.contains(partilhada) && m_semEsperar.value(partilhada).isEmpty()));
    QStringList precisa = passo->origens;
    if (sozinha)
        precisa << partilhada;
    for (const QString &origem : precisa) {
        const qsizetype ouvinte = m_ouvinte.value(origem, -1);
        if (ouvinte >= 0 && ouvinte != i) {
            m_esperam[origem].push_back(i);
            return;
        }
    }
    if (aberta && !m_janelas[partilhada].cabe(m_semEsperar.value(partilhada).size())) {
        m_esperam[partilhada].push_back(i);
        return;
    }
    if (sozinha) {
        c.ouveTambem(partilhada);
        if (!aberta)
            m_sozinhas.insert(partilhada);
    } else if (aberta) {
        // The one alone there is alone no more.
        const qsizetype dono = m_ouvinte.value(partilhada, -1);
        if (dono >= 0) {
            m_ouvinte.remove(partilhada);
            m_presas[size_t(dono)].removeAll(partilhada);
            m_semEsperar[partilhada].insert(dono);
            m_partilhando[size_t(dono)] = partilhada;
        }
        m_semEsperar[partilhada].insert(i);
        m_partilhando[size_t(i)] = partilhada;
    }
    for (const QString &origem : precisa) {
        m_ouvinte.insert(origem, i);
        if (!m_presas[size_t(i)].contains(origem))
            m_presas[size_t(i)] << origem;
    }
    enviaPasso(i);
}

void Conducao::enviaPasso(qsizetype i)
{
    const Passo *passo = m_conversas[size_t(i)].passoAtual();
    if (passo->destino != QLatin1StringView(EnderecoBroadcast)) {
        enviaAgora(i);
        return;
    }
    m_filaTodas.emplace_back(i, m_vez[size_t(i)]);
    // Not waiting for the next to be due: the last one's interval is over, or none went yet.
    if (!m_alarmeTodas->isActive())
        enviaFilaTodas();
}

void Conducao::enviaFilaTodas()
{
    while (!m_filaTodas.empty()) {
        const auto [i, vez] = m_filaTodas.front();
        if (vez != m_vez[size_t(i)] || !m_conversas[size_t(i)].passoAtual()) {
            m_filaTodas.pop_front();
            continue;
        }
        if (m_ritmoTodas.devidos() == 0)
            break;
        m_filaTodas.pop_front();
        // Counted first: one the system refuses takes its turn, and what its conversation does next
        // waits for the next.
        m_ritmoTodas.conta();
        enviaAgora(i);
        // The pace is the one this broadcast's address asks for, counted from this broadcast: a
        // late turn makes up nothing, the next waits its whole interval.
        m_ritmoTodas.mudaTaxa(1, intervaloTodas(i));
        break;
    }
    // Once more when the next is due, even with nothing queued: a broadcast queued before then
    // waits for it.
    if (!m_filaTodas.empty() || m_ritmoTodas.msAteProximo() > 0)
        m_alarmeTodas->start(int(m_ritmoTodas.msAteProximo()));
}

void Conducao::enviaAgora(qsizetype i)
{
    Conversa &c = m_conversas[size_t(i)];
    const Passo *passo = c.passoAtual();
    try {
        if (passo->destino == QLatin1StringView(EnderecoBroadcast))
            m_enlace.enviaATodas(passo->comando);
        else
            m_enlace.envia(passo->destino, passo->comando);
        const qint64 agora = m_relogio.elapsed();
        m_enviadoEm[size_t(i)] = agora;
        if (c.reenviosDoComando() == 0)
            m_primeiroEm[size_t(i)] = agora;
        if (const QString &partilhada = m_partilhando[size_t(i)]; !partilhada.isEmpty())
            m_numeroEnvio[size_t(i)] = m_janelas[partilhada].envia();
        m_prazos[size_t(i)]->start(prazoDe(i));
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
    m_conversas[size_t(i)].falha(motivo);
    despacha(i);
}

int Conducao::intervaloTodas(qsizetype i) const
{
    const QString &partilhada = m_partilhando[size_t(i)];
    const auto janela = m_janelas.constFind(partilhada);
    if (partilhada.isEmpty() || janela == m_janelas.cend())
        return IntervaloTodasMs;
    // The units' round trip as the answers taught it: what one of them takes to read a datagram
    // and answer it, the network's share included.
    const bool medido = m_prazo && m_prazo->doEnlace().medida;
    return janela->intervaloMs(medido ? m_prazo->doEnlace().srtt : 0);
}

int Conducao::janelaEm(const QString &endereco) const
{
    const auto janela = m_janelas.constFind(endereco);
    return janela == m_janelas.cend() ? 0 : janela->tamanho();
}

int Conducao::prazoDe(qsizetype i) const
{
    const Conversa &c = m_conversas[size_t(i)];
    if (!m_prazo)
        return m_esperaMs;
    // Among the steps under way together at a shared address the first time-out is their way, not
    // a loss: the back-off starts from their repeat.
    int reenvios = c.reenviosDoComando();
    if (!m_partilhando[size_t(i)].isEmpty() && reenvios > 0)
        --reenvios;
    // While the units' round trips show nothing queued before them, an answer gone missing is the
    // link's loss, not a unit or a network overrun: with re-sends bounded by time (as many as fit,
    // not a count to spread), the first re-sends (as many as the link's share of losses calls for)
    // go after the same time-out, and RFC 6298's back-off, which is for congestion, starts after
    // them, under a lower floor (PrazoReenvio::prazoSemFila).
    // But the first wait of an address change at a shared address keeps the ordinary floor: among
    // the others it is the unit's time to take its new address, which no round trip measures; alone
    // there, it is the answer that measures what the units take.
    const bool aoAcaso = c.reenviaPorTempo() && m_prazo->semFila();
    const bool tomaEndereco = !c.passoAtual()->partilhada.isEmpty() && c.reenviosDoComando() == 0;
    if (aoAcaso && !tomaEndereco)
        return m_prazo->prazoSemFila(c.serie(), reenvios);
    return m_prazo->prazo(c.serie(), reenvios);
}

void Conducao::libera(qsizetype i)
{
    // Its step, whatever it is now, no longer waits among the others at a shared address: the next
    // in line there may go.
    QStringList livres;
    if (const QString partilhada = std::exchange(m_partilhando[size_t(i)], {}); !partilhada.isEmpty()) {
        m_semEsperar[partilhada].remove(i);
        livres << partilhada;
    }
    const Passo *passo = m_conversas[size_t(i)].passoAtual();
    const QStringList presas = std::exchange(m_presas[size_t(i)], {});
    for (const QString &endereco : presas) {
        if (passo && passo->origens.contains(endereco)) {
            m_presas[size_t(i)] << endereco;
            continue;
        }
        m_ouvinte.remove(endereco);
        livres << endereco;
    }
    // The next in line at each freed address; it may need others still held, and then waits there.
    // At a shared address whose first step is over, as many in line as the window takes: they go
    // without waiting for one another.
    for (const QString &endereco : livres) {
        if (m_sozinhas.remove(endereco))
            m_abertos.insert(endereco);
        auto fila = m_esperam.find(endereco);
        if (fila == m_esperam.end() || fila->empty())
            continue;
        if (m_abertos.contains(endereco)) {
            while (fila != m_esperam.end() && !fila->empty() && m_janelas[endereco].cabe(m_semEsperar.value(endereco).size())) {
                const qsizetype proximo = fila->front();
                fila->pop_front();
                despacha(proximo);
                fila = m_esperam.find(endereco);
                if (fila != m_esperam.end() && !fila->empty() && fila->back() == proximo)
                    break; // it must wait after all
            }
            continue;
        }
        const qsizetype proximo = fila->front();
        fila->pop_front();
        despacha(proximo);
    }
}

void Conducao::recebe(const Datagrama &datagrama)
{
    const qsizetype i = m_ouvinte.value(datagrama.remetente, -1);
    if (i < 0) {
        emit semDono(datagrama);
        return;
    }
    Conversa &c = m_conversas[size_t(i)];
    const int respondidos = c.respondidos();
    const int reenvios = c.reenviosDoComando();
    c.recebe(datagrama.remetente, BytesParaTexto(datagrama.dados));
    if (!c.terminou() && c.respondidos() == respondidos)
        return; // not an answer: a discovery reply, say
    // Judged: a late copy of it (its command was re-sent, and both were answered) is no stranger.
    m_enlace.julgou(datagrama);
    if (m_prazo && c.respondidos() > respondidos) {
        m_prazo->mede(c.serie(), m_relogio.elapsed() - m_enviadoEm[size_t(i)], reenvios);
        m_prazo->conta(false);
    }
    // An answer from among those under way together at a shared address: the window may open.
    if (const QString &partilhada = m_partilhando[size_t(i)]; !partilhada.isEmpty())
        m_janelas[partilhada].respondido(m_semEsperar.value(partilhada).size());
    m_prazos[size_t(i)]->stop();
    emit mudou(i);
    despacha(i);
}

void Conducao::expira(qsizetype i)
{
    Conversa &c = m_conversas[size_t(i)];
    const Passo *antes = c.passoAtual();
    const qint64 decorrido = m_relogio.elapsed() - m_primeiroEm[size_t(i)];
    // Among the steps under way together at a shared address the first time-out is their way (the
    // answer from the shared address named nobody, the repeat is answered from the new one); a
    // repeat gone unanswered too is a loss, and the window closes, unless the units' round trips
    // and the share lost say the link drops datagrams at random (JanelaCongestionamento).
    // Each other time-out is a send lost, for the link's share (PrazoReenvio::reenviosSemRecuo).
    const bool seuCaminho = !m_partilhando[size_t(i)].isEmpty() && c.reenviosDoComando() == 0;
    if (const QString &partilhada = m_partilhando[size_t(i)]; !partilhada.isEmpty() && !seuCaminho)
        m_janelas[partilhada].perdido(m_numeroEnvio[size_t(i)], m_prazo && m_prazo->semFila());
    if (m_prazo && !seuCaminho)
        m_prazo->conta(true);
    c.expira(m_prazo ? m_prazo->aindaReenvia(decorrido) : PrazoReenvio::dentroDoTempo(decorrido, m_esperaMs));
    if (antes && c.passoAtual() == antes)
        enviaPasso(i); // a re-send of the same command, still holding its addresses
    else
        despacha(i);
    if (m_ativa)
        emit mudou(i);
}
