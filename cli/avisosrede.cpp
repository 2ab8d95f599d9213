#include "cli/avisosrede.h"

#include "cli/saida.h"
#include "cli/sinais.h"
#include "link/receptor.h"

#include <exception>

#include <QCoreApplication>

using namespace Qt::StringLiterals;

// The context of this file's texts for translation.
struct AvisosRede
{
    Q_DECLARE_TR_FUNCTIONS(AvisosRede)
};

namespace {

qint64 g_descartados = 0;

} // namespace

std::unique_ptr<EnlaceUdp> AbreEnlace(const QString &adaptador, quint16 porta, qsizetype limiteFila)
{
    auto enlace = std::make_unique<EnlaceUdp>(adaptador, nullptr, porta, limiteFila);
    // Below this the replies of a large site overflow the socket before they are read, silently.
    if (enlace->bufferConcedido() < BufferParaMilUnidades)
        EscreveErro(AvisosRede::tr("warning: the system granted a receive buffer of %1 bytes, below the %2 a search of 1000 units "
                                   "needs; replies may be lost. Raise net.core.rmem_max (see the README's Troubleshooting)")
                        .arg(
                            enlace->bufferConcedido())
                        .arg(BufferParaMilUnidades));
    // Said where the gap is, in arrival order with what is printed of the datagrams around it.
    QObject::connect(enlace.get(), &Enlace::descartados, enlace.get(), [](qint64 quantidade) {
        g_descartados += quantidade;
        EscreveErro(AvisosRede::tr("receive queue full: %n datagrams dropped", nullptr, int(quantidade)));
    });
    QObject::connect(enlace.get(), &Enlace::descartadosPeloSistema, enlace.get(), [e = enlace.get()](qint64 quantidade) {
        // Below the mark, the cap is the likely cause; above it, the program was held up too long.
        const QString dica = e->bufferConcedido() < BufferParaMilUnidades
                                 ? AvisosRede::tr("; raise net.core.rmem_max (see the README's Troubleshooting)")
                                 : AvisosRede::tr("; see the README's Troubleshooting");
        EscreveErro(TextoDescartadosPeloSistema(quantidade, e->bufferConcedido()) + dica);
    });
    // Said as the link goes: after the command's own last lines, before an error that ends it.
    QObject::connect(enlace.get(), &Enlace::naoEntregues, enlace.get(), [](qint64 quantidade) {
        const QString porque = SinalRecebido()                  ? AvisosRede::tr("interrupted")
                               : std::uncaught_exceptions() > 0 ? AvisosRede::tr("the command failed")
                                                                : AvisosRede::tr("the command ended first");
        EscreveErro(AvisosRede::tr("%n datagrams received and not handled: %1", nullptr, int(quantidade)).arg(porque));
    });
    QObject::connect(enlace.get(), &Enlace::falhou, enlace.get(), [porta](const QString &texto) {
        EscreveErro(AvisosRede::tr("warning: the listener on UDP port %1 failed (%2); it is being restored").arg(porta).arg(texto));
    });
    QObject::connect(enlace.get(), &Enlace::restaurado, enlace.get(), [porta] {
        EscreveErro(AvisosRede::tr("warning: the listener on UDP port %1 listens again").arg(porta));
    });
    return enlace;
}

qint64 DatagramasDescartados()
{
    return g_descartados;
}

QString TextoDescartadosPeloSistema(qint64 quantidade, int buffer)
{
    return AvisosRede::tr("the system dropped %n datagrams: the socket's receive buffer was full (granted %1 bytes)", nullptr,
                          int(quantidade))
        .arg(buffer);
}
