/*
 * Defines the link's logging category, showing warnings and above by default.
 */
#include "link/diagnostico.h"

Q_LOGGING_CATEGORY(Diagnostico, "radozodiri.link", QtWarningMsg)
