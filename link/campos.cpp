/*
 * Reads and builds the fixed-width fields of unit commands. It slices fields by 1-based position,
 * turns IP12 fields into dotted text and back, zero-fills ports, pads names with spaces and trims
 * the ends of names. Numbers go through StrToInt, so a group that is not a number raises
 * ErroConversao instead of giving an invalid result.
 */
#include "link/campos.h"

#include "link/conversao.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QString LeCampo(const QString &texto, int posicao, int largura)
{
    const qsizetype inicio = posicao - 1;
    // A field that starts past the end gives empty, and one that runs past the end is cut short:
    // LeCampo("ab", 2, 5) gives "b".
    if (inicio < 0 || inicio >= texto.size() || largura <= 0)
        return {};
    return texto.mid(inicio, largura);
}

QString ExpandeIP(const QString &campo)
{
    QStringList grupos;
    // A group missing from a short field is empty, which StrToInt refuses; StrToInt("001") gives
    // 1, so leading zeros drop.
    for (int posicao : {1, 4, 7, 10})
        grupos << QString::number(StrToInt(LeCampo(campo, posicao, 3)));
    return grupos.join(u'.');
}

IPCompactado CompactaIP(const QString &texto)
{
    const IPCompactado invalido{};
    if (texto.isEmpty() || texto.startsWith(u'.'))
        return invalido;

    QString resultado;
    QString resto = texto;
    for (int parte = 1; parte <= 4; ++parte) {
        QString trecho;
        const qsizetype ponto = resto.indexOf(u'.');
        if (parte < 4) {
            // With no dot left, the part is empty and StrToInt raises: "1.2.3" raises at its third
            // part.
            trecho = ponto < 0 ? QString() : resto.left(ponto);
        } else {
            // A dot inside the fourth part means five or more parts, which is invalid rather than
            // an error.
            if (ponto >= 0)
                return invalido;
            trecho = resto;
        }
        // The size check comes before the conversion, so "abcd" is invalid rather than raising.
        if (trecho.size() > 3)
            return invalido;
        if (StrToInt(trecho) > 255)
            return invalido;
        // The number only validates: the part enters the field as written.
        resultado += trecho.rightJustified(3, u'0');
        resto = ponto < 0 ? QString() : resto.mid(ponto + 1);
    }
    return {true, resultado};
}

QString CompletaPorta(qint32 valor)
{
    QString texto = QString::number(valor);
    // A negative value keeps its sign after the zeros; callers reject such values before this.
    while (texto.size() < 5)
        texto.prepend(u'0');
    return texto;
}

QString CampoNome(const QString &nome)
{
    // A name longer than fifteen characters is kept whole, not cut.
    return nome.size() >= LarguraNome ? nome : nome.leftJustified(LarguraNome, u' ');
}

QString RemoveBrancos(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    // Code 32 or below covers tabs, line breaks and NULs as well as spaces.
    while (inicio < fim && texto.at(inicio).unicode() <= 32)
        ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= 32)
        --fim;
    return texto.mid(inicio, fim - inicio);
}
