#pragma once

#include "sitio/faixassitio.h"
#include "sitio/linhasitio.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A plan's file as the site window opens and saves it: read into the table's rows by the engine's
// reader (JuntaPlano), written from them as apply reads a plan (CsvDoPlano), whole or not at all.
// Failures come with the notice's words, in the window's translation.

// The rows with the plan of `caminho` read into `antes`; `avisos` gets what the file holds that the
// table has no place for, and a fault of its "# range" lines; `faixas` gets those ranges, when it
// has any and they read. Nothing, with the notice in `erro`, when it cannot be read or opened.
std::optional<QList<LinhaSitio>> LeArquivoPlano(const QString &caminho, const QList<LinhaSitio> &antes, QStringList &avisos,
                                                QString &erro, std::optional<FaixasSitio> &faixas);
// The rows, with a "# range" line above the header for each of `faixas` (sitio/faixassitio.h).
// False, with the notice in `erro`, when the file cannot be written; an old file then stays as it was.
bool GravaArquivoPlano(const QString &caminho, const QList<LinhaSitio> &linhas, const QStringList &faixas, QString &erro);
