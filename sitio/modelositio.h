#pragma once

#include "sitio/estadolinha.h"
#include "sitio/linhasitio.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

class AplicacaoSitio;

// The site's table: one model for every row, one column enum, `data()` answering the text, the
// tooltip (a fault's or a failure's reason), the colour and the icon of each cell from the row's
// record and, for a unit of a commission, from the run itself: its state is read where the run
// keeps it, never copied into the row. The view holds nothing of its own. The run's one batched
// signal (AplicacaoSitio::mudaram, once per turn of the event loop) says which rows to repaint, so
// that 1000 units answering at once cost one repaint, not 1000.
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
        Alcance,       // how a search that swept ranges reached it: its adapter, or by address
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

    // `execucao`, whose units' states the rows show, must outlive the model.
    explicit ModeloSitio(const AplicacaoSitio &execucao, QObject *parent = nullptr);

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int papel = Qt::EditRole) override;

    const QList<LinhaSitio> &linhas() const { return m_linhas; }
    void defineLinhas(QList<LinhaSitio> linhas, bool houveProcura);
    bool houveProcura() const { return m_houveProcura; }
    // A plan cell, as typed in the table or filled; says `planoEditado`.
    void defineCelula(int linha, CelulaPlano celula, const QString &texto);
    // What the check marks in each row (its faults, notes, changes and restored cells), from rows
    // it has marked: only the rows that differ are said to the view.
    void marcaConferencia(const QList<LinhaSitio> &conferidas);

    // A row's state in the last commission, read from the run now; `estado` without its words.
    SituacaoLinha situacao(int linha) const;
    EstadoLinha estado(int linha) const;
    // Each unit of the ended run as the confirming search saw it, and who shares an address then.
    void tomaVistas();

    static int ColunaDe(CelulaPlano celula) { return PrimeiraPlano + int(celula); }

signals:
    void planoEditado();

private:
    // The rows in the plan are the new run's (each "waiting" until the run reaches it); the others
    // leave the last one.
    void iniciaExecucao();
    void unidadesMudaram(const QList<qsizetype> &unidades);
    void avisaLinhas(QList<int> linhas, int primeira, int ultima); // dataChanged, by runs of rows
    void indexaExecucao();

    const AplicacaoSitio &m_execucao;
    QList<LinhaSitio> m_linhas;
    bool m_houveProcura = false;
    QHash<QString, int> m_linhaDaSerie; // the rows of the run, by serial number
    IconesEstado m_icones;
};
