#pragma once

#include "sitio/linhasitio.h"

#include "motor/plano.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// The table's rows from a search and a plan, matched by serial number: every unit found is a row
// (with its plan row's cells, or none: nothing to change), and a planned unit that did not answer is
// a row of its own.

// How many units answer from each row's address (`partilham`), from the units the rows hold.
void MarcaPartilhas(QList<LinhaSitio> &linhas);

// The rows after a new search: the plan's cells of `antes` kept, each with the unit that reports
// its serial number now.
QList<LinhaSitio> JuntaProcura(const QList<LinhaSitio> &antes, const QList<UnidadeAchada> &procura);

// A plan file read into the rows, as typed (a fault is marked by the check, not refused here): the
// engine's CSV reader gives the cells, its serial rule matches them to units. The rows of `antes`
// that were in a plan lose their cells. `avisos` gets what the file holds that the table has no
// place for (a column that is not the plan's); nothing, with the reason in `erro`, when the file
// has no "serial" column. `faixas` gets the plan's "# range" lines.
std::optional<QList<LinhaSitio>> JuntaPlano(const QList<LinhaSitio> &antes, const QByteArray &csv, QStringList &avisos,
                                            QString &erro, QList<FaixaPlano> *faixas = nullptr);
