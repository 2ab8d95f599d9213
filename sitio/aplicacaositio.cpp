#include "sitio/aplicacaositio.h"

#include "sitio/conselhositio.h"
#include "sitio/faltasplanositio.h"

#include "motor/enlace.h"
#include "relato/registro.h"
#include "relato/textodesfecho.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

QString MotivoNaLinha(const AndamentoUnidade &e, bool interrompida)
{
    return TextoDesfecho(DesfechoDe(e, interrompida), NomeCampoSitio, ConselhoSitio(), Idioma::Usuario);
}

AplicacaoSitio::AplicacaoSitio(QObject *parent) : QObject(parent), m_lote(new QTimer(this))
{
    m_lote->setSingleShot(true);
    m_lote->setInterval(0);
    connect(m_lote, &QTimer::timeout, this, &AplicacaoSitio::despeja);
}

AplicacaoSitio::~AplicacaoSitio() = default;

void AplicacaoSitio::inicia(Enlace &enlace, const Pedido &pedido)
{
    if (m_emCurso)
        return;
    m_emCurso = true;
    m_interrompida = false;
    m_temRegistro = false;
    m_mudadas.clear();
    m_todasMudaram = false;
    m_lote->stop();
    m_indiceDaSerie.clear();
    if (m_aplicacao)
        m_aplicacao->deleteLater();
    if (m_interrupcao)
        m_interrupcao->deleteLater();
    PedidoAplicacao p;
    p.plano = pedido.plano;
    p.esperaMs = pedido.esperaMs;
    p.pedeTentativas(pedido.tentativas);
    p.provisiona = pedido.configura;
    p.faixa = pedido.faixa;
    m_interrupcao = new Interrupcao(this);
    m_aplicacao = new AplicacaoPlano(enlace, *m_interrupcao, std::move(p), this);
    connect(m_aplicacao, &AplicacaoPlano::confrontado, this, [this] {
        // Each planned unit is its serial number's row from now on.
        const std::vector<AndamentoUnidade> &unidades = andamentos();
        for (size_t k = 0; k < unidades.size(); ++k)
            if (!m_indiceDaSerie.contains(unidades[k].unidade.linha.serie))
                m_indiceDaSerie.insert(unidades[k].unidade.linha.serie, qsizetype(k));
        muda(-1);
    });
    connect(m_aplicacao, &AplicacaoPlano::unidadeMudou, this, [this](qsizetype indice, const AndamentoUnidade &) {
        muda(indice);
    });
    connect(m_aplicacao, &AplicacaoPlano::terminou, this, [this](const ResultadoAplicacao &resultado) {
        // The run's units are its result's (the same, kept by the run); a stopped run changes how
        // every unfinished one reads.
        m_todasMudaram = true;
        m_interrompida = resultado.interrompida;
        // A record when apply --record would write one: the plan was set against the units and the
        // link held to the end.
        m_temRegistro = resultado.confrontado && !resultado.falha && !resultado.planoRecusado();
        m_emCurso = false;
        QString falha;
        if (resultado.falha) {
            falha = TextoFalhaLocal(*resultado.falha, ConselhoSitio());
        } else if (resultado.planoRecusado()) {
            QStringList faltas;
            for (const FaltaPlano &f : resultado.faltasPlano)
                faltas << TextoFaltaSitioComLugar(f);
            falha = faltas.join(u"; "_s);
        }
        muda(-1);
        despeja(); // the rows read as the run ended before it says so
        emit terminou(m_interrompida, falha);
    });
    emit comecou();
    m_aplicacao->inicia();
}

void AplicacaoSitio::para()
{
    // The run ends its waits and says what it finished; a unit it had not finished says so.
    if (m_emCurso && m_interrupcao)
        m_interrupcao->interrompe(1);
}

const std::vector<AndamentoUnidade> &AplicacaoSitio::andamentos() const
{
    static const std::vector<AndamentoUnidade> nenhum;
    return m_aplicacao ? m_aplicacao->andamentos() : nenhum;
}

const PedidoAplicacao *AplicacaoSitio::pedido() const
{
    return m_aplicacao ? &m_aplicacao->pedido() : nullptr;
}

