/*
 * Makes received text fit on one line when shown: control characters become their Unicode
 * pictures, and log lines and cut reply quotes are built from that text.
 */
#include "link/linhalog.h"

using namespace Qt::StringLiterals;

QString ControlesVisiveis(const QString &texto)
{
    QString visivel = texto;
    for (QChar &c : visivel) {
        const char16_t codigo = c.unicode();
        // Code 0x0A, a line feed, becomes U+240A; DEL alone maps apart, to U+2421.
        if (codigo < 0x20)
            c = QChar(char16_t(0x2400 + codigo));
        else if (codigo == 0x7F)
            c = QChar(char16_t(0x2421));
    }
    return visivel;
}

QString LinhaLog(const QString &remetente, quint16 porta, const QString &texto)
{
    return u"%1:%2: %3"_s.arg(remetente, QString::number(porta), ControlesVisiveis(texto));
}

QString CitaResposta(const QString &resposta)
{
    constexpr qsizetype MaiorCitacao = 40;
    const QString texto = ControlesVisiveis(resposta.left(MaiorCitacao));
    return u'"' + texto + (resposta.size() > MaiorCitacao ? u"...\""_s : u"\""_s);
}
