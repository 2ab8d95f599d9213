#pragma once

#include "motor/faixaenderecos.h"
#include "motor/falhalocal.h"
#include "motor/limites.h"
#include "motor/varredura.h"
#include "unidades/unidaderemota.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class Enlace;
class Interrupcao;
class PrazoReenvio;
class Varredura;
class QTimer;
struct RedePropria;

// A unit as a search found it: the window's record, and what the record alone cannot say.
struct UnidadeAchada : UnidadeRemota
{
    UnidadeAchada() = default;
    UnidadeAchada(const UnidadeRemota &u, bool comPortas = true) : UnidadeRemota(u), portas(comPortas) {}
    // Whether the reply was decoded whole, and so carried both ports. The 486-character form, a reply
    // whose decoding stopped at a damaged field and an undecoded reply do not: the record's ports
    // are then 0, which is not what the unit holds.
    bool portas = true;
    // How a search that also swept addresses reached it: by its address (a unit beyond the network
    // of every adapter, which no broadcast reaches), or by the broadcast through `adaptador` (the one
    // whose network holds the unit; empty when that cannot be told).
    bool porEndereco = false;
    QString adaptador;
};

// A search's list of units. A unit is its address and its serial number together: fresh units
// answer from one factory address, and each is listed. A unit that answers twice is listed once,
// where it first answered, with its latest reply. Found by address and serial in constant time, so
// that a reply costs the same in a search of ten units and of a thousand.
class ListaUnidades
{
public:
    const QList<UnidadeAchada> &unidades() const { return m_unidades; }
    // A new unit at the end, a known one replaced; its index.
    qsizetype junta(const UnidadeAchada &unidade);
    // Adds one discovery reply, decoded by the window's decoder; its index.
    qsizetype acrescentaResposta(const QString &remetente, const QString &texto);

private:
    QList<UnidadeAchada> m_unidades;
    QHash<QString, qsizetype> m_indice; // address and serial -> index
};

// A unit a search waits for, asked again directly when its answer has not come (see
// RegrasProcura::reperguntas): its serial number and the addresses it is asked at.
struct Repergunta
{
    QString serie;
    QStringList enderecos;
    // The mask the unit was last seen with (0: unknown): never asked at that network's own
    // network or broadcast address.
    quint32 mascara = 0;
};

// What one run of searches looks for. The discovery goes three times in one search, at the start and
// after a third and two thirds of the wait, so that a unit whose reply (or whose copy of the
// discovery) a lossy link dropped still answers one of them.
struct RegrasProcura
{
    int esperaMs = EsperaPadraoMs;
    // More searches, up to this many, while `completa` says that a unit needed has not answered yet;
    // the answers of every search are merged.
    int repeticoes = 0;
    std::function<bool(const QList<UnidadeAchada> &todas)> completa;
    // Ends one search early: the units this search found, and the index of the one a reply just
    // added or replaced. Asked at every reply, so it should look at that unit only.
    std::function<bool(const QList<UnidadeAchada> &estaProcura, qsizetype mudou)> basta;
    // Every other datagram meanwhile (a refusal of a command sent just before, say).
    std::function<void(const QString &remetente, const QString &texto)> outros;
    // The wait starts when `iniciaPrazo` says, not at the first send (a sweep's last send, say).
    bool prazoAdiado = false;
    // Addresses also asked directly, by a sweep of them beside each search's broadcast (see
    // AlemDasRedes): units behind a router, which no broadcast reaches. A unit that answers from one
    // of them is `porEndereco`. The wait still counts from the broadcast, and a send the system
    // refuses (no route) leaves the search to the broadcast, as if nothing answered there.
    FaixaEnderecos enderecos{};
    int taxa = TaxaVarreduraPadrao; // the sweep's pace, in addresses a second
    // Each search's wait counts from its sweep's last send, as a search of a whole range has it (a
    // /16 takes a minute to sweep); a sweep that could send to no address is then the search's
    // failure, as it is for a search of ranges.
    bool prazoDepoisDaVarredura = false;
    // Units asked again, each at its own addresses, while this search waits for them: "$VVC#" to
    // each address of a unit whose serial number has not answered a round trip after the broadcast
    // (`prazo`'s time-out for that serial, doubled on each ask), until it answers or the asks reach
    // `reperguntasAteMs` after the broadcast. A lost reply then costs a round trip, not a search.
    // The wait lasts until then while such a unit is still silent. An address that is not one
    // unit's (a broadcast, network, loopback or multicast address, or the PC's own) is never asked:
    // see PodePerguntarA.
    QList<Repergunta> reperguntas;
    const PrazoReenvio *prazo = nullptr; // none: RFC 6298's first time-out, under `esperaMs`
    int reperguntasAteMs = 0;
    // A repeat (the searches after the first, see `repeticoes`) sends its discovery every this many
    // ms through its wait rather than three times: it looks only for units whose replies were lost,
    // and ends as soon as `basta` says. 0: as the first search.
    int repeteACadaMs = 0;
};

// One search, as the window's "Procurar UR": "$VVC#" to 255.255.255.255 through every adapter (or
// the one the link was made for), and to each of the rules' `enderecos`, then every reply that
// begins with "@VVCOK" decoded by the window's decoder, for `esperaMs` (less when `basta` says so,
// more while a unit of the rules' `reperguntas` is still silent and asked); repeated as
// `RegrasProcura` says.
// It starts on the caller's event loop and ends with `terminou`, never before `inicia` returns: with
// the units, or with a local failure (the discovery could not be sent; the listener failed during a
// wait that nothing ended early and has not recovered: the silence then says nothing of the units),
// or interrupted.
class Procurador : public QObject
{
    Q_OBJECT

public:
    Procurador(Enlace &enlace, Interrupcao &interrupcao, RegrasProcura regras, QObject *parent = nullptr);
    ~Procurador() override;

