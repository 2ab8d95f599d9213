#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// The default set-up of "Configura UR": 14 commands, or 15 when the firmware asks for
// "$TTO00001#", sent one per answer of the unit.

// The reader types of the reader list, in order.
QStringList NomesLeitoras();
// The index of a reader type in the reader list, matched without regard to case, accents or surrounding
// blanks; nothing when no reader has that name.
std::optional<int> IndiceLeitora(const QString &nome);

// "$RSD", "ddmmyyhhnnss", "0", the day of the week (1 Sunday to 7 Saturday), "#".
QString ComandoRelogio(const QDateTime &agora);
// "$BCP" with the two-digit code of the reader type at `indiceLeitora` of the reader list.
QString ComandoLeitora(int indiceLeitora);

// The whole queue of one run. Raises ErroConversao when characters 3 and 4 of the firmware version
// are not a number.
QStringList MontaFilaConfiguracao(const QDateTime &agora, const QString &versaoFirmware, int indiceLeitora);
