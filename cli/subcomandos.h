#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The program's subcommands in the order its help lists them. Each subcommand's options, help and
// request are beside its code (cli/search.cpp, set.cpp, apply.cpp, provision.cpp, send.cpp,
// listen.cpp); this table only names them, with their one line of help and how each is run.
struct DescricaoSubcomando
{
    const char16_t *nome;
    const char *resumo; // English, marked for translation in the context "Programa"
    // Reads the subcommand's arguments, then shows its help, says what is wrong with them, or does
    // it; the program's exit code.
    int (*executa)(const QStringList &argumentos);
};
QList<DescricaoSubcomando> Subcomandos();

// The program's own help: the subcommands, one line each, and the program's own options.
QString AjudaGeral();
