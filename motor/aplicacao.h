#pragma once

#include "motor/conversa.h"
#include "motor/falhalocal.h"
#include "motor/limites.h"
#include "motor/plano.h"
#include "motor/prazoreenvio.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>

#include <optional>
#include <vector>

class Conducao;
struct Datagrama;
class Enlace;
class Interrupcao;
class Procurador;
struct RegrasProcura;
struct Repergunta;

// One setting of one unit on its way: the change, its command as the unit's conversation carries
// it (where it goes, where its answer may come from, what became of it), and what the searches say.
struct PassoPlano
{
    Mudanca mudanca;
    Passo passo;
    FalhaConversa falha; // why it failed, when `passo.estado` is `Falhou` (a send refused)
    // After a search: shown by it (or, for ports that no search shows, acknowledged).
    bool confirmado = false;
    // What the last search shows, when it does not show the new value.
    enum class NaProcura
    {
        Nada,             // no search has judged it, or it showed the value
        UnidadeAusente,   // the unit did not answer the final search
        PortasInvisiveis, // no acknowledgement, and no search shows this unit's ports
        OutroValor,       // the final search shows `valorVisto`
    } naProcura = NaProcura::Nada;
    QString valorVisto;
};

// A unit's default set-up after its settings, with the reader type of its row.
struct ProvisionamentoPlano
{
    enum class Estado
    {
        Nenhuma,   // its row names no reader, or the set-up was not asked for
        Planejada, // to run once its settings are confirmed
        Concluida,
        Falhou,
        Interrompida
    } estado = Estado::Nenhuma;
    int leitora = 0; // an index of the reader list
    int comandos = 0;
    int respondidos = 0;
    FalhaConversa motivo; // why it failed or was not run
};

// One unit of a plan: its settings one after the other, each sent when the last was answered.
struct AndamentoUnidade
{
    UnidadePlano unidade; // not found by the first search when `unidade.achada` is empty
    std::vector<PassoPlano> passos;
    bool falhou = false;
    ProvisionamentoPlano provisionamento;
    // The unit as the last search that found it saw it, and when: what a record of the site shows.
    std::optional<UnidadeAchada> vista;
    QDateTime vistaEm;

    // Where it stands, for a live display.
    enum class Fase
    {
        Procurando,
        Endereco,
        Configuracoes,
        Conferindo,
        Terminada,
        Provisionando // its default set-up
    } fase = Fase::Procurando;
    std::optional<CampoSet> emCurso; // the setting under way
    int reenvios = 0;                // re-sends so far, every setting and round together

    bool terminou() const { return falhou || fase == Fase::Terminada; }
    // Whether every planned change is confirmed and its set-up, if asked for, completed.
    bool comoPlanejado() const;
};

// The commands of a unit's changes, in order, from the address the search found it at.
std::vector<PassoPlano> PassosDe(const UnidadePlano &unidade);

// What "apply" asks for: the plan (read and checked on its own already), the searches' wait and
// each command's, the rounds and re-sends, the set-ups, or only the check (a dry run).
struct PedidoAplicacao
{
    Plano plano;
    int esperaMs = EsperaPadraoMs;
    int tentativas = TentativasPadrao; // the rounds and the searches; the re-sends too when `reenviosContados`
    // Each command re-sent `tentativas` times (the command line's --retries); else while it has waited
    // less than `PrazoReenvio::TetosPorComando` times `esperaMs`.
    bool reenviosContados = false;
    // The re-sends a user asked for: N re-sends of each command, counted, and N rounds; none, the
    // default rounds, each command re-sent for as long as its time allows.
    void pedeTentativas(std::optional<int> n)
    {
        reenviosContados = n.has_value();
        tentativas = n.value_or(TentativasPadrao);
    }
    bool provisiona = false; // each unit whose row names a reader gets the default set-up
    bool simulacao = false;  // the first search and the plan's check only: nothing else is sent
    // Addresses the first search also sweeps, at `taxa` a second, for units behind a router (see
    // RegrasProcura::enderecos); none: the broadcast alone, as always.
    FaixaEnderecos faixa{};
    int taxa = TaxaVarreduraPadrao;
};

struct ResultadoAplicacao
{
    // Whether the plan was checked against the first search: before that, `andamentos` is empty.
    bool confrontado = false;
    std::vector<AndamentoUnidade> andamentos;
    // The plan refused against the first search: every fault, nothing sent.
    QList<FaltaPlano> faltasPlano;
    std::optional<FalhaLocal> falha;
    bool interrompida = false;
    bool simulacao = false;

    bool planoRecusado() const { return !faltasPlano.isEmpty(); }
    // Whether every unit of the plan answered the first search.
    bool todasAchadas() const;
    // How many units did not end as planned (not found, a setting unconfirmed, a set-up not completed).
    int foraDoPlano() const;
};

