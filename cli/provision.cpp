// "provision": the window's default set-up for many units at once.

#include "cli/alvos.h"
#include "cli/enlace.h"
#include "cli/paralelo.h"
#include "cli/procura.h"
#include "cli/progresso.h"
#include "cli/resumo.h"
#include "cli/saida.h"
#include "cli/sinais.h"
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

std::vector<ExecucaoUnidade> MontaExecucoes(const Alvos &alvos, const QList<UnidadeAchada> &procura,
                                            const PedidoProvision &pedido)
{
    std::vector<ExecucaoUnidade> execucoes;
    // One clock for every unit, as if each operator had pressed "Configura UR" at the same moment.
    const QDateTime agora = QDateTime::currentDateTime();
    for (const UnidadeAchada &u : alvos.encontrados) {
        // Commands to an address that several units answer from reach them all, and their answers
        // cannot be told apart.
        if (EnderecoPartilhado(procura, u.IPLocal)) {
            execucoes.emplace_back(u.IPLocal, u.NumeroSerie, QStringList{}, pedido.tentativas);
            execucoes.back().falha(u"shares its address with other units: give it an address of its own first "
                                   u"(set --serial %1 ip NEW-IP, or apply)"_s.arg(u.NumeroSerie));
            continue;
        }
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
    Enlace enlace(pedido.adaptador);
    const QList<UnidadeAchada> procura = Procura(enlace, pedido.esperaProcuraMs, [&](const QList<UnidadeAchada> &achadas) {
        return TodosResponderam(achadas, pedido.ips, pedido.series);
    });
    if (SinalRecebido())
        return CodigoDoSinal(SinalRecebido());
    const Alvos alvos = EscolheAlvos(procura, pedido.ips, pedido.series);
    if (alvos.encontrados.isEmpty() && alvos.ausentes.isEmpty()) {
        EscreveErro(u"no unit answered the search within %1 ms"_s.arg(pedido.esperaProcuraMs));
        if (pedido.json)
            EscreveSaida(u"[]\n"_s);
        return CodigoSaida::SemResposta;
    }

    ProvisionamentoParalelo paralelo(enlace, MontaExecucoes(alvos, procura, pedido), pedido.esperaRespostaMs);
    const bool aoVivo = !pedido.json && SaidaEmTerminal();
    QuadroProgresso quadro(LinhasTerminal(), ColunasTerminal());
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
        // The drawing may have been one line of totals, or cut to the screen's width: the results
        // follow it whole, one line per unit.
        for (const ExecucaoUnidade &e : paralelo.execucoes())
            EscreveLinha(LinhaFinal(e));
    } else if (!pedido.json && SinalRecebido()) {
        for (const ExecucaoUnidade &e : paralelo.execucoes())
            if (!e.terminou())
                EscreveLinha(LinhaFinal(e));
    }
    if (pedido.json)
        EscreveSaida(QString::fromUtf8(QJsonDocument(JsonResumo(paralelo.execucoes())).toJson(QJsonDocument::Indented)));

    const auto &execucoes = paralelo.execucoes();
    const bool todas = std::all_of(execucoes.cbegin(), execucoes.cend(), [](const ExecucaoUnidade &e) {
        return e.estado() == ExecucaoUnidade::Estado::Concluida;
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
