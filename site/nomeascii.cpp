#include "site/nomeascii.h"

#include <QList>

namespace {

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
