#pragma once

// What a spreadsheet does to a plan on its way from the installer's sheet to a CSV file: a formula
// that failed is saved as its error's text; with "." as the thousands separator (pt-BR), an address
// whose last three parts have three digits each is taken for a number and saved as one; a serial
// number that lost its leading zero comes back with a thousands separator; and a workbook is not
// CSV at all. Each is recognised here, so that the plan reader can refuse or restore and say so.
// These rules see a cell after the CSV reader has taken away the apostrophe that this system's
// writer puts before a cell a spreadsheet would run ("'=2+3", motor/csv.h): that apostrophe belongs
// to the file, as the quotes around a cell do, and no value these rules restore or refuse starts
// with "=", "+", "-", "@", a tab or a carriage return, so none is judged differently for it.

#include <QByteArray>
#include <QString>

#include <optional>

// Whether a cell holds a spreadsheet's error instead of a value: LibreOffice's "Err:502", and the
// errors of LibreOffice and Excel in English and Portuguese ("#N/A", "#N/D", "#VALUE!", "#VALOR!",
// "#NAME?", "#NOME?", "#REF!", "#DIV/0!", "#NUM!", "#NÚM!", "#NULL!", "#NULO!", ...).
bool ErroDePlanilha(const QString &celula);

// The dotted address that a pt-BR sheet saved as a number: 10100100100 is 10.100.100.100. Only
// where there is no doubt: ten to twelve digits, the last nine three groups of three, the rest the
// first part, each part from 0 to 255. Nothing otherwise.
std::optional<QString> EnderecoDeNumero(const QString &celula);

// A serial number that a number format wrote with a thousands separator: "1.234" or "12.345"
// (also "1,234"), its digits without it. Nothing otherwise.
std::optional<QString> SerieSemMilhar(const QString &celula);

// What a file is, by its first bytes, when it is not text that a CSV reader can read.
enum class TipoArquivo
{
    Texto,
    Xlsx,   // an Excel workbook (a ZIP with xl/)
    Ods,    // a LibreOffice or OpenOffice spreadsheet (a ZIP with its mimetype first)
    Zip,    // another ZIP archive
    Xls,    // an old Excel workbook (an OLE compound file)
    Utf16,  // UTF-16 text with its byte-order mark (Excel's "Unicode text")
    Binario // NUL bytes: no spreadsheet's CSV has them
};
TipoArquivo IdentificaArquivo(const QByteArray &bytes);
