#pragma once

#include <QString>

// The words of the engine's kinds are kept once, in English, marked for Qt Linguist; each use says
// whether it writes a file (the record, JSON: English in every language, since scripts and other
// programs read them) or speaks to the user (through the program's translation, when it has one).
enum class Idioma
{
    Arquivo,
    Usuario
};

// `fonte` of `contexto`, as QT_TRANSLATE_NOOP marked it, in `idioma`. With a count `n` (texts marked
// by QT_TRANSLATE_N_NOOP), "%n" is the count and, in English, "(s)" the plural's ending: "after %n
// re-send(s)" reads "after 1 re-send", "after 2 re-sends".
QString Palavras(const char *contexto, const char *fonte, Idioma idioma, int n = -1);
