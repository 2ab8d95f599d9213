/*
 * Copies the text one code point at a time, keeping each visible one and replacing each control,
 * format, line or paragraph separator, which Invisivel picks by Unicode category, with a C-style
 * escape.
 */
#include "motor/citacao.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace {

bool Invisivel(uint c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return false;
    }
}

} // namespace

QString SemControles(const QString &texto)
{
    QString visivel;
    visivel.reserve(texto.size());
    // Working on UCS-4 keeps a surrogate pair as one code point, so a character above U+FFFF gets
    // a single \U escape; 0x07 gives "7", padded to "\x07".
    for (const uint c : texto.toUcs4()) {
        if (!Invisivel(c))
            visivel += QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1);
        else if (c == '\t')
            visivel += u"\\t"_s;
        else if (c == '\n')
            visivel += u"\\n"_s;
        else if (c == '\r')
            visivel += u"\\r"_s;
        else if (c < 0x100)
            visivel += u"\\x"_s + QString::number(c, 16).toUpper().rightJustified(2, u'0');
        else if (c < 0x10000)
            visivel += u"\\u"_s + QString::number(c, 16).toUpper().rightJustified(4, u'0');
        else
            visivel += u"\\U"_s + QString::number(c, 16).toUpper().rightJustified(8, u'0');
    }
    return visivel;
}