// A plan carried out as an entry point. First a search that waits its whole time (units outside the
// plan count too, since a planned address may be theirs) and again while a unit of the plan has not
// answered, each also sweeping the request's ranges; the plan checked against it. A unit that only
// the sweep reached (`porEndereco`, behind a router) takes every command at its own address, and the
// searches that confirm ask it there, at its old address and its new one: only those addresses, for
// a sweep of the whole range again would cost as much as the first search (a minute for a /16).
// Then every unit at once, each unit's settings one after the
// other (its address first, the others to its new address), each command re-sent while unanswered;
// then a search confirms what every unit shows, asking a unit whose reply it misses again at its
// own addresses a round trip later rather than searching again. A missing acknowledgement alone
// fails nobody: what a search shows decides, and a setting that no search shows yet is sent again
// in another round, up to `tentativas` rounds more, from wherever the unit then answers. A refusal
// fails the unit at once.
// Last, the set-ups asked for, every unit at once at the address it ends on.
// It starts on the caller's event loop and returns at once; `unidadeMudou` tells which unit moved on,
// and `terminou` ends it with the result.
class AplicacaoPlano : public QObject
{
    Q_OBJECT

public:
    AplicacaoPlano(Enlace &enlace, Interrupcao &interrupcao, PedidoAplicacao pedido, QObject *parent = nullptr);
    ~AplicacaoPlano() override;

    void inicia();
    // Every unit of the plan, once the plan is checked (empty before).
    const std::vector<AndamentoUnidade> &andamentos() const { return m_andamentos; }
    const PedidoAplicacao &pedido() const { return m_pedido; }
    // The notes of the plan's check against the first search (a name kept), once it is checked.
    const QList<FaltaPlano> &notasPlano() const { return m_notasPlano; }

signals:
    // The plan is checked against the first search: `andamentos()` holds every unit from now on.
    void confrontado();
    void unidadeMudou(qsizetype indice, const AndamentoUnidade &unidade);
    void terminou(const ResultadoAplicacao &resultado);

private:
    void confronta();
    // One round: the conversations of every unit with something to send.
    void rodada();
    void atualizaPassos(size_t conversa);
    // The search that confirms a round: ended once every unit shows its settings, and meanwhile each
    // unit still silent asked again at its own addresses (reperguntas).
    void confere();
    // The units of `faltam` as that search asks them again, with the addresses each is asked at.
    QList<Repergunta> reperguntas(const QSet<size_t> &faltam) const;
    void depoisDaConferencia();
    // The commands still to send, from where the last search found each unit.
    void refaz(const QList<UnidadeAchada> &procura);
    // The set-ups of the units whose settings are confirmed.
    void configura();
    void atualizaConfiguracao(size_t conversa);
    void termina();
    void mudou(size_t indice);
    void novaProcura(const RegrasProcura &regras);
    // The old and new addresses of the units with changes that only a sweep reached: what the
    // searches that confirm ask directly.
    FaixaEnderecos enderecosRoteados() const;
    void novaConducao(std::vector<Conversa> conversas);

    Enlace &m_enlace;
    Interrupcao &m_interrupcao;
    PedidoAplicacao m_pedido;
    std::vector<AndamentoUnidade> m_andamentos;
    QHash<QString, size_t> m_porSerie; // serial -> unit of the plan
    int m_vez = 0;
    QList<UnidadeAchada> m_primeiraProcura;
    QList<FaltaPlano> m_notasPlano;
    QList<UnidadeAchada> m_ultimaProcura;
    // The search and the conversations under way, children of this object; each is let go with
    // deleteLater, since it is often let go from inside its own signal.
    Procurador *m_procura = nullptr;
    Conducao *m_conducao = nullptr;
    // The unit and steps each conversation of the current round or set-up stands for.
    std::vector<std::pair<size_t, std::vector<size_t>>> m_donos;
    std::vector<int> m_reenviosAntes;
    ResultadoAplicacao m_resultado;
    PrazoReenvio m_prazo; // what the units' answers taught, across rounds and set-ups
    // Shared addresses from which a refusal came while address changes went there without waiting,
    // and the reply: their units go one at a time from then on, so that the refusal falls on its unit.
    QHash<QString, QString> m_recusasPartilhadas;
    void julgaSemDono(const Datagrama &datagrama);
    int reenvios() const { return m_pedido.reenviosContados ? m_pedido.tentativas : Conversa::PorTempo; }
    // Whether a unit still to move from a shared address that refused is left: one at a time finds it.
    bool recusaPorAtribuir() const;
};

// A search's verdict on every step: confirmed, or what the search shows instead.
void ConfereComProcura(std::vector<AndamentoUnidade> &andamentos, const QList<UnidadeAchada> &procura);
// Whether every planned change of every unit is confirmed.
bool TudoConfirmado(const std::vector<AndamentoUnidade> &andamentos);
// Whether every planned change is confirmed and every set-up asked for completed.
bool TudoFeito(const std::vector<AndamentoUnidade> &andamentos);
