#include "motor/alteracao.h"

#include "link/comandos.h"
#include "motor/conducao.h"
#include "motor/enlace.h"
#include "motor/interrupcao.h"

#include <QTimer>

namespace {

// The unit with that serial number, one that shows the new value first: after an address change
// its old address may still answer for a moment.
const UnidadeAchada *PorSerie(const QList<UnidadeAchada> &unidades, const QString &serie, const ValorSet &valor)
{
    const UnidadeAchada *achada = nullptr;
    for (const UnidadeAchada &u : unidades) {
        if (u.NumeroSerie != serie)
            continue;
        if (ReportaValor(valor, u))
            return &u;
        if (!achada)
            achada = &u;
    }
    return achada;
}

} // namespace

std::optional<ValorSet> VerificaAlteracao(const PedidoAlteracao &pedido, RecusaAlteracao &recusa)
{
    const std::optional<ValorSet> valor = VerificaValor(pedido.campo, pedido.valor, recusa.valor, pedido.valorSaida);
    if (!valor) {
        recusa.tipo = RecusaAlteracao::Tipo::ValorInvalido;
        return std::nullopt;
    }
    // Every unit takes a broadcast name, server, gateway, mask or port: only the "IP Local" command
    // carries the serial number that picks one unit out.
    if (pedido.broadcast && pedido.campo != CampoSet::IP && !pedido.sim) {
        recusa.tipo = RecusaAlteracao::Tipo::BroadcastParaTodas;
        return std::nullopt;
    }
    return valor;
}

bool ResultadoAlteracao::sucesso() const
{
    switch (desfecho) {
    case Desfecho::Confirmado:
    case Desfecho::JaConfigurado:
    case Desfecho::PortasReconhecidas:
        return true;
    case Desfecho::BroadcastConferido:
        return std::all_of(depois.cbegin(), depois.cend(), [&](const UnidadeAchada &u) { return ReportaValor(valor, u); });
    default:
        return false;
    }
}

AlteracaoUnidade::AlteracaoUnidade(Enlace &enlace, Interrupcao &interrupcao, PedidoAlteracao pedido, QObject *parent)
    : QObject(parent), m_enlace(enlace), m_interrupcao(interrupcao), m_pedido(std::move(pedido))
{
    RecusaAlteracao recusa;
    m_r.valor = VerificaAlteracao(m_pedido, recusa).value_or(ValorSet{});
}

AlteracaoUnidade::~AlteracaoUnidade() = default;

void AlteracaoUnidade::inicia()
{
    // The command carries stored settings (the serial number, the other port): a search gives them.
    // It runs its whole time, so that units sharing the address or the serial number are all seen,
    // and again while the unit has not answered: a reply lost on the way is not an absent unit.
    RegrasProcura regras;
    regras.esperaMs = m_pedido.esperaMs;
    regras.repeticoes = m_pedido.tentativas;
    regras.completa = [ip = m_pedido.ip, serie = m_pedido.serie](const QList<UnidadeAchada> &achadas) {
        return std::any_of(achadas.cbegin(), achadas.cend(), [&](const UnidadeAchada &u) {
            return ip.isEmpty() ? u.NumeroSerie == serie : u.IPLocal == ip;
        });
    };
    // A unit named by an address beyond the PC's networks is asked there too: no broadcast crosses
    // the router in front of it.
    if (!m_pedido.ip.isEmpty())
        regras.enderecos = AlemDasRedes(m_enlace.redesProprias(), {m_pedido.ip});
    m_procura = new Procurador(m_enlace, m_interrupcao, regras, this);
    connect(m_procura, &Procurador::terminou, this, &AlteracaoUnidade::depoisDaProcura);
    m_procura->inicia();
}

void AlteracaoUnidade::termina(ResultadoAlteracao::Desfecho desfecho)
{
    m_r.desfecho = desfecho;
    emit terminou(m_r);
}

void AlteracaoUnidade::interrompido()
{
    termina(ResultadoAlteracao::Desfecho::Interrompido);
}

