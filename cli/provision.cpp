// "provision": the window's default set-up for many units at once.

#include "cli/aguarda.h"
#include "cli/avisosrede.h"
#include "cli/falhas.h"
#include "cli/progresso.h"
#include "cli/resumo.h"
#include "cli/saida.h"
#include "cli/sinais.h"
#include "cli/subcomandos.h"
#include "site/interrupcao.h"
#include "site/provisionamento.h"

#include <QJsonDocument>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Redraws at most this often, so a hundred units answering every few milliseconds do not flood
// the terminal.
constexpr int IntervaloQuadroMs = 100;

} // namespace

CodigoSaida ExecutaProvision(const PedidoProvision &pedido)
{
    const std::unique_ptr<EnlaceUdp> enlace = AbreEnlace(pedido.adaptador);
    PedidoProvisionamento pedidoProvisionamento;
    pedidoProvisionamento.ips = pedido.ips;
    pedidoProvisionamento.series = pedido.series;
    pedidoProvisionamento.indiceLeitora = pedido.indiceLeitora;
    pedidoProvisionamento.esperaRespostaMs = pedido.esperaRespostaMs;
    pedidoProvisionamento.tentativas = pedido.tentativas;
    pedidoProvisionamento.esperaProcuraMs = pedido.esperaProcuraMs;
    Interrupcao interrupcao;
    AcompanhaInterrupcao(interrupcao);
    Provisionamento provisionamento(*enlace, interrupcao, pedidoProvisionamento);

    const bool aoVivo = !pedido.json && SaidaEmTerminal();
    QuadroProgresso quadro(LinhasTerminal(), ColunasTerminal());
    QTimer redesenho;
    bool mudou = false;
    if (aoVivo) {
        QObject::connect(&provisionamento, &Provisionamento::unidadeMudou, &provisionamento, [&] { mudou = true; });
        QObject::connect(&provisionamento, &Provisionamento::unidadeTerminou, &provisionamento, [&] { mudou = true; });
        QObject::connect(&redesenho, &QTimer::timeout, &provisionamento, [&] {
            if (std::exchange(mudou, false))
                EscreveSaida(quadro.redesenha(provisionamento.conversas()));
        });
        QObject::connect(&provisionamento, &Provisionamento::escolhidas, &provisionamento,
                         [&] { redesenho.start(IntervaloQuadroMs); });
    } else if (!pedido.json) {
        QObject::connect(&provisionamento, &Provisionamento::unidadeTerminou, &provisionamento,
                         [&](qsizetype, const Conversa &conversa) { EscreveLinha(LinhaFinal(conversa)); });
    }

    const ResultadoProvisionamento resultado = Aguarda(provisionamento, &Provisionamento::terminou);
    if (resultado.falha) {
        EscreveErro(TextoFalhaLocal(*resultado.falha));
        return CodigoSaida::ErroLocal;
    }
    if (resultado.interrompida && resultado.conversas.empty())
        return CodigoDoSinal(SinalRecebido());
    if (resultado.nenhumaUnidade()) {
        EscreveErro(u"no unit answered the search within %1 ms"_s.arg(pedido.esperaProcuraMs));
        if (pedido.json)
            EscreveSaida(u"[]\n"_s);
        return CodigoSaida::SemResposta;
    }

    const std::vector<Conversa> &conversas = resultado.conversas;
    if (aoVivo) {
        redesenho.stop();
        EscreveSaida(quadro.redesenha(conversas));
        // The drawing may have been one line of totals, or cut to the screen's width: the results
        // follow it whole, one line per unit.
        for (const Conversa &c : conversas)
            EscreveLinha(LinhaFinal(c));
    } else if (!pedido.json && resultado.interrompida) {
        for (const Conversa &c : conversas)
            if (!c.terminou())
                EscreveLinha(LinhaFinal(c));
    }
    if (pedido.json)
        EscreveSaida(QString::fromUtf8(QJsonDocument(JsonResumo(conversas)).toJson(QJsonDocument::Indented)));

    if (resultado.interrompida) {
        EscreveErro(u"interrupted: "_s + LinhaTotais(conversas));
        return CodigoDoSinal(SinalRecebido());
    }
    if (!resultado.todasConcluidas()) {
        EscreveErro(LinhaTotais(conversas));
        return CodigoSaida::SemResposta;
    }
    return CodigoSaida::Sucesso;
}
