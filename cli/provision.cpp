// "provision": the window's default set-up for many units at once.

#include "cli/avisosrede.h"
#include "cli/progresso.h"
#include "cli/resumo.h"
#include "cli/saida.h"
#include "cli/sinais.h"
#include "cli/subcomandos.h"
#include "site/conducao.h"
#include "site/provisionamento.h"

#include <QDateTime>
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
    // Searched again while a named unit has not answered: its reply may have been lost.
    // The whole wait, so that another unit answering from a named unit's address is seen: commands
    // to that address would reach them both. Again while a named unit has not answered.
    auto todos = [&](const QList<UnidadeAchada> &achadas) { return TodosResponderam(achadas, pedido.ips, pedido.series); };
    const bool nomeados = !pedido.ips.isEmpty() || !pedido.series.isEmpty();
    const QList<UnidadeAchada> procura = ProcuraAte(*enlace, pedido.esperaProcuraMs, nomeados ? pedido.tentativas : 0, todos);
    if (SinalRecebido())
        return CodigoDoSinal(SinalRecebido());
    const Alvos alvos = EscolheAlvos(procura, pedido.ips, pedido.series);
    if (alvos.encontrados.isEmpty() && alvos.ausentes.isEmpty()) {
        EscreveErro(u"no unit answered the search within %1 ms"_s.arg(pedido.esperaProcuraMs));
        if (pedido.json)
            EscreveSaida(u"[]\n"_s);
        return CodigoSaida::SemResposta;
    }

    // One clock for every unit, as if each operator had pressed "Configura UR" at the same moment.
    Conducao conducao(*enlace,
                      ConversasDeProvisionamento(alvos, procura, pedido.ips, pedido.indiceLeitora, pedido.tentativas,
                                                 QDateTime::currentDateTime()),
                      pedido.esperaRespostaMs);
    const bool aoVivo = !pedido.json && SaidaEmTerminal();
    QuadroProgresso quadro(LinhasTerminal(), ColunasTerminal());
    QTimer redesenho;
    bool mudou = false;
    if (aoVivo) {
        QObject::connect(&conducao, &Conducao::mudou, &conducao, [&] { mudou = true; });
        QObject::connect(&redesenho, &QTimer::timeout, &conducao, [&] {
            if (std::exchange(mudou, false))
                EscreveSaida(quadro.redesenha(conducao.conversas()));
        });
        redesenho.start(IntervaloQuadroMs);
    } else if (!pedido.json) {
        QObject::connect(&conducao, &Conducao::terminou, &conducao, [&](qsizetype i) {
            EscreveLinha(LinhaFinal(conducao.conversas()[size_t(i)]));
        });
    }

    conducao.executa();

    if (aoVivo) {
        redesenho.stop();
        EscreveSaida(quadro.redesenha(conducao.conversas()));
        // The drawing may have been one line of totals, or cut to the screen's width: the results
        // follow it whole, one line per unit.
        for (const Conversa &e : conducao.conversas())
            EscreveLinha(LinhaFinal(e));
    } else if (!pedido.json && SinalRecebido()) {
        for (const Conversa &e : conducao.conversas())
            if (!e.terminou())
                EscreveLinha(LinhaFinal(e));
    }
    if (pedido.json)
        EscreveSaida(QString::fromUtf8(QJsonDocument(JsonResumo(conducao.conversas())).toJson(QJsonDocument::Indented)));

    const auto &execucoes = conducao.conversas();
    const bool todas = std::all_of(execucoes.cbegin(), execucoes.cend(), [](const Conversa &e) {
        return e.estado() == Conversa::Estado::Concluida;
    });
    if (SinalRecebido()) {
        EscreveErro(u"interrupted: "_s + LinhaTotais(execucoes));
        return CodigoDoSinal(SinalRecebido());
    }
    if (!todas) {
        EscreveErro(LinhaTotais(execucoes));
        return CodigoSaida::SemResposta;
    }
    return CodigoSaida::Sucesso;
}
