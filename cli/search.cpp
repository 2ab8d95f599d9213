// "search": the discovery, the units that answer in the asked form.

#include "cli/aguarda.h"
#include "cli/avisosrede.h"
#include "cli/falhas.h"
#include "cli/listaunidades.h"
#include "cli/saida.h"
#include "cli/sinais.h"
#include "cli/subcomandos.h"
#include "site/interrupcao.h"

using namespace Qt::StringLiterals;

CodigoSaida ExecutaSearch(const PedidoSearch &pedido)
{
    const std::unique_ptr<EnlaceUdp> enlace = AbreEnlace(pedido.adaptador);
    Interrupcao interrupcao;
    AcompanhaInterrupcao(interrupcao);
    ProcuraUnidades procura(*enlace, interrupcao, PedidoProcura{pedido.esperaMs, pedido.contagem});
    const ResultadoProcura resultado = Aguarda(procura, &ProcuraUnidades::terminou);
    if (resultado.falha) {
        EscreveErro(TextoFalhaLocal(*resultado.falha));
        return CodigoSaida::ErroLocal;
    }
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
