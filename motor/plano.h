#pragma once

#include "motor/csv.h"
#include "motor/faixaenderecos.h"
#include "motor/faltaplano.h"
#include "motor/procura.h"
#include "motor/valorset.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QStringList>

#include <optional>

// A site's plan: one row per unit, picked by its serial number, with the settings it should end
// with. Read from CSV with the columns of "search --csv"; checked whole, first on its own, then
// against a search, so that a plan with any fault is refused before a settings command is sent.

struct LinhaPlano
{
    int linha = 0; // the row's line in the file, for messages
    QString serie;
    QString serieLida; // as the file holds it, when its leading zeros were filled
    // The wanted values of the row's non-empty cells; `Portas` never appears here.
    QMap<CampoSet, ValorSet> valores;
    // The reader type of its default set-up (an index of the reader list); none: no set-up.
    std::optional<int> leitora;
};

// A "# range ITEM" line above a plan's header: addresses that a search for the plan's units also
// sweeps, as written (JuntaFaixasPlano reads them), with its line. The site window saves its ranges
// so; both front ends sweep them.
struct FaixaPlano
{
    int linha = 0;
    QString texto;
};

struct Plano
{
    QList<LinhaPlano> linhas;
    QList<FaixaPlano> faixas; // its "# range" lines
};

// Adds a plan's "# range" lines to `faixa` (which may hold ranges given elsewhere), each fault with
// its line, then checks the size of the whole: what a search for the plan's units sweeps. `faixa` is
// left as it was when a line is wrong.
std::optional<FaltaFaixa> JuntaFaixasPlano(FaixaEnderecos &faixa, const QList<FaixaPlano> &faixas);

// A plan's file as read before any value is judged: what each column is and the rows under the
// header, their cells as typed. Both front ends read a plan through it: apply judges the values
// (LePlano), the site window shows the cells and has them judged as they are typed.
struct ColunaLida
{
    enum class Tipo
    {
        Serie,
        Campo,        // a setting: `campo`
        Leitora,      // the reader type of the default set-up
        Ignorada,     // read and left alone: what a search shows and a plan cannot set, the record's own, "#" notes
        SemTitulo,    // a heading cell left empty
        Desconhecida, // a fault
    };
    Tipo tipo = Tipo::Desconhecida;
    CampoSet campo = CampoSet::Nome;
    QString titulo; // as typed
};
struct TabelaPlano
{
    QList<ColunaLida> colunas;
    int colunaSerie = 0;       // the index of the serial column in `colunas`
    QList<RegistroCsv> linhas; // the rows under the header, with their lines in the file
    int linhaCabecalho = 0;    // the header's line in the file
    QList<FaixaPlano> faixas;  // the "# range" lines above the header, which are not lines skipped
};
// The header and its rows, by the rules LePlano gives below. `erros` gets the faults of the file and
// of its header, `avisos` the lines skipped above the header. Nothing when no row can be read: the
// file is a workbook or not text, holds nothing, or has no serial column.
std::optional<TabelaPlano> LeTabelaPlano(const QByteArray &csv, QList<FaltaPlano> &erros, QList<FaltaPlano> *avisos = nullptr);

// The columns as "search --csv" names them ("in_port"; "in-port" is taken too), as the window
// labels its boxes ("IP Local", "Máscara de Rede") or as the site window heads its plan's columns
// ("New address", "Novo endereço"), compared without regard to case or accents; the
// file as a spreadsheet saves it (comma, semicolon or tab; UTF-8 or Windows-1252). Besides them,
// "reader": the reader type of the unit's default set-up, by the names of the reader list (without
// regard to case, accents or surrounding blanks). The header is the first line with a serial
// column; lines above it (a sheet's title) are skipped. Ignored: model, firmware, mac and memory,
// the columns a site's record adds (result, setup, checked_at, utc_offset), so that a record is a
// plan, and a column whose heading starts with "#" (notes). What a spreadsheet did to the file is
// undone where there is no doubt: an address saved as a number (10100100100 is 10.100.100.100) and a
// serial number with a thousands separator ("1.234"). `avisos` gets the lines skipped, each value
// restored and the names stored without their accents or typographic characters (notes:
// `FaltaPlano::nota`). Nothing, with every fault in `erros` (its kind, line and column), when the file is a workbook or not text, a column is unknown, "serial" is
// missing, a serial number is empty or appears twice, a cell holds a spreadsheet's error ("Err:502",
// "#N/A") or does not hold a valid value. `lido` gets the rows it could read, refused or not: those
// with a serial number, without their refused cells.
std::optional<Plano> LePlano(const QByteArray &csv, QList<FaltaPlano> &erros, QList<FaltaPlano> *avisos = nullptr,
                             Plano *lido = nullptr);

// A plan's file judged whole before any search, as apply takes it: LePlano and, when it refuses the
// file, the faults the check below finds without a search in the rows it could read (two rows that
// plan one address), so that one pass lists every fault the file shows on its own. A plan it takes
// still meets the check against the search (ConfrontaPlano) once there is one.
std::optional<Plano> ConferePlano(const QByteArray &csv, QList<FaltaPlano> &erros, QList<FaltaPlano> *avisos = nullptr);

// What a plan does to one unit that the search found: each setting from its old to its new value.
struct Mudanca
{
    CampoSet campo = CampoSet::Nome; // `Portas` for any port change, which travels as one command
    QString antigo;
    QString novo;
    ValorSet valor;
};

struct UnidadePlano
{
    LinhaPlano linha;
    std::optional<UnidadeAchada> achada; // empty: it did not answer the search
    QString ipFinal;                     // where it ends: the planned address, or the one it has
    bool partilhada = false;             // its address is shared with other units now
    QList<Mudanca> mudancas;             // the ip first, then the others in the window's order
};

// The plan against a search: every unit's changes, or nothing with every fault in `erros` (two units
// ending on one address, an address held by a unit outside the plan, one of `proprios` (the PC's
// addresses), the network or broadcast address of the unit's mask, a mask that is not contiguous
// ones, one port of a unit whose ports are unknown). A planned name of digits that is the unit's
// name without its leading zeros ("101" for "0101": a spreadsheet took the name for a number) is
// no change: the unit keeps its name, and `notas` gets a `NomeSemZeros`.
std::optional<QList<UnidadePlano>> ConfrontaPlano(const Plano &plano, const QList<UnidadeAchada> &procura,
                                                  const QStringList &proprios, QList<FaltaPlano> &erros,
                                                  QList<FaltaPlano> *notas = nullptr);

// The serial numbers whose leading zeros the reader filled, in one `SeriesCompletadas` for the
// whole plan (said once a run has accepted it); none when every serial was read as written.
std::optional<FaltaPlano> NotaSeriesCompletadas(const Plano &plano);

// Whether a dotted mask is contiguous ones followed by zeros.
bool MascaraContigua(const QString &mascara);
// Whether the networks of a contiguous mask (as a number) have a network and a broadcast address,
// which no unit may take: all but a /31 and a /32, whose two or one addresses are all hosts.
bool TemEnderecosEspeciais(quint32 mascara);
