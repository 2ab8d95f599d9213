#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The addresses a search sweeps one by one, for units that a broadcast cannot reach (behind a
// router). Held as intervals, sorted and merged, so that a /16 costs a few bytes however many
// addresses it holds, and an address given twice (overlapping items) is swept once.

// The most addresses one search sweeps: a /16. More is refused before anything is sent.
inline constexpr qint64 MaiorFaixa = 65536;

// What is wrong with a range, as a kind and its data; each front end words it.
struct FaltaFaixa
{
    enum class Tipo
    {
        Vazia,            // no address at all (an empty item, a file of comments)
        EnderecoInvalido, // `texto` is not a dotted IPv4 address (an octet above 255, a letter...)
        PrefixoInvalido,  // `texto` is a block whose prefix is not 0 to 32
        FaixaInvertida,   // `texto` is a dash range that ends before it starts
        GrandeDemais,     // the ranges hold `quantidade` addresses, more than MaiorFaixa
    } tipo = Tipo::Vazia;
    QString texto; // the item as given
    int linha = 0; // the line of a file (from 1); 0: an argument, or the file as a whole
    qint64 quantidade = 0;
};

class FaixaEnderecos
{
public:
    struct Intervalo
    {
        quint32 primeiro;
        quint32 ultimo; // included
    };

    // Adds the interval; it is merged with those it overlaps or touches.
    void junta(Intervalo intervalo);
    bool vazia() const { return intervalos().empty(); }
    // How many addresses, each counted once.
    qint64 tamanho() const;
    // The address at `indice` (0 to tamanho() - 1), in ascending order.
    quint32 endereco(qint64 indice) const;
    // The place of `ip` in that order, or -1 when the ranges do not hold it.
    qint64 indice(quint32 ip) const;
    // Sorted, disjoint, never adjacent.
    const std::vector<Intervalo> &intervalos() const;

private:
    // Sorts and merges what was added since the last time: once for a whole file of items, not once
    // for each of them.
    void arruma() const;

    mutable std::vector<Intervalo> m_intervalos;
    mutable std::vector<qint64> m_antes; // addresses in the intervals before each one
    mutable qint64 m_tamanho = 0;
    mutable size_t m_arrumados = 0; // the first intervals, sorted and merged; the rest as added
};

// Adds `texto`: an address ("10.20.0.7"), a block ("10.20.0.0/22", its network and broadcast
// addresses left out but in a /31 and a /32, which have none), a dash range ("10.20.0.10-10.20.0.200"
// or "10.20.0.10-200"), or a comma-separated list of these. Nothing is added when an item is wrong.
// The limit is not checked here: ranges add up, see VerificaTamanho.
std::optional<FaltaFaixa> AcrescentaFaixa(FaixaEnderecos &faixa, const QString &texto, int linha = 0);
// Adds a file's ranges: one item (or list) a line; blank lines and "#" comments, whole lines or
// after an item, are skipped. A file with no address at all is Vazia.
std::optional<FaltaFaixa> AcrescentaArquivoFaixa(FaixaEnderecos &faixa, const QByteArray &conteudo);
// GrandeDemais when the ranges hold more than MaiorFaixa addresses.
std::optional<FaltaFaixa> VerificaTamanho(const FaixaEnderecos &faixa);
