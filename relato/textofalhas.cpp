#include "relato/textofalhas.h"

#include "link/comandos.h"
#include "link/linhalog.h"

using namespace Qt::StringLiterals;

QString TextoFalhaLocal(const FalhaLocal &f)
{
    using Tipo = FalhaLocal::Tipo;
    switch (f.tipo) {
    case Tipo::PortaOcupada:
        return u"UDP port %1 is held by another program (the RADOzodiri window, or another radozodiri-cli): only one of "
               u"them can listen for the units at a time; close it and try again"_s.arg(f.porta);
    case Tipo::PortaPrivilegiada:
        return u"UDP port %1 is a privileged port: run as root, or give the program the right to bind it (setcap "
               u"cap_net_bind_service=+ep radozodiri-cli)"_s.arg(f.porta);
    case Tipo::EscutaImpossivel: return u"cannot listen on UDP port %1: %2"_s.arg(f.porta).arg(f.textoSistema);
    case Tipo::AdaptadorInexistente:
        return u"--interface: there is no network adapter \"%1\" (adapters with an IPv4 address: %2)"_s.arg(
            f.adaptador, f.adaptadores.isEmpty() ? u"none"_s : f.adaptadores.join(u", "_s));
    case Tipo::AdaptadorInativo:
        return u"--interface: the network adapter \"%1\" is down or has no IPv4 address"_s.arg(f.adaptador);
    case Tipo::EmissorImpossivel: return u"cannot open the sending socket: %1"_s.arg(f.textoSistema);
    case Tipo::SemAdaptadorIPv4:
        return u"no network adapter is up with an IPv4 address: there is nothing to send a broadcast through"_s;
    case Tipo::BroadcastRecusado:
        if (!f.adaptador.isEmpty())
            return u"the broadcast through %1 was refused: %2"_s.arg(f.adaptador, f.textoSistema);
        return u"the broadcast was refused: %1"_s.arg(f.textoSistema);
    case Tipo::EnvioRecusado: return u"cannot send to %1: %2"_s.arg(f.destino, f.textoSistema);
    case Tipo::EscutaPerdida:
        return u"the listener on UDP port %1 failed and has not recovered: %2"_s.arg(f.porta).arg(f.textoSistema);
    }
    return {};
}

QString TextoEnvioRecusado(const FalhaLocal &envio)
{
    if (envio.tipo == FalhaLocal::Tipo::EnvioRecusado)
        return TextoFalhaLocal(envio);
    return u"cannot send to %1: %2"_s.arg(envio.destino, TextoFalhaLocal(envio));
}

QString TextoFalhaConversa(const FalhaConversa &f, const QString &serie)
{
    using Tipo = FalhaConversa::Tipo;
    switch (f.tipo) {
    case Tipo::Nenhuma: return {};
    case Tipo::Recusa: return u"%1 refused: %2"_s.arg(CodigoDoComando(f.comando), CitaResposta(f.resposta));
    case Tipo::SemResposta:
        if (f.reenvios == 0)
            return u"no answer to %1"_s.arg(f.comando);
        return u"no answer to %1 after %2 re-send%3"_s.arg(f.comando, QString::number(f.reenvios),
                                                           f.reenvios == 1 ? u""_s : u"s"_s);
    case Tipo::EnvioRecusado: return TextoEnvioRecusado(f.envio);
    case Tipo::EnderecoPartilhado:
        return u"shares its address with other units: give it an address of its own first (set --serial %1 ip "
               u"NEW-IP, or apply)"_s.arg(serie);
    case Tipo::FirmwareSemNumero:
        return u"firmware version \"%1\" has no number at characters 3 and 4 (%2)"_s.arg(f.firmware, f.detalhe);
    case Tipo::NaoAchada: return u"did not answer the search"_s;
    case Tipo::NaoConfirmada: return u"not run: the unit's settings were not all confirmed"_s;
    }
    return {};
}
