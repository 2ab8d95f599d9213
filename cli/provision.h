#pragma once

#include "cli/codigosaida.h"
#include "cli/opcoes.h"

// "provision": the window's default set-up for many units at once.
// LeProvision reads the request from the arguments without touching the network; ExecutaProvision does it,
// and raises ErroLocal (or another Erro) for a local failure, which ends the program with exit code 2.

struct PedidoProvision
{
    QStringList ips;
    QStringList series;
    bool todas = false;
    int indiceLeitora = 0;
    int esperaRespostaMs = 2000; // per command
    int tentativas = 2;
    int esperaProcuraMs = 2000;
    bool json = false;
    QString adaptador;
};

Leitura<PedidoProvision> LeProvision(const QStringList &argumentos);
CodigoSaida ExecutaProvision(const PedidoProvision &pedido);
