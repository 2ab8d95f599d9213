#pragma once

// Discovery replies for the decoder tests. The parts that are not read are filled with '*', which
// is neither a digit nor a blank, so a field read from the wrong place shows up as a wrong value or
// a failed conversion.

#include "registry/respostadescoberta.h"

// Serial 12345 by default: its MAC address (30 39) has two different bytes.
struct CamposResposta : CamposDescoberta
{
    CamposResposta() { serie = QStringLiteral("12345"); }
};

inline QString MontaResposta(const CamposResposta &campos, int tamanho)
{
    return MontaRespostaDescoberta(campos, tamanho, u'*');
}
