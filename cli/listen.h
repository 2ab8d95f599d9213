#pragma once

#include "cli/codigosaida.h"
#include "cli/opcoes.h"

// "listen": every datagram that reaches port 38, as the window's log line, until interrupted.
// LeListen reads the request from the arguments without touching the network; ExecutaListen does it,
// and raises ErroLocal (or another Erro) for a local failure, which ends the program with exit code 2.

struct PedidoListen
{
};

Leitura<PedidoListen> LeListen(const QStringList &argumentos);
CodigoSaida ExecutaListen(const PedidoListen &pedido);
