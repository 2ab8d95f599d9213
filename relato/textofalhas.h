#pragma once

#include "motor/conversa.h"
#include "motor/falhalocal.h"

#include <QString>

// The engine's failures in English words: the command line prints them, and the site's record
// (relato/registro.h) writes them in its result column, so both front ends write the same file.
// The site window says them in the user's language (sitio/falhassitio.h).

// "UDP port 38 is held by another program (...)", "the broadcast was refused: ...".
QString TextoFalhaLocal(const FalhaLocal &falha);
// "cannot send to 10.38.1.7: ..." for a send refused in a conversation.
QString TextoEnvioRecusado(const FalhaLocal &envio);
// Why a conversation of "provision" failed: "$BCP refused: \"@ERR#\"", "no answer to ... after 2
// re-sends", ...; `serie` is the unit's, for the advice on a shared address.
QString TextoFalhaConversa(const FalhaConversa &falha, const QString &serie);
