#pragma once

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
// Each one's CSV header, as the engine's plan reader names it.
inline constexpr const char16_t *ChavesPlano[QtdCelulasPlano] = {u"ip", u"name", u"mask", u"gateway",
                                                                 u"server", u"in_port", u"out_port", u"reader"};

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
    QString mudancas;

    EstadoLinha estado = EstadoLinha::Nenhum;
    int feitos = 0; // settings or set-up commands done, with `total`
    int total = 0;
    QString motivo; // a failure's reason, as shown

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