void AlteracaoUnidade::depoisDaProcura()
{
    using D = ResultadoAlteracao::Desfecho;
    if (m_interrupcao.interrompida())
        return interrompido();
    if ((m_r.falha = m_procura->falha()))
        return termina(D::FalhaLocal);
    const QList<UnidadeAchada> antes = m_procura->unidades();
    for (const UnidadeAchada &u : antes)
        if (m_pedido.ip.isEmpty() ? u.NumeroSerie == m_pedido.serie : u.IPLocal == m_pedido.ip)
            m_r.alvos << u;
    if (m_r.alvos.isEmpty())
        return termina(D::NaoAchada);
    if (m_r.alvos.size() > 1)
        return termina(m_pedido.ip.isEmpty() ? D::SerieRepetida : D::EnderecoComVarias);
    const UnidadeAchada unidade = m_r.alvos.first();
    m_r.unidade = unidade;
    if (unidade.NumeroSerie.isEmpty())
        return termina(D::ReplicaIlegivel);
    m_partilhado = EnderecoPartilhado(antes, unidade.IPLocal);
    if (m_partilhado && m_pedido.campo != CampoSet::IP && !m_pedido.broadcast) {
        for (const UnidadeAchada &u : antes)
            if (u.IPLocal == unidade.IPLocal && u.NumeroSerie != unidade.NumeroSerie)
                m_r.outras << u.NumeroSerie;
        return termina(D::EnderecoPartilhado);
    }
    if (PrecisaPortas(m_pedido.campo) && !unidade.portas)
        return termina(D::PortasDesconhecidas);
    m_portasDesconhecidas = m_pedido.campo == CampoSet::Portas && !unidade.portas;
    if (!m_portasDesconhecidas && JaConfigurado(m_r.valor, unidade))
        return termina(D::JaConfigurado);

    m_r.comando = ComandoSet(m_r.valor, unidade);
    // The command and its acknowledgement: from the unit's address, or for an address change from
    // either address, since a unit that took a first send whose answer was lost answers a repeat
    // from its new one. An address shared with other units is reached by broadcast: the serial
    // number in "$TIPL" makes sure that only this unit takes it.
    Passo passo;
    passo.comando = m_r.comando;
    passo.destino = m_pedido.broadcast || m_partilhado ? QString::fromLatin1(EnderecoBroadcast) : unidade.IPLocal;
    passo.origens = {unidade.IPLocal};
    if (m_pedido.campo == CampoSet::IP && ValorPedido(m_r.valor) != unidade.IPLocal)
        passo.origens << ValorPedido(m_r.valor);
    // The window expects no answer to a name: the search is the answer.
    passo.respostaOpcional = !EsperaConfirmacao(m_pedido.campo);
    std::vector<Conversa> conversas;
    conversas.emplace_back(unidade.IPLocal, unidade.NumeroSerie, QList<Passo>{passo}, m_pedido.tentativas,
                           Conversa::Silencio::Encerra);
    m_conducao = new Conducao(m_enlace, m_interrupcao, std::move(conversas), m_pedido.esperaMs, this);
    connect(m_conducao, &Conducao::acabou, this, &AlteracaoUnidade::depoisDoComando);
    m_conducao->inicia();
}

