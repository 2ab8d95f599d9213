#pragma once

#include "motor/procura.h"

#include <QList>
#include <QStringList>

#include <optional>

// The units that a request names, picked out of a search's list.

struct Alvos
{
    QList<UnidadeAchada> encontrados; // in the order the request names them (search order for all)
    QStringList ausentes;             // the addresses or serial numbers that no reply carried
};

// By address, or by serial number (every unit that reports it), or every unit when both lists are
// empty.
Alvos EscolheAlvos(const QList<UnidadeAchada> &procura, const QStringList &ips, const QStringList &series);

// Whether every named address or serial number has answered, so that a search can end early; never
// true for "every unit", which only the time limit ends.
bool TodosResponderam(const QList<UnidadeAchada> &procura, const QStringList &ips, const QStringList &series);

// A dotted IPv4 address written without leading zeros (10.038.1.1 gives 10.38.1.1); nothing when
// the text is not an IPv4 address.
std::optional<QString> NormalizaIPv4(const QString &texto);
// A serial number as the units send it: five characters, a shorter number filled with zeros on the
// left (123 gives 00123); nothing when the text is empty or longer than five characters.
std::optional<QString> NormalizaSerie(const QString &texto);
