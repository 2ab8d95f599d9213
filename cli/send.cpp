// "send": the operator's free command, and the replies as the window's log box shows them.

#include "cli/avisosrede.h"
#include "cli/saida.h"
#include "cli/sinais.h"
#include "cli/subcomandos.h"
#include "link/ascii.h"
#include "link/linhalog.h"
#include "site/espera.h"

using namespace Qt::StringLiterals;

CodigoSaida ExecutaSend(const PedidoSend &pedido)
{
    const std::unique_ptr<EnlaceUdp> enlace = AbreEnlace();
    try {
        if (pedido.ip == QString::fromLatin1(EnderecoBroadcast))
            enlace->enviaATodas(pedido.texto);
        else
            enlace->envia(pedido.ip, pedido.texto);
    } catch (const ErroSocket &erro) {
        throw ErroLocal(u"cannot send to %1: %2"_s.arg(pedido.ip, erro.texto()));
    }
    int respostas = 0;
    AguardaDatagramas(*enlace, pedido.esperaMs, [&](const Datagrama &datagrama) {
        EscreveLinha(LinhaLog(datagrama.remetente, datagrama.portaLocal, BytesParaTexto(datagrama.dados)));
        ++respostas;
        return pedido.primeira;
    });
    if (SinalRecebido())
        return CodigoDoSinal(SinalRecebido());
    if (respostas == 0) {
        EscreveErro(u"nothing arrived within %1 ms"_s.arg(pedido.esperaMs));
        return CodigoSaida::SemResposta;
    }
    return CodigoSaida::Sucesso;
}
