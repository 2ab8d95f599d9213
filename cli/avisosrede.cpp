#include "cli/avisosrede.h"

#include "cli/saida.h"
#include "link/receptor.h"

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
