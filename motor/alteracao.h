#pragma once

#include "motor/conversa.h"
#include "motor/falhalocal.h"
#include "motor/limites.h"
#include "motor/procura.h"
#include "motor/valorset.h"

#include <QObject>
#include <QStringList>

#include <optional>

class Conducao;
class Enlace;
class Interrupcao;

// One setting of one unit, as "Alterar Configuração" changes it, then checked by a search.
struct PedidoAlteracao
{
    QString ip;    // the unit's address, or empty when chosen by serial number
    QString serie; // the unit's serial number, or empty when chosen by address
    CampoSet campo = CampoSet::Nome;
    QString valor;      // as typed; checked by the window's rules once the field is known
    QString valorSaida; // the output port of `Portas`
    bool broadcast = false;
    bool sim = false; // a broadcast of a field that every unit takes, meant
    int esperaMs = EsperaPadraoMs;
    int tentativas = TentativasPadrao;
    int assentaMs = 3000; // between the acknowledgement and the search that checks the change
};

// Why a request is refused before anything is sent.
struct RecusaAlteracao
{
    enum class Tipo
    {
        ValorInvalido,      // the window would refuse the value: `valor` says why
        BroadcastParaTodas, // a broadcast of a field that every unit would take, without `sim`
    } tipo = Tipo::ValorInvalido;
    ValorRecusado valor;
};

// The value by the window's rules, or why the request is refused before anything is sent.
std::optional<ValorSet> VerificaAlteracao(const PedidoAlteracao &pedido, RecusaAlteracao &recusa);

struct ResultadoAlteracao
{
    enum class Desfecho
    {
        Confirmado,           // a new search shows the unit, by its serial number, with the new value
        JaConfigurado,        // it holds the value already: nothing sent
        PortasReconhecidas,   // ports acknowledged on a unit whose discovery reply carries none: no search can show them
        BroadcastConferido,   // sent to every unit: `depois` are those that answered the check
        Recusado,             // the unit answered `comando` with `resposta`
        SemConfirmacao,       // no acknowledgement, and no search shows the value
        AusenteNaConferencia, // sent, but the unit did not answer the search that checks it
        OutroValor,           // sent, but `verificada` shows another value
        NaoAchada,            // no unit at the address, or with the serial number, answered the search
        SerieRepetida,        // several units report the serial number: `alvos`
        ReplicaIlegivel,      // the unit's discovery reply could not be decoded: its settings are unknown
        // Refused before the command, nothing sent but the search (local failures of the request):
        EnderecoComVarias,   // several units answer from the address: `alvos`
        EnderecoPartilhado,  // the unit shares its address with `outras` (serial numbers)
        PortasDesconhecidas, // one port of a unit whose discovery reply carries no ports
        EnvioRecusado,       // the system refused to send the command: `envio`
        FalhaLocal,          // the search's own failure: `falha`
        Interrompido,        // `unidade` empty: before the unit was found; else the command may have been taken
    } desfecho = Desfecho::NaoAchada;

    ValorSet valor;
    std::optional<UnidadeAchada> unidade;    // as the first search found it
    std::optional<UnidadeAchada> verificada; // as the checking search found it
    QList<UnidadeAchada> alvos;
    QStringList outras;
    QList<UnidadeAchada> depois; // every unit that answered the checking search
    QString comando;
    QString resposta;
    FalhaLocal envio;
    std::optional<FalhaLocal> falha;
    bool sucesso() const;
};

// "set" as an entry point. Searches for the unit (again, up to `tentativas` times, until it
// answers), sends the window's command for the value (to its address, or by broadcast when asked or
// when its address is shared), waits for the acknowledgement, re-sending it, and confirms by a new
// search: the unit found by its serial number showing the new value is the only proof. A missing
// acknowledgement alone is not a failure: the search decides. It starts on the caller's event loop
// and returns at once; `terminou` ends it with the outcome. The request must have passed
// `VerificaAlteracao`. A unit named by an address beyond the networks of the PC's adapters (behind a
// router, which no broadcast crosses) is also asked at that address in both searches.
class AlteracaoUnidade : public QObject
{
    Q_OBJECT

public:
    AlteracaoUnidade(Enlace &enlace, Interrupcao &interrupcao, PedidoAlteracao pedido, QObject *parent = nullptr);
    ~AlteracaoUnidade() override;
    void inicia();

signals:
    void terminou(const ResultadoAlteracao &resultado);

private:
    void depoisDaProcura();
    void depoisDoComando();
    void confere();
    void depoisDaConferencia();
    void termina(ResultadoAlteracao::Desfecho desfecho);
    void interrompido();

    Enlace &m_enlace;
    Interrupcao &m_interrupcao;
    PedidoAlteracao m_pedido;
    ResultadoAlteracao m_r;
    bool m_partilhado = false;
    bool m_portasDesconhecidas = false;
    bool m_confirmado = false;
    QString m_recusa;
    Procurador *m_procura = nullptr; // children, let go with deleteLater
    Conducao *m_conducao = nullptr;
    class QTimer *m_assenta = nullptr;
};
