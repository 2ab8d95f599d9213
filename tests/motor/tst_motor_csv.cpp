/*
 * Tests for the CSV reader, the text decoder and the cell writer, each fed bytes or strings built
 * here and compared with what it returns. LeTabelaCsv turns a file's bytes into a TabelaCsv
 * holding the detected separator, the encoding it decoded with, each record's fields with the line
 * it starts on, and linhaAspasAbertas for a quote left open. DecodificaTexto, CamposAlemVazios and
 * CelulaCsv are also checked alone. CelulaCsv's output is fed back through LeTabelaCsv, so writing
 * and reading are held to give the same cell.
 */
#include "motor/csv.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestCsv : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs each slot ending in _data first and feeds every row it adds, one at a time, to
    // the slot of the same name without the suffix.
    void dialetosLeemAsMesmasLinhas_data();
    void dialetosLeemAsMesmasLinhas();
    void registros_data();
    void registros();
    void separadorDoCabecalho_data();
    void separadorDoCabecalho();
    void decodifica_data();
    void decodifica();
    void aspasSemFimDizemALinha();
    void camposAlemVazios_data();
    void camposAlemVazios();
    void celulaVoltaComoEra_data();
    void celulaVoltaComoEra();
    void apostrofoDeFormulaSai_data();
    void apostrofoDeFormulaSai();
};

namespace {

using Registros = QList<QStringList>;

// Drops each record's line number, so a table can be compared with a plain list of rows such as
// Plano.
Registros Campos(const TabelaCsv &tabela)
{
    Registros campos;
    for (const RegistroCsv &r : tabela.registros)
        campos << r.campos;
    return campos;
}

// The file line each record starts on, counted from 1; a record whose quoted cell spans lines
// moves every later record's number.
QList<int> Linhas(const TabelaCsv &tabela)
{
    QList<int> linhas;
    for (const RegistroCsv &r : tabela.registros)
        linhas << r.linha;
    return linhas;
}

// One plan as every dialect below must read it: a quoted cell with the delimiters and a doubled
// quote, blanks around a name (kept: the caller trims), and a row ending in empty cells.
const Registros Plano = {
    {u"serial"_s, u"name"_s, u"ip"_s, u"mask"_s},
    {u"00001"_s, u"RECEPÇÃO"_s, u"10.38.1.1"_s, u"255.255.0.0"_s},
    {u"00002"_s, u"Bloco \"A\", ala 1; 2"_s, u"10.38.1.2"_s, QString()},
    {u"00003"_s, u" PORTÃO 2 "_s, u"10.38.1.3"_s, u"255.255.0.0"_s, QString(), QString()},
};

// The plan with `s` between cells and `fim` after each line, in UTF-8.
QByteArray PlanoCom(const char *s, const char *fim)
{
    // Each '|' here is replaced by `fim` and each ';' outside the quoted cell by `s`, so a single
    // text yields every dialect.
    QByteArray texto = "serial;name;ip;mask|"
                       "00001;RECEPÇÃO;10.38.1.1;255.255.0.0|"
                       "00002;\"Bloco \"\"A\"\", ala 1; 2\";10.38.1.2;|"
                       "00003; PORTÃO 2 ;10.38.1.3;255.255.0.0;;|";
    // Only the delimiters outside the quoted cell change.
    const qsizetype aspas = texto.indexOf('"');
    // The doubled quotes inside the cell are followed by 'A' or ',', never by ';', so this finds
    // the closing quote; the ';' in "ala 1; 2" lies between the two and is kept, which is why
    // Plano's cell reads the same for comma and tab files.
    const qsizetype fimAspas = texto.indexOf("\";", aspas + 1);
    QByteArray resultado;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char c = texto.at(i);
        const bool dentro = i > aspas && i < fimAspas;
        // A multi-byte character such as 'Ç' is copied byte by byte, so the UTF-8 sequence stays
        // whole.
        resultado += c == '|' ? QByteArray(fim) : (c == ';' && !dentro ? QByteArray(s) : QByteArray(1, c));
    }
    return resultado;
}

} // namespace

