#pragma once

#include "registry/unidaderemota.h"

#include <QJsonArray>
#include <QList>
#include <QString>

// The units a search found, in the three forms "search" prints. Every form has the same columns in
// the same order: IP, serial, model, firmware, name, MAC, server, gateway, mask, in-port, out-port,
// memory.

// Aligned columns under a header, "-" for an empty field; one line per unit.
QString TextoTabela(const QList<UnidadeRemota> &unidades);
// One JSON array of objects with the keys of ChavesUnidade(); ports as numbers.
QJsonArray JsonUnidades(const QList<UnidadeRemota> &unidades);
QString TextoJson(const QList<UnidadeRemota> &unidades);
// A header line of ChavesUnidade(), then one line per unit; quoted where a field needs it.
QString TextoCsv(const QList<UnidadeRemota> &unidades);

// ip, serial, model, firmware, name, mac, server, gateway, mask, in_port, out_port, memory.
QStringList ChavesUnidade();
