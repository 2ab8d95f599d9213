/*
 * Maps one received text and two state flags to routes; a discovery reply, and any answer a run
 * awaits, stay out of the log.
 */
#include "ui/despacho.h"

#include "link/comandos.h"

Rotas Despacha(const QString &texto, bool aguardandoEsteRemetente, bool timerAtivo)
{
    // Case-sensitive, from the first character; a shorter text never matches.
    const bool descoberta = texto.startsWith(QLatin1StringView(PrefixoDescoberta));
    const bool confirmacao = texto.startsWith(QLatin1StringView(PrefixoConfirmacao));

    Rotas rotas;
    rotas.registraLog = !descoberta && !aguardandoEsteRemetente;
    rotas.adicionaUnidade = descoberta;
    // A running Timer1 is not restarted.
    rotas.iniciaTimer = confirmacao && !timerAtivo;
    rotas.avancaFila = aguardandoEsteRemetente;
    return rotas;
}
