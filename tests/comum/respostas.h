#pragma once

// Discovery replies for every test: the window's, the library's and the command line's. They are
// built by the code unitsim answers with, from fields given as text, so a damaged reply (a letter in
// a port, say) is as easy to make as a good one.

#include "unidades/respostadescoberta.h"

// What fills the parts of a reply that nothing reads: neither a digit nor a blank, so that a field
// read from the wrong place shows up as a wrong value or a failed conversion. The decoder's tests use
// it; the others take the zeros a unit sends.
inline constexpr char16_t EnchimentoVisivel = u'*';

// The reply in 496, 486 or 137 characters.
inline QString RespostaDescoberta(const CamposDescoberta &campos, int forma = 496, QChar enchimento = u'0')
{
    return MontaRespostaDescoberta(campos, forma, enchimento);
}

// The reply of a unit with the default fields and this serial number.
inline QString RespostaSerie(const QString &serie, int forma = 496)
{
    CamposDescoberta campos;
    campos.serie = serie;
    return RespostaDescoberta(campos, forma);
}
