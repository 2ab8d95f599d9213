#pragma once

#include "cli/codigosaida.h"
#include "cli/opcoes.h"
#include "site/aplicacao.h"

#include <vector>

// "apply": a site's plan, every unit at once, checked whole before and confirmed by a search after.
// LeApply reads the request from the arguments without touching the network; ExecutaApply does it,
// and raises ErroLocal (or another Erro) for a local failure, which ends the program with exit code 2.

struct PedidoApply
{
    QString plano;          // a file, or "-" for stdin
    bool simulacao = false; // --dry-run
    QString adaptador;
    int esperaMs = 2000; // the searches, and each command's answer
    int tentativas = 2;
    // --retries given: each command re-sent that many times; else while time remains, the rounds
    // and searches counting `tentativas`.
    bool reenviosContados = false;
    bool json = false;
    bool provisiona = false; // --provision: each unit's default set-up with its row's reader
    QString registro;        // --record: the site's record, a CSV file
};

Leitura<PedidoApply> LeApply(const QStringList &argumentos);
CodigoSaida ExecutaApply(const PedidoApply &pedido);
// --record FILE at the end of a run: the site's record (relato/registro.h), whole or not at all;
// raises Erro when it cannot be written.
void GravaRegistroApply(const QString &caminho, const std::vector<AndamentoUnidade> &andamentos, bool interrompido);
