// "provision": the window's default set-up for many units at once.

#include "cli/provision.h"

#include "cli/aguarda.h"
#include "cli/avisosrede.h"
#include "cli/progresso.h"
#include "cli/resumo.h"
#include "cli/saida.h"
#include "cli/sinais.h"
#include "config/sequenciaconfiguracao.h"
#include "motor/alvos.h"
#include "motor/interrupcao.h"
#include "motor/provisionamento.h"
#include "relato/textofalhas.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QTimer>

using namespace Qt::StringLiterals;

// The context of this file's texts for translation.
struct Provision
{
    Q_DECLARE_TR_FUNCTIONS(Provision)
};

// Each check that fails sets `leitura.erro` and returns at once, so the fields after it keep their
// defaults.
Leitura<PedidoProvision> LeProvision(const QStringList &argumentos)
{
    Leitura<PedidoProvision> leitura;
    Opcoes opcoes({{u"ip"_s, u"IP"_s, Provision::tr("a unit to provision, by address; repeatable, or comma-separated"), {}, 1, true, true},
                   {u"serial"_s, u"SN"_s, Provision::tr("a unit to provision, by serial number; repeatable, or comma-separated"), {}, 1, true, true},
                   {u"all"_s, {}, Provision::tr("every unit that answers the search"), {}, 1, true},
                   {u"reader"_s, u"NAME"_s, Provision::tr("the reader type (default Wiegand)")},
                   OpcaoAdaptador(),
                   {u"timeout"_s, u"MS"_s, Provision::tr("wait MS milliseconds for the answer to each command (default %1)").arg(EsperaPadraoMs)},
                   OpcaoTentativas(Provision::tr("re-send an unanswered command N times before the unit fails (default %1)").arg(TentativasPadrao)),
                   OpcaoEspera(Provision::tr("gather the search's replies for MS milliseconds (default %1)").arg(EsperaPadraoMs)),
                   {u"json"_s, {}, Provision::tr("print a JSON summary per unit instead of progress lines")}});
    // The reader names end the help text, one per line, quoted and indented, and chopped(1) drops
    // the last newline.
    QString leitoras;
    for (const QString &nome : NomesLeitoras())
        leitoras += u"  \"%1\"\n"_s.arg(nome.trimmed());
    if (!LeOpcoes(opcoes, argumentos, leitura, u"provision"_s, {},
                  Provision::tr("Gives each unit the window's default set-up (clock, display texts, reader type, access\n"
                                "tables: 14 or 15 commands by its firmware), all units at once. A search first finds the\n"
                                "units and their firmware; then each unit gets its next command as soon as it answers the\n"
                                "last one. Only its own datagrams count: a reply that begins with \"@\" and the command's\n"
                                "code answers it, any other (such as \"@ERR#\") makes the unit fail with the reply quoted.\n"
                                "On a terminal each unit has a live progress line, and the list of results follows it;\n"
                                "otherwise one line is printed per finished unit.\n"
                                "Exit code 0 only when every unit completed.\n\n"
                                "Reader types:\n")
                      + leitoras.chopped(1)))
        return leitura;
    PedidoProvision &p = leitura.pedido;
    if (!SemArgumentos(opcoes, leitura))
        return leitura;
    p.todas = opcoes.tem(u"all"_s);
    // Exactly one way of naming units is accepted. For example, --ip with --all counts 2, and no
    // option at all counts 0, and both are errors.
    const int formas = int(p.todas) + int(opcoes.tem(u"ip"_s)) + int(opcoes.tem(u"serial"_s));
    if (formas != 1) {
        leitura.erro = Provision::tr("give the units with exactly one of --ip, --serial and --all");
        return leitura;
    }
    for (const QString &item : ItensLista(opcoes.valores(u"ip"_s))) {
        const std::optional<QString> ip = NormalizaIPv4(item);
        // Broadcast and all-zero addresses are refused because neither names a single unit.
        // Duplicates are compared after normalizing, so the same address written two ways is kept
        // once, in first-given order.
        if (!ip || *ip == u"255.255.255.255" || *ip == u"0.0.0.0") {
            leitura.erro = Provision::tr("--ip needs units' IPv4 addresses, not \"%1\"").arg(item);
            return leitura;
        }
        if (!p.ips.contains(*ip))
            p.ips << *ip;
    }
    // Serial numbers are normalized and de-duplicated the same way as addresses.
    for (const QString &item : ItensLista(opcoes.valores(u"serial"_s))) {
        const std::optional<QString> serie = NormalizaSerie(item);
        if (!serie) {
            leitura.erro = Provision::tr("--serial needs serial numbers of one to five characters, not \"%1\"").arg(item);
            return leitura;
        }
        if (!p.series.contains(*serie))
            p.series << *serie;
    }
    // Without --reader, `indiceLeitora` keeps its default of 0. An unknown name gets an error that
    // lists every valid reader.
    if (const std::optional<QString> leitora = opcoes.valor(u"reader"_s)) {
        const std::optional<int> indice = IndiceLeitora(*leitora);
        if (!indice) {
            QStringList nomes;
            for (const QString &nome : NomesLeitoras())
                nomes << u"\"%1\""_s.arg(nome.trimmed());
            leitura.erro = Provision::tr("unknown reader \"%1\"; the reader types are: %2").arg(*leitora, nomes.join(u", "_s));
            return leitura;
        }
        p.indiceLeitora = *indice;
    }
    p.json = opcoes.tem(u"json"_s);
    // The && chain stops at the first number that fails. Its ranges are timeout 1 to
    // MaiorEsperaMs, retries 0 to MaisTentativas and wait 1 to MaiorEsperaMs. The last result is
    // not needed, since any error is already in `leitura`.
    if (LeAdaptador(opcoes, p.adaptador, leitura)
        && LeNumero(opcoes, u"timeout"_s, 1, MaiorEsperaMs, p.esperaRespostaMs, leitura)
        && LeNumero(opcoes, u"retries"_s, 0, MaisTentativas, p.tentativas, leitura))
        LeNumero(opcoes, u"wait"_s, 1, MaiorEsperaMs, p.esperaProcuraMs, leitura);
    return leitura;
}

