#pragma once

#include "motor/limites.h" // the bounds of the options that take a wait or a number of re-sends

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A subcommand's options: "--name value", "--name=value", "-x value" for those with a short name,
// "-h"/"--help", and "--" before arguments that start with "-". An argument that looks like a
// negative number ("-5") is taken as an argument, not as an unknown option, so that a bad port
// reaches the same check as in the window. The same table that reads the options writes the usage
// line and the options' help, so the two cannot drift apart.
struct Opcao
{
    QString nome;      // without the dashes
    QString valor;     // the value's name in the help ("MS"); empty for a flag
    QString descricao; // one line of help
    QChar curta = {};  // "-i" for "--interface"; none when null
    // Options with the same group number are alternatives: "(--ip IP | --serial SN)" when one of
    // them is required, "[--json | --csv]" otherwise. 0: an option on its own.
    int grupo = 0;
    bool obrigatoria = false; // the group (or the option) must be given
    bool repetivel = false;   // "IP..." in the usage line
};

class Opcoes
{
    // The context of the texts that every subcommand's reading shares.
    Q_DECLARE_TR_FUNCTIONS(Opcoes)

public:
    explicit Opcoes(QList<Opcao> conhecidas) : m_conhecidas(std::move(conhecidas)) {}

    // False with the reason in `erro` on an unknown option or a missing value.
    bool le(const QStringList &argumentos, QString &erro);

    bool ajuda() const { return m_ajuda; }
    bool tem(const QString &nome) const { return m_valores.contains(nome); }
    // Every value given to a repeatable option, in order.
    QStringList valores(const QString &nome) const { return m_valores.value(nome); }
    // The last value given, or nothing when the option is absent.
    std::optional<QString> valor(const QString &nome) const;
    const QStringList &argumentos() const { return m_argumentos; }

    // "Usage: PROGRAM COMMAND" and the options, required ones and `posicionais` first, wrapped to
    // the help's width.
    QString uso(const QString &comando, const QString &posicionais) const;
    // The options' part of a help text, one line each.
    QString ajudaOpcoes() const;
    const QList<Opcao> &conhecidas() const { return m_conhecidas; }

private:
    const Opcao *procura(const QString &nome) const;
    const Opcao *procuraCurta(QChar curta) const;

    QList<Opcao> m_conhecidas;
    QHash<QString, QStringList> m_valores;
    QStringList m_argumentos;
    bool m_ajuda = false;
};

// The width that help texts are wrapped to.
inline constexpr int LarguraAjuda = 100;

// What reading a subcommand's arguments gives besides its request: the help, or a usage error.
struct LeituraComum
{
    bool ajuda = false; // --help: show `textoAjuda` and do nothing else
    QString erro;       // not empty: a usage error, to show with `textoAjuda`'s first line
    QString textoAjuda;
};

// What a subcommand was asked to do, read from its arguments without touching the network: either
// the request, or the help, or the reason the reading failed.
template <typename Pedido>
struct Leitura : LeituraComum
{
    Pedido pedido;
};

// What every subcommand's reader shares. Each reader keeps its own option table, help and request
// beside its command (cli/search.cpp, set.cpp, ...).

// Reads `argumentos` with `opcoes` and writes the subcommand's help from the same table; false when
// the reading is over (help asked for, or a usage error in `leitura`).
bool LeOpcoes(Opcoes &opcoes, const QStringList &argumentos, LeituraComum &leitura, const QString &subcomando,
              const QString &posicionais, const QString &descricao);
// An optional whole-number option; false with the reason when present and out of range.
bool LeNumero(const Opcoes &opcoes, const QString &nome, int minimo, int maximo, int &destino, LeituraComum &leitura);
// False with the reason when there is an argument besides the options.
bool SemArgumentos(const Opcoes &opcoes, LeituraComum &leitura);
// --interface into `destino` when given; false with the reason when its name is empty.
bool LeAdaptador(const Opcoes &opcoes, QString &destino, LeituraComum &leitura);
// The rows that several subcommands share: --wait and --retries (each with the subcommand's own
// description, for what they wait on and re-send differs) and --interface.
Opcao OpcaoEspera(const QString &descricao);
Opcao OpcaoTentativas(const QString &descricao);
Opcao OpcaoAdaptador();

// A whole number from `minimo` to `maximo`, in decimal; nothing when the text is not one.
std::optional<int> LeInteiro(const QString &texto, int minimo, int maximo);
// A repeatable option's values, each of which may be a comma-separated list; blanks around items go.
QStringList ItensLista(const QStringList &valores);
