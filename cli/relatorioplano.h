#pragma once

#include "site/aplicacao.h"

#include <QJsonArray>
#include <QStringList>

#include <vector>

// How "apply" reports: one line per unit and setting ("SN:00001  10.38.0.20  ip: 10.38.0.20 ->
// 10.38.1.1  confirmed"), or the same as JSON. `simulacao`: the changes are only planned.
QStringList LinhasRelatorio(const std::vector<AndamentoUnidade> &andamentos, bool simulacao, bool interrompido = false);
QJsonArray JsonRelatorio(const std::vector<AndamentoUnidade> &andamentos, bool simulacao, bool interrompido = false);

// A unit's set-up for the site's record: "completed", "failed: why", or empty when there is none.
QString SituacaoConfiguracao(const AndamentoUnidade &andamento);
// The site's record, a CSV that a spreadsheet opens as it is and that "apply" reads back as a plan:
// UTF-8 with a byte-order mark; the header ChavesRegistro(), then one line per unit
// of the plan with the columns of "search --csv" as the last search saw it (the serial number
// first), reader, result ("ok", "failed: why", "did not answer the search"), setup ("completed",
// "failed: why", or empty), checked_at (local time, "2026-12-15 13:53:55") and utc_offset
// ("UTC-03:00").
QStringList ChavesRegistro();
QString TextoRegistro(const std::vector<AndamentoUnidade> &andamentos, bool interrompido = false);

// The line of a unit while the plan runs, for the terminal's live display: its phase (searching,
// address, settings, confirming), the setting under way and the re-sends so far.
QString LinhaProgressoPlano(const AndamentoUnidade &andamento);
// "4 units: 3 done, 1 failed, 0 running" for a display that cannot show one line per unit.
QString LinhaTotaisPlano(const std::vector<AndamentoUnidade> &andamentos);
