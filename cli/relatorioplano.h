#pragma once

#include "site/aplicacao.h"

#include <QJsonArray>
#include <QStringList>

#include <vector>

// How "apply" reports: one line per unit and setting ("SN:00001  10.38.0.20  ip: 10.38.0.20 ->
// 10.38.1.1  confirmed"), or the same as JSON. `simulacao`: the changes are only planned.
QStringList LinhasRelatorio(const std::vector<ExecucaoPlano> &execucoes, bool simulacao, bool interrompido = false);
QJsonArray JsonRelatorio(const std::vector<ExecucaoPlano> &execucoes, bool simulacao, bool interrompido = false);

// A unit's set-up for the site's record: "completed", "failed: why", or empty when there is none.
QString SituacaoConfiguracao(const ExecucaoPlano &execucao);
// The site's record: the columns of "search --csv" as the last search saw each unit of the plan,
// then reader, setup and checked_at (local time, ISO 8601 with its offset); one line per unit.
QString TextoRegistro(const std::vector<ExecucaoPlano> &execucoes);

// The line of a unit while the plan runs, for the terminal's live display: its phase (searching,
// address, settings, confirming), the setting under way and the re-sends so far.
QString LinhaProgressoPlano(const ExecucaoPlano &execucao);
// "4 units: 3 done, 1 failed, 0 running" for a display that cannot show one line per unit.
QString LinhaTotaisPlano(const std::vector<ExecucaoPlano> &execucoes);
