#include "cli/avisosrede.h"

#include "cli/saida.h"
#include "cli/sinais.h"
#include "link/receptor.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace {

qint64 g_descartados = 0;

} // namespace

std::unique_ptr<EnlaceUdp> AbreEnlace(const QString &adaptador, quint16 porta, qsizetype limiteFila)
{
    auto enlace = std::make_unique<EnlaceUdp>(adaptador, nullptr, porta, limiteFila);
    // Below this the replies of a large site overflow the socket before they are read, silently.
    if (enlace->bufferConcedido() < BufferParaMilUnidades)
        EscreveErro(u"warning: the system granted a receive buffer of %1 bytes, below the %2 a search of 1000 units "
                    u"needs; replies may be lost. Raise net.core.rmem_max (see the README's Troubleshooting)"_s.arg(
                                                                                                                   enlace->bufferConcedido())
                        .arg(BufferParaMilUnidades));
    // Said where the gap is, in arrival order with what is printed of the datagrams around it.
    QObject::connect(enlace.get(), &Enlace::descartados, enlace.get(), [](qint64 quantidade) {
        g_descartados += quantidade;
        EscreveErro(u"receive queue full: %1 datagrams dropped"_s.arg(quantidade));
    });
    QObject::connect(enlace.get(), &Enlace::descartadosPeloSistema, enlace.get(), [e = enlace.get()](qint64 quantidade) {
        // Below the mark, the cap is the likely cause; above it, the program was held up too long.
        const QString dica = e->bufferConcedido() < BufferParaMilUnidades
                                 ? u"; raise net.core.rmem_max (see the README's Troubleshooting)"_s
                                 : u"; see the README's Troubleshooting"_s;
        EscreveErro(TextoDescartadosPeloSistema(quantidade, e->bufferConcedido()) + dica);
    });
    // Said as the link goes: after the command's own last lines, before an error that ends it.
    QObject::connect(enlace.get(), &Enlace::naoEntregues, enlace.get(), [](qint64 quantidade) {
        const QString porque = SinalRecebido()                  ? u"interrupted"_s
                               : std::uncaught_exceptions() > 0 ? u"the command failed"_s
                                                                : u"the command ended first"_s;
        EscreveErro(u"%1 datagrams received and not handled: %2"_s.arg(quantidade).arg(porque));
    });
    QObject::connect(enlace.get(), &Enlace::falhou, enlace.get(), [porta](const QString &texto) {
        EscreveErro(u"warning: the listener on UDP port %1 failed (%2); it is being restored"_s.arg(porta).arg(texto));
    });
    QObject::connect(enlace.get(), &Enlace::restaurado, enlace.get(), [porta] {
        EscreveErro(u"warning: the listener on UDP port %1 listens again"_s.arg(porta));
    });
    return enlace;
}

qint64 DatagramasDescartados()
{
    return g_descartados;
}

QString TextoDescartadosPeloSistema(qint64 quantidade, int buffer)
{
    return u"the system dropped %1 datagrams: the socket's receive buffer was full (granted %2 bytes)"_s.arg(quantidade).arg(buffer);
}
