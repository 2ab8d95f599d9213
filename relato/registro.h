#pragma once

#include "motor/aplicacao.h"
#include "relato/textofalhas.h"

#include <QString>
#include <QStringList>

#include <vector>

// The site's record: what a commissioning run leaves for the site's owner, the same file whichever
// front end writes it ("apply --record", the site window's Save record). A CSV that a spreadsheet
// opens as it is and that "apply" reads back as a plan: UTF-8 with a byte-order mark; the header
// ChavesRegistro(), then one line per unit of the plan with the columns of "search --csv" as the
// last search saw it (the serial number first), reader, result ("ok", "failed: why", "did not
// answer the search"), setup ("completed", "failed: why", or empty), checked_at (local time,
// "2026-12-15 13:53:55") and utc_offset ("UTC-03:00"). Every cell written by CelulaCsv
// (motor/csv.h), so that no text a unit sent runs as a formula. A file format, so its words are
// English in every language; `interrompido`: the run was interrupted, which the reasons say.

// `comAlcance` (a run that swept ranges) adds a last column, "reached" (ColunaAlcance): how the first
// search reached each unit, its adapter or "by address". A plan reads it and leaves it alone.
QStringList ChavesRegistro(bool comAlcance = false);
QString TextoRegistro(const std::vector<AndamentoUnidade> &andamentos, bool interrompido = false, bool comAlcance = false);
// Writes TextoRegistro to `caminho` whole or not at all: a temporary file beside it, renamed over
// it once written, so a failure leaves no part of a record and an older file as it was. False when
// it could not, with why in `erro` (the system's words, for the front end to say).
bool GravaRegistro(const QString &caminho, const std::vector<AndamentoUnidade> &andamentos, bool interrompido, QString &erro,
                   bool comAlcance = false);

// The words of the record's reasons, whichever front end writes it.
ConselhoFalhas ConselhoRegistro();
// A unit's set-up, as the record's column says it: "completed", "failed: why", or empty when
// there is none.
QString SituacaoProvisionamento(const AndamentoUnidade &andamento);
