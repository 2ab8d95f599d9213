#pragma once

#include "motor/conversa.h"
#include "motor/falhalocal.h"

#include <QString>

// The site window's words for the engine's failures (the engine gives kinds, each front end words them).

// "UDP port 38 is held by another program ...", "the broadcast was refused: ...".
QString TextoFalhaLocalSitio(const FalhaLocal &falha);
// Why a unit's conversation failed: "$TIPL refused: \"@ERR#\"", "no answer to ...".
QString TextoFalhaConversaSitio(const FalhaConversa &falha);
