#pragma once

#include "motor/faltaplano.h"
#include "motor/procura.h"

#include <QHash>
#include <QString>

#include <array>
#include <optional>

// One row of the site's table: a unit the search found, a row of the plan, or both, matched by
// serial number. The plan's cells are kept as typed, so that a fault is shown where it was typed
// and a saved plan gives back what was read.

// The plan's columns, in the order the table shows them and a saved plan writes them.
enum class CelulaPlano
{
    IP,
    Nome,
    Mascara,
    Gateway,
    Servidor,
    PortaEntrada,
    PortaSaida,
    Leitora,
};
inline constexpr int QtdCelulasPlano = 8;
// The engine's plan column each one is, in the same order: its name in a file and the headings it
// is read from are the engine's (ChaveDaColuna, LeTabelaPlano), never the window's own.
struct CelulaNoPlano
{
    ColunaPlano coluna;
    CampoSet campo; // with ColunaPlano::Campo
};
inline constexpr CelulaNoPlano CelulasNoPlano[QtdCelulasPlano] = {
    {ColunaPlano::Campo, CampoSet::IP},
    {ColunaPlano::Campo, CampoSet::Nome},
    {ColunaPlano::Campo, CampoSet::Mascara},
    {ColunaPlano::Campo, CampoSet::Roteador},
    {ColunaPlano::Campo, CampoSet::Servidor},
    {ColunaPlano::Campo, CampoSet::PortaEntrada},
    {ColunaPlano::Campo, CampoSet::PortaSaida},
    {ColunaPlano::Leitora, CampoSet::Nome},
};

// Where a unit stands in a run, for its row.
enum class EstadoLinha
{
    Nenhum,        // no run yet
    Aguardando,    // waiting for its turn
    Endereco,      // its address is being moved
    Configuracoes, // its other settings, k of n
    Provisionando, // its default set-up, k of n
    Conferindo,    // waiting for the search that confirms it
    Confirmado,
    Falhou,
    Interrompido,
};

// A row's place in a run, as the run says it when asked.
struct SituacaoLinha
{
    EstadoLinha estado = EstadoLinha::Nenhum;
    int feitos = 0; // settings or set-up commands done, with `total`
    int total = 0;
    QString motivo; // a failure's reason, as shown
};

struct LinhaSitio
{
    QString serie;                       // as the unit reports it, or as the plan typed it
    std::optional<UnidadeAchada> achada; // empty: no search found it
    int partilham = 0;                   // units answering from its address, itself included, when more than one
    bool doPlano = false;                // read from a plan file
    std::array<QString, QtdCelulasPlano> plano;

    // Set by the check: the fault of each cell (by its column in the table), the row's own fault
    // (by the serial's column), and what a dry run would change.
    QHash<int, QString> faltas;
    QString avisoNome; // the name stored without its accents
    // The note of a cell whose value the check restored ("10100100101 read as 10.100.100.101"), by
    // its column in the table; it stays until the cell is typed again.
    QHash<int, QString> notas;
    QString mudancas;

    // Its unit is one of the last commission's: its state is read from that run whenever it is shown
    // (ModeloSitio::situacao), never copied here. A new search clears it.
    bool naExecucao = false;

    // In the plan: a row of a plan file, or one given a value in the table.
    bool noPlano() const
    {
        if (doPlano)
            return true;
        for (const QString &c : plano)
            if (!c.trimmed().isEmpty())
                return true;
        return false;
    }
};
