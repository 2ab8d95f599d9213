#pragma once

#include "motor/conversa.h"

#include <QJsonArray>
#include <QString>

#include <vector>

// How "provision" reports its units: one line per finished unit, or one JSON summary.

// "10.38.1.7  SN:00007  ok  14/14 answered, 14 sent", with ": reason" after a failure.
QString LinhaFinal(const Conversa &conversa);
// The line of a unit while it runs, for the terminal's live display.
QString LinhaProgresso(const Conversa &conversa);
// One object per unit: ip, serial, commands, sent, answered, result ("ok" or "failed"), reason.
QJsonArray JsonResumo(const std::vector<Conversa> &conversas);
// "20 units: 19 ok, 1 failed", with the running ones while some still run.
QString LinhaTotais(const std::vector<Conversa> &conversas);
