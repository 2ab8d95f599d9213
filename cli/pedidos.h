#pragma once

#include "site/alteracao.h"
#include "site/valorset.h"

#include <QString>
#include <QStringList>

#include <optional>

// What each subcommand was asked to do, read from its arguments without touching the network.
// A reading either holds the request, or asks for the help text, or holds the reason it failed.

template <typename Pedido>
struct Leitura
{
    Pedido pedido;
    bool ajuda = false; // --help: show `textoAjuda` and do nothing else
    QString erro;       // not empty: a usage error, to show with `textoAjuda`'s first line
    QString textoAjuda;
};

enum class FormatoLista
{
    Tabela,
    Json,
    Csv
};

struct PedidoSearch
{
    int esperaMs = 2000;
    FormatoLista formato = FormatoLista::Tabela;
    QString adaptador; // the network adapter to search through; empty for every one
    int contagem = 0;  // end as soon as this many units answered; 0 waits the whole time
};

// set asks the engine for one change, as it is, through the adapter it names.
struct PedidoSet : PedidoAlteracao
{
    QString adaptador;
};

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

struct PedidoApply
{
    QString plano;          // a file, or "-" for stdin
    bool simulacao = false; // --dry-run
    QString adaptador;
    int esperaMs = 2000; // the searches, and each command's answer
    int tentativas = 2;
    // --retries given: each command re-sent that many times; else while time remains, the
    // rounds and searches counting `tentativas`.
    bool reenviosContados = false;
    bool json = false;
    bool provisiona = false; // --provision: each unit's default set-up with its row's reader
    QString registro;        // --record: the site's record, a CSV file
};

struct PedidoSend
{
    QString ip;
    QString texto;
    int esperaMs = 2000;
    bool primeira = false; // --first: end at the first reply
};

struct PedidoListen
{
};

Leitura<PedidoSearch> LeSearch(const QStringList &argumentos);
Leitura<PedidoSet> LeSet(const QStringList &argumentos);
Leitura<PedidoProvision> LeProvision(const QStringList &argumentos);
Leitura<PedidoSend> LeSend(const QStringList &argumentos);
Leitura<PedidoListen> LeListen(const QStringList &argumentos);
Leitura<PedidoApply> LeApply(const QStringList &argumentos);

// The subcommands in the order the help lists them, with their one line of help.
struct DescricaoSubcomando
{
    const char16_t *nome;
    const char16_t *resumo;
};
QList<DescricaoSubcomando> Subcomandos();

// The program's own help: the subcommands, one line each, and the program's own options.
QString AjudaGeral();