qsizetype AplicacaoSitio::quantidade() const
{
    return qsizetype(andamentos().size());
}

QString AplicacaoSitio::serie(qsizetype indice) const
{
    return andamentos().at(size_t(indice)).unidade.linha.serie;
}

const std::optional<UnidadeAchada> &AplicacaoSitio::vista(qsizetype indice) const
{
    return andamentos().at(size_t(indice)).vista;
}

void AplicacaoSitio::muda(qsizetype indice)
{
    // The run says it moved at every datagram; its units are told once per turn of the event loop.
    if (indice < 0)
        m_todasMudaram = true;
    else if (!m_todasMudaram)
        m_mudadas.insert(indice);
    if (!m_lote->isActive())
        m_lote->start();
}

void AplicacaoSitio::despeja()
{
    m_lote->stop();
    QList<qsizetype> mudadas;
    if (m_todasMudaram) {
        mudadas.reserve(quantidade());
        for (qsizetype k = 0; k < quantidade(); ++k)
            mudadas << k;
    } else {
        mudadas = QList<qsizetype>(m_mudadas.cbegin(), m_mudadas.cend());
        std::sort(mudadas.begin(), mudadas.end());
    }
    m_mudadas.clear();
    m_todasMudaram = false;
    mudadas.removeIf([n = quantidade()](qsizetype k) { return k < 0 || k >= n; });
    if (!mudadas.isEmpty())
        emit mudaram(mudadas);
}

EstadoLinha AplicacaoSitio::estado(qsizetype indice) const
{
    const AndamentoUnidade &e = andamentos().at(size_t(indice));
    if (e.falhou)
        return EstadoLinha::Falhou;
    if (!m_emCurso && m_interrompida && !e.comoPlanejado())
        return EstadoLinha::Interrompido; // what it confirmed before Stop is shown; Commission again finishes it
    switch (e.fase) {
    case AndamentoUnidade::Fase::Procurando: return EstadoLinha::Aguardando;
    case AndamentoUnidade::Fase::Endereco: return EstadoLinha::Endereco;
    case AndamentoUnidade::Fase::Configuracoes: return EstadoLinha::Configuracoes;
    case AndamentoUnidade::Fase::Provisionando: return EstadoLinha::Provisionando;
    case AndamentoUnidade::Fase::Conferindo: return EstadoLinha::Conferindo;
    case AndamentoUnidade::Fase::Terminada: return e.comoPlanejado() ? EstadoLinha::Confirmado : EstadoLinha::Falhou;
    }
    return EstadoLinha::Aguardando;
}

SituacaoLinha AplicacaoSitio::situacao(qsizetype indice) const
{
    SituacaoLinha s;
    s.estado = estado(indice);
    const AndamentoUnidade &e = andamentos().at(size_t(indice));
    const auto conta = [&e](auto criterio) { return int(std::count_if(e.passos.cbegin(), e.passos.cend(), criterio)); };
    switch (s.estado) {
    case EstadoLinha::Falhou:
        s.motivo = MotivoNaLinha(e, m_interrompida && !m_emCurso);
        break;
    case EstadoLinha::Interrompido:
        if (!e.passos.empty())
            s.motivo = AplicacaoSitio::tr("%1 of %2 settings confirmed")
                           .arg(conta([](const PassoPlano &p) { return p.confirmado; }))
                           .arg(e.passos.size());
        break;
    case EstadoLinha::Configuracoes:
        s.feitos = conta([](const PassoPlano &p) { return p.confirmado || p.passo.estado == Passo::Estado::Respondido; });
        s.total = int(e.passos.size());
        break;
    case EstadoLinha::Provisionando:
        s.feitos = e.provisionamento.respondidos;
        s.total = e.provisionamento.comandos;
        break;
    default:
        break;
    }
    return s;
}

bool AplicacaoSitio::gravaRegistro(const QString &caminho, QString &erro) const
{
    if (!m_temRegistro)
        return false; // the window offers Save record only when there is one
    // With a range, how each unit was reached, as apply --range --record writes it.
    return GravaRegistro(caminho, andamentos(), m_interrompida, erro, pedido() && !pedido()->faixa.vazia());
}
