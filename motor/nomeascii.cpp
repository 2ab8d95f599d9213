#include "motor/nomeascii.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace {

struct Tipografico
{
    char16_t caractere;
    const char16_t *ascii;
};

constexpr Tipografico Tipograficos[] = {
    {u'\u2010', u"-"}, // hyphen
    {u'\u2011', u"-"}, // non-breaking hyphen
    {u'\u2012', u"-"}, // figure dash
    {u'\u2013', u"-"}, // en dash, autocorrect's " - "
    {u'\u2014', u"-"}, // em dash, autocorrect's "--"
    {u'\u2015', u"-"}, // horizontal bar
    {u'\u2212', u"-"}, // minus sign
    {u'\u00A0', u" "}, // no-break space: a paste from a web page or a word processor
    {u'\u2007', u" "}, // figure space
    {u'\u202F', u" "}, // narrow no-break space
    {u'\u2018', u"'"},
    {u'\u2019', u"'"},
    {u'\u201A', u"'"},
    {u'\u201B', u"'"},
    {u'\u201C', u"\""},
    {u'\u201D', u"\""},
    {u'\u201E', u"\""},
    {u'\u201F', u"\""},
    {u'\u00AB', u"\""},
    {u'\u00BB', u"\""},
    {u'\u2026', u"..."}, // autocorrect's "..."
};

const Tipografico *TipograficoDe(QChar c)
{
    for (const Tipografico &t : Tipograficos)
        if (t.caractere == c.unicode())
            return &t;
    return nullptr;
}

// The whole character at `i`: one code unit, or both halves of a surrogate pair.
qsizetype TamanhoDoCaractere(const QString &texto, qsizetype i)
{
    const bool par = texto.at(i).isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate();
    return par ? 2 : 1;
}

bool EhLetraAscii(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

} // namespace

std::optional<QString> NomeSemAcentos(const QString &nome, QString *recusado)
{
    QString ascii;
    ascii.reserve(nome.size());
    // Whether the last character kept is a letter, the only thing a dropped mark may follow.
    bool aposLetra = false;
    for (qsizetype i = 0; i < nome.size();) {
        const qsizetype tamanho = TamanhoDoCaractere(nome, i);
        const QString caractere = nome.sliced(i, tamanho);
        i += tamanho;
        if (caractere.at(0).unicode() < 0x80) {
            ascii += caractere;
            aposLetra = EhLetraAscii(caractere.at(0).unicode());
            continue;
        }
        // One character at a time, so that a refusal names the character the user typed.
        const QList<uint> decomposto = caractere.normalized(QString::NormalizationForm_D).toUcs4();
        for (const uint d : decomposto) {
            if (d < 0x80) {
                ascii += QChar(char16_t(d));
                aposLetra = EhLetraAscii(d);
            } else if (!(aposLetra && QChar::category(char32_t(d)) == QChar::Mark_NonSpacing)) {
                if (recusado)
                    *recusado = caractere;
                return std::nullopt;
            }
        }
    }
    return ascii;
}

std::optional<QString> NomeAscii(const QString &nome, QString *recusado)
{
    QString trocado;
    trocado.reserve(nome.size());
    for (const QChar c : nome) {
        const Tipografico *t = TipograficoDe(c);
        trocado += t ? QString::fromUtf16(t->ascii) : QString(c);
    }
    return NomeSemAcentos(trocado, recusado);
}

QList<QChar> TrocasTipograficas(const QString &nome)
{
    QList<QChar> trocas;
    for (const QChar c : nome)
        if (TipograficoDe(c) && !trocas.contains(c))
            trocas << c;
    return trocas;
}
