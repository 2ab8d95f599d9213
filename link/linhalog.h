#pragma once

#include <QString>

// The log line of one datagram: "%s:%d: %s" with the sender's address, the listening port and the
// text. Control characters are shown as their Unicode pictures (U+2400 to U+2421), so one datagram
// stays one line of the log box.
QString LinhaLog(const QString &remetente, quint16 porta, const QString &texto);

// The text with every control character shown as its Unicode picture (U+2400 to U+241F, U+2421 for
// DEL): what keeps a received text on one line wherever it is shown.
QString ControlesVisiveis(const QString &texto);

// A reply as a result quotes it: in double quotes, control characters as their pictures, cut after
// 40 characters.
QString CitaResposta(const QString &resposta);
