#pragma once

#include "motor/alvos.h"
#include "motor/conversa.h"
#include "motor/falhalocal.h"
#include "motor/limites.h"

#include <QDateTime>
#include <QObject>

#include <memory>
#include <optional>
#include <vector>

class Conducao;
class Enlace;
class Interrupcao;
class Procurador;

// The window's default set-up for one unit, as its own conversation: the window's queue (clock from
// `agora`, "$TTO00001#" by firmware, the reader type), every command to the unit's address and
// answered from it. It fails before anything is sent when `partilhado` (other units answer from its
// address: their answers could not be told apart) or when its firmware version has no number at
// characters 3 and 4. "provision" and "apply --provision" both make their set-ups here.
Conversa ConversaDeConfiguracao(const UnidadeAchada &unidade, bool partilhado, int indiceLeitora, int tentativas,
                                const QDateTime &agora);

// What "provision" asks for: the units by address or serial number (every unit that answers when
// both are empty), and the reader type of their set-up.
struct PedidoProvisionamento
{
    QStringList ips;
    QStringList series;
    int indiceLeitora = 0;                 // an index of the reader list
    int esperaRespostaMs = EsperaPadraoMs; // per command
    int tentativas = TentativasPadrao;     // re-sends of a command; more searches while a named unit is missing
    int esperaProcuraMs = EsperaPadraoMs;
};

struct ResultadoProvisionamento
{
    // One per unit: those found in the order the request names them, then the ones that did not
    // answer the search (failed with `NaoAchada`).
    std::vector<Conversa> conversas;
    std::optional<FalhaLocal> falha;
    bool interrompida = false;
    // Whether the search found no unit at all and none was named: nothing to provision.
    bool nenhumaUnidade() const { return conversas.empty() && !falha && !interrompida; }
    bool todasConcluidas() const;
};

// "provision" as an entry point: a search that waits its whole time (so that another unit answering
// from a named unit's address is seen; a named address beyond the PC's networks is asked directly as
// well) and again while a named unit has not answered; the units it names; each unit's set-up at
// once, with one clock for all, as if each operator had pressed "Configura UR" at the same moment.
// It starts on the caller's event loop and returns at once; `unidadeMudou` tells which unit moved
// on, and `terminou` ends it with every unit's conversation.
class Provisionamento : public QObject
{
    Q_OBJECT

public:
    Provisionamento(Enlace &enlace, Interrupcao &interrupcao, PedidoProvisionamento pedido, QObject *parent = nullptr);
    ~Provisionamento() override;

    void inicia();
    // Every unit's conversation, once the search has picked them (empty before).
    const std::vector<Conversa> &conversas() const;

signals:
    // The units are chosen: `conversas()` holds one per unit from now on.
    void escolhidas();
    void unidadeMudou(qsizetype indice, const Conversa &conversa);
    void unidadeTerminou(qsizetype indice, const Conversa &conversa);
    void terminou(const ResultadoProvisionamento &resultado);

private:
    void configura();
    void termina();

    Enlace &m_enlace;
    Interrupcao &m_interrupcao;
    PedidoProvisionamento m_pedido;
    std::unique_ptr<Procurador> m_procura;
    std::unique_ptr<Conducao> m_conducao;
    std::vector<Conversa> m_semConducao; // before the units are chosen, or when none was
    ResultadoProvisionamento m_resultado;
};
