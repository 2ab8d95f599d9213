/*
 * Builds a list of sample plan files, each a label paired with the exact bytes a front end would
 * read, covering comma and semicolon separators, CRLF endings, Windows-1252 and UTF-8 text, a byte
 * order mark, title lines above the header, note columns and numbers written without dots.
 * DialetosPlano is the only entry point, and EmCp1252 turns its accented literals into single-byte
 * text.
 */
#pragma once

// Plans as installers and their spreadsheets write them, each one apply takes: what a front end
// that reads plans must read as apply does. The spreadsheet's own files are in
// tests/motor/planilhas (PLANILHAS).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringEncoder>

struct DialetoPlano
{
    // Every entry gives a string literal here, so the pointer stays valid for the program's life.
    const char *nome;
    // Raw file bytes, not decoded text, so the encoding and line endings reach the reader
    // unchanged.
    QByteArray csv;
};

inline QByteArray EmCp1252(const QString &texto)
{
    // Windows-1252 stores each accented letter as one byte, so "série" becomes five bytes here,
    // against six in UTF-8.
    QStringEncoder codificador("Windows-1252");
    return codificador.encode(texto);
}

inline QList<DialetoPlano> DialetosPlano()
{
    using namespace Qt::StringLiterals;
    // Rows written as _ba literals keep the source's UTF-8 bytes, accents included; only the rows
    // passed through EmCp1252 are single-byte. The record's second row leaves every field but the
    // result empty.
    return {
        {"search --csv, every column", "serial,ip,model,firmware,name,mac,server,gateway,mask,in_port,out_port,memory\n"
                                       "00001,10.38.1.1,DOVOVO Door,0183,PORTA 1,5A 55 56 4F 00 01,10.38.0.1,10.38.0.1,255.255.255.0,"
                                       "3000,3001,512 Kbytes\n"_ba},
        {"the window's pt-BR labels, Windows-1252, CRLF",
         EmCp1252(u"série;IP Local;Nome;Máscara de Rede\r\n1;10.38.1.1;RECEPÇÃO;255.255.0.0\r\n2;10.38.1.2;PORTÃO;255.255.0.0\r\n"_s)},
        {"every label of the window's boxes", "Número Série;NOME;ip local;Mascara de rede;PORTA  ENTRADA;Porta Saída;IP Servidor;Roteador;"
                                              "Modelo;Versão FirmWare;Quantidade Memória;Mac Address\n"
                                              "1;A;10.38.1.1;255.255.255.0;3000;3001;10.38.0.1;10.38.0.254;x;x;x;x\n"_ba},
        {"the site window's headings", "Serial,New address,New name,New mask,New gateway,New server,New in port,New out port,Reader\n"
                                       "1,10.38.1.1,A,255.255.0.0,10.38.0.1,10.38.0.2,3000,3001,Wiegand\n"_ba},
        {"the site window's headings in Portuguese",
         EmCp1252(u"Série;Novo endereço;Novo nome;Nova máscara;Novo gateway;Novo servidor;Nova porta de entrada;Nova porta de saída;"
                  u"Leitora\r\n1;10.38.1.1;A;255.255.0.0;10.38.0.1;10.38.0.2;3000;3001;wiegand\r\n"_s)},
        {"serie without its accent, and leitora", "serie,Leitora\n1,wiegand\n"_ba},
        {"title lines above the header", "Obra: Condomínio Sol, Bloco A\nData: 15/12/2026\n\nserial;ip\n1;10.38.1.1\n"_ba},
        {"a notes column", "serial,# notas,name,#\n1,porta de vidro,A,x\n"_ba},
        {"addresses as numbers", "serial,ip,server,gateway,mask\n1,1100100100,10100100100,192168100254,255255255000\n"_ba},
        {"serial with a thousands separator", "serial;name\n1.234;A\n12.345;B\n"_ba},
        {"the record", "\xEF\xBB\xBFserial,ip,model,firmware,name,mac,server,gateway,mask,in_port,out_port,memory,reader,result,setup,"
                       "checked_at,utc_offset\n"
                       "00001,10.38.1.1,DOVOVO Door,0183,PORTA 1,5A 55 56 4F 00 01,10.38.0.1,10.38.0.1,255.255.255.0,3000,3001,"
                       "512 Kbytes,Wiegand,ok,completed,2026-12-15 13:53:55,UTC-03:00\n"
                       "00002,,,,,,,,,,,,,did not answer the search,,,\n"_ba},
    };
}
