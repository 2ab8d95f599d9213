// "search": the discovery, the units that answer in the asked form.

#include "cli/search.h"

#include "cli/aguarda.h"
#include "cli/avisosrede.h"
#include "cli/listaunidades.h"
#include "cli/saida.h"
#include "cli/sinais.h"
#include "motor/citacao.h"
#include "motor/interrupcao.h"
#include "motor/varredura.h"
#include "relato/textofaixa.h"
#include "relato/textofalhas.h"

#include <QCoreApplication>
#include <QFile>

using namespace Qt::StringLiterals;

// The context of this file's texts for translation.
struct Search
{
    // Gives this file's strings the "Search" translation context through Search::tr.
    Q_DECLARE_TR_FUNCTIONS(Search)
};

QList<Opcao> OpcoesFaixa()
{
    // The option rows shared by every subcommand that sweeps ranges; --rate's help quotes the
    // default from TaxaVarreduraPadrao.
    return {{u"range"_s, u"RANGE"_s, Search::tr("also send the discovery to each address of RANGE (repeatable)"), {}, 0, false, true},
            {u"range-file"_s, u"FILE"_s, Search::tr("the same for the ranges of FILE, one a line (# comments)")},
            {u"rate"_s, u"N"_s, Search::tr("send to at most N addresses a second (default %1)").arg(TaxaVarreduraPadrao)}};
}

// The steps run in order, and the first fault stops the reading with its text in leitura.erro. The
// order is: the --range values, then the range file, then the total size, then --rate.
bool LeFaixas(const Opcoes &opcoes, FaixaEnderecos &faixa, int &taxa, LeituraComum &leitura, bool outrasFaixas)
{
    // Each --range value is added to the same FaixaEnderecos, so repeated options add up. The
    // fault text names "--range" as its source.
    for (const QString &valor : opcoes.valores(u"range"_s)) {
        if (const std::optional<FaltaFaixa> f = AcrescentaFaixa(faixa, valor)) {
            leitura.erro = TextoFaltaFaixa(*f, u"--range"_s);
            return false;
        }
    }
    if (const std::optional<QString> caminho = opcoes.valor(u"range-file"_s)) {
        QFile arquivo(*caminho);
        // A file that cannot be opened is reported with its path and Qt's error text before
        // anything is parsed.
        if (!arquivo.open(QIODevice::ReadOnly)) {
            leitura.erro = Search::tr("cannot read the range file %1: %2").arg(*caminho, arquivo.errorString());
            return false;
        }
        // The whole file is read at once and parsed into the same range set as the --range values,
        // and its faults name the file path.
        if (const std::optional<FaltaFaixa> f = AcrescentaArquivoFaixa(faixa, arquivo.readAll())) {
            leitura.erro = TextoFaltaFaixa(*f, *caminho);
            return false;
        }
    }
    // The size check comes after every source has been added, because the limit applies to the
    // addresses of all of them together. That is why the fault names no source.
    if (const std::optional<FaltaFaixa> f = VerificaTamanho(faixa)) {
        leitura.erro = TextoFaltaFaixa(*f, {});
        return false;
    }
    // --rate only paces a sweep. It is refused when there is nothing to sweep, unless the caller's
    // outrasFaixas says ranges will come from elsewhere.
    if (opcoes.tem(u"rate"_s) && faixa.vazia() && !outrasFaixas) {
        leitura.erro = Search::tr("--rate paces a sweep: give --range or --range-file");
        return false;
    }
    // The default is stored first. LeNumero then reads --rate over it, within 1 to
    // MaiorTaxaVarredura.
    taxa = TaxaVarreduraPadrao;
    return LeNumero(opcoes, u"rate"_s, 1, MaiorTaxaVarredura, taxa, leitura);
}

