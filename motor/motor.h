#pragma once

// The commissioning engine, as a front end (the command line, a window) drives it.
//
// A front end opens a link (`EnlaceUdp`, or any `Enlace`: the tests put a scripted one in its
// place), makes an `Interrupcao` for each run, and starts one of four entry points, each with a
// request that is a plain value:
//   ProcuraUnidades   (PedidoProcura)           search            achou(unit)               -> terminou(ResultadoProcura)
//   AlteracaoUnidade  (PedidoAlteracao)         set one setting                             -> terminou(ResultadoAlteracao)
//   AplicacaoPlano    (PedidoAplicacao: a Plano) apply a plan     unidadeMudou(index, unit) -> terminou(ResultadoAplicacao)
//   Provisionamento   (PedidoProvisionamento)   provision         unidadeMudou(index, conv) -> terminou(ResultadoProvisionamento)
// `inicia()` returns at once; the run goes on the caller's own event loop (nothing here spins one),
// sends nothing before that loop turns, says which unit moved and how by signals (one unit, never a
// copy of them all), and ends with one `terminou` that carries the typed result. `interrompe()` on
// its own `Interrupcao` stops that run only: its waits end and its result says what was finished.
//
// Results are kinds with their data, never sentences: a local failure is a `FalhaLocal` (port held,
// no such adapter, listener lost, send refused, ...), a conversation's end a `FalhaConversa`, a
// plan's step keeps its `Passo` (sent, answered, refused with the reply, silent) and what the last
// search showed; the plan's faults and notes are `FaltaPlano`s (a kind, its line and column, the data
// it quotes) and a refused value a `ValorRecusado`; what became of each unit of a plan's run is a
// `DesfechoUnidade` (motor/desfecho.h), decided here once. Their words live above the engine, once
// for every front end (relato/textofalhas.*, relato/textodesfecho.*, relato/textofaltas.*); a front
// end words a kind itself only where its advice differs (cli/faltasplano.cpp, sitio/faltasplanositio.cpp).
//
// Beneath them: `Procurador` (one search and its repeats), `Conversa` (one unit's commands, judged
// replies, time-outs and re-sends), `Conducao` (many conversations at once, one waiting command per
// address), the plan (`LePlano`, `ConferePlano`, `ConfrontaPlano`) and the set-up queue
// (`ConversaDeConfiguracao`).

#include "motor/alteracao.h"
#include "motor/aplicacao.h"
#include "motor/enlace.h"
#include "motor/interrupcao.h"
#include "motor/procura.h"
#include "motor/provisionamento.h"
