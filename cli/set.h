#pragma once

#include "cli/codigosaida.h"
#include "cli/opcoes.h"
#include "motor/alteracao.h"

// "set": one setting of one unit, as "Alterar Configuração" changes it, then checked by a search.
// LeSet reads the request from the arguments without touching the network; ExecutaSet does it,
// and raises ErroLocal (or another Erro) for a local failure, which ends the program with exit code 2.

// set asks the engine for one change, as it is, through the adapter it names.
struct PedidoSet : PedidoAlteracao
{
    QString adaptador;
};

Leitura<PedidoSet> LeSet(const QStringList &argumentos);
CodigoSaida ExecutaSet(const PedidoSet &pedido);
