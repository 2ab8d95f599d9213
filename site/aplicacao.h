#pragma once

#include "site/conversa.h"
#include "site/plano.h"
#include "site/prazoreenvio.h"

#include <QDateTime>
#include <QHash>
#include <QObject>

#include <vector>

class Enlace;

// One setting of one unit on its way: the command, where it goes, and what became of it.
struct PassoPlano
{
    Mudanca mudanca;
    QString comando;
    bool broadcast = false; // "$TIPL" to a shared address goes to 255.255.255.255
    QString origem;         // the address the unit answers from when the command goes
    enum class Estado
    {
        NaoEnviado,
        Aguardando,
        Respondido,
        SemResposta,
        Recusado,
        Falhou
    } estado = Estado::NaoEnviado;
    QString motivo; // a refusal's reply, quoted, or why it failed
    // After a search: shown by it (or, for ports that no search shows, acknowledged).
    bool confirmado = false;
    QString naProcura; // what the last search shows, when it does not show the new value
};

// A unit's default set-up after its settings, with the reader type of its row.
struct ConfiguracaoPlano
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
    QString motivo; // why it failed
};

// One unit of a plan: its settings one after the other, each sent when the last was answered.
struct ExecucaoPlano
{
    UnidadePlano unidade;
    std::vector<PassoPlano> passos;
    bool falhou = false;
    QString motivo; // the unit's own failure (not found)
    ConfiguracaoPlano configuracao;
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
        Terminada
    } fase = Fase::Procurando;
    QString emCurso;  // the setting under way
    int reenvios = 0; // re-sends so far, every setting and round together

    bool terminou() const { return falhou || fase == Fase::Terminada; }
};

// The commands of a unit's changes, in order, from the address the search found it at.
std::vector<PassoPlano> PassosDe(const UnidadePlano &unidade);

// A plan carried out: every unit at once, each unit's settings one after the other (its address
// first, the others to its new address), each command re-sent while unanswered; then a search
// confirms what every unit shows. A missing acknowledgement alone fails nobody: what a search shows
// decides, and a setting that no search shows yet is sent again in another round, up to `tentativas`
// rounds more, from wherever the unit then answers. A refusal fails the unit at once.
class AplicacaoPlano : public QObject
{
    Q_OBJECT

public:
    AplicacaoPlano(Enlace &enlace, const QList<UnidadePlano> &unidades, int esperaMs, int tentativas,
                   QObject *parent = nullptr);

    // Gives every unit whose row names a reader the window's default set-up once its settings are
    // confirmed: at the address it ends on, paced by its answers and re-sent like "provision", every
    // unit at once. `procura` is the first search, for the addresses other units share.
    void configuraTambem(const QList<UnidadeAchada> &procura);
    // Re-sends each command while time remains (`PrazoReenvio::aindaReenvia`) rather than
    // `tentativas` times; the rounds and the searches still count `tentativas`.
    void reenviaPorTempo() { m_porTempo = true; }

    // Returns when every setting is confirmed, refused or out of rounds, and every set-up asked for
    // has ended, or on an interruption. Raises ErroLocal when the link fails.
    void executa();
    const std::vector<ExecucaoPlano> &execucoes() const { return m_execucoes; }

signals:
    void mudou();

private:
    // One round: the conversations of every unit with something to send. False on an interruption.
    bool rodada();
    // The searches that confirm a round, repeated while a unit of the plan has not answered.
    void confere();
    // The commands still to send, from where the last search found each unit.
    void refaz(const QList<UnidadeAchada> &procura);
    // The set-ups of the units whose settings are confirmed.
    void configura();

    Enlace &m_enlace;
    std::vector<ExecucaoPlano> m_execucoes;
    int m_esperaMs;
    int m_tentativas;
    QList<UnidadeAchada> m_ultimaProcura;
    QList<UnidadeAchada> m_primeiraProcura;
    bool m_configura = false;
    bool m_porTempo = false;
    PrazoReenvio m_prazo; // what the units' answers taught, across rounds and set-ups
    // Shared addresses from which a refusal came while address changes went there without waiting:
    // their units go one at a time from then on, so that the refusal falls on its unit.
    QHash<QString, QString> m_recusasPartilhadas;
    int reenvios() const { return m_porTempo ? Conversa::PorTempo : m_tentativas; }
    // Whether a unit still to move from a shared address that refused is left: one at a time finds it.
    bool recusaPorAtribuir() const;
};

// Whether every planned change is confirmed and every set-up asked for completed.
bool TudoFeito(const std::vector<ExecucaoPlano> &execucoes);

// A search's verdict on every step: confirmed, or what the search shows instead.
void ConfereComProcura(std::vector<ExecucaoPlano> &execucoes, const QList<UnidadeAchada> &procura);
// Whether every planned change of every unit is confirmed.
bool TudoConfirmado(const std::vector<ExecucaoPlano> &execucoes);
