#pragma once

#include "motor/desfecho.h"
#include "relato/palavras.h"
#include "relato/textofalhas.h"

#include <QString>

// Each unit's outcome of a plan's run (motor/desfecho.h) in words, once for the record, the command
// line and the site window, so that the window's row and the record it saves say the same facts.

// The name of a setting as the text says it: the command line's keyword ("ip") in a file, the
// window's label in its row.
using NomeDoCampo = QString (*)(CampoSet campo);

// Why a setting is not confirmed: "refused: the unit answered \"@ERR#\"", "not sent: interrupted",
// "the final search shows 10.38.1.9", ...; empty when nothing says more than that it is not.
QString TextoDesfechoPasso(const DesfechoPasso &desfecho, const ConselhoFalhas &conselho, Idioma idioma);
// Why a set-up did not complete: "interrupted", "not run: the unit did not answer the search", ...
QString TextoDesfechoProvisionamento(const DesfechoProvisionamento &desfecho, const ConselhoFalhas &conselho, Idioma idioma);
// Why a unit did not end as planned, in one line: "did not answer the search", "server: refused:
// the unit answered \"@ERR#\"", "set-up: interrupted"; empty for a unit that did.
QString TextoDesfecho(const DesfechoUnidade &desfecho, NomeDoCampo nomeCampo, const ConselhoFalhas &conselho, Idioma idioma);
