#pragma once

#include "motor/faltaplano.h"

#include <QString>
#include <QStringList>

// The command line's words for the plan's faults and notes, and for a value the window would
// refuse: each kind with the data it quotes, control characters escaped.

// "line 2, ip: \"10.38.1\" is not a dotted IPv4 address (...)", "line 1 skipped: the header is
// line 2, ...", "name: RECEPÇÃO stored as RECEPCAO" (a note without a line).
QString TextoFaltaPlano(const FaltaPlano &falta);
// `ip: "1.2.3" is not a dotted IPv4 address (...)`, the field named as the caller calls it.
QString TextoValorRecusado(const ValorRecusado &recusa, const QString &nomeCampo);
// Each typographic character replaced in a name and what it became: "– as -", "no-break space as space".
QStringList TextoTrocas(const QList<QChar> &trocas);
