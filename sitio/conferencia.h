#pragma once

#include "sitio/linhasitio.h"

#include "motor/plano.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <optional>

// The table's plan checked by the engine's own rules, as apply checks a file: the plan's rows
// written as the CSV apply reads, read by the engine's plan reader, then set against the last search
// by the engine's check. Each fault lands in the cell (or the row) it names; nothing here judges a
// value itself.

struct Conferencia
{
    int faltas = 0;      // the faults marked in cells and rows
    QStringList gerais;  // faults that name no row
    int linhasPlano = 0; // rows in the plan
    int mudam = 0;       // units found with something to change
    int ausentes = 0;    // planned units the search did not find
    // The plan read, and set against the search: what Commission runs. Empty while a fault remains
    // or before a search.
    std::optional<Plano> plano;
    std::optional<QList<UnidadePlano>> unidades;
};

// Marks `linhas` (their faults, name warnings and changes); `procura` is set against the plan only
// when `houveProcura`.
Conferencia ConfereLinhas(QList<LinhaSitio> &linhas, bool houveProcura, const QList<UnidadeAchada> &procura,
                          const QStringList &proprios);

// The plan's rows as a CSV file in UTF-8, with the columns the engine's plan reader names: what
// "Save plan" writes and apply reads, each cell written by CelulaCsv (motor/csv.h). `linhaDe` gets
// each written row's line in the file (-1 for a row outside the plan).
QByteArray CsvDoPlano(const QList<LinhaSitio> &linhas, QList<int> *linhaDe = nullptr);
