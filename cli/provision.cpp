// "provision": the window's default set-up for many units at once.

#include "cli/provision.h"

#include "cli/avisosrede.h"
#include "cli/progresso.h"
#include "cli/resumo.h"
#include "cli/saida.h"
#include "cli/sinais.h"
#include "config/sequenciaconfiguracao.h"
#include "site/alvos.h"
#include "site/conducao.h"
#include "site/provisionamento.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QTimer>

using namespace Qt::StringLiterals;

Leitura<PedidoProvision> LeProvision(const QStringList &argumentos)
{
    Leitura<PedidoProvision> leitura;
    Opcoes opcoes({{u"ip"_s, u"IP"_s, u"a unit to provision, by address; repeatable, or comma-separated"_s, {}, 1, true, true},
                   {u"serial"_s, u"SN"_s, u"a unit to provision, by serial number; repeatable, or comma-separated"_s, {}, 1, true, true},
                   {u"all"_s, {}, u"every unit that answers the search"_s, {}, 1, true},
                   {u"reader"_s, u"NAME"_s, u"the reader type (default Wiegand)"_s},
                   OpcaoAdaptador(),
                   {u"timeout"_s, u"MS"_s, u"wait MS milliseconds for the answer to each command (default 2000)"_s},
                   {u"retries"_s, u"N"_s, u"re-send an unanswered command N times before the unit fails (default 2)"_s},
                   OpcaoEspera(u"gather the search's replies for MS milliseconds (default 2000)"_s),
                   {u"json"_s, {}, u"print a JSON summary per unit instead of progress lines"_s}});
    QString leitoras;
    for (const QString &nome : NomesLeitoras())
        leitoras += u"  \"%1\"\n"_s.arg(nome.trimmed());
    if (!LeOpcoes(opcoes, argumentos, leitura, u"provision"_s, {},
                  u"Gives each unit the window's default set-up (clock, display texts, reader type, access\n"
                  u"tables: 14 or 15 commands by its firmware), all units at once. A search first finds the\n"
                  u"units and their firmware; then each unit gets its next command as soon as it answers the\n"
                  u"last one. Only its own datagrams count: a reply that begins with \"@\" and the command's\n"
                  u"code answers it, any other (such as \"@ERR#\") makes the unit fail with the reply quoted.\n"
                  u"On a terminal each unit has a live progress line, and the list of results follows it;\n"
                  u"otherwise one line is printed per finished unit.\n"
                  u"Exit code 0 only when every unit completed.\n\n"
                  u"Reader types:\n"_s
                      + leitoras.chopped(1)))
        return leitura;
    PedidoProvision &p = leitura.pedido;
    if (!SemArgumentos(opcoes, leitura))
        return leitura;
    p.todas = opcoes.tem(u"all"_s);
    const int formas = int(p.todas) + int(opcoes.tem(u"ip"_s)) + int(opcoes.tem(u"serial"_s));
    if (formas != 1) {
        leitura.erro = u"give the units with exactly one of --ip, --serial and --all"_s;
        return leitura;
    }
    for (const QString &item : ItensLista(opcoes.valores(u"ip"_s))) {
        const std::optional<QString> ip = NormalizaIPv4(item);
        if (!ip || *ip == u"255.255.255.255" || *ip == u"0.0.0.0") {
            leitura.erro = u"--ip needs units' IPv4 addresses, not \"%1\""_s.arg(item);
            return leitura;
        }
        if (!p.ips.contains(*ip))
            p.ips << *ip;
    }
    for (const QString &item : ItensLista(opcoes.valores(u"serial"_s))) {
        const std::optional<QString> serie = NormalizaSerie(item);
        if (!serie) {
            leitura.erro = u"--serial needs serial numbers of one to five characters, not \"%1\""_s.arg(item);
            return leitura;
        }
        if (!p.series.contains(*serie))
            p.series << *serie;
    }
    if (const std::optional<QString> leitora = opcoes.valor(u"reader"_s)) {
        const std::optional<int> indice = IndiceLeitora(*leitora);
        if (!indice) {
            QStringList nomes;
            for (const QString &nome : NomesLeitoras())
                nomes << u"\"%1\""_s.arg(nome.trimmed());
            leitura.erro = u"unknown reader \"%1\"; the reader types are: %2"_s.arg(*leitora, nomes.join(u", "_s));
            return leitura;
        }
        p.indiceLeitora = *indice;
    }
    p.json = opcoes.tem(u"json"_s);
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
