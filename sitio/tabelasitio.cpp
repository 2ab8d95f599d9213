/*
 * Shows a table model through a sort-and-filter proxy that the table creates and owns, so every
 * row number the view itself holds is a proxy row. linhasSelecionadas maps the selection back to
 * the model's rows. mostraSoAtencao switches the proxy's filter and permiteEdicao switches the
 * edit triggers, both at any time after construction.
 */
#include "sitio/tabelasitio.h"

#include "sitio/modelositio.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The triggers used whenever editing is allowed; permiteEdicao swaps between these and none at
// all.
constexpr QAbstractItemView::EditTriggers Edicao =
    QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;

} // namespace

TabelaSitio::TabelaSitio(QAbstractItemModel &modelo, QWidget *parent) : QTableView(parent), m_filtro(new QSortFilterProxyModel(this))
{
    setObjectName(u"units"_s);
    m_filtro->setSourceModel(&modelo);
    // Filtering reads the attention role of the state column, not its shown text, and sorting
    // reads the order role, so a column can sort by a value other than the one it shows.
    m_filtro->setFilterRole(ModeloSitio::PapelAtencao);
    m_filtro->setFilterKeyColumn(ModeloSitio::Estado);
    m_filtro->setSortRole(ModeloSitio::PapelOrdem);
    setModel(m_filtro);
    setSortingEnabled(true);
    sortByColumn(-1, Qt::AscendingOrder); // the search's order until a header is clicked
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(Edicao);
    setTabKeyNavigation(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The state says why a unit failed: room for the reason's start, the rest on its tool tip.
    horizontalHeader()->resizeSection(ModeloSitio::Estado, 22 * fontMetrics().averageCharWidth() + 24);
}

// The selection comes in the order it was made. Sorting the proxy rows first gives the table's
// top-to-bottom order, and only then is each row mapped to the model, so the result need not
// ascend in model rows.
QList<int> TabelaSitio::linhasSelecionadas() const
{
    QList<int> visiveis;
    for (const QModelIndex &i : selectionModel()->selectedRows())
        visiveis << i.row();
    std::sort(visiveis.begin(), visiveis.end());
    QList<int> linhas;
    for (int v : visiveis)
        linhas << m_filtro->mapToSource(m_filtro->index(v, 0)).row();
    return linhas;
}

void TabelaSitio::mostraSoAtencao(bool so)
{
    // An empty filter lets every row through; "true" keeps only the rows whose attention value,
    // read as text, holds it.
    m_filtro->setFilterFixedString(so ? u"true"_s : QString());
}

void TabelaSitio::permiteEdicao(bool permite)
{
    setEditTriggers(permite ? Edicao : QAbstractItemView::NoEditTriggers);
}
