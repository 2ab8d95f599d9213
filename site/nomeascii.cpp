#include "site/nomeascii.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace {

struct Tipografico
{
    char16_t caractere;
    const char16_t *ascii;
    const char16_t *nome; // how a message names it; none: the character itself
};

constexpr Tipografico Tipograficos[] = {
    {u'\u2010', u"-", nullptr},           // hyphen
    {u'\u2011', u"-", nullptr},           // non-breaking hyphen
    {u'\u2012', u"-", nullptr},           // figure dash
    {u'\u2013', u"-", nullptr},           // en dash, autocorrect's " - "
    {u'\u2014', u"-", nullptr},           // em dash, autocorrect's "--"
    {u'\u2015', u"-", nullptr},           // horizontal bar
    {u'\u2212', u"-", nullptr},           // minus sign
    {u'\u00A0', u" ", u"no-break space"}, // a paste from a web page or a word processor
    {u'\u2007', u" ", u"figure space"},
    {u'\u202F', u" ", u"narrow no-break space"},
    {u'\u2018', u"'", nullptr},
    {u'\u2019', u"'", nullptr},
    {u'\u201A', u"'", nullptr},
    {u'\u201B', u"'", nullptr},
    {u'\u201C', u"\"", nullptr},
    {u'\u201D', u"\"", nullptr},
    {u'\u201E', u"\"", nullptr},
    {u'\u201F', u"\"", nullptr},
    {u'\u00AB', u"\"", nullptr},
    {u'\u00BB', u"\"", nullptr},
    {u'\u2026', u"...", nullptr}, // autocorrect's "..."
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

QStringList TrocasTipograficas(const QString &nome)
{
    QStringList trocas;
    for (const QChar c : nome) {
        const Tipografico *t = TipograficoDe(c);
        if (!t)
            continue;
        const QString troca = t->nome ? u"%1 as %2"_s.arg(QString::fromUtf16(t->nome), t->ascii == QStringView(u" ") ? u"space"_s : QString::fromUtf16(t->ascii))
                                      : u"%1 as %2"_s.arg(QString(c), QString::fromUtf16(t->ascii));
        if (!trocas.contains(troca))
            trocas << troca;
    }
    return trocas;
}
