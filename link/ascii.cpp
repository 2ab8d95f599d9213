/*
 * Maps between QString and QByteArray one UTF-16 unit per byte, with SubstitutoAscii for anything
 * above 127.
 */
#include "link/ascii.h"

QByteArray TextoParaBytes(const QString &texto)
{
    QByteArray dados(texto.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // A character outside the BMP is two UTF-16 units, so it becomes two substitute bytes.
        const char16_t c = texto.at(i).unicode();
        dados[i] = c <= 127 ? static_cast<char>(c) : SubstitutoAscii;
    }
    return dados;
}

QString BytesParaTexto(const QByteArray &dados)
{
    QString texto(dados.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < dados.size(); ++i) {
        const auto b = static_cast<unsigned char>(dados.at(i));
        texto[i] = QChar(b <= 127 ? char16_t(b) : char16_t(SubstitutoAscii));
    }
    return texto;
}
