#pragma once

#include "motor/procura.h"
#include "relato/csvunidade.h"

#include <QJsonArray>
#include <QList>
#include <QString>

// The units a search found, in the three forms "search" prints. Every form has the same columns in
// the same order: IP, serial, model, firmware, name, MAC, server, gateway, mask, in-port, out-port,
// memory. Ports that the reply did not carry are "-" in the table, empty in CSV and null in JSON.
// One unit's CSV line, and the header's keys: relato/csvunidade.h, which the site's record shares.
// `comAlcance` (a search that swept addresses) adds a last column, "reached" (ColunaAlcance): the
// adapter whose broadcast reached the unit, or "by address".

// Aligned columns under a header, "-" for an empty field; one line per unit.
QString TextoTabela(const QList<UnidadeAchada> &unidades, bool comAlcance = false);
// One JSON array of objects with the keys of ChavesUnidade(); ports as numbers; and
// `shared_address`, true when another unit of the list answers from the same address.
QJsonArray JsonUnidades(const QList<UnidadeAchada> &unidades, bool comAlcance = false);
QString TextoJson(const QList<UnidadeAchada> &unidades, bool comAlcance = false);
// A header line of ChavesUnidade(), then one line per unit; quoted where a field needs it.
QString TextoCsv(const QList<UnidadeAchada> &unidades, bool comAlcance = false);
