#include "sitio/falhassitio.h"

#include "link/comandos.h"
#include "link/linhalog.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

QString Tr(const char *texto)
{
    return QCoreApplication::translate("FalhasSitio", texto);
}

} // namespace

QString TextoFalhaLocalSitio(const FalhaLocal &f)
{
    using Tipo = FalhaLocal::Tipo;
    switch (f.tipo) {
    case Tipo::PortaOcupada: return Tr("UDP port %1 is held by another program").arg(f.porta);
    case Tipo::PortaPrivilegiada:
        return Tr("UDP port %1 is a privileged port: run as root, or give the program the right to bind it").arg(f.porta);
    case Tipo::EscutaImpossivel: return Tr("cannot listen on UDP port %1: %2").arg(f.porta).arg(f.textoSistema);
    case Tipo::AdaptadorInexistente:
        return Tr("there is no network adapter \"%1\" (adapters with an IPv4 address: %2)")
            .arg(f.adaptador, f.adaptadores.isEmpty() ? Tr("none") : f.adaptadores.join(u", "_s));
    case Tipo::AdaptadorInativo: return Tr("the network adapter \"%1\" is down or has no IPv4 address").arg(f.adaptador);
    case Tipo::EmissorImpossivel: return Tr("cannot open the sending socket: %1").arg(f.textoSistema);
    case Tipo::SemAdaptadorIPv4:
        return Tr("no network adapter is up with an IPv4 address: there is nothing to send a broadcast through");
    case Tipo::BroadcastRecusado:
        if (!f.adaptador.isEmpty())
            return Tr("the broadcast through %1 was refused: %2").arg(f.adaptador, f.textoSistema);
        return Tr("the broadcast was refused: %1").arg(f.textoSistema);
    case Tipo::EnvioRecusado: return Tr("cannot send to %1: %2").arg(f.destino, f.textoSistema);
    case Tipo::EscutaPerdida:
        return Tr("the listener on UDP port %1 failed and has not recovered: %2").arg(f.porta).arg(f.textoSistema);
    }
    return {};
}

QString TextoFalhaConversaSitio(const FalhaConversa &f)
{
    using Tipo = FalhaConversa::Tipo;
    switch (f.tipo) {
    case Tipo::Nenhuma: return {};
    case Tipo::Recusa: return Tr("%1 refused: %2").arg(CodigoDoComando(f.comando), CitaResposta(f.resposta));
    case Tipo::SemResposta: return Tr("no answer to %1").arg(f.comando);
    case Tipo::EnvioRecusado:
        if (f.envio.tipo == FalhaLocal::Tipo::EnvioRecusado)
            return TextoFalhaLocalSitio(f.envio);
        return Tr("cannot send to %1: %2").arg(f.envio.destino, TextoFalhaLocalSitio(f.envio));
    case Tipo::EnderecoPartilhado: return Tr("shares its address with other units: give it an address of its own first");
    case Tipo::FirmwareSemNumero:
        return Tr("firmware version \"%1\" has no number at characters 3 and 4 (%2)").arg(f.firmware, f.detalhe);
    case Tipo::NaoAchada: return Tr("not found by the search");
    case Tipo::NaoConfirmada: return Tr("not run: the unit's settings were not all confirmed");
    }
    return {};
}