void TestCsv::dialetosLeemAsMesmasLinhas_data()
{
    QTest::addColumn<QByteArray>("arquivo");
    QTest::addColumn<QChar>("separador");
    QTest::addColumn<QString>("codificacao");
    QTest::addColumn<QList<int>>("linhas");

    const QString utf8 = u"UTF-8"_s;
    const QList<int> seguidas = {1, 2, 3, 4};
    QTest::newRow("virgula") << PlanoCom(",", "\n") << QChar(u',') << utf8 << seguidas;
    QTest::newRow("ponto e virgula") << PlanoCom(";", "\n") << QChar(u';') << utf8 << seguidas;
    QTest::newRow("tab") << PlanoCom("\t", "\n") << QChar(u'\t') << utf8 << seguidas;
    // The UTF-8 byte order mark must be stripped before the header is read, or the first field
    // would not equal "serial".
    QTest::newRow("marca de ordem") << "\xEF\xBB\xBF" + PlanoCom(";", "\n") << QChar(u';') << utf8 << seguidas;
    // Here Ç and Ã are single bytes (0xC7, 0xC3), which are not valid UTF-8, so the reader must
    // fall back to Windows-1252 and still produce Plano's text.
    QTest::newRow("windows-1252") << "serial;name;ip;mask\n"
                                     "00001;RECEP\xC7\xC3O;10.38.1.1;255.255.0.0\n"
                                     "00002;\"Bloco \"\"A\"\", ala 1; 2\";10.38.1.2;\n"
                                     "00003; PORT\xC3O 2 ;10.38.1.3;255.255.0.0;;\n"_ba
                                  << QChar(u';') << u"Windows-1252"_s << seguidas;
    QTest::newRow("crlf") << PlanoCom(";", "\r\n") << QChar(u';') << utf8 << seguidas;
    // A lone carriage return must end a line just as LF and CRLF do.
    QTest::newRow("cr sozinho") << PlanoCom(";", "\r") << QChar(u';') << utf8 << seguidas;
    // chopped(1) drops the final "\n"; the last record must still be read.
    QTest::newRow("sem quebra no fim") << PlanoCom(";", "\n").chopped(1) << QChar(u';') << utf8 << seguidas;
    // Empty lines, also as a spreadsheet writes an empty row (delimiters only) or with blanks, before
    // the header too: left out, and the line numbers still the file's.
    QTest::newRow("linhas vazias") << "\n;;;\n"
                                      "serial;name;ip;mask\n;;\n\n"
                                      "00001;RECEPÇÃO;10.38.1.1;255.255.0.0\n;;\n\n"
                                      "00002;\"Bloco \"\"A\"\", ala 1; 2\";10.38.1.2;\n  \n\t\n"
                                      "00003; PORTÃO 2 ;10.38.1.3;255.255.0.0;;\n;;\n\n"_ba
                                   << QChar(u';') << utf8 << QList<int>{3, 6, 9, 12};
    // Every cell quoted, including the empty ones; a row is kept because it also holds values,
    // unlike a row of only empty quoted cells.
    QTest::newRow("tudo entre aspas") << "\"serial\",\"name\",\"ip\",\"mask\"\r\n"
                                         "\"00001\",\"RECEPÇÃO\",\"10.38.1.1\",\"255.255.0.0\"\r\n"
                                         "\"00002\",\"Bloco \"\"A\"\", ala 1; 2\",\"10.38.1.2\",\"\"\r\n"
                                         "\"00003\",\" PORTÃO 2 \",\"10.38.1.3\",\"255.255.0.0\",\"\",\"\"\r\n"_ba
                                      << QChar(u',') << utf8 << seguidas;
}

void TestCsv::dialetosLeemAsMesmasLinhas()
{
    QFETCH(QByteArray, arquivo);
    QFETCH(QChar, separador);
    QFETCH(QString, codificacao);
    QFETCH(QList<int>, linhas);

    const TabelaCsv tabela = LeTabelaCsv(arquivo);
    // The separator and encoding the reader settled on are reported back, not only used.
    QCOMPARE(tabela.separador, separador);
    QCOMPARE(tabela.codificacao, codificacao);
    QCOMPARE(Campos(tabela), Plano);
    QCOMPARE(Linhas(tabela), linhas);
    // Zero means no quote was left open anywhere in the file.
    QCOMPARE(tabela.linhaAspasAbertas, 0);
}

