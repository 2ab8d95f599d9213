#include "motor/planilha.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

bool ErroDePlanilha(const QString &celula)
{
    // LibreOffice writes most errors as "Err:" and a three-digit code; the others, and all of
    // Excel's, are "#" and capitals, ending in "!", "?" or "/A" ("#N/A"), in the sheet's language.
    static const QRegularExpression codigo(u"^Err:\\d{3}$"_s);
    static const QRegularExpression nomeado(u"^#(N/A|N/D|NULL!|NULO!|DIV/0!|VALUE!|VALOR!|REF!|NAME\\?|NOME\\?|NUM!|NÚM!|"
                                            u"SPILL!|DESPEJAR!|CALC!|CONNECT!|CONECTAR!|BLOCKED!|BLOQUEADO!|FIELD!|CAMPO!|"
                                            u"UNKNOWN!|DESCONHECIDO!|BUSY!|OCUPADO!|GETTING_DATA|OBTENDO_DADOS|EXTERNAL!|"
                                            u"EXTERNO!|FMT!|PYTHON!)$"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    const QString texto = celula.trimmed();
    return codigo.match(texto).hasMatch() || nomeado.match(texto).hasMatch();
}

std::optional<QString> EnderecoDeNumero(const QString &celula)
{
    static const QRegularExpression numero(u"^(\\d{1,3})(\\d{3})(\\d{3})(\\d{3})$"_s);
    const QRegularExpressionMatch m = numero.match(celula.trimmed());
    if (!m.hasMatch() || celula.trimmed().size() < 10)
        return std::nullopt;
    QStringList partes;
    for (int i = 1; i <= 4; ++i) {
        const int parte = m.captured(i).toInt();
        if (parte > 255)
            return std::nullopt;
        partes << QString::number(parte);
    }
    return partes.join(u'.');
}

std::optional<QString> SerieSemMilhar(const QString &celula)
{
    static const QRegularExpression milhar(u"^(\\d{1,2})[.,](\\d{3})$"_s);
    const QRegularExpressionMatch m = milhar.match(celula.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1) + m.captured(2);
}

TipoArquivo IdentificaArquivo(const QByteArray &bytes)
{
    if (bytes.startsWith("PK\x03\x04")) {
        // An OpenDocument file stores its type uncompressed as its first entry, "mimetype".
        if (bytes.mid(30, 70).contains("mimetypeapplication/vnd.oasis.opendocument.spreadsheet"))
            return TipoArquivo::Ods;
        // The names of a ZIP's entries are stored as they are, in its local headers and its
        // directory at the end.
        if (bytes.contains("xl/workbook") || bytes.contains("xl/worksheets/"))
            return TipoArquivo::Xlsx;
        return TipoArquivo::Zip;
    }
    if (bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return TipoArquivo::Xls;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return TipoArquivo::Utf16;
    if (bytes.contains('\0'))
        return TipoArquivo::Binario;
    return TipoArquivo::Texto;
}
