#include "sitio/enlacesitio.h"

#include "sitio/conselhositio.h"

#include "motor/enlaceudp.h"

AberturaEnlace AbreEnlaceUdp(const QString &adaptador)
{
    AberturaEnlace a;
    try {
        a.enlace = std::make_unique<EnlaceUdp>(adaptador);
    } catch (const ErroLocal &erro) {
        a.erro = TextoFalhaLocal(erro.falha(), ConselhoSitio());
        // The window names what to close in its own words.
        a.portaOcupada = erro.falha().tipo == FalhaLocal::Tipo::PortaOcupada;
    } catch (const Erro &erro) {
        a.erro = erro.texto();
    }
    return a;
}
