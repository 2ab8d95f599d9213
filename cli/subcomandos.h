#pragma once

#include "cli/codigosaida.h"
#include "cli/pedidos.h"

// The subcommands, each given its checked request. Each raises ErroLocal (or another Erro) for a
// local failure, which ends the program with exit code 2.
CodigoSaida ExecutaSearch(const PedidoSearch &pedido);
CodigoSaida ExecutaSet(const PedidoSet &pedido);
CodigoSaida ExecutaApply(const PedidoApply &pedido);
CodigoSaida ExecutaProvision(const PedidoProvision &pedido);
CodigoSaida ExecutaSend(const PedidoSend &pedido);
CodigoSaida ExecutaListen(const PedidoListen &pedido);
