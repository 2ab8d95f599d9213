#pragma once

// Reading the plans an installer edits in a spreadsheet, as spreadsheets save them: comma,
// semicolon (pt-BR spreadsheets, whose decimal mark is the comma) or tab (cells pasted into a text
// editor); UTF-8 with or without a byte-order mark, or Windows-1252; CRLF, LF or lone CR line ends;
// quoted cells. Errors the caller reports must quote cells as the user typed them, so the cells are
// given back exactly: nothing is trimmed here.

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
    // The cells as typed: quotes around a cell taken away and "" inside one read as ", nothing else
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
