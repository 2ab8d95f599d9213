/*
 * Puts the link's local failures and a conversation's failures into words, in the language
 * `idioma` names. Where a text needs advice, it comes from the front end's ConselhoFalhas.
 * TextoFalhaConversa covers refusals, silence, shared addresses, firmware and search results. For
 * a refused send it calls TextoEnvioRecusado, which in turn words the local failure through
 * TextoFalhaLocal. Each text is looked up through T under "TextoFalhas".
 */
#include "relato/textofalhas.h"

#include "link/comandos.h"
#include "link/linhalog.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

constexpr char Contexto[] = "TextoFalhas";

// The count is passed on, so that a text marked with QT_TRANSLATE_N_NOOP gets its %n and its
// plural ending.
QString T(const char *fonte, Idioma idioma, int n = -1)
{
    return Palavras(Contexto, fonte, idioma, n);
}

} // namespace

QString TextoFalhaLocal(const FalhaLocal &f, const ConselhoFalhas &conselho, Idioma idioma)
{
    using Tipo = FalhaLocal::Tipo;
    switch (f.tipo) {
    case Tipo::PortaOcupada:
        // %2 is the front end's own wording of the programs that may be holding the port.
        return T(QT_TRANSLATE_NOOP("TextoFalhas", "UDP port %1 is held by another program (%2): only one of them can listen "
                                                  "for the units at a time; close it and try again"),
                 idioma)
            .arg(f.porta)
            .arg(conselho.outrosProgramas);
    case Tipo::PortaPrivilegiada:
        // %2 is the front end's program name, so the setcap command can be copied and run as
        // printed.
        return T(QT_TRANSLATE_NOOP("TextoFalhas", "UDP port %1 is a privileged port: run as root, or give the program the "
                                                  "right to bind it (setcap cap_net_bind_service=+ep %2)"),
                 idioma)
            .arg(f.porta)
            .arg(conselho.programa);
    case Tipo::EscutaImpossivel:
        return T(QT_TRANSLATE_NOOP("TextoFalhas", "cannot listen on UDP port %1: %2"), idioma).arg(f.porta).arg(f.textoSistema);
    case Tipo::AdaptadorInexistente:
        // The option's prefix is added as it stands, so it carries its own separator
        // ("--interface: ") or is empty. With no adapter holding an IPv4 address, the list reads
        // "none".
        return conselho.opcaoAdaptador
               + T(QT_TRANSLATE_NOOP("TextoFalhas", "there is no network adapter \"%1\" (adapters with an IPv4 address: %2)"), idioma)
                     .arg(f.adaptador, f.adaptadores.isEmpty() ? T(QT_TRANSLATE_NOOP("TextoFalhas", "none"), idioma)
                                                               : f.adaptadores.join(u", "_s));
    case Tipo::AdaptadorInativo:
        return conselho.opcaoAdaptador
               + T(QT_TRANSLATE_NOOP("TextoFalhas", "the network adapter \"%1\" is down or has no IPv4 address"), idioma).arg(f.adaptador);
    case Tipo::EmissorImpossivel:
        return T(QT_TRANSLATE_NOOP("TextoFalhas", "cannot open the sending socket: %1"), idioma).arg(f.textoSistema);
    case Tipo::SemAdaptadorIPv4:
        return T(QT_TRANSLATE_NOOP("TextoFalhas",
                                   "no network adapter is up with an IPv4 address: there is nothing to send a broadcast through"),
                 idioma);
    case Tipo::BroadcastRecusado:
        // With an empty adapter name, the adapter is left out of the text.
        if (!f.adaptador.isEmpty())
            return T(QT_TRANSLATE_NOOP("TextoFalhas", "the broadcast through %1 was refused: %2"), idioma).arg(f.adaptador, f.textoSistema);
        return T(QT_TRANSLATE_NOOP("TextoFalhas", "the broadcast was refused: %1"), idioma).arg(f.textoSistema);
    case Tipo::EnvioRecusado:
        return T(QT_TRANSLATE_NOOP("TextoFalhas", "cannot send to %1: %2"), idioma).arg(f.destino, f.textoSistema);
    case Tipo::EscutaPerdida:
        return T(QT_TRANSLATE_NOOP("TextoFalhas", "the listener on UDP port %1 failed and has not recovered: %2"), idioma)
            .arg(f.porta)
            .arg(f.textoSistema);
    }
    return {};
}

QString TextoEnvioRecusado(const FalhaLocal &envio, const ConselhoFalhas &conselho, Idioma idioma)
{
    // A failure that is already a refused send is worded as it is, so its destination is not said
    // twice.
    if (envio.tipo == FalhaLocal::Tipo::EnvioRecusado)
        return TextoFalhaLocal(envio, conselho, idioma);
    return T(QT_TRANSLATE_NOOP("TextoFalhas", "cannot send to %1: %2"), idioma).arg(envio.destino, TextoFalhaLocal(envio, conselho, idioma));
}

QString TextoFalhaConversa(const FalhaConversa &f, const QString &serie, const ConselhoFalhas &conselho, Idioma idioma)
{
    using Tipo = FalhaConversa::Tipo;
    switch (f.tipo) {
    case Tipo::Nenhuma: return {};
    case Tipo::Recusa:
        // The command is named by CodigoDoComando and the answer is quoted by CitaResposta,
        // whereas silence below quotes `f.comando` whole.
        return T(QT_TRANSLATE_NOOP("TextoFalhas", "%1 refused: %2"), idioma).arg(CodigoDoComando(f.comando), CitaResposta(f.resposta));
    case Tipo::SemResposta:
        // Zero re-sends gets a text with no count. From one up, %n takes the number: 2 gives
        // "after 2 re-sends".
        if (f.reenvios == 0)
            return T(QT_TRANSLATE_NOOP("TextoFalhas", "no answer to %1"), idioma).arg(f.comando);
        return T(QT_TRANSLATE_N_NOOP("TextoFalhas", "no answer to %1 after %n re-send(s)"), idioma, f.reenvios).arg(f.comando);
    case Tipo::EnvioRecusado: return TextoEnvioRecusado(f.envio, conselho, idioma);
    case Tipo::EnderecoPartilhado:
        // %1 is the caller's serial number, which makes the advised command complete; an empty
        // `serie` leaves that spot empty.
        return T(QT_TRANSLATE_NOOP("TextoFalhas", "shares its address with other units: give it an address of its own first "
                                                  "(set --serial %1 ip NEW-IP, or apply)"),
                 idioma)
            .arg(serie);
    case Tipo::FirmwareSemNumero:
        return T(QT_TRANSLATE_NOOP("TextoFalhas", "firmware version \"%1\" has no number at characters 3 and 4 (%2)"), idioma)
            .arg(f.firmware, f.detalhe);
    case Tipo::NaoAchada: return T(QT_TRANSLATE_NOOP("TextoFalhas", "did not answer the search"), idioma);
    // The step that follows was never run, because an earlier setting of the unit was not
    // confirmed.
    case Tipo::NaoConfirmada: return T(QT_TRANSLATE_NOOP("TextoFalhas", "not run: the unit's settings were not all confirmed"), idioma);
    }
    // Reached only by a value outside the enumeration, which gets an empty text.
    return {};
}
