#pragma once

#include <QString>

// The log line of one datagram: "%s:%d: %s" with the sender's address, the listening port and the
// text. Control characters are shown as their Unicode pictures (U+2400 to U+2421), so one datagram
// stays one line of the log box.
QString LinhaLog(const QString &remetente, quint16 porta, const QString &texto);
