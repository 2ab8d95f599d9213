#pragma once

#include "motor/procura.h"

#include <QString>
#include <QStringList>

// A unit as a line of CSV, in the columns of motor/colunas.h: what "search --csv" prints and what
// the site's record starts each line with, so a search's CSV and a record are plans alike.

// The unit's fields in the columns' order; ports that the reply did not carry are empty.
QStringList ValoresUnidade(const UnidadeAchada &unidade);
// ValoresUnidade's fields, each written by CelulaCsv (motor/csv.h): quoted where CSV needs it, and
// a name such as "=2+3" that a unit reports kept from running as a formula in a spreadsheet.
QStringList CamposCsv(const UnidadeAchada &unidade);
// ip, serial, model, firmware, name, mac, server, gateway, mask, in_port, out_port, memory.
QStringList ChavesUnidade();
// The "reached" column's value (ColunaAlcance): the adapter's name, "broadcast" when no one adapter
// can be told, or "by address". English, as a file's words are: a search's CSV and JSON, a record.
QString TextoAlcance(const UnidadeAchada &unidade);
