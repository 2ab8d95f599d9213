#pragma once

#include "sitio/linhasitio.h"

#include "motor/aplicacao.h"

#include "motor/interrupcao.h"

#include <QObject>
#include <QPointer>
#include <QSet>

class Enlace;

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
        Plano plano;                                    // checked already; the run sets it against its own first search
        int esperaMs = PedidoAplicacao::EsperaPadraoMs; // apply's --wait
        std::optional<int> tentativas;                  // apply's --retries: none, its default
        bool configura = false;                         // the default set-up of every row that names a reader
    };
    // A unit's state, as its row shows it.
    struct Situacao
    {
        QString serie; // the unit's serial number, the row it is
        EstadoLinha estado = EstadoLinha::Aguardando;
        int feitos = 0;
        int total = 0;
        QString motivo;
    };

    using QObject::QObject;
    ~AplicacaoSitio() override;

    // `enlace` must outlive the run.
    void inicia(Enlace &enlace, const Pedido &pedido);
    bool emCurso() const { return m_emCurso; }
    void para();

    qsizetype quantidade() const;
    Situacao situacao(qsizetype indice) const;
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
    // The units whose state changed since the last call, each once: a turn of the event loop reads
    // those only, not the whole site.
    QList<qsizetype> tomaMudadas();

signals:
    void mudou(); // some units' states changed
    void terminou(bool interrompida, const QString &falha);

private:
    // The run under way (or the last one, for its rows) and its own interruption: Stop ends this run
    // only, and the next run has a new one.
    QPointer<AplicacaoPlano> m_aplicacao;
    QPointer<Interrupcao> m_interrupcao;
    QSet<qsizetype> m_mudadas;
    bool m_todasMudaram = false;
    bool m_emCurso = false;
    bool m_interrompida = false;
    bool m_temRegistro = false;
};
