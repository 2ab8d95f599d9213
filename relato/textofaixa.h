#pragma once

#include "motor/faixaenderecos.h"

#include <QString>

// A range's fault in words, once for every front end: the command line says it of --range or of a
// range file, the site window of the addresses typed in its dialog or of a plan's "# range" line.
// `origem` names where the range was given ("--range", a file's path); a fault with a line adds it
// ("FILE, line 3: ..."). In the user's language.
QString TextoFaltaFaixa(const FaltaFaixa &falta, const QString &origem);
