#pragma once

#include <QLoggingCategory>

// What a field diagnosis of "no unit answers" needs from the link: the receive buffer the system
// granted, the datagrams dropped for want of room, the receive errors and the socket restored after
// one. Errors are warnings and show on stderr as they are; the figures are info messages, off until
// switched on: QT_LOGGING_RULES="radozodiri.link.info=true".
Q_DECLARE_LOGGING_CATEGORY(Diagnostico)
