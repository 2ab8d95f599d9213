#pragma once

// Reading the plans an installer edits in a spreadsheet, as spreadsheets save them: comma,
// semicolon (pt-BR spreadsheets, whose decimal mark is the comma) or tab (cells pasted into a text
// editor); UTF-8 with or without a byte-order mark, or Windows-1252; CRLF, LF or lone CR line ends;
// quoted cells. Errors the caller reports must quote cells as the user typed them, so the cells are
// given back exactly: nothing is trimmed here. And writing one cell as every CSV of this system
// writes it, so that what one writes the other reads back unchanged.

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

struct RegistroCsv
{
    // The line of the file where the record starts, from 1. A quoted cell may hold line breaks, so
    // this is not the record's index.
    int linha = 0;
    // The cells as typed: quotes around a cell taken away, "" inside one read as ", and the
    // apostrophe CelulaCsv puts before a cell a spreadsheet would run taken away; nothing else
    // changed. A row that ends in delimiters ("1;10.38.1.1;;") ends in empty cells.
    QStringList campos;
};

struct TabelaCsv
{
    QChar separador = u',';       // ',', ';' or '\t'
    QString codificacao;          // "UTF-8" or "Windows-1252"
    QList<RegistroCsv> registros; // the header first; empty lines left out
    int linhaAspasAbertas = 0;    // 0, or the line of a quote never closed (its cell runs to the end)
};

// The records of a CSV file. The delimiter is the one of comma, semicolon and tab that occurs most
// often outside quotes in the header (the first line with anything but blanks and delimiters), the
// earlier in that order on a tie, and comma when there is none. A quote opens a quoted cell only as
// the cell's first character; anywhere else it is text. A line of nothing but blanks and delimiters
// (an empty line, or ";;;" as a spreadsheet writes an empty row) is left out.
// `separador` given (one of the three) is used instead, for a caller that knows better.
TabelaCsv LeTabelaCsv(const QByteArray &bytes, QChar separador = QChar());

// The text of a file: UTF-8 (a leading byte-order mark dropped) when the bytes are valid UTF-8,
// otherwise Windows-1252 (what a spreadsheet on Windows saves as "CSV"). `codificacao` gets
// "UTF-8" or "Windows-1252".
QString DecodificaTexto(const QByteArray &bytes, QString *codificacao = nullptr);

// Whether every cell after the first `largura` is blank: the empty cells of trailing delimiters,
// which a row may have beyond the header's columns without being wrong.
bool CamposAlemVazios(const QStringList &campos, qsizetype largura);

// One cell of a CSV file that this system writes (a search's listing, the site's record, a saved
// plan). In quotes when it holds a delimiter a spreadsheet's import may split on (a pt-BR sheet
// takes ";" by default), a quote or a line break. And, since its text may come from anyone on the
// network (a unit's name is whatever the unit answers), with an apostrophe before it when it starts
// with what a spreadsheet runs as a formula: "=", "+", "-", "@", a tab or a carriage return, also
// after apostrophes of its own ("'=1"). LibreOffice and Excel open such a cell as text; LeTabelaCsv
// takes the one apostrophe away again, so the cell reads back as it was. Any other cell is written
// as it is.
QString CelulaCsv(const QString &texto);
