#include "sitio/comissaositio.h"

#include "link/erro.h"
#include "site/enlace.h"
#include "site/interrupcao.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Why a unit did not end as planned, from its first setting that did not.
QString MotivoDe(const ExecucaoPlano &e)
{
    if (!e.unidade.achada)
        return QCoreApplication::translate("ComissaoSitio", "not found by the search");
    if (!e.motivo.isEmpty())
        return e.motivo;
    for (const PassoPlano &p : e.passos) {
        if (p.confirmado)
            continue;
        const QString campo = NomeCampo(p.mudanca.campo);
        switch (p.estado) {
        case PassoPlano::Estado::Recusado:
        case PassoPlano::Estado::Falhou:
            return u"%1: %2"_s.arg(campo, p.motivo);
        case PassoPlano::Estado::SemResposta:
            return p.naProcura.isEmpty() ? QCoreApplication::translate("ComissaoSitio", "%1: no answer").arg(campo) : u"%1: %2"_s.arg(campo, p.naProcura);
        default:
            if (!p.naProcura.isEmpty())
                return QCoreApplication::translate("ComissaoSitio", "%1: not shown by the search (%2)").arg(campo, p.naProcura);
            return QCoreApplication::translate("ComissaoSitio", "%1: not confirmed").arg(campo);
        }
    }
    if (e.configuracao.estado == ConfiguracaoPlano::Estado::Falhou)
        return QCoreApplication::translate("ComissaoSitio", "set-up: %1").arg(e.configuracao.motivo);
    return {};
}

} // namespace

ComissaoSitio::~ComissaoSitio() = default;

void ComissaoSitio::inicia(Enlace &enlace, const Pedido &pedido)
{
    if (m_emCurso)
        return;
    m_emCurso = true;
    m_interrompida = false;
    m_aplicacao = std::make_unique<AplicacaoPlano>(enlace, pedido.unidades, pedido.esperaMs, pedido.tentativas);
    if (pedido.configura)
        m_aplicacao->configuraTambem(pedido.procura);
    connect(m_aplicacao.get(), &AplicacaoPlano::mudou, this, &ComissaoSitio::mudou);
    QPointer<Enlace> vivo(&enlace);
    // The engine's run waits inside its call; it runs from the event loop, after the slot that
    // started it has returned and the rows say "waiting".
    QTimer::singleShot(0, this, [this, vivo] {
        QString falha;
        try {
            if (vivo)
                m_aplicacao->executa();
        } catch (const Erro &erro) {
            falha = erro.texto();
        }
        m_interrompida = Interrupcoes().codigo() != 0;
        m_emCurso = false;
        emit mudou();
        emit terminou(m_interrompida, falha);
    });
}

bool ComissaoSitio::podeParar() const
{
    // The engine's interruption is the process's one: once asked, every later wait of the engine
    // ends at once, so a window that stopped a run could not run again.
    return false;
}

void ComissaoSitio::para()
{
}

qsizetype ComissaoSitio::quantidade() const
{
    return m_aplicacao ? qsizetype(m_aplicacao->execucoes().size()) : 0;
}

ComissaoSitio::Situacao ComissaoSitio::situacao(qsizetype indice) const
{
    Situacao s;
    const ExecucaoPlano &e = m_aplicacao->execucoes().at(size_t(indice));
    s.vista = e.vista;
    const int total = int(e.passos.size());
    const int feitos = int(std::count_if(e.passos.cbegin(), e.passos.cend(), [](const PassoPlano &p) {
        return p.confirmado || p.estado == PassoPlano::Estado::Respondido;
    }));
    if (e.falhou) {
        s.estado = EstadoLinha::Falhou;
        s.motivo = MotivoDe(e);
        return s;
    }
    if (!m_emCurso && m_interrompida && e.fase != ExecucaoPlano::Fase::Terminada) {
        s.estado = EstadoLinha::Interrompido;
        return s;
    }
    switch (e.fase) {
    case ExecucaoPlano::Fase::Procurando:
        s.estado = EstadoLinha::Aguardando;
        break;
    case ExecucaoPlano::Fase::Endereco:
        s.estado = EstadoLinha::Endereco;
        break;
    case ExecucaoPlano::Fase::Configuracoes:
        if (e.configuracao.estado == ConfiguracaoPlano::Estado::Planejada && e.emCurso == u"set-up") {
            s.estado = EstadoLinha::Preparo;
            s.feitos = e.configuracao.respondidos;
            s.total = e.configuracao.comandos;
        } else {
            s.estado = EstadoLinha::Configuracoes;
            s.feitos = feitos;
            s.total = total;
        }
        break;
    case ExecucaoPlano::Fase::Conferindo:
        s.estado = EstadoLinha::Conferindo;
        break;
    case ExecucaoPlano::Fase::Terminada: {
        const bool confirmado = std::all_of(e.passos.cbegin(), e.passos.cend(), [](const PassoPlano &p) { return p.confirmado; });
        const bool preparo = e.configuracao.estado == ConfiguracaoPlano::Estado::Nenhuma
                             || e.configuracao.estado == ConfiguracaoPlano::Estado::Concluida;
        s.estado = confirmado && preparo ? EstadoLinha::Confirmado : EstadoLinha::Falhou;
        if (s.estado == EstadoLinha::Falhou)
            s.motivo = MotivoDe(e);
        break;
    }
    }
    return s;
}

QString ComissaoSitio::registro() const
{
    // The record's text is written by the command line's report today; it comes here once the
    // engine gives it to every front end.
    return {};
}
