#include "sitio/aplicacaositio.h"

#include "sitio/conselhositio.h"
#include "sitio/faltasplanositio.h"

#include "motor/enlace.h"
#include "relato/registro.h"
#include "relato/textodesfecho.h"

#include <QCoreApplication>

#include <algorithm>

using namespace Qt::StringLiterals;

QString MotivoNaLinha(const AndamentoUnidade &e, bool interrompida)
{
    return TextoDesfecho(DesfechoDe(e, interrompida), NomeCampoSitio, ConselhoSitio(), Idioma::Usuario);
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
    if (m_aplicacao)
        m_aplicacao->deleteLater();
    if (m_interrupcao)
        m_interrupcao->deleteLater();
    PedidoAplicacao p;
    p.plano = pedido.plano;
    p.esperaMs = pedido.esperaMs;
    p.pedeTentativas(pedido.tentativas);
    p.provisiona = pedido.configura;
    m_interrupcao = new Interrupcao(this);
    m_aplicacao = new AplicacaoPlano(enlace, *m_interrupcao, std::move(p), this);
    connect(m_aplicacao, &AplicacaoPlano::confrontado, this, [this] {
        m_todasMudaram = true;
        emit mudou();
    });
    connect(m_aplicacao, &AplicacaoPlano::unidadeMudou, this, [this](qsizetype indice, const AndamentoUnidade &) {
        if (!m_todasMudaram)
            m_mudadas.insert(indice);
        emit mudou();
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
        emit mudou();
        emit terminou(m_interrompida, falha);
    });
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

QList<qsizetype> AplicacaoSitio::tomaMudadas()
{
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
    return mudadas;
}

AplicacaoSitio::Situacao AplicacaoSitio::situacao(qsizetype indice) const
{
    Situacao s;
    const AndamentoUnidade &e = andamentos().at(size_t(indice));
    s.serie = e.unidade.linha.serie;
    const int total = int(e.passos.size());
    const int feitos = int(std::count_if(e.passos.cbegin(), e.passos.cend(), [](const PassoPlano &p) {
        return p.confirmado || p.passo.estado == Passo::Estado::Respondido;
    }));
    const auto motivo = [&] { return MotivoNaLinha(e, m_interrompida && !m_emCurso); };
    if (e.falhou) {
        s.estado = EstadoLinha::Falhou;
        s.motivo = motivo();
        return s;
    }
    if (!m_emCurso && m_interrompida && !e.comoPlanejado()) {
        // What it confirmed before Stop is shown; Commission again finishes it.
        s.estado = EstadoLinha::Interrompido;
        const int confirmados = int(std::count_if(e.passos.cbegin(), e.passos.cend(), [](const PassoPlano &p) { return p.confirmado; }));
        if (total > 0)
            s.motivo = AplicacaoSitio::tr("%1 of %2 settings confirmed").arg(confirmados).arg(total);
        return s;
    }
    switch (e.fase) {
    case AndamentoUnidade::Fase::Procurando: s.estado = EstadoLinha::Aguardando; break;
    case AndamentoUnidade::Fase::Endereco: s.estado = EstadoLinha::Endereco; break;
    case AndamentoUnidade::Fase::Configuracoes:
        s.estado = EstadoLinha::Configuracoes;
        s.feitos = feitos;
        s.total = total;
        break;
    case AndamentoUnidade::Fase::Provisionando:
        s.estado = EstadoLinha::Provisionando;
        s.feitos = e.provisionamento.respondidos;
        s.total = e.provisionamento.comandos;
        break;
    case AndamentoUnidade::Fase::Conferindo: s.estado = EstadoLinha::Conferindo; break;
    case AndamentoUnidade::Fase::Terminada:
        s.estado = e.comoPlanejado() ? EstadoLinha::Confirmado : EstadoLinha::Falhou;
        if (s.estado == EstadoLinha::Falhou)
            s.motivo = motivo();
        break;
    }
    return s;
}

bool AplicacaoSitio::gravaRegistro(const QString &caminho, QString &erro) const
{
    if (!m_temRegistro)
        return false; // the window offers Save record only when there is one
    return GravaRegistro(caminho, andamentos(), m_interrompida, erro);
}
