/*
 * Dispatches the subcommands through one constexpr table. Each entry's lambda pairs a subcommand's
 * reader with its runner through the Executa template, so every subcommand has the same int(const
 * QStringList &) signature. Executa turns the reading into help, a usage error or a run, and maps
 * exceptions to exit code 2. AjudaGeral builds the program's help from the same table, translating
 * each summary when it prints it.
 */
#include "cli/subcomandos.h"

#include "cli/apply.h"
#include "cli/codigosaida.h"
#include "cli/conselho.h"
#include "cli/listen.h"
#include "cli/provision.h"
#include "cli/saida.h"
#include "cli/search.h"
#include "cli/send.h"
#include "cli/set.h"
#include "link/erro.h"
#include "relato/textofalhas.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

// Gives Programa::tr the context "Programa", the same one the table's QT_TRANSLATE_NOOP marks use.
// The summaries therefore stay plain English in the table and are translated only when printed.
struct Programa
{
    Q_DECLARE_TR_FUNCTIONS(Programa)
};

namespace {

// A subcommand's reading, then its help, its usage error (with its usage line) or its run; a local
// failure that the run raises ends it with exit code 2.
template <typename Pedido>
int Executa(const Leitura<Pedido> &leitura, CodigoSaida (*executa)(const Pedido &))
{
    // A help request wins over a parse error, so "set --bad --help" prints the help and exits with
    // success.
    if (leitura.ajuda) {
        EscreveSaida(leitura.textoAjuda);
        return ValorSaida(CodigoSaida::Sucesso);
    }
    if (!leitura.erro.isEmpty()) {
        EscreveErro(leitura.erro);
        // Only the help text up to its first blank line, the usage lines, follows the error. For
        // example, "Usage: x set …\n\nOptions: …" keeps just "Usage: x set …".
        EscreveErroTexto(leitura.textoAjuda.section(u"\n\n"_s, 0, 0) + u"\n"_s);
        return ValorSaida(CodigoSaida::ErroLocal);
    }
    // ErroLocal is handled first, with the failure text and the command-line advice. Any other
    // Erro prints its own text. Both exit with code 2, and exceptions of other types are not
    // caught here.
    try {
        return ValorSaida(executa(leitura.pedido));
    } catch (const ErroLocal &erro) {
        EscreveErro(TextoFalhaLocal(erro.falha(), ConselhoCli()));
        return ValorSaida(CodigoSaida::ErroLocal);
    } catch (const Erro &erro) {
        EscreveErro(erro.texto());
        return ValorSaida(CodigoSaida::ErroLocal);
    }
}

// Lambdas without captures convert to plain function pointers, which keeps the array constexpr.
// The order here is the order AjudaGeral lists them in.
constexpr DescricaoSubcomando TabelaSubcomandos[] = {
    {u"search", QT_TRANSLATE_NOOP("Programa", "list the units that answer a discovery"),
     [](const QStringList &argumentos) { return Executa(LeSearch(argumentos), ExecutaSearch); }},
    {u"set", QT_TRANSLATE_NOOP("Programa", "change one setting of one unit and check it took"),
     [](const QStringList &argumentos) { return Executa(LeSet(argumentos), ExecutaSet); }},
    {u"apply", QT_TRANSLATE_NOOP("Programa", "give many units their settings from a plan (CSV) and check them"),
     [](const QStringList &argumentos) { return Executa(LeApply(argumentos), ExecutaApply); }},
    {u"provision", QT_TRANSLATE_NOOP("Programa", "give units the default set-up, all at once"),
     [](const QStringList &argumentos) { return Executa(LeProvision(argumentos), ExecutaProvision); }},
    {u"send", QT_TRANSLATE_NOOP("Programa", "send a command text to a unit and show the replies"),
     [](const QStringList &argumentos) { return Executa(LeSend(argumentos), ExecutaSend); }},
    {u"listen", QT_TRANSLATE_NOOP("Programa", "show every datagram that reaches port 38 until interrupted"),
     [](const QStringList &argumentos) { return Executa(LeListen(argumentos), ExecutaListen); }},
};

} // namespace

QList<DescricaoSubcomando> Subcomandos()
{
    return {std::begin(TabelaSubcomandos), std::end(TabelaSubcomandos)};
}

QString AjudaGeral()
{
    // The widest name sets the column, so that every summary starts at the same place. With
    // "provision" (9 characters) each name is padded to 11, so "set" gets 8 spaces.
    qsizetype largura = 0;
    for (const DescricaoSubcomando &s : TabelaSubcomandos)
        largura = std::max(largura, QString::fromUtf16(s.nome).size());
    QString comandos;
    for (const DescricaoSubcomando &s : TabelaSubcomandos)
        comandos += u"  "_s + QString::fromUtf16(s.nome).leftJustified(largura + 2) + Programa::tr(s.resumo) + u'\n';
    const QString programa = QString::fromUtf16(NomePrograma);
    // %1 appears twice in this text, and one arg() fills both with the program's name.
    return Programa::tr("Usage: %1 COMMAND [OPTIONS]\n"
                        "       %1 (-h | --help | --version)\n\n"
                        "Finds, changes and provisions RADOzodiri units from a script. It listens on UDP port 38, as\n"
                        "the window does, so the two cannot run at the same time.\n\n"
                        "Commands:\n")
               .arg(programa)
           + comandos
           + Programa::tr("\nOptions:\n"
                          "  -h, --help  show this help\n"
                          "  --version   print the program's name and version\n\n"
                          "\"%1 COMMAND --help\" describes a command.\n\n"
                          "Exit codes: 0 done as asked; 1 the network did not answer as asked; 2 a usage error or a\n"
                          "local one (a bad argument, a refused plan, port 38 held by another program, no network\n"
                          "adapter); 130 or 143 after SIGINT or SIGTERM, once what was finished is printed.\n")
                 .arg(programa);
}
