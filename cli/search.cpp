// "search": the discovery, the units that answer in the asked form.

#include "cli/search.h"

#include "cli/aguarda.h"
#include "cli/avisosrede.h"
#include "cli/listaunidades.h"
#include "cli/saida.h"
#include "cli/sinais.h"
#include "motor/interrupcao.h"
#include "relato/textofalhas.h"

using namespace Qt::StringLiterals;

Leitura<PedidoSearch> LeSearch(const QStringList &argumentos)
{
    Leitura<PedidoSearch> leitura;
    Opcoes opcoes({OpcaoEspera(u"gather replies for MS milliseconds (default 2000)"_s),
                   {u"count"_s, u"N"_s, u"end as soon as N units have answered"_s},
                   OpcaoAdaptador(),
                   {u"json"_s, {}, u"print one JSON array of units"_s, {}, 1},
                   {u"csv"_s, {}, u"print CSV with a header line"_s, {}, 1}});
    if (!LeOpcoes(opcoes, argumentos, leitura, u"search"_s, {},
                  u"Broadcasts the discovery (\"$VVC#\") on every network adapter (or the one of --interface),\n"
                  u"three times over the wait so that a lossy link loses no unit, and lists the units that\n"
                  u"answer, decoded as the window decodes them: IP, serial, model, firmware, name, MAC, server,\n"
                  u"gateway, mask, in-port, out-port, memory. A unit is its address\n"
                  u"and serial number together: units that answer from one address are all listed, with a\n"
                  u"warning on stderr; a unit that answers twice is listed once. Ports that the reply did not\n"
                  u"carry are \"-\" in the table, empty in CSV and null in JSON.\n"
                  u"Exit code 1 when no unit answers (or fewer than --count)."_s))
        return leitura;
    if (!SemArgumentos(opcoes, leitura))
        return leitura;
    if (opcoes.tem(u"json"_s) && opcoes.tem(u"csv"_s)) {
        leitura.erro = u"--json and --csv cannot be used together"_s;
        return leitura;
    }
    leitura.pedido.formato = opcoes.tem(u"json"_s)  ? FormatoLista::Json
                             : opcoes.tem(u"csv"_s) ? FormatoLista::Csv
                                                    : FormatoLista::Tabela;
    if (LeAdaptador(opcoes, leitura.pedido.adaptador, leitura)
        && LeNumero(opcoes, u"count"_s, 1, 1000, leitura.pedido.contagem, leitura))
        LeNumero(opcoes, u"wait"_s, 0, MaiorEsperaMs, leitura.pedido.esperaMs, leitura);
    return leitura;
}

CodigoSaida ExecutaSearch(const PedidoSearch &pedido)
{
    const std::unique_ptr<EnlaceUdp> enlace = AbreEnlace(pedido.adaptador);
    Interrupcao interrupcao;
    AcompanhaInterrupcao(interrupcao);
    ProcuraUnidades procura(*enlace, interrupcao, PedidoProcura{pedido.esperaMs, pedido.contagem});
    const ResultadoProcura resultado = Aguarda(procura, &ProcuraUnidades::terminou);
    // A local failure ends the command as an error does (exit code 2), the link said as failed.
    if (resultado.falha)
        throw ErroLocal(*resultado.falha);
    const QList<UnidadeAchada> &unidades = resultado.unidades;
    // Fresh units share their factory address: each is listed, and the operator is told once.
    for (const auto &[ip, series] : EnderecosPartilhados(unidades))
        EscreveErro(u"%1 units answer from %2: serial numbers %3"_s.arg(QString::number(series.size()), ip, series.join(u", "_s)));
    switch (pedido.formato) {
    case FormatoLista::Tabela:
        if (!unidades.isEmpty())
            EscreveSaida(TextoTabela(unidades));
        break;
    case FormatoLista::Json:
        EscreveSaida(TextoJson(unidades));
        break;
    case FormatoLista::Csv:
        EscreveSaida(TextoCsv(unidades));
        break;
    }
    if (resultado.interrompida) {
        EscreveErro(u"interrupted: the units above answered before it"_s);
        return CodigoDoSinal(SinalRecebido());
    }
    if (unidades.isEmpty()) {
        EscreveErro(u"no unit answered within %1 ms"_s.arg(pedido.esperaMs));
        return CodigoSaida::SemResposta;
    }
    if (pedido.contagem > 0 && unidades.size() < pedido.contagem) {
        EscreveErro(u"%1 of the %2 units asked for answered within %3 ms"_s.arg(
            QString::number(unidades.size()), QString::number(pedido.contagem), QString::number(pedido.esperaMs)));
        return CodigoSaida::SemResposta;
    }
    return CodigoSaida::Sucesso;
}
