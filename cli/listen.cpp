// "listen": every datagram that reaches port 38, as the window's log line, until interrupted.

#include "cli/enlace.h"
#include "cli/saida.h"
#include "cli/sinais.h"
#include "cli/subcomandos.h"
#include "link/ascii.h"
#include "link/linhalog.h"

#include <QEventLoop>

using namespace Qt::StringLiterals;

CodigoSaida ExecutaListen(const PedidoListen &)
{
    QEventLoop laco;
    QObject::connect(AvisoGlobal(), &AvisoTermino::terminar, &laco, &QEventLoop::quit);
    Enlace enlace;
    QObject::connect(&enlace, &Enlace::recebido, &laco, [](const Datagrama &datagrama) {
        EscreveLinha(LinhaLog(datagrama.remetente, datagrama.portaLocal, BytesParaTexto(datagrama.dados)));
    });
    EscreveErro(u"listening on UDP port %1 until SIGINT or SIGTERM"_s.arg(PortaEscuta));
    laco.exec();
    return CodigoSaida::Sucesso;
}