void TestCsv::registros_data()
{
    QTest::addColumn<QByteArray>("arquivo");
    QTest::addColumn<Registros>("campos");
    QTest::addColumn<QList<int>>("linhas");

    // A quoted line break stays in the cell as it was written, and moves the next record's line.
    QTest::newRow("lf entre aspas") << "a;b\n1;\"x\ny\"\n2;z\n"_ba
                                    << Registros{{u"a"_s, u"b"_s}, {u"1"_s, u"x\ny"_s}, {u"2"_s, u"z"_s}}
                                    << QList<int>{1, 2, 4};
    // The CRLF inside the quotes stays as CRLF in the cell; it is not reduced to LF.
    QTest::newRow("crlf entre aspas") << "a;b\r\n1;\"x\r\ny\"\r\n2;z\r\n"_ba
                                      << Registros{{u"a"_s, u"b"_s}, {u"1"_s, u"x\r\ny"_s}, {u"2"_s, u"z"_s}}
                                      << QList<int>{1, 2, 4};
    QTest::newRow("cr entre aspas") << "a;b\r1;\"x\ry\"\r2;z\r"_ba
                                    << Registros{{u"a"_s, u"b"_s}, {u"1"_s, u"x\ry"_s}, {u"2"_s, u"z"_s}}
                                    << QList<int>{1, 2, 4};
    QTest::newRow("linha vazia entre aspas") << "a;b\n\"x\n\ny\";1\n2;z\n"_ba
                                             << Registros{{u"a"_s, u"b"_s}, {u"x\n\ny"_s, u"1"_s}, {u"2"_s, u"z"_s}}
                                             << QList<int>{1, 2, 5};
    // Errors quote the cells as typed.
    QTest::newRow("brancos ficam") << "a;b\n 1 ;\tx\t\n"_ba
                                   << Registros{{u"a"_s, u"b"_s}, {u" 1 "_s, u"\tx\t"_s}} << QList<int>{1, 2};
    // A quote that does not open the cell is ordinary text, and so is every later quote in that
    // cell.
    QTest::newRow("aspas no meio sao texto") << "a;b\n12\" tela;x\"y\"\n"_ba
                                             << Registros{{u"a"_s, u"b"_s}, {u"12\" tela"_s, u"x\"y\""_s}}
                                             << QList<int>{1, 2};
    // After a closing quote the reader appends the rest up to the separator: "x"y gives xy, and
    // "1" followed by a blank gives "1 ".
    QTest::newRow("texto depois das aspas") << "a;b\n\"x\"y;\"1\" \n"_ba
                                            << Registros{{u"a"_s, u"b"_s}, {u"xy"_s, u"1 "_s}} << QList<int>{1, 2};
    // A row whose cells are all empty quoted cells is dropped like an empty line; the next record
    // keeps its file line, 3.
    QTest::newRow("aspas vazias sao linha vazia") << "a;b\n\"\";\"\"\n1;2\n"_ba
                                                  << Registros{{u"a"_s, u"b"_s}, {u"1"_s, u"2"_s}}
                                                  << QList<int>{1, 3};
    QTest::newRow("celula vazia no inicio") << "a;b\n;2\n"_ba << Registros{{u"a"_s, u"b"_s}, {QString(), u"2"_s}}
                                            << QList<int>{1, 2};
    // The header fixes ';', so a comma or tab in a later row is part of the cell.
    QTest::newRow("so o separador do cabecalho divide") << "a;b\n1,5;2\tx\n"_ba
                                                        << Registros{{u"a"_s, u"b"_s}, {u"1,5"_s, u"2\tx"_s}}
                                                        << QList<int>{1, 2};
    QTest::newRow("uma coluna") << "serial\n00001\n"_ba << Registros{{u"serial"_s}, {u"00001"_s}} << QList<int>{1, 2};
    QTest::newRow("vazio") << QByteArray() << Registros() << QList<int>();
    // Lines that are empty or hold only separators leave no records at all, not even a header.
    QTest::newRow("so linhas vazias") << "\r\n;;\r\n\r\n"_ba << Registros() << QList<int>();
}

void TestCsv::registros()
{
    QFETCH(QByteArray, arquivo);
    QFETCH(Registros, campos);
    QFETCH(QList<int>, linhas);

    const TabelaCsv tabela = LeTabelaCsv(arquivo);
    QCOMPARE(Campos(tabela), campos);
    QCOMPARE(Linhas(tabela), linhas);
    QCOMPARE(tabela.linhaAspasAbertas, 0);
}

