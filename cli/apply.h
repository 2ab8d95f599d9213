#pragma once

#include "cli/codigosaida.h"
#include "cli/opcoes.h"
#include "motor/aplicacao.h"

#include <vector>

// "apply": a site's plan, every unit at once, checked whole before and confirmed by a search after.
// LeApply reads the request from the arguments without touching the network; ExecutaApply does it,
// and raises ErroLocal (or another Erro) for a local failure, which ends the program with exit code 2.

// apply asks the engine for the plan it reads from a file, as the command line gives the engine's
// settings (--dry-run, --wait, --retries, --provision), plus what only the command line has.
struct PedidoApply : PedidoAplicacao
{
    // A file, or "-" for stdin; `plano` is filled from it when the command runs.
    QString arquivoPlano;
    QString adaptador;
    bool json = false;
    QString registro; // --record: the site's record, a CSV file
};

Leitura<PedidoApply> LeApply(const QStringList &argumentos);
CodigoSaida ExecutaApply(const PedidoApply &pedido);
// --record FILE at the end of a run: the site's record (relato/registro.h), whole or not at all;
// raises Erro when it cannot be written.
// `comAlcance`: a range was swept, and the record says how each unit was reached.
void GravaRegistroApply(const QString &caminho, const std::vector<AndamentoUnidade> &andamentos, bool interrompido,
                        bool comAlcance = false);
