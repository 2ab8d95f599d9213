#pragma once

#include "sitio/linhasitio.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QSet>

class QStyle;
class QTimer;

// The site's table: one model for every row, one column enum, `data()` answering the text, the
// tooltip (a fault's or a failure's reason), the colour and the icon of each cell from the row's
// record. The view holds nothing of its own. Changes from a run are gathered and said once per
// turn of the event loop, so that 1000 units answering at once cost one repaint, not 1000.
class ModeloSitio : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Coluna
    {
        Estado,
        Serie,
        IP,
        Modelo,
        Firmware,
        Nome,
        MAC,
        Mascara,
        Gateway,
        Servidor,
        Portas,
        PrimeiraPlano, // the plan's cells, in CelulaPlano's order
        UltimaPlano = PrimeiraPlano + QtdCelulasPlano - 1,
        Mudancas,
        QtdColunas
    };
    // Whether the row needs the installer's attention: a fault, a failure, a unit not found.
    static constexpr int PapelAtencao = Qt::UserRole + 1;
    // What a column sorts by: addresses by their number (10.38.1.2 before 10.38.1.10), the rest by
    // their text.
    static constexpr int PapelOrdem = Qt::UserRole + 2;

    explicit ModeloSitio(QObject *parent = nullptr);

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int papel = Qt::EditRole) override;

    const QList<LinhaSitio> &linhas() const { return m_linhas; }
    void defineLinhas(QList<LinhaSitio> linhas, bool houveProcura);
    bool houveProcura() const { return m_houveProcura; }
    // A row to change: said to the view at the end of this turn of the event loop.
    LinhaSitio &altera(int linha);
    // A plan cell, as typed in the table or filled; says `planoEditado`.
    void defineCelula(int linha, CelulaPlano celula, const QString &texto);

    // Says the rows changed so far now, ahead of the end of this turn.
    void despeja();

    static int ColunaDe(CelulaPlano celula) { return PrimeiraPlano + int(celula); }
    static QString TextoEstado(const LinhaSitio &linha, bool houveProcura);
    static bool PrecisaAtencao(const LinhaSitio &linha, bool houveProcura);

signals:
    void planoEditado();

private:
    QVariant icone(int padrao) const; // a QStyle::StandardPixmap's icon, made once

    QList<LinhaSitio> m_linhas;
    bool m_houveProcura = false;
    QSet<int> m_alteradas;
    QTimer *m_lote;
    mutable QHash<int, QIcon> m_icones;
    mutable const QStyle *m_estiloIcones = nullptr;
};