void TestCsv::separadorDoCabecalho_data()
{
    QTest::addColumn<QByteArray>("arquivo");
    QTest::addColumn<QChar>("separador");

    QTest::newRow("virgula") << "serial,name,ip\n"_ba << QChar(u',');
    QTest::newRow("ponto e virgula") << "serial;name;ip\n"_ba << QChar(u';');
    QTest::newRow("tab") << "serial\tname\tip\n"_ba << QChar(u'\t');
    // No candidate in the header: the comma is the default, as for an empty file.
    QTest::newRow("nenhum") << "serial\n00001\n"_ba << QChar(u',');
    QTest::newRow("arquivo vazio") << QByteArray() << QChar(u',');
    // Two ';' against one ',' in the header, so ';' wins.
    QTest::newRow("o que mais aparece") << "serial;name;ip,mask\n"_ba << QChar(u';');
    // On a tie the comma is chosen, and between ';' and tab (row below) the ';', so the order of
    // preference is comma, semicolon, tab.
    QTest::newRow("empate fica com a virgula") << "a,b;c\n"_ba << QChar(u',');
    QTest::newRow("empate entre ponto e virgula e tab") << "a\tb;c\n"_ba << QChar(u';');
    // Separators inside a quoted cell are not counted, and a doubled quote does not end that cell.
    QTest::newRow("entre aspas nao conta") << "\"a;b;c\",d\n"_ba << QChar(u',');
    QTest::newRow("aspas duplas dentro nao fecham") << "\"a\"\";b;c\",d\n"_ba << QChar(u',');
    // These quotes do not open the cell, so they quote nothing: two ';' are counted against one
    // ','.
    QTest::newRow("aspas no meio da celula sao texto") << "a\"b;c;d\"e,f\n"_ba << QChar(u';');
    QTest::newRow("so a primeira linha") << "a,b\n1;2;3;4\n"_ba << QChar(u',');
    // The header's quoted cell spans two lines; its ';' are not counted, and the second line with
    // four ';' is not looked at.
    QTest::newRow("cabecalho com quebra entre aspas") << "\"a\nb;c;d\",e,f\n1;2;3;4;5\n"_ba << QChar(u',');
    // Empty and separator-only lines before the header are skipped, and the first real line
    // decides.
    QTest::newRow("linhas vazias antes") << "\r\n;;\r\n  \r\nserial;name\r\n"_ba << QChar(u';');
    QTest::newRow("cr sozinho") << "a;b\r1,2,3,4\r"_ba << QChar(u';');
}

void TestCsv::separadorDoCabecalho()
{
    QFETCH(QByteArray, arquivo);
    QFETCH(QChar, separador);

    QCOMPARE(LeTabelaCsv(arquivo).separador, separador);
}

void TestCsv::decodifica_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("codificacao");

    const QString utf8 = u"UTF-8"_s;
    const QString windows = u"Windows-1252"_s;
    QTest::newRow("ascii") << "serial;name"_ba << u"serial;name"_s << utf8;
    // Empty bytes give an empty string and still report UTF-8.
    QTest::newRow("vazio") << QByteArray() << QString() << utf8;
    QTest::newRow("utf-8") << "RECEP\xC3\x87\xC3\x83O"_ba << u"RECEPÇÃO"_s << utf8;
    QTest::newRow("marca de ordem") << "\xEF\xBB\xBF"
                                       "abc"_ba
                                    << u"abc"_s << utf8;
    // Only one leading mark is stripped; a second one stays as U+FEFF text.
    QTest::newRow("so a primeira marca sai") << "\xEF\xBB\xBF\xEF\xBB\xBF"
                                                "abc"_ba
                                             << u"\uFEFFabc"_s << utf8;
    QTest::newRow("so a marca") << "\xEF\xBB\xBF"_ba << QString() << utf8;
    QTest::newRow("windows-1252") << "RECEP\xC7\xC3O"_ba << u"RECEPÇÃO"_s << windows;
    QTest::newRow("euro e aspas curvas") << "\x80 \x93x\x94 \x96\x97"_ba << u"€ “x” –—"_s << windows;
    QTest::newRow("tabela de 0x80 a 0x9f") << "\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C"
                                              "\x8E\x91\x92\x95\x98\x99\x9A\x9B\x9C\x9E\x9F"_ba
                                           << u"‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’•˜™š›œžŸ"_s << windows;
    // The five bytes Windows-1252 leaves undefined come out as the control characters of the same
    // value.
    QTest::newRow("indefinidos como controles") << "\x81\x8D\x8F\x90\x9D"_ba << u"\u0081\u008D\u008F\u0090\u009D"_s
                                                << windows;
    QTest::newRow("resto como latin-1") << "\xA0\xE7\xFF"_ba << u"\u00A0çÿ"_s << windows;
    // A UTF-8 sequence cut off at the end is invalid, so the whole input is read as Windows-1252.
    QTest::newRow("utf-8 cortado no fim") << "abc\xC3"_ba << u"abcÃ"_s << windows;
    QTest::newRow("utf-8 longo demais") << "\xC0\xAF"_ba << u"À¯"_s << windows;
    // One invalid byte makes the whole text Windows-1252, so the valid UTF-8 pairs before it turn
    // into two characters each.
    QTest::newRow("um byte invalido basta") << "RECEP\xC3\x87\xC3\x83O \xC7"_ba << u"RECEPÃ‡ÃƒO Ç"_s << windows;
    // The byte order mark is removed even when the rest is then decoded as Windows-1252.
    QTest::newRow("marca de ordem e windows-1252") << "\xEF\xBB\xBF\xC7"_ba << u"Ç"_s << windows;
}

