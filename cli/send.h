#pragma once

#include "cli/codigosaida.h"
#include "cli/opcoes.h"

// "send": the operator's free command, and the replies as the window's log box shows them.
// LeSend reads the request from the arguments without touching the network; ExecutaSend does it,
// and raises ErroLocal (or another Erro) for a local failure, which ends the program with exit code 2.

struct PedidoSend
{
    QString ip;
    QString texto;
    int esperaMs = EsperaPadraoMs;
    bool primeira = false; // --first: end at the first reply
};

Leitura<PedidoSend> LeSend(const QStringList &argumentos);
CodigoSaida ExecutaSend(const PedidoSend &pedido);
