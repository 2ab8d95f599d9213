#pragma once

// The units keep their names in ASCII, and names with accents (RECEPÇÃO, PORTÃO 2, ESCRITÓRIO) are
// the ordinary case on a Brazilian site.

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
