#pragma once

#include "cli/codigosaida.h"
#include "cli/opcoes.h"
#include "motor/provisionamento.h"

// "provision": the window's default set-up for many units at once.
// LeProvision reads the request from the arguments without touching the network; ExecutaProvision does it,
// and raises ErroLocal (or another Erro) for a local failure, which ends the program with exit code 2.

// provision asks the engine for the units it names (or every unit that answers, with --all), plus
// what only the command line has.
struct PedidoProvision : PedidoProvisionamento
{
    bool todas = false;
    bool json = false;
    QString adaptador;
};

Leitura<PedidoProvision> LeProvision(const QStringList &argumentos);
CodigoSaida ExecutaProvision(const PedidoProvision &pedido);
