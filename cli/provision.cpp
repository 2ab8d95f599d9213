// "provision": the window's default set-up for many units at once.

#include "cli/alvos.h"
#include "cli/enlace.h"
#include "cli/paralelo.h"
#include "cli/procura.h"
#include "cli/progresso.h"
#include "cli/resumo.h"
#include "cli/saida.h"
#include "cli/subcomandos.h"
#include "config/sequenciaconfiguracao.h"
#include "link/erro.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Redraws at most this often, so a hundred units answering every few milliseconds do not flood
// the terminal.
constexpr int IntervaloQuadroMs = 100;

std::vector<ExecucaoUnidade> MontaExecucoes(const Alvos &alvos, const PedidoProvision &pedido)
{
    std::vector<ExecucaoUnidade> execucoes;
    // One clock for every unit, as if each operator had pressed "Configura UR" at the same moment.
    const QDateTime agora = QDateTime::currentDateTime();
    for (const UnidadeRemota &u : alvos.encontrados) {
        try {
            execucoes.emplace_back(u.IPLocal, u.NumeroSerie,
                                   MontaFilaConfiguracao(agora, u.VersaoFirmware, pedido.indiceLeitora), pedido.tentativas);
        } catch (const ErroConversao &erro) {
            execucoes.emplace_back(u.IPLocal, u.NumeroSerie, QStringList{}, pedido.tentativas);
            execucoes.back().falha(u"firmware version \"%1\" has no number at characters 3 and 4 (%2)"_s.arg(
                u.VersaoFirmware, erro.texto()));
        }
    }
    for (const QString &ausente : alvos.ausentes) {
        const bool porEndereco = pedido.ips.contains(ausente);
        execucoes.emplace_back(porEndereco ? ausente : QString(), porEndereco ? QString() : ausente, QStringList{},
                               pedido.tentativas);
        execucoes.back().falha(u"did not answer the search"_s);
    }
    return execucoes;
}

} // namespace

CodigoSaida ExecutaProvision(const PedidoProvision &pedido)
{
    Enlace enlace;
    const QList<UnidadeRemota> procura = Procura(enlace, pedido.esperaProcuraMs, [&](const QList<UnidadeRemota> &achadas) {
        return TodosResponderam(achadas, pedido.ips, pedido.series);
    });
    const Alvos alvos = EscolheAlvos(procura, pedido.ips, pedido.series);
    if (alvos.encontrados.isEmpty() && alvos.ausentes.isEmpty()) {
        EscreveErro(u"no unit answered the search within %1 ms"_s.arg(pedido.esperaProcuraMs));
        if (pedido.json)
            EscreveSaida(u"[]\n"_s);
        return CodigoSaida::SemResposta;
    }

    ProvisionamentoParalelo paralelo(enlace, MontaExecucoes(alvos, pedido), pedido.esperaRespostaMs);
    const bool aoVivo = !pedido.json && SaidaEmTerminal();
    QuadroProgresso quadro(LinhasTerminal());
    QTimer redesenho;
    bool mudou = false;
    if (aoVivo) {
        QObject::connect(&paralelo, &ProvisionamentoParalelo::mudou, &paralelo, [&] { mudou = true; });
        QObject::connect(&redesenho, &QTimer::timeout, &paralelo, [&] {
            if (std::exchange(mudou, false))
                EscreveSaida(quadro.redesenha(paralelo.execucoes()));
        });
        redesenho.start(IntervaloQuadroMs);
    } else if (!pedido.json) {
        QObject::connect(&paralelo, &ProvisionamentoParalelo::terminou, &paralelo, [&](qsizetype i) {
            EscreveLinha(LinhaFinal(paralelo.execucoes()[size_t(i)]));
        });
    }

    paralelo.executa();

    if (aoVivo) {
        redesenho.stop();
        EscreveSaida(quadro.redesenha(paralelo.execucoes()));
    }
    if (pedido.json)
        EscreveSaida(QString::fromUtf8(QJsonDocument(JsonResumo(paralelo.execucoes())).toJson(QJsonDocument::Indented)));

    const auto &execucoes = paralelo.execucoes();
    const bool todas = std::all_of(execucoes.cbegin(), execucoes.cend(), [](const ExecucaoUnidade &e) {
        return e.estado() == ExecucaoUnidade::Estado::Concluida;
    });
    if (!todas) {
        EscreveErro(LinhaTotais(execucoes));
        return CodigoSaida::SemResposta;
    }
    return CodigoSaida::Sucesso;
}
