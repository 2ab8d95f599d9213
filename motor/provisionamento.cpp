/*
 * Turns a provisioning request into one search, then one set-up conversation per chosen unit.
 * `inicia` builds the search rules and starts a `Procurador`. Its `terminou` runs `configura`,
 * which picks the targets and builds their conversations, including ones already failed for a
 * shared address, an unreadable firmware or a missing unit. `configura` then hands them to a
 * `Conducao` and relays its signals. `termina` gathers the result, either when the `Conducao`
 * signals `acabou` or straight away when there is nothing to run.
 */
#include "motor/provisionamento.h"

#include "config/sequenciaconfiguracao.h"
#include "link/erro.h"
#include "motor/conducao.h"
#include "motor/enlace.h"
#include "motor/interrupcao.h"
#include "motor/procura.h"

#include <QTimer>

Conversa ConversaDeConfiguracao(const UnidadeAchada &u, bool partilhado, int indiceLeitora, int tentativas,
                                const QDateTime &agora)
{
    // Commands to an address that several units answer from reach them all, and their answers
    // cannot be told apart.
    if (partilhado) {
        // An empty queue marked failed keeps the unit in the result without sending it anything.
        Conversa conversa(u.IPLocal, u.NumeroSerie, QStringList{}, tentativas);
        conversa.falha(FalhaConversa::De(FalhaConversa::Tipo::EnderecoPartilhado));
        return conversa;
    }
    try {
        // If building the queue throws `ErroConversao`, the catch below records it as a
        // `FirmwareSemNumero` failure with the firmware and error text, and the other units go on.
        return Conversa(u.IPLocal, u.NumeroSerie, MontaFilaConfiguracao(agora, u.VersaoFirmware, indiceLeitora), tentativas);
    } catch (const ErroConversao &erro) {
        Conversa conversa(u.IPLocal, u.NumeroSerie, QStringList{}, tentativas);
        FalhaConversa motivo = FalhaConversa::De(FalhaConversa::Tipo::FirmwareSemNumero);
        motivo.firmware = u.VersaoFirmware;
        motivo.detalhe = erro.texto();
        conversa.falha(motivo);
        return conversa;
    }
}

bool ResultadoProvisionamento::todasConcluidas() const
{
    return std::all_of(conversas.cbegin(), conversas.cend(),
                       [](const Conversa &c) { return c.estado() == Conversa::Estado::Concluida; });
}

Provisionamento::Provisionamento(Enlace &enlace, Interrupcao &interrupcao, PedidoProvisionamento pedido, QObject *parent)
    : QObject(parent), m_enlace(enlace), m_interrupcao(interrupcao), m_pedido(std::move(pedido))
{
}

Provisionamento::~Provisionamento() = default;

const std::vector<Conversa> &Provisionamento::conversas() const
{
    // Until `configura` creates a `Conducao`, or when it returned before doing so, the
    // always-empty `m_semConducao` is returned.
    return m_conducao ? m_conducao->conversas() : m_semConducao;
}

void Provisionamento::inicia()
{
    const bool nomeados = !m_pedido.ips.isEmpty() || !m_pedido.series.isEmpty();
    RegrasProcura regras;
    regras.esperaMs = m_pedido.esperaProcuraMs;
    // Repeats happen only for named units. With none named, every answering unit is wanted, so
    // none can be found missing.
    regras.repeticoes = nomeados ? m_pedido.tentativas : 0;
    regras.completa = [ips = m_pedido.ips, series = m_pedido.series](const QList<UnidadeAchada> &achadas) {
        return TodosResponderam(achadas, ips, series);
    };
    // Units named by addresses beyond the PC's networks are asked there too: no broadcast crosses
    // the router in front of them.
    regras.enderecos = AlemDasRedes(m_enlace.redesProprias(), m_pedido.ips);
    m_procura = std::make_unique<Procurador>(m_enlace, m_interrupcao, regras);
    connect(m_procura.get(), &Procurador::terminou, this, &Provisionamento::configura);
    m_procura->inicia();
}

void Provisionamento::configura()
{
    m_resultado.falha = m_procura->falha();
    // After an interruption or a local failure no unit is set up, and `termina` reports no
    // conversations.
    if (m_interrupcao.interrompida() || m_resultado.falha)
        return termina();
    const QList<UnidadeAchada> &procura = m_procura->unidades();
    const Alvos alvos = EscolheAlvos(procura, m_pedido.ips, m_pedido.series);
    // One clock for every unit.
    const QDateTime agora = QDateTime::currentDateTime();
    std::vector<Conversa> conversas;
    for (const UnidadeAchada &u : alvos.encontrados)
        conversas.push_back(ConversaDeConfiguracao(u, EnderecoPartilhado(procura, u.IPLocal), m_pedido.indiceLeitora,
                                                   m_pedido.tentativas, agora));
    for (const QString &ausente : alvos.ausentes) {
        const bool porEndereco = m_pedido.ips.contains(ausente);
        conversas.emplace_back(porEndereco ? ausente : QString(), porEndereco ? QString() : ausente, QStringList{},
                               m_pedido.tentativas);
        conversas.back().falha(FalhaConversa::De(FalhaConversa::Tipo::NaoAchada));
    }
    // If no unit was found and none named, the run ends with no conversations, which
    // `nenhumaUnidade` reports.
    if (conversas.empty())
        return termina();
    m_conducao = std::make_unique<Conducao>(m_enlace, m_interrupcao, std::move(conversas), m_pedido.esperaRespostaMs);
    connect(m_conducao.get(), &Conducao::mudou, this, [this](qsizetype i) { emit unidadeMudou(i, m_conducao->conversas()[size_t(i)]); });
    connect(m_conducao.get(), &Conducao::terminou, this, [this](qsizetype i) {
        emit unidadeTerminou(i, m_conducao->conversas()[size_t(i)]);
    });
    connect(m_conducao.get(), &Conducao::acabou, this, [this] {
        m_resultado.falha = m_conducao->falha();
        termina();
    });
    // `escolhidas` is emitted before `inicia`, so `conversas()` is already filled when the first
    // `mudou` is relayed.
    emit escolhidas();
    m_conducao->inicia();
}

void Provisionamento::termina()
{
    m_resultado.conversas = conversas();
    m_resultado.interrompida = m_interrupcao.interrompida();
    emit terminou(m_resultado);
}
