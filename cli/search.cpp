// "search": one discovery, the units that answer in the asked form.

#include "cli/enlace.h"
#include "cli/listaunidades.h"
#include "cli/procura.h"
#include "cli/saida.h"
#include "cli/subcomandos.h"

using namespace Qt::StringLiterals;

CodigoSaida ExecutaSearch(const PedidoSearch &pedido)
{
    Enlace enlace;
    const QList<UnidadeRemota> unidades = Procura(enlace, pedido.esperaMs);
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
    if (unidades.isEmpty()) {
        EscreveErro(u"no unit answered within %1 ms"_s.arg(pedido.esperaMs));
        return CodigoSaida::SemResposta;
    }
    return CodigoSaida::Sucesso;
}
