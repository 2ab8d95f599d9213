#pragma once

#include "cli/codigosaida.h"
#include "cli/opcoes.h"
#include "motor/aplicacao.h"

#include <QByteArray>
#include <QString>

#include <optional>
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
    // The plan's file when the reading of the arguments had to read it already (--rate alone, for
    // the plan's own ranges); empty: the run reads it.
    std::optional<QByteArray> conteudoPlano;
};

Leitura<PedidoApply> LeApply(const QStringList &argumentos);
CodigoSaida ExecutaApply(const PedidoApply &pedido);
// The plan's file (`caminho`, or stdin for "-"); nothing, with the reason in `erro`, when it cannot
// be read.
std::optional<QByteArray> LeArquivoPlano(const QString &caminho, QString &erro);
// What the engine is asked for `plano`: the request's settings, and the plan's "# range" lines swept
// with the ranges of --range and --range-file, at most MaiorFaixa addresses in all. Nothing, with
// the fault in words in `erro` (a line named by its number in the plan), when a line is wrong or
// the whole is too large: refused before anything is sent.
std::optional<PedidoAplicacao> PedidoDoPlano(const PedidoApply &pedido, const Plano &plano, QString &erro);
// --record FILE at the end of a run: the site's record (relato/registro.h), whole or not at all;
// raises Erro when it cannot be written.
// `comAlcance`: a range was swept, and the record says how each unit was reached.
void GravaRegistroApply(const QString &caminho, const std::vector<AndamentoUnidade> &andamentos, bool interrompido,
                        bool comAlcance = false);
