#pragma once

// What a message quotes from a file or an argument reaches a terminal: a control character in it
// (an ESC of a workbook's bytes, a line break inside a cell) would act on the terminal or break the
// message's lines. Such characters are shown escaped, the way a C string writes them.

#include <QString>

// The text with every control, format and line-separator character written as an escape: "\t",
// "\n", "\r", "\x1B" below U+0100, "\u200B" above it. Everything else, backslashes included, as it
// is, so that escaping twice changes nothing more.
QString SemControles(const QString &texto);
