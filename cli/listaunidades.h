#pragma once

#include "site/procura.h"

#include <QJsonArray>
#include <QList>
#include <QString>

// The units a search found, in the three forms "search" prints. Every form has the same columns in
// the same order: IP, serial, model, firmware, name, MAC, server, gateway, mask, in-port, out-port,
// memory. Ports that the reply did not carry are "-" in the table, empty in CSV and null in JSON.

// Aligned columns under a header, "-" for an empty field; one line per unit.
QString TextoTabela(const QList<UnidadeAchada> &unidades);
// One JSON array of objects with the keys of ChavesUnidade(); ports as numbers; and
// `shared_address`, true when another unit of the list answers from the same address.
QJsonArray JsonUnidades(const QList<UnidadeAchada> &unidades);
QString TextoJson(const QList<UnidadeAchada> &unidades);
// A header line of ChavesUnidade(), then one line per unit; quoted where a field needs it.
QString TextoCsv(const QList<UnidadeAchada> &unidades);

// One unit's line of TextoCsv, as its fields; and one field quoted where CSV needs it: one that holds
// a comma, a semicolon, a tab, a quote or a line break.
QStringList CamposCsv(const UnidadeAchada &unidade);
QString CampoCsv(const QString &campo);

// ip, serial, model, firmware, name, mac, server, gateway, mask, in_port, out_port, memory.
QStringList ChavesUnidade();
