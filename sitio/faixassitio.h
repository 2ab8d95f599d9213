#pragma once

#include "motor/faixaenderecos.h"
#include "motor/plano.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The addresses the site window sweeps besides the broadcast, for units behind a router, which no
// broadcast reaches: typed in "Search addresses…" as the command line's --range takes them (an
// address, a block, a dash range, or a comma-separated list of these), remembered between runs,
// saved with the plan as its "# range" lines and read back from them. Every search (Search, Check)
// and a commission's searches sweep them, as apply --range does.

struct FaixasSitio
{
    QStringList itens;    // as typed, one item each
    FaixaEnderecos faixa; // what a search sweeps; empty: the broadcast alone
};

// `texto` by the engine's range reader; blank: no ranges. Nothing, with the engine's words in
// `erro`, when an item is wrong or the ranges hold more than one search sweeps.
std::optional<FaixasSitio> LeFaixasSitio(const QString &texto, QString &erro);
// A plan's "# range" lines, a fault named by its line in `arquivo`.
std::optional<FaixasSitio> LeFaixasPlano(const QList<FaixaPlano> &linhas, const QString &arquivo, QString &erro);
// What Save plan writes above the plan's header: a "# range ITEM" line for each item.
QByteArray LinhasFaixas(const QStringList &itens);

// The ranges of the last run (those that still read), and remembering them for the next, in the
// program's settings.
FaixasSitio FaixasDaUltimaVez();
void LembraFaixas(const QStringList &itens);
