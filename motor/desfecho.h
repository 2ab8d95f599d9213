#pragma once

#include "motor/aplicacao.h"

#include <optional>

// What became of each unit of a plan's run, decided here once from the run's own state (what a
// search found, what is confirmed, what is pending, what the set-up did), so that the record, the
// command line and the site window only put the same facts into words.

// Why a setting of the plan is not confirmed.
struct DesfechoPasso
{
    enum class Tipo
    {
        NaoConfirmado, // nothing says more than that
        NaoEnviadoInterrompido,
        NaoEnviadoFalhaAnterior, // an earlier setting of the unit failed
        AguardandoInterrompido,  // interrupted while its answer was awaited (`campo` ip: it may have moved)
        TomadoInterrompido,      // answered, or silent, and interrupted before a search could confirm it
        AusenteNaProcura,        // the unit did not answer the final search
        PortasInvisiveis,        // no acknowledgement, and no search shows the unit's ports
        OutroValor,              // the final search shows `valorVisto`
        Recusado,                // the unit answered `resposta`
        Falhou,                  // the conversation failed: `falha`
    } tipo = Tipo::NaoConfirmado;
    CampoSet campo = CampoSet::Nome;
    QString valorVisto;
    QString resposta;
    FalhaConversa falha;
};

// Why a unit's default set-up did not complete.
struct DesfechoProvisionamento
{
    enum class Tipo
    {
        Interrompido,       // stopped before or while it ran
        NaoAchada,          // not run: the unit did not answer the search
        EnderecoPartilhado, // not run: the unit shares `ip` with others
        Falhou,             // `falha`
    } tipo = Tipo::Falhou;
    QString ip;
    FalhaConversa falha;
};

struct DesfechoUnidade
{
    enum class Tipo
    {
        Ok,              // every setting confirmed and its set-up, if any, completed
        NaoAchada,       // it did not answer the search
        Passo,           // a setting did not end confirmed: `passo`
        Provisionamento, // its settings are confirmed, its set-up is not: `provisionamento`
        Falhou,          // failed by a setting a search judged since (nothing more to say)
    } tipo = Tipo::Ok;
    std::optional<DesfechoPasso> passo;
    // The set-up's, whenever one was asked for and did not complete (beside a failed setting too:
    // the record's set-up column says it).
    std::optional<DesfechoProvisionamento> provisionamento;
};

// Why `passo` is not confirmed (meaningless for a confirmed one); `interrompido`: the run was stopped.
DesfechoPasso DesfechoDoPasso(const PassoPlano &passo, bool interrompido);
// The set-up's outcome when it was asked for and did not complete; none otherwise.
std::optional<DesfechoProvisionamento> DesfechoDoProvisionamento(const AndamentoUnidade &andamento);
// A unit's outcome as it stands: for a unit the run has finished with, or one it failed.
DesfechoUnidade DesfechoDe(const AndamentoUnidade &andamento, bool interrompido);
