#include "sitio/enlacesitio.h"

#include "site/enlaceudp.h"

using namespace Qt::StringLiterals;

AberturaEnlace AbreEnlaceUdp(const QString &adaptador)
{
    AberturaEnlace a;
    try {
        a.enlace = std::make_unique<EnlaceUdp>(adaptador);
    } catch (const Erro &erro) {
        a.erro = erro.texto();
        // The engine says it in these words; the window names what to close in its own.
        a.portaOcupada = a.erro.contains(u"is held by another program"_s);
    }
    return a;
}
