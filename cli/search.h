#pragma once

#include "cli/codigosaida.h"
#include "cli/opcoes.h"
#include "motor/faixaenderecos.h"

// "search": the discovery, the units that answer in the asked form.
// LeSearch reads the request from the arguments without touching the network; ExecutaSearch does it,
// and raises ErroLocal (or another Erro) for a local failure, which ends the program with exit code 2.

enum class FormatoLista
{
    Tabela,
    Json,
    Csv
};

struct PedidoSearch
{
    int esperaMs = EsperaPadraoMs;
    FormatoLista formato = FormatoLista::Tabela;
    QString adaptador;    // the network adapter to search through; empty for every one
    int contagem = 0;     // end as soon as this many units answered; 0 waits the whole time
    FaixaEnderecos faixa; // --range and --range-file: swept besides the broadcast; empty for none
    int taxa = 0;         // addresses a second of the sweep
};

// --range, --range-file and --rate, the rows of every subcommand that sweeps ranges (search, apply).
QList<Opcao> OpcoesFaixa();
// Those options into `faixa` and `taxa`; false with the reason on a fault or a file that cannot be
// read. Nothing is sent before this has passed. `outrasFaixas`: ranges given elsewhere (a plan's own)
// will be swept too, so that --rate alone paces them.
bool LeFaixas(const Opcoes &opcoes, FaixaEnderecos &faixa, int &taxa, LeituraComum &leitura, bool outrasFaixas = false);

Leitura<PedidoSearch> LeSearch(const QStringList &argumentos);
CodigoSaida ExecutaSearch(const PedidoSearch &pedido);