Leitura<PedidoSearch> LeSearch(const QStringList &argumentos)
{
    Leitura<PedidoSearch> leitura;
    // The format options, --json and --csv, share the group value 1, and the range rows are
    // appended from OpcoesFaixa.
    Opcoes opcoes(QList<Opcao>{OpcaoEspera(Search::tr("gather replies for MS milliseconds (default %1)").arg(EsperaPadraoMs)),
                               {u"count"_s, u"N"_s, Search::tr("end as soon as N units have answered")},
                               OpcaoAdaptador(),
                               {u"json"_s, {}, Search::tr("print one JSON array of units"), {}, 1},
                               {u"csv"_s, {}, Search::tr("print CSV with a header line"), {}, 1}}
                  + OpcoesFaixa());
    // When the options do not read, because of a fault or a help request, the reading that
    // LeOpcoes filled is returned as it is.
    if (!LeOpcoes(opcoes, argumentos, leitura, u"search"_s, {},
                  Search::tr("Broadcasts the discovery (\"$VVC#\") on every network adapter (or the one of --interface),\n"
                             "three times over the wait so that a lossy link loses no unit, and lists the units that\n"
                             "answer, decoded as the window decodes them: IP, serial, model, firmware, name, MAC, server,\n"
                             "gateway, mask, in-port, out-port, memory. A unit is its address\n"
                             "and serial number together: units that answer from one address are all listed, with a\n"
                             "warning on stderr; a unit that answers twice is listed once. Ports that the reply did not\n"
                             "carry are \"-\" in the table, empty in CSV and null in JSON.\n"
                             "Units behind a router, which no broadcast reaches, are found by sending the discovery to each\n"
                             "address of a RANGE: an address (10.20.0.7), a block (10.20.0.0/22, without its network and\n"
                             "broadcast addresses), a range (10.20.0.10-10.20.0.200, or 10.20.0.10-200), or a comma-separated\n"
                             "list of these; at most 65536 addresses in all. An address that has not answered is sent to\n"
                             "again %1 ms later, twice at least (more on a lossy link); --wait counts from the last send.\n"
                             "A column \"reached\" then says how each unit was: its adapter, or \"by address\".\n"
                             "Exit code 1 when no unit answers (or fewer than --count).")
                      .arg(Varredura::IntervaloReenvioMs)))
        return leitura;
    if (!SemArgumentos(opcoes, leitura))
        return leitura;
    // Only one output form can be printed, so this pair is refused explicitly; the table is the
    // default when neither is given.
    if (opcoes.tem(u"json"_s) && opcoes.tem(u"csv"_s)) {
        leitura.erro = Search::tr("--json and --csv cannot be used together");
        return leitura;
    }
    leitura.pedido.formato = opcoes.tem(u"json"_s)  ? FormatoLista::Json
                             : opcoes.tem(u"csv"_s) ? FormatoLista::Csv
                                                    : FormatoLista::Tabela;
    // The && chain stops at the first failed read, so leitura.erro keeps that first fault. --count
    // may be 1 to 1000, and --wait may be 0. LeFaixas's result is not needed here because its
    // failure is carried in leitura.erro.
    if (LeAdaptador(opcoes, leitura.pedido.adaptador, leitura)
        && LeNumero(opcoes, u"count"_s, 1, 1000, leitura.pedido.contagem, leitura)
        && LeNumero(opcoes, u"wait"_s, 0, MaiorEsperaMs, leitura.pedido.esperaMs, leitura))
        LeFaixas(opcoes, leitura.pedido.faixa, leitura.pedido.taxa, leitura);
    return leitura;
}

CodigoSaida ExecutaSearch(const PedidoSearch &pedido)
{
    // An empty adaptador opens the link on every adapter.
    const std::unique_ptr<EnlaceUdp> enlace = AbreEnlace(pedido.adaptador);
    Interrupcao interrupcao;
    // The signal watch is set up before the search starts, so that Ctrl-C during the wait ends it
    // with the units gathered so far.
    AcompanhaInterrupcao(interrupcao);
    ProcuraUnidades procura(*enlace, interrupcao, PedidoProcura{pedido.esperaMs, pedido.contagem, pedido.faixa, pedido.taxa});
    // Aguarda runs until ProcuraUnidades signals terminou and then returns its result.
    const ResultadoProcura resultado = Aguarda(procura, &ProcuraUnidades::terminou);
    // A local failure ends the command as an error does (exit code 2), the link said as failed.
    if (resultado.falha)
        throw ErroLocal(*resultado.falha);
    const QList<UnidadeAchada> &unidades = resultado.unidades;
    // How each unit was reached is said only when a sweep could have reached one: a search without
    // a range prints what it always printed.
    const bool comAlcance = !pedido.faixa.vazia();
    // Fresh units share their factory address: each is listed, and the operator is told once.
    for (const auto &[ip, series] : EnderecosPartilhados(unidades))
        EscreveErro(Search::tr("%1 units answer from %2: serial numbers %3").arg(QString::number(series.size()), ip, series.join(u", "_s)));
    switch (pedido.formato) {
    case FormatoLista::Tabela:
        // An empty table prints nothing, while JSON and CSV are written even with no units.
        if (!unidades.isEmpty())
            EscreveSaida(TextoTabela(unidades, comAlcance));
        break;
    case FormatoLista::Json:
        EscreveSaida(TextoJson(unidades, comAlcance));
        break;
    case FormatoLista::Csv:
        EscreveSaida(TextoCsv(unidades, comAlcance));
        break;
    }
    // The interruption is checked after printing, so the units found before it are still shown.
    // The exit code comes from the signal received.
    if (resultado.interrompida) {
        EscreveErro(Search::tr("interrupted: the units above answered before it"));
        return CodigoDoSinal(SinalRecebido());
    }
    if (unidades.isEmpty()) {
        EscreveErro(Search::tr("no unit answered within %1 ms").arg(pedido.esperaMs));
        return CodigoSaida::SemResposta;
    }
    // A shortfall is an exit of SemResposta too. For example, --count 5 with 3 units found prints
    // "3 of the 5 units asked for answered".
    if (pedido.contagem > 0 && unidades.size() < pedido.contagem) {
        EscreveErro(Search::tr("%n of the %1 units asked for answered within %2 ms", nullptr, int(unidades.size()))
                        .arg(QString::number(pedido.contagem), QString::number(pedido.esperaMs)));
        return CodigoSaida::SemResposta;
    }
    return CodigoSaida::Sucesso;
}
