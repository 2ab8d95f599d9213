#pragma once

#include <QList>
#include <QTableView>

class QSortFilterProxyModel;

// The site window's table: the model (ModeloSitio) through a sort-and-filter proxy, sorted by a
// header's click (addresses by their number) and filtered to the rows that need attention; the
// rows are selected whole and the plan's cells edited in place. The proxy is the view's model.
class TabelaSitio : public QTableView
{
    Q_OBJECT

public:
    // `modelo`, a ModeloSitio, must outlive the table.
    TabelaSitio(QAbstractItemModel &modelo, QWidget *parent);

    // The model's rows selected, in the table's order.
    QList<int> linhasSelecionadas() const;
    void mostraSoAtencao(bool so);
    void permiteEdicao(bool permite); // off while anything is under way

private:
    QSortFilterProxyModel *m_filtro;
};
