#pragma once

#include "motor/planilha.h"
#include "motor/valorset.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the plan reader and the plan's check find, as kinds with their data: each front end words
// them (the command line in English, the window in the installer's language) and places them by
// line and column. The data are as the file has them; a front end that prints them escapes their
// control characters (SemControles).

// The column of the plan a fault or a note is in.
enum class ColunaPlano
{
    Nenhuma, // the row (the unit) as a whole, or the file
    Serie,
    Leitora,
    Campo, // a setting's column: `campo`
};

struct FaltaPlano
{
    enum class Tipo
    {
        // The file as a whole (`linha` 0) and its header.
        ArquivoNaoTexto,    // `arquivo`: a workbook, UTF-16 text, NUL bytes
        PlanoVazio,         // no line at all
        AspasAbertas,       // a quote opens a cell on `linha` that never closes
        ColunaDesconhecida, // heading `texto`
        ColunaRepetida,     // heading `texto`, a column already given
        SemColunaSerie,     // the header has no serial column

        // A row of the plan on its own.
        ErroDePlanilha,      // `texto` (the cell, trimmed) is a spreadsheet's error, in `coluna`
        SerieInvalida,       // `texto` is not a serial number
        SerieRepetida,       // `serie` is already on `outraLinha`
        CamposDemais,        // `quantidade` fields, the header has `total`
        LeitoraDesconhecida, // `texto` names no reader type
        CelulaSemTitulo,     // `texto` stands in column `posicao` (from 1), which has no heading
        ValorInvalido,       // the cell of `campo` is refused by the window's rules: `recusa`

        // A unit of the plan (`serie`) against the search.
        SerieEmVarias,            // `quantidade` units report the serial number, at `enderecos`
        PortasDesconhecidas,      // one port of a unit whose discovery reply carries none
        EnderecoPartilhado,       // its settings would go to `endereco`, which it shares with other units
        MascaraDescontigua,       // `mascara` is not contiguous ones
        EnderecoDoPc,             // it would end on `endereco`, the PC's own
        EnderecoDeRede,           // `endereco` is the network address of `mascara`
        EnderecoDeBroadcast,      // `endereco` is the broadcast address of `mascara`
        EnderecoRepetido,         // it would end on `endereco`, as `outraSerie` would
        EnderecoDeForaDoPlano,    // `endereco` is held by `outraSerie`, a unit outside the plan
        CortaRota,                // reached through a router at `endereco`: `campo` to `valor` (mask `mascara`) cuts it off
        PartilhadoAlemDoRoteador, // reached through a router at `endereco`, which others share: its ip needs a broadcast
        EnderecoDeUnidadeDoPlano, // it would move to `endereco`, where `outraSerie` of `outraLinha` answers now

        // Notes: the plan is read all the same.
        LinhasAcima,     // lines `linha` to `ultimaLinha` skipped, the header is `outraLinha`
        ValorRestaurado, // the cell `texto` of `coluna` read as `valor` (an address saved as a number...)
        NomeArmazenado,  // the name `texto` stored as `valor`, with `trocas` replaced
        NomeSemZeros,    // the name `texto` is the unit's name `valor` without its leading zeros: kept
                         // The serial number `texto` read as `valor`, its leading zeros filled, and as many on
                         // `quantidade` - 1 more lines: said once for the whole plan.
        SeriesCompletadas,
    };

    Tipo tipo = Tipo::PlanoVazio;
    int linha = 0; // the file's line; 0: the file as a whole
    ColunaPlano coluna = ColunaPlano::Nenhuma;
    CampoSet campo = CampoSet::Nome; // when `coluna` is `Campo`
    QString serie;                   // the row's serial number, as read
    QString texto;                   // what the file holds there: a cell, a heading
    QString valor;                   // a value read from it
    QString endereco;
    QString mascara;
    QString outraSerie;
    int outraLinha = 0;
    int ultimaLinha = 0;
    int quantidade = 0;
    int total = 0;
    int posicao = 0;
    QStringList enderecos;
    QList<QChar> trocas; // the typographic characters a name lost, each once (TrocasTipograficas)
    TipoArquivo arquivo = TipoArquivo::Texto;
    ValorRecusado recusa;

    // Whether it is a fault of a unit against the search (it names the unit by `serie`).
    bool daProcura() const { return tipo >= Tipo::SerieEmVarias && tipo <= Tipo::EnderecoDeUnidadeDoPlano; }
    // Whether it is a note rather than a fault.
    bool nota() const { return tipo >= Tipo::LinhasAcima; }
};

// The column's key in a plan's header, as "search --csv" writes it ("serial", "in_port",
// "reader"); empty for `Nenhuma`.
QString ChaveDaColuna(ColunaPlano coluna, CampoSet campo);

// "RECEPÇÃO is stored as RECEPCAO" when a name loses accents or typographic characters on its way
// to the unit (a `NomeArmazenado` without a line); nothing otherwise.
std::optional<FaltaPlano> NotaNomeArmazenado(const ValorSet &valor);
