/*
 * Opens the engine's UDP link for the window and turns what goes wrong with it into the window's
 * translated notices. Opening catches the engine's errors into an AberturaEnlace; its portaOcupada
 * flag then picks the notice the window shows. While a link is open, its signals are forwarded as
 * text through a callback. A separate scan lists the adapters a link can be opened for.
 */
#include "sitio/enlacesitio.h"

#include "sitio/conselhositio.h"

#include "motor/enlaceudp.h"
#include "relato/palavras.h"

#include <QCoreApplication>
#include <QNetworkInterface>

using namespace Qt::StringLiterals;

AberturaEnlace AbreEnlaceUdp(const QString &adaptador)
{
    AberturaEnlace a;
    // Only these two error kinds are caught; on either one, `enlace` stays empty and `erro` gets
    // the text.
    try {
        a.enlace = std::make_unique<EnlaceUdp>(adaptador);
    } catch (const ErroLocal &erro) {
        // The local failure is worded with the window's own advice, not the command line's.
        a.erro = TextoFalhaLocal(erro.falha(), ConselhoSitio());
        // The window names what to close in its own words.
        a.portaOcupada = erro.falha().tipo == FalhaLocal::Tipo::PortaOcupada;
    } catch (const Erro &erro) {
        // Any other engine error keeps the engine's own wording.
        a.erro = erro.texto();
    }
    return a;
}

QString AvisoSemEnlace(const AberturaEnlace &a)
{
    // When the port is held, the engine's reason in a.erro is not shown; the notice names what to
    // close instead.
    return a.portaOcupada ? QCoreApplication::translate("JanelaSitio", "UDP port 38 is held by another program: close the RADOzodiri window or "
                                                                       "radozodiri-cli, then press Retry.")
                          : QCoreApplication::translate("JanelaSitio", "The link cannot be opened: %1").arg(a.erro);
}

void AvisaDoEnlace(Enlace &enlace, QObject *contexto, const std::function<void(const QString &)> &avisa)
{
    // With `contexto` as the receiver, Qt drops these connections once it is destroyed. Each
    // lambda keeps its own copy of `avisa`.
    QObject::connect(&enlace, &Enlace::descartados, contexto, [avisa](qint64 quantidade) {
        // The count is narrowed to int for the %n plural form.
        avisa(Palavras("JanelaSitio",
                       QT_TRANSLATE_N_NOOP("JanelaSitio", "%n datagram(s) dropped: they arrived faster than they were read. "
                                                          "Search again to see every unit."),
                       Idioma::Usuario, int(quantidade)));
    });
    QObject::connect(&enlace, &Enlace::falhou, contexto, [avisa](const QString &texto) {
        avisa(QCoreApplication::translate("JanelaSitio", "The listener on UDP port 38 failed (%1); it is being restored.").arg(texto));
    });
    QObject::connect(&enlace, &Enlace::restaurado, contexto, [avisa] {
        avisa(QCoreApplication::translate("JanelaSitio", "The listener on UDP port 38 listens again."));
    });
}

QList<std::pair<QString, QString>> AdaptadoresSitio()
{
    QList<std::pair<QString, QString>> adaptadores;
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        // Interfaces that are down, or loopback, are skipped.
        if (!(i.flags() & QNetworkInterface::IsUp) || (i.flags() & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &e : i.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol) {
                // Only an interface's first IPv4 address labels it. The break stops a second entry
                // for the same interface; an interface with no IPv4 address is left out.
                adaptadores.append({i.name(), u"%1 (%2)"_s.arg(i.name(), e.ip().toString())});
                break;
            }
    }
    return adaptadores;
}
