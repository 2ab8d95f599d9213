/*
 * Turns the engine's kinds of local and conversation failure into the site window's sentences,
 * translated in the FalhasSitio context. Each kind has one case that fills its words from the
 * failure's fields. A conversation failure of a refused send words its inner local failure through
 * TextoFalhaLocalSitio. A value outside the listed kinds gets an empty string.
 */
#include "sitio/falhassitio.h"

#include "link/comandos.h"
#include "link/linhalog.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

// The context these words are translated in.
class FalhasSitio
{
    // Gives the class a static tr() with no QObject behind it.
    Q_DECLARE_TR_FUNCTIONS(FalhasSitio)
};

} // namespace

QString TextoFalhaLocalSitio(const FalhaLocal &f)
{
    using Tipo = FalhaLocal::Tipo;
    switch (f.tipo) {
    case Tipo::PortaOcupada:
        return FalhasSitio::tr("UDP port %1 is held by another program (the RADOzodiri window, or radozodiri-cli): only "
                               "one of them can listen for the units at a time; close it and try again")
            .arg(f.porta);
    case Tipo::PortaPrivilegiada:
        return FalhasSitio::tr("UDP port %1 is a privileged port: run as root, or give the program the right to bind it "
                               "(setcap cap_net_bind_service=+ep radozodiri-site)")
            .arg(f.porta);
    case Tipo::EscutaImpossivel: return FalhasSitio::tr("cannot listen on UDP port %1: %2").arg(f.porta).arg(f.textoSistema);
    case Tipo::AdaptadorInexistente:
        // An empty adapter list is worded as a translated "none" rather than left blank inside the
        // parenthesis.
        return FalhasSitio::tr("there is no network adapter \"%1\" (adapters with an IPv4 address: %2)")
            .arg(f.adaptador, f.adaptadores.isEmpty() ? FalhasSitio::tr("none") : f.adaptadores.join(u", "_s));
    case Tipo::AdaptadorInativo: return FalhasSitio::tr("the network adapter \"%1\" is down or has no IPv4 address").arg(f.adaptador);
    case Tipo::EmissorImpossivel: return FalhasSitio::tr("cannot open the sending socket: %1").arg(f.textoSistema);
    case Tipo::SemAdaptadorIPv4:
        return FalhasSitio::tr("no network adapter is up with an IPv4 address: there is nothing to send a broadcast through");
    case Tipo::BroadcastRecusado:
        // The adapter is named only when the failure carries one.
        if (!f.adaptador.isEmpty())
            return FalhasSitio::tr("the broadcast through %1 was refused: %2").arg(f.adaptador, f.textoSistema);
        return FalhasSitio::tr("the broadcast was refused: %1").arg(f.textoSistema);
    case Tipo::EnvioRecusado: return FalhasSitio::tr("cannot send to %1: %2").arg(f.destino, f.textoSistema);
    case Tipo::EscutaPerdida:
        return FalhasSitio::tr("the listener on UDP port %1 failed and has not recovered: %2").arg(f.porta).arg(f.textoSistema);
    }
    return {};
}

QString TextoFalhaConversaSitio(const FalhaConversa &f)
{
    using Tipo = FalhaConversa::Tipo;
    switch (f.tipo) {
    case Tipo::Nenhuma: return {};
    // The command goes through CodigoDoComando and the reply through CitaResposta before either is
    // put in the sentence.
    case Tipo::Recusa: return FalhasSitio::tr("%1 refused: %2").arg(CodigoDoComando(f.comando), CitaResposta(f.resposta));
    case Tipo::SemResposta:
        // A failure with no re-send gets its own sentence. From one re-send on, %n picks the
        // plural form in translation, as in "no answer to X after 2 re-send(s)".
        if (f.reenvios == 0)
            return FalhasSitio::tr("no answer to %1").arg(f.comando);
        return FalhasSitio::tr("no answer to %1 after %n re-send(s)", nullptr, f.reenvios).arg(f.comando);
    case Tipo::EnvioRecusado:
        // A local EnvioRecusado already names its destination, so its sentence stands alone. Any
        // other local failure is wrapped with the destination of the send.
        if (f.envio.tipo == FalhaLocal::Tipo::EnvioRecusado)
            return TextoFalhaLocalSitio(f.envio);
        return FalhasSitio::tr("cannot send to %1: %2").arg(f.envio.destino, TextoFalhaLocalSitio(f.envio));
    case Tipo::EnderecoPartilhado:
        return FalhasSitio::tr("not run: the unit shares its address with other units; give it an address of its own in "
                               "the plan");
    case Tipo::FirmwareSemNumero:
        return FalhasSitio::tr("firmware version \"%1\" has no number at characters 3 and 4 (%2)").arg(f.firmware, f.detalhe);
    case Tipo::NaoAchada: return FalhasSitio::tr("not found by the search");
    case Tipo::NaoConfirmada: return FalhasSitio::tr("not run: the unit's settings were not all confirmed");
    }
    return {};
}
