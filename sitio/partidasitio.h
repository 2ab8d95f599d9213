#pragma once

class QApplication;

// radozodiri-site's start: the translation of the user's locale, the window on the UDP link, and
// the plan given as the program's argument. In the library, so that tests start it as the
// program does.
int IniciaSitio(QApplication &aplicacao);

// The translation of the locale (QLocale()'s: the user's, unless a test sets another), installed in
// `aplicacao`; false when there is none for it and the texts stay English.
bool InstalaTraducao(QApplication &aplicacao);
