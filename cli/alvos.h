#pragma once

#include "cli/procura.h"

#include <QList>
#include <QStringList>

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
