/*
 * Builds discovery reply texts for the window tests, with 496 as the default form and a shortcut
 * that sets only the serial.
 */
#pragma once

// Discovery replies for the window tests.

#include "registry/respostadescoberta.h"

using DadosResposta = CamposDescoberta;

inline QString RespostaDescoberta(const DadosResposta &d, int forma = 496)
{
    return MontaRespostaDescoberta(d, forma);
}

inline QString RespostaSerie(const QString &serie, int forma = 496)
{
    DadosResposta d;
    d.serie = serie;
    return RespostaDescoberta(d, forma);
}
