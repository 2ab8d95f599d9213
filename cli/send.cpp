// "send": the operator's free command, and the replies as the window's log box shows them.

#include "cli/send.h"

#include "cli/avisosrede.h"
#include "cli/saida.h"
#include "cli/sinais.h"
#include "link/ascii.h"
#include "link/linhalog.h"
#include "motor/alvos.h"
#include "motor/interrupcao.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

using namespace Qt::StringLiterals;

// The context of this file's texts for translation.
struct Send
{
    // Gives this file's strings the "Send" translation context through Send::tr.
    Q_DECLARE_TR_FUNCTIONS(Send)
};

Leitura<PedidoSend> LeSend(const QStringList &argumentos)
{
    Leitura<PedidoSend> leitura;
    // The --wait option's help quotes the default from EsperaPadraoMs.
    Opcoes opcoes({{u"ip"_s, u"IP"_s, Send::tr("the address to send to (255.255.255.255 for every unit)"), {}, 0, true},
                   OpcaoEspera(Send::tr("show the replies that arrive within MS milliseconds (default %1)").arg(EsperaPadraoMs)),
                   {u"first"_s, {}, Send::tr("end at the first reply")}});
    if (!LeOpcoes(opcoes, argumentos, leitura, u"send"_s, u"[--] TEXT"_s,
                  Send::tr("Sends TEXT exactly as typed, like the window's command box, to port 68 of IP, and prints\n"
                           "every datagram that reaches port 38 within MS milliseconds as the window's log line\n"
                           "(address:port: text). The discovery command \"$VVC#\" is refused, as in the window: use\n"
                           "search. Exit code 1 when nothing arrives.")))
        return leitura;
    PedidoSend &p = leitura.pedido;
    const std::optional<QString> ip = opcoes.valor(u"ip"_s);
    if (!ip) {
        leitura.erro = Send::tr("send needs --ip IP");
        return leitura;
    }
    const std::optional<QString> normalizado = NormalizaIPv4(*ip);
    if (!normalizado || *normalizado == u"0.0.0.0") {
        leitura.erro = Send::tr("--ip needs an IPv4 address, not \"%1\"").arg(*ip);
        return leitura;
    }
    p.ip = *normalizado;
    // Exactly one positional TEXT is taken, so a text with spaces must be quoted as one argument;
    // none and several get different messages.
    if (opcoes.argumentos().size() != 1) {
        leitura.erro = opcoes.argumentos().isEmpty() ? Send::tr("send needs the TEXT to send")
                                                     : Send::tr("send takes one TEXT; quote it when it holds spaces");
        return leitura;
    }
    p.texto = opcoes.argumentos().first();
    // The refusal matches the whole text exactly, because the text is sent exactly as typed.
    if (p.texto == u"$VVC#") {
        leitura.erro = Send::tr("\"$VVC#\" is refused, as in the window's command box: it is the discovery, use \"%1 search\"").arg(QString::fromUtf16(NomePrograma));
        return leitura;
    }
    p.primeira = opcoes.tem(u"first"_s);
    // LeNumero's result is not checked: a bad --wait is left in leitura.erro, which the caller
    // reads.
    LeNumero(opcoes, u"wait"_s, 0, MaiorEsperaMs, p.esperaMs, leitura);
    return leitura;
}

CodigoSaida ExecutaSend(const PedidoSend &pedido)
{
    const std::unique_ptr<EnlaceUdp> enlace = AbreEnlace();
    try {
        // The broadcast address goes out through enviaATodas, and any other address through envia.
        if (pedido.ip == QString::fromLatin1(EnderecoBroadcast))
            enlace->enviaATodas(pedido.texto);
        else
            enlace->envia(pedido.ip, pedido.texto);
    } catch (const ErroSocket &erro) {
        // A socket failure while sending becomes an Erro with the address named, which ends the
        // program with exit code 2.
        throw Erro(Send::tr("cannot send to %1: %2").arg(pedido.ip, erro.texto()));
    }
    // Every datagram for the wait, or up to the first; the command line's own loop.
    Interrupcao interrupcao;
    AcompanhaInterrupcao(interrupcao);
    QEventLoop laco;
    int respostas = 0;
    QTimer prazo;
    prazo.setSingleShot(true);
    // The deadline and an interruption both quit the loop. Otherwise the loop runs until --first
    // is met.
    QObject::connect(&prazo, &QTimer::timeout, &laco, &QEventLoop::quit);
    QObject::connect(&interrupcao, &Interrupcao::pedida, &laco, &QEventLoop::quit);
    bool atendido = false;
    QObject::connect(enlace.get(), &Enlace::recebido, &laco, [&](const Datagrama &datagrama) {
        // atendido is set at the first reply under --first. Datagrams still delivered from the
        // same batch after that are dropped, so exactly one line is printed.
        if (atendido)
            return; // the rest of a batch handed over after the end
        EscreveLinha(LinhaLog(datagrama.remetente, datagrama.portaLocal, BytesParaTexto(datagrama.dados)));
        ++respostas;
        if (pedido.primeira) {
            atendido = true;
            laco.quit();
        }
    });
    // A signal that arrived before this point skips the wait altogether.
    if (!interrupcao.interrompida()) {
        prazo.start(pedido.esperaMs);
        laco.exec();
    }
    // An interruption ends with the signal's code even when replies were printed.
    if (interrupcao.interrompida())
        return CodigoDoSinal(SinalRecebido());
    // A silence after the listener failed says nothing of the units.
    if (!atendido)
        if (const std::optional<FalhaLocal> falha = enlace->falhaEscuta())
            throw ErroLocal(*falha);
    // A silence is exit 1, and the wait is named in the message.
    if (respostas == 0) {
        EscreveErro(Send::tr("nothing arrived within %1 ms").arg(pedido.esperaMs));
        return CodigoSaida::SemResposta;
    }
    return CodigoSaida::Sucesso;
}
