#pragma once

// The units keep their names in ASCII, and names with accents (RECEPÇÃO, PORTÃO 2, ESCRITÓRIO) are
// the ordinary case on a Brazilian site.

#include <QChar>
#include <QList>
#include <QString>

#include <optional>

// The name with the accents of Latin letters removed: Ç→C, Ã→A, É→E, Ó→O, Ü→U, ç→c... by canonical
// decomposition (Unicode NFD), dropping the combining marks that follow an ASCII letter, so that an
// already decomposed name (E followed by U+0301) comes out the same. Canonical only: NFKD would also
// turn "ﬁ" into "fi" or "²" into "2", which is more than removing an accent. Nothing when a character
// remains outside ASCII ("ß", "€", "Ø", "—", "≠", CJK, emoji); `recusado` then gets the first such
// character as it was in `nome`, whole (both halves of a surrogate pair). The length is the caller's
// to check: it does not change here.
std::optional<QString> NomeSemAcentos(const QString &nome, QString *recusado = nullptr);

// What a spreadsheet's autocorrect or a paste brings into a name, and its ASCII form: the dashes
// (– — ‐ −) as "-", the no-break spaces as a space, the typographic quotes (‘ ’ “ ” « ») as ' and ",
// the ellipsis (…) as "...". Then the accents, as NomeSemAcentos; nothing, with `recusado`, when a
// character remains outside ASCII.
std::optional<QString> NomeAscii(const QString &nome, QString *recusado = nullptr);
// The typographic characters of `nome` that NomeAscii replaces, each once, in their order: what a
// front end says was replaced (NomeAscii of one of them is its replacement).
QList<QChar> TrocasTipograficas(const QString &nome);
