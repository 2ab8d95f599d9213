#pragma once

#include <QString>
#include <optional>

// The one text-to-number conversion used everywhere: leading spaces, an optional sign, then
// decimal digits, or hexadecimal digits after "$", "x", "X", "0x" or "0X"; the value must fit a
// 32-bit signed integer and nothing may follow the digits.
std::optional<qint32> TentaStrToInt(const QString &texto);

// As TentaStrToInt, but raises ErroConversao ("''%s'' is not a valid integer value").
qint32 StrToInt(const QString &texto);

// Upper-case hexadecimal, zero-filled on the left to at least `digitos` digits; a negative value is
// written as its 32-bit two's complement.
QString IntToHex(qint32 valor, int digitos);
