#pragma once

#include "motor/conversa.h"
#include "motor/falhalocal.h"
#include "relato/palavras.h"

#include <QString>

// The engine's failures in words, once for every front end: the command line prints them, the
// site's record (relato/registro.h) writes them in English, and the site window says them in the
// user's language. What differs between the front ends is their advice alone.

// A front end's own advice in the texts of the link's failures.
struct ConselhoFalhas
{
    QString programa;        // the program to give the right to bind the port: "radozodiri-cli"
    QString outrosProgramas; // the programs that may hold the port, in the user's words
    QString opcaoAdaptador;  // how the user named the adapter: "--interface: ", or empty
};

// "UDP port 38 is held by another program (...)", "the broadcast was refused: ...".
QString TextoFalhaLocal(const FalhaLocal &falha, const ConselhoFalhas &conselho, Idioma idioma = Idioma::Usuario);
// "cannot send to 10.38.1.7: ..." for a send refused in a conversation.
QString TextoEnvioRecusado(const FalhaLocal &envio, const ConselhoFalhas &conselho, Idioma idioma = Idioma::Usuario);
// Why a conversation failed: "$BCP refused: \"@ERR#\"", "no answer to ... after 2 re-sends", ...;
// `serie` is the unit's, for the advice on a shared address.
QString TextoFalhaConversa(const FalhaConversa &falha, const QString &serie, const ConselhoFalhas &conselho,
                           Idioma idioma = Idioma::Usuario);