namespace {

// Redraws at most this often, so a hundred units answering every few milliseconds do not flood
// the terminal.
constexpr int IntervaloQuadroMs = 100;

} // namespace

// Runs the engine until it emits `terminou`, then reports in one of three ways: a live redrawn
// block on a terminal, one line per finished unit otherwise, or with --json only a JSON summary at
// the end. It returns the exit code that matches the outcome.
CodigoSaida ExecutaProvision(const PedidoProvision &pedido)
{
    const std::unique_ptr<EnlaceUdp> enlace = AbreEnlace(pedido.adaptador);
    Interrupcao interrupcao;
    AcompanhaInterrupcao(interrupcao);
    Provisionamento provisionamento(*enlace, interrupcao, pedido); // the engine's part of the request

    // The live drawing is used only when JSON is off and the output is a terminal.
    const bool aoVivo = !pedido.json && SaidaEmTerminal();
    QuadroProgresso quadro(LinhasTerminal(), ColunasTerminal());
    QTimer redesenho;
    bool mudou = false;
    if (aoVivo) {
        // The engine's signals only raise a flag. The timer redraws at most every
        // IntervaloQuadroMs, and only when the flag was raised since the last tick; std::exchange
        // reads and clears it in one step.
        QObject::connect(&provisionamento, &Provisionamento::unidadeMudou, &provisionamento, [&] { mudou = true; });
        QObject::connect(&provisionamento, &Provisionamento::unidadeTerminou, &provisionamento, [&] { mudou = true; });
        QObject::connect(&redesenho, &QTimer::timeout, &provisionamento, [&] {
            if (std::exchange(mudou, false))
                EscreveSaida(quadro.redesenha(provisionamento.conversas()));
        });
        // The timer starts only once `escolhidas` is emitted, so nothing is drawn while the search
        // runs.
        QObject::connect(&provisionamento, &Provisionamento::escolhidas, &provisionamento,
                         [&] { redesenho.start(IntervaloQuadroMs); });
    } else if (!pedido.json) {
        // Without a terminal, each unit's final line is printed as soon as it finishes.
        QObject::connect(&provisionamento, &Provisionamento::unidadeTerminou, &provisionamento,
                         [&](qsizetype, const Conversa &conversa) { EscreveLinha(LinhaFinal(conversa)); });
    }

    const ResultadoProvisionamento resultado = Aguarda(provisionamento, &Provisionamento::terminou);
    // A local failure ends the command as an error does (exit code 2), the link said as failed.
    if (resultado.falha)
        throw ErroLocal(*resultado.falha);
    // An interruption that came before any unit was listed prints nothing and exits with the
    // signal's code.
    if (resultado.interrompida && resultado.conversas.empty())
        return CodigoDoSinal(SinalRecebido());
    if (resultado.nenhumaUnidade()) {
        EscreveErro(Provision::tr("no unit answered the search within %1 ms").arg(pedido.esperaProcuraMs));
        // Even with no units, JSON mode prints an empty array, so a reader of the output still
        // gets valid JSON.
        if (pedido.json)
            EscreveSaida(u"[]\n"_s);
        return CodigoSaida::SemResposta;
    }

    const std::vector<Conversa> &conversas = resultado.conversas;
    // The final drawing is followed by every unit's full line.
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
    // The JSON summary is printed even after an interruption, before the exit code is chosen.
    if (pedido.json)
        EscreveSaida(QString::fromUtf8(QJsonDocument(JsonResumo(conversas)).toJson(QJsonDocument::Indented)));

    // Exit codes in order: an interruption uses the signal's code, an unfinished or failed unit
    // gives SemResposta, and Sucesso comes only when every unit completed.
    if (resultado.interrompida) {
        EscreveErro(Provision::tr("interrupted: %1").arg(LinhaTotais(conversas)));
        return CodigoDoSinal(SinalRecebido());
    }
    if (!resultado.todasConcluidas()) {
        EscreveErro(LinhaTotais(conversas));
        return CodigoSaida::SemResposta;
    }
    return CodigoSaida::Sucesso;
}
