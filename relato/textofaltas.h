#pragma once

#include "motor/faltaplano.h"
#include "relato/palavras.h"

#include <QString>

// The plan's faults and notes in words, once for both front ends: what is wrong, without where it
// is (the command line puts "line 3, ip: " before it, the site window puts it in the cell). Each
// front end words only the kinds where its advice differs (the command line names its columns, the
// window its controls).

// "\"10.38.1\" is not a dotted IPv4 address (...)", "%1 is this PC's own address", ...; empty for a
// kind worded whole by the front end (`ValorInvalido`, `LinhasAcima`).
QString TextoFalta(const FaltaPlano &falta, Idioma idioma = Idioma::Usuario);
