/*
 * Parses integers with one fixed set of rules and writes hexadecimal. TentaStrToInt does the
 * parsing, and StrToInt raises ErroConversao where it gives nothing.
 */
#include "link/conversao.h"

#include "link/erro.h"

using namespace Qt::StringLiterals;

std::optional<qint32> TentaStrToInt(const QString &texto)
{
    qsizetype i = 0;
    const qsizetype n = texto.size();
    // Only spaces are skipped; a trailing space or a tab fails as a non-digit.
    while (i < n && texto.at(i) == u' ')
        ++i;

    bool negativo = false;
    if (i < n && (texto.at(i) == u'+' || texto.at(i) == u'-')) {
        negativo = texto.at(i) == u'-';
        ++i;
    }

    int base = 10;
    if (i < n && texto.at(i) == u'$') {
        base = 16;
        ++i;
    } else if (i < n && (texto.at(i) == u'x' || texto.at(i) == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && texto.at(i) == u'0' && (texto.at(i + 1) == u'x' || texto.at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }

    // Empty text, or a sign or prefix with no digit after it, fails: "-" and "0x" give nothing.
    if (i >= n)
        return std::nullopt;

    // The magnitude may reach 2^31 for a negative value.
    const qint64 limite = negativo ? 2147483648LL : 2147483647LL;
    qint64 valor = 0;
    for (; i < n; ++i) {
        const char16_t c = texto.at(i).unicode();
        int digito;
        if (c >= u'0' && c <= u'9')
            digito = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digito = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digito = c - u'A' + 10;
        else
            return std::nullopt;
        valor = valor * base + digito;
        // Checked after every digit, so the value stays below limite times 16 plus 15, with no
        // 64-bit overflow; "-2147483648" reaches limite exactly and passes.
        if (valor > limite)
            return std::nullopt;
    }
    return static_cast<qint32>(negativo ? -valor : valor);
}

qint32 StrToInt(const QString &texto)
{
    if (const auto valor = TentaStrToInt(texto))
        return *valor;
    throw ErroConversao(u"''%1'' is not a valid integer value"_s.arg(texto));
}

QString IntToHex(qint32 valor, int digitos)
{
    // The quint32 cast writes -1 as FFFFFFFF; digitos is a minimum, so IntToHex(0x12345, 2) gives
    // "12345".
    return QString::number(static_cast<quint32>(valor), 16).toUpper().rightJustified(digitos, u'0');
}
