#pragma once

#include <QByteArray>
#include <QString>

// US-ASCII, one byte per character in both directions, so fixed-width fields keep their
// positions: a character outside ASCII becomes one substitute byte, and a byte above 127 one
// substitute character.
inline constexpr char SubstitutoAscii = '?';

QByteArray TextoParaBytes(const QString &texto);
QString BytesParaTexto(const QByteArray &dados);
