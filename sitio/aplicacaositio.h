#pragma once

#include "sitio/linhasitio.h"

#include "motor/aplicacao.h"

#include "motor/interrupcao.h"
#include "motor/limites.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

class Enlace;
class QTimer;

// Why a unit did not end as planned, as its row says it: the words of the record this run saves
// (relato/textodesfecho.h), in the user's language; `interrompida`: the run was stopped.
QString MotivoNaLinha(const AndamentoUnidade &andamento, bool interrompida);

// The window's one use of the engine's commissioning run (apply), kept here alone so that it can
// follow the engine: started from a slot, it reports each unit's state and its end by signals.
class AplicacaoSitio : public QObject
{
    Q_OBJECT

public:
    struct Pedido
    {
        Plano plano;                   // checked already; the run sets it against its own first search
        int esperaMs = EsperaPadraoMs; // apply's --wait
        std::optional<int> tentativas; // apply's --retries: none, its default
        bool configura = false;        // the default set-up of every row that names a reader
        FaixaEnderecos faixa;          // apply's --range: swept by the first search too
    };
    explicit AplicacaoSitio(QObject *parent = nullptr);
    ~AplicacaoSitio() override;

    // `enlace` must outlive the run.
    void inicia(Enlace &enlace, const Pedido &pedido);
    bool emCurso() const { return m_emCurso; }
    void para();

    qsizetype quantidade() const;
    // A unit's state, read from the run each time it is asked: nothing of it is copied elsewhere.
    SituacaoLinha situacao(qsizetype indice) const;
    EstadoLinha estado(qsizetype indice) const; // situacao()'s state alone, without its words
    // The run's unit of a serial number; -1 before the run has set its plan against the units.
    qsizetype indiceDe(const QString &serie) const { return m_indiceDaSerie.value(serie, -1); }
    // The site's record of the last run, as `apply --record` writes it (relato/registro.h): there
    // is one once a run has ended after checking its plan against the units, as apply writes it.
    bool temRegistro() const { return m_temRegistro; }
    // Writes it whole or not at all; false with the system's reason in `erro` (or without a record).
    bool gravaRegistro(const QString &caminho, QString &erro) const;
    // The last run's units and whether it was stopped: what its record is written from. They are
    // read where the run keeps them (it lives until the next run begins): no copy of a thousand
    // units at every change.
    const std::vector<AndamentoUnidade> &andamentos() const;
    bool interrompida() const { return m_interrompida; }
    // What the engine was asked for in the last run; none before the first.
    const PedidoAplicacao *pedido() const;
    QString serie(qsizetype indice) const; // the unit's serial number, the row it is
    // The unit as the last search that found it saw it.
    const std::optional<UnidadeAchada> &vista(qsizetype indice) const;

signals:
    // The units whose state changed, each once and in order, said once per turn of the event loop
    // however many datagrams moved them (and at once before `terminou`, for every unit).
    void mudaram(const QList<qsizetype> &unidades);
    void comecou(); // a run begins: before it has sent anything
    void terminou(bool interrompida, const QString &falha);

private:
    void muda(qsizetype indice); // -1: every unit
    void despeja();              // says the units changed so far

    // The run under way (or the last one, for its rows) and its own interruption: Stop ends this run
    // only, and the next run has a new one.
    QPointer<AplicacaoPlano> m_aplicacao;
    QPointer<Interrupcao> m_interrupcao;
    QHash<QString, qsizetype> m_indiceDaSerie;
    QSet<qsizetype> m_mudadas;
    bool m_todasMudaram = false;
    QTimer *m_lote;
    bool m_emCurso = false;
    bool m_interrompida = false;
    bool m_temRegistro = false;
};