void TestCsv::decodifica()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, texto);
    QFETCH(QString, codificacao);

    QString qual;
    QCOMPARE(DecodificaTexto(bytes, &qual), texto);
    QCOMPARE(qual, codificacao);
    // The call without the second argument must give the same text as the call that asks which
    // encoding was used.
    QCOMPARE(DecodificaTexto(bytes), texto);
}

void TestCsv::aspasSemFimDizemALinha()
{
    const TabelaCsv tabela = LeTabelaCsv("serial;name\n00001;x\n00002;\"sem fim\n00003;y\n"_ba);
    QCOMPARE(tabela.linhaAspasAbertas, 3);
    // The cell runs to the end of the file, so the caller can quote it.
    const Registros campos = {{u"serial"_s, u"name"_s}, {u"00001"_s, u"x"_s}, {u"00002"_s, u"sem fim\n00003;y\n"_s}};
    QCOMPARE(Campos(tabela), campos);
    QCOMPARE(Linhas(tabela), (QList<int>{1, 2, 3}));
}

void TestCsv::camposAlemVazios_data()
{
    QTest::addColumn<QStringList>("campos");
    QTest::addColumn<qsizetype>("largura");
    QTest::addColumn<bool>("vazios");

    // True when every field at or past `largura` is empty or only blanks; with 2 here, fields 2
    // and 3 are empty, so it is true.
    QTest::newRow("separadores no fim") << QStringList{u"1"_s, u"10.38.1.1"_s, QString(), QString()} << qsizetype(2)
                                        << true;
    QTest::newRow("brancos no fim") << QStringList{u"1"_s, u"10.38.1.1"_s, u" "_s, u"\t"_s} << qsizetype(2) << true;
    QTest::newRow("do tamanho do cabecalho") << QStringList{u"1"_s, u"x"_s} << qsizetype(2) << true;
    // Fewer fields than the header have nothing beyond it, so the answer is true.
    QTest::newRow("menos que o cabecalho") << QStringList{u"1"_s} << qsizetype(2) << true;
    QTest::newRow("um valor alem") << QStringList{u"1"_s, u"x"_s, QString(), u"y"_s} << qsizetype(2) << false;
    // Empty fields inside the width do not matter; only "y" at index 2 counts, and it makes the
    // answer false.
    QTest::newRow("vazios antes nao contam") << QStringList{QString(), QString(), u"y"_s} << qsizetype(2) << false;
}

void TestCsv::camposAlemVazios()
{
    QFETCH(QStringList, campos);
    QFETCH(qsizetype, largura);
    QFETCH(bool, vazios);

    QCOMPARE(CamposAlemVazios(campos, largura), vazios);
}

