// "send": the operator's free command, and the replies as the window's log box shows them.

#include "cli/avisosrede.h"
#include "cli/saida.h"
#include "cli/sinais.h"
#include "cli/subcomandos.h"
#include "link/ascii.h"
#include "link/linhalog.h"
#include "site/interrupcao.h"

#include <QEventLoop>
#include <QTimer>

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
        throw Erro(u"cannot send to %1: %2"_s.arg(pedido.ip, erro.texto()));
    }
    // Every datagram for the wait, or up to the first; the command line's own loop.
    Interrupcao interrupcao;
    AcompanhaInterrupcao(interrupcao);
    QEventLoop laco;
    int respostas = 0;
    QTimer prazo;
    prazo.setSingleShot(true);
    QObject::connect(&prazo, &QTimer::timeout, &laco, &QEventLoop::quit);
    QObject::connect(&interrupcao, &Interrupcao::pedida, &laco, &QEventLoop::quit);
    bool atendido = false;
    QObject::connect(enlace.get(), &Enlace::recebido, &laco, [&](const Datagrama &datagrama) {
        if (atendido)
            return; // the rest of a batch handed over after the end
        EscreveLinha(LinhaLog(datagrama.remetente, datagrama.portaLocal, BytesParaTexto(datagrama.dados)));
        ++respostas;
        if (pedido.primeira) {
            atendido = true;
            laco.quit();
        }
    });
    if (!interrupcao.interrompida()) {
        prazo.start(pedido.esperaMs);
        laco.exec();
    }
    if (interrupcao.interrompida())
        return CodigoDoSinal(SinalRecebido());
    // A silence after the listener failed says nothing of the units.
    if (!atendido)
        if (const std::optional<FalhaLocal> falha = enlace->falhaEscuta())
            throw ErroLocal(*falha);
    if (respostas == 0) {
        EscreveErro(u"nothing arrived within %1 ms"_s.arg(pedido.esperaMs));
        return CodigoSaida::SemResposta;
    }
    return CodigoSaida::Sucesso;
}
