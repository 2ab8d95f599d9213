#pragma once

#include "motor/aplicacao.h"

#include <QJsonArray>
#include <QStringList>

#include <vector>

// How "apply" reports: one line per unit and setting ("SN:00001  10.38.0.20  ip: 10.38.0.20 ->
// 10.38.1.1  confirmed"), or the same as JSON. `simulacao`: the changes are only planned. Its reasons
// are the site's record's (relato/registro.h), which --record writes.
// `comAlcance` (a run that swept ranges): each unit's line says how the first search reached it
// ("SN:00201  10.39.0.10 (by address)  ..."), and its JSON object has "reached".
QStringList LinhasRelatorio(const std::vector<AndamentoUnidade> &andamentos, bool simulacao, bool interrompido = false,
                            bool comAlcance = false);
QJsonArray JsonRelatorio(const std::vector<AndamentoUnidade> &andamentos, bool simulacao, bool interrompido = false,
                         bool comAlcance = false);

// The line of a unit while the plan runs, for the terminal's live display: its phase (searching,
// address, settings, confirming), the setting under way and the re-sends so far.
QString LinhaProgressoPlano(const AndamentoUnidade &andamento);
// "4 units: 3 done, 1 failed, 0 running" for a display that cannot show one line per unit.
QString LinhaTotaisPlano(const std::vector<AndamentoUnidade> &andamentos);