void TestCsv::celulaVoltaComoEra_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("escrita"); // the cell as CelulaCsv writes it

    // What a spreadsheet runs: an apostrophe before it, which makes it text there.
    QTest::newRow("=") << u"=2+3"_s << u"'=2+3"_s;
    QTest::newRow("@") << u"@SUM(1)"_s << u"'@SUM(1)"_s;
    QTest::newRow("+") << u"+1+1"_s << u"'+1+1"_s;
    QTest::newRow("-") << u"-2+3"_s << u"'-2+3"_s;
    // A cell starting with tab or CR also gets the apostrophe, and is quoted because it contains a
    // control character.
    QTest::newRow("tab") << u"\t=1+1"_s << u"\"'\t=1+1\""_s;
    QTest::newRow("cr") << u"\r=1+1"_s << u"\"'\r=1+1\""_s;
    QTest::newRow("formula com aspas e virgula") << u"=HYPERLINK(\"x\",1)"_s << u"\"'=HYPERLINK(\"\"x\"\",1)\""_s;
    // A lone sign counts as a formula start too.
    QTest::newRow("so o sinal") << u"-"_s << u"'-"_s;
    // The text's own apostrophes before one: one more, so that the reader takes only that one away.
    QTest::newRow("apostrofo antes de =") << u"'=1"_s << u"''=1"_s;
    QTest::newRow("dois apostrofos antes de -") << u"''-1"_s << u"'''-1"_s;
    // Anything else is written as it is, byte for byte as before.
    QTest::newRow("comum") << u"PORTA 1"_s << u"PORTA 1"_s;
    QTest::newRow("vazia") << QString() << QString();
    QTest::newRow("sinal no meio") << u"A-1=B"_s << u"A-1=B"_s;
    // Only the first character is looked at: a blank before '=' leaves the cell unmarked.
    QTest::newRow("branco antes de =") << u" =1"_s << u" =1"_s;
    // LF is not a formula start: the cell is quoted for its line break but gets no apostrophe.
    QTest::newRow("lf antes de =") << u"\n=1"_s << u"\"\n=1\""_s;
    QTest::newRow("apostrofo do nome") << u"'PORTA"_s << u"'PORTA"_s;
    QTest::newRow("so apostrofos") << u"''"_s << u"''"_s;
    QTest::newRow("separadores e aspas") << u"Bloco \"A\", ala 1; 2"_s << u"\"Bloco \"\"A\"\", ala 1; 2\""_s;
}

void TestCsv::celulaVoltaComoEra()
{
    QFETCH(QString, texto);
    QFETCH(QString, escrita);

    QCOMPARE(CelulaCsv(texto), escrita);
    // Read back between two cells, with each delimiter a spreadsheet's CSV may have.
    for (const QChar s : {QChar(u','), QChar(u';'), QChar(u'\t')}) {
        const QString linha = u"a"_s + s + CelulaCsv(texto) + s + u"b\n"_s;
        // Passing the separator skips detection; the reader removes the added apostrophe and must
        // return the text unchanged.
        QCOMPARE(Campos(LeTabelaCsv(linha.toUtf8(), s)), (Registros{{u"a"_s, texto, u"b"_s}}));
    }
}

void TestCsv::apostrofoDeFormulaSai_data()
{
    QTest::addColumn<QByteArray>("arquivo");
    QTest::addColumn<QStringList>("campos");

    // As a hand or another program may write them: one apostrophe before what would run goes, in
    // quotes or not, in any column; any other apostrophe is the cell's.
    QTest::newRow("sem aspas") << "'=2+3;'@SUM(1);'+1+1;'-2+3\n"_ba
                               << QStringList{u"=2+3"_s, u"@SUM(1)"_s, u"+1+1"_s, u"-2+3"_s};
    // Inside quotes the apostrophe is removed too, including before tab and CR.
    QTest::newRow("entre aspas") << "\"'=1\";\"'\t1\";\"'\r1\"\n"_ba << QStringList{u"=1"_s, u"\t1"_s, u"\r1"_s};
    // Only one apostrophe is removed from a run, so "''=1" reads as "'=1".
    QTest::newRow("um so") << "''=1;'''+1\n"_ba << QStringList{u"'=1"_s, u"''+1"_s};
    // A lone apostrophe, apostrophes before a blank, and an apostrophe that does not start the
    // cell are all kept.
    QTest::newRow("apostrofo de texto") << "'PORTA;';'' ;x'=1\n"_ba
                                        << QStringList{u"'PORTA"_s, u"'"_s, u"'' "_s, u"x'=1"_s};
    // A blank before the apostrophe keeps it, since the apostrophe no longer starts the cell.
    QTest::newRow("branco antes") << " '=1;'\n"_ba << QStringList{u" '=1"_s, u"'"_s};
}

void TestCsv::apostrofoDeFormulaSai()
{
    QFETCH(QByteArray, arquivo);
    QFETCH(QStringList, campos);

    QCOMPARE(Campos(LeTabelaCsv(arquivo, u';')), Registros{campos});
}

// No QApplication is created for these tests; every call they make here is synchronous.
QTEST_APPLESS_MAIN(TestCsv)
#include "tst_motor_csv.moc"