void AlteracaoUnidade::depoisDoComando()
{
    using D = ResultadoAlteracao::Desfecho;
    const Conversa &conversa = m_conducao->conversas().front();
    const Passo &enviado = conversa.passos().front();
    if (m_interrupcao.interrompida())
        return interrompido();
    if ((m_r.falha = m_conducao->falha()))
        return termina(D::FalhaLocal);
    if (enviado.estado == Passo::Estado::Falhou) {
        m_r.envio = conversa.motivo().envio;
        return termina(D::EnvioRecusado);
    }
    // Any other reply from the unit's address than the command's answer is its refusal.
    if (enviado.estado == Passo::Estado::Recusado) {
        m_r.resposta = enviado.resposta;
        return termina(D::Recusado);
    }
    m_confirmado = enviado.estado == Passo::Estado::Respondido;
    if (EsperaConfirmacao(m_pedido.campo) && m_confirmado) {
        if (m_portasDesconhecidas)
            return termina(D::PortasReconhecidas);
        // The unit may restart to take the new setting; the window, too, searches a while later.
        m_assenta = new QTimer(this);
        m_assenta->setSingleShot(true);
        auto fim = [this] {
            if (!m_assenta)
                return;
            m_assenta->stop();
            m_assenta = nullptr;
            if (m_interrupcao.interrompida())
                return interrompido();
            if ((m_r.falha = m_enlace.falhaEscuta()))
                return termina(D::FalhaLocal);
            confere();
        };
        connect(m_assenta, &QTimer::timeout, this, fim);
        connect(&m_interrupcao, &Interrupcao::pedida, m_assenta, fim);
        m_assenta->start(m_pedido.assentaMs);
        return;
    }
    if (EsperaConfirmacao(m_pedido.campo) && m_portasDesconhecidas)
        return termina(D::SemConfirmacao); // no search can show these ports
    confere();
}

void AlteracaoUnidade::confere()
{
    // The unit found by its serial number showing the new value is the only proof that it took;
    // searched again while it has not answered at all (it may be restarting its network).
    const QString serie = m_r.unidade->NumeroSerie;
    const QString ip = m_r.unidade->IPLocal;
    RegrasProcura regras;
    regras.esperaMs = m_pedido.esperaMs;
    regras.repeticoes = m_pedido.tentativas;
    regras.completa = [this, serie](const QList<UnidadeAchada> &achadas) { return PorSerie(achadas, serie, m_r.valor) != nullptr; };
    regras.basta = [this, serie](const QList<UnidadeAchada> &achadas, qsizetype mudou) {
        if (m_pedido.broadcast)
            return false; // every unit is counted
        const UnidadeAchada &u = achadas[mudou];
        return u.NumeroSerie == serie && ReportaValor(m_r.valor, u);
    };
    regras.outros = [this, ip](const QString &remetente, const QString &texto) {
        if (m_recusa.isEmpty() && remetente == ip && JulgaResposta(m_r.comando, texto) == Julgamento::Recusa)
            m_recusa = texto;
    };
    // A unit named by its address is read back the way it was found: at that address, and at its new
    // one after an address change, wherever they are beyond the PC's networks.
    if (!m_pedido.ip.isEmpty()) {
        QStringList enderecos{ip};
        if (m_pedido.campo == CampoSet::IP)
            enderecos << ValorPedido(m_r.valor);
        regras.enderecos = AlemDasRedes(m_enlace.redesProprias(), enderecos);
    }
    m_procura->deleteLater();
    m_procura = new Procurador(m_enlace, m_interrupcao, regras, this);
    connect(m_procura, &Procurador::terminou, this, &AlteracaoUnidade::depoisDaConferencia);
    m_procura->inicia();
}

void AlteracaoUnidade::depoisDaConferencia()
{
    using D = ResultadoAlteracao::Desfecho;
    if (m_interrupcao.interrompida())
        return interrompido();
    if ((m_r.falha = m_procura->falha()))
        return termina(D::FalhaLocal);
    m_r.depois = m_procura->unidades();
    if (const UnidadeAchada *u = PorSerie(m_r.depois, m_r.unidade->NumeroSerie, m_r.valor))
        m_r.verificada = *u;
    if (!m_recusa.isEmpty()) {
        m_r.resposta = m_recusa;
        return termina(D::Recusado);
    }
    const bool mostra = m_r.verificada && ReportaValor(m_r.valor, *m_r.verificada);
    // Unacknowledged, and no search shows it taken.
    if (EsperaConfirmacao(m_pedido.campo) && !m_confirmado && !mostra)
        return termina(D::SemConfirmacao);
    if (!m_r.verificada)
        return termina(D::AusenteNaConferencia);
    if (!mostra)
        return termina(D::OutroValor);
    if (m_pedido.broadcast && m_pedido.campo != CampoSet::IP)
        return termina(D::BroadcastConferido);
    termina(D::Confirmado);
}
