// "listen": every datagram that reaches port 38, as the window's log line, until interrupted.

#include "cli/listen.h"

#include "cli/avisosrede.h"
#include "cli/saida.h"
#include "cli/sinais.h"
#include "link/ascii.h"
#include "link/linhalog.h"
#include "motor/interrupcao.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <csignal>

using namespace Qt::StringLiterals;

// The context of this file's texts for translation.
struct Listen
{
    Q_DECLARE_TR_FUNCTIONS(Listen)
};

Leitura<PedidoListen> LeListen(const QStringList &argumentos)
{
    Leitura<PedidoListen> leitura;
    Opcoes opcoes({});
    if (!LeOpcoes(opcoes, argumentos, leitura, u"listen"_s, {},
                  Listen::tr("Prints every datagram that reaches UDP port 38 as the window's log line\n"
                             "(address:port: text), one per line, until interrupted (SIGINT or SIGTERM, exit code 0).")))
        return leitura;
    SemArgumentos(opcoes, leitura);
    return leitura;
}

CodigoSaida ExecutaListen(const PedidoListen &)
{
    QEventLoop laco;
    Interrupcao interrupcao;
    QObject::connect(&interrupcao, &Interrupcao::pedida, &laco, &QEventLoop::quit);
    const std::unique_ptr<EnlaceUdp> enlace = AbreEnlace();
    QObject::connect(enlace.get(), &Enlace::recebido, &laco, [](const Datagrama &datagrama) {
        EscreveLinha(LinhaLog(datagrama.remetente, datagrama.portaLocal, BytesParaTexto(datagrama.dados)));
    });
    // In the stream of lines, where the gap is, as the window's log box says it.
    QObject::connect(enlace.get(), &Enlace::descartados, &laco, [](qint64 quantidade) {
        EscreveLinha(Listen::tr("receive queue full: %n datagrams dropped", nullptr, int(quantidade)));
    });
    QObject::connect(enlace.get(), &Enlace::descartadosPeloSistema, &laco, [&enlace](qint64 quantidade) {
        EscreveLinha(TextoDescartadosPeloSistema(quantidade, enlace->bufferConcedido()));
    });
    EscreveErro(Listen::tr("listening on UDP port %1 until SIGINT or SIGTERM").arg(PortaEscuta));
    AcompanhaInterrupcao(interrupcao);
    if (!interrupcao.interrompida())
        laco.exec();
    // Ctrl+C shows the last datagrams that arrived, not a cut stream: what the listener had taken in
    // (at most its queue's bound) is printed before the program ends. SIGTERM ends it at once.
    enlace->encerra(SinalRecebido() == SIGINT);
    return CodigoDoSinal(SinalRecebido());
}