    void inicia();
    // Starts the wait of a search whose rules put it off; at once when the search has not begun yet.
    void iniciaPrazo();
    // Every search's units, merged: the latest reply of each unit wins.
    const QList<UnidadeAchada> &unidades() const { return m_todas.unidades(); }
    const std::optional<FalhaLocal> &falha() const { return m_falha; }
    bool interrompido() const;
    // Which search of the run this is: 0 the first, then each repeat.
    int repeticao() const { return m_vez; }

signals:
    // A unit of this search answered (for the first time in it, or again).
    void achou(const UnidadeAchada &unidade);
    // The first reply to a search's broadcast, `ms` after it, before anything else asked again (a
    // repeat, an ask, a sweep): a round trip of the link, as a ping's, from unit `serie`.
    void idaEVolta(const QString &serie, qint64 ms);
    void terminou();

private:
    void procura();
    void recebe(const Datagrama &datagrama);
    void fimDaProcura(bool atendida);
    void para();
    void termina();
    void agendaReperguntas();
    void repeteDescoberta(); // the discovery's broadcast again, within one search
    void repergunta();
    void resolve(qsizetype alvo);
    int prazoDe(qsizetype alvo) const;

    Enlace &m_enlace;
    Interrupcao &m_interrupcao;
    RegrasProcura m_regras;
    ListaUnidades m_atual;
    ListaUnidades m_todas;
    int m_vez = 0;
    bool m_ativo = false;
    bool m_prazoPedido = false;
    std::optional<FalhaLocal> m_falha;
    // The current search's wait and the repeats of its discovery, stopped when it ends.
    QTimer *m_prazo;
    std::vector<QTimer *> m_repeticoes;
    QTimer *m_repeteACada;            // a repeat's discoveries, every `repeteACadaMs`
    Varredura *m_varredura = nullptr; // the current search's, a child; let go with deleteLater
    QList<RedePropria> m_redes;       // the PC's networks, read once per search that sweeps
    QMetaObject::Connection m_conexao;
    // The units asked again: what each search's broadcast started, the asks each has had, whether
    // it answered or ran out of asks, and when each is next due (ms of `m_relogio`, unit).
    QTimer *m_tempoRepergunta;
    QElapsedTimer m_relogio;
    QHash<QString, qsizetype> m_alvoDe; // serial -> index of `m_regras.reperguntas`
    std::vector<int> m_perguntas;
    std::vector<bool> m_resolvidas;
    std::set<std::pair<qint64, qsizetype>> m_agenda;
    qsizetype m_pendentes = 0;
    bool m_esperaCumprida = false; // the wait is over; only silent units' asks hold the search
    bool m_medeIdaEVolta = false;  // only the broadcast has gone, and nothing answered it yet
};

// The search a front end asks for: one search of `esperaMs`, ended early once `contagem` units
// answered (0: the whole wait). With `faixa`, the broadcast's search and a sweep of those addresses
// at `taxa` a second (Varredura) at once, the wait counted from the sweep's last send.
struct PedidoProcura
{
    int esperaMs = EsperaPadraoMs;
    int contagem = 0;
    FaixaEnderecos faixa{};
    int taxa = TaxaVarreduraPadrao;
};

struct ResultadoProcura
{
    QList<UnidadeAchada> unidades;
    std::optional<FalhaLocal> falha;
    bool interrompida = false;
};

// The search as an entry point: every unit that answers by `achou`, then `terminou` with the list.
class ProcuraUnidades : public QObject
{
    Q_OBJECT

public:
    ProcuraUnidades(Enlace &enlace, Interrupcao &interrupcao, const PedidoProcura &pedido, QObject *parent = nullptr);
    ~ProcuraUnidades() override;
    void inicia();

signals:
    void achou(const UnidadeAchada &unidade);
    void terminou(const ResultadoProcura &resultado);

private:
    void termina();

    Enlace &m_enlace;
    Procurador m_procurador;
    std::unique_ptr<Varredura> m_varredura; // when addresses are swept
};

// The addresses of `ips` that no network of `redes` holds: a broadcast of the PC's does not reach a
// unit there (behind a router), so a search for it also asks it directly. Empty when `redes` is
// empty (a link that cannot say), and for an address of the PC's own segments, which the broadcast
// reaches as it always did. Texts that are not addresses are left out.
FaixaEnderecos AlemDasRedes(const QList<RedePropria> &redes, const QStringList &ips);

// How a unit was reached by a search that swept addresses: `porEndereco` when the sweep holds its
// address (`naFaixa`) and no network of `redes` does, else `adaptador`, the adapter whose network
// holds it (or the only adapter).
void MarcaAlcance(UnidadeAchada &unidade, bool naFaixa, const QList<RedePropria> &redes);

// Whether "$VVC#" may go to `ip` as to one unit: not 0.0.0.0, 255.255.255.255, loopback, multicast
// or reserved, not the network or broadcast address of `mascara` (a unit's, 0 unknown) nor of any
// network of `redes`, and none of the PC's own addresses `proprios`.
bool PodePerguntarA(const QString &ip, quint32 mascara, const QList<RedePropria> &redes, const QStringList &proprios);

// Adds one discovery reply to a plain list, as `ListaUnidades` does (by a look through the list).
void AcrescentaResposta(QList<UnidadeAchada> &unidades, const QString &remetente, const QString &texto);

// The addresses that more than one unit answers from, each with its units' serial numbers, in the
// order the addresses were first seen.
QList<std::pair<QString, QStringList>> EnderecosPartilhados(const QList<UnidadeAchada> &unidades);
bool EnderecoPartilhado(const QList<UnidadeAchada> &unidades, const QString &ip);
