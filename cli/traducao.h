#pragma once

#include <QString>

class QCoreApplication;

// radozodiri-cli speaks Brazilian Portuguese under a Portuguese locale and English, its sources'
// own language, under any other: the texts of cli/ are marked for Qt Linguist and their pt_BR
// translation (cli/traducoes) is compiled into the program. What scripts read stays English in
// every language: option names and their values' names, the CSV header, JSON keys and keyword
// values, and exit codes.

// The language of the messages, chosen as gettext chooses it. `localeMensagens` is the first of
// LC_ALL, LC_MESSAGES and LANG that is set; `linguas` is LANGUAGE (a list separated by ':'), which
// is read only when the messages' locale is not C or POSIX, so that LC_ALL=C is English whatever
// else is set. The first language of the list that is English or has a translation wins. "pt_BR"
// (for any Portuguese), or empty for English.
QString LinguaTraducao(const QString &localeMensagens, const QString &linguas);

// The translation for the process's environment, installed in `programa` (which owns it); false
// when the texts stay English.
bool InstalaTraducao(QCoreApplication &programa);
