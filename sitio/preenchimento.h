#pragma once

#include "sitio/linhasitio.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// Filling a column for many rows at once, in the table's order, skipping what is in use.

// `quantidade` addresses from `primeiro` upwards, leaving out those in `emUso` and the network and
// broadcast addresses of `mascara`, within `primeiro`'s network. Nothing, with the reason in `erro`,
// when `primeiro` or `mascara` is not an address, or the network runs out first.
std::optional<QStringList> PreencheEnderecos(const QString &primeiro, const QString &mascara, int quantidade,
                                             const QSet<QString> &emUso, QString &erro);

// `quantidade` names from a pattern whose "{n}" is a number counting from `primeiro` ("PORTA {n}"
// gives "PORTA 1", "PORTA 2", ...), leaving out names in `emUso`. Nothing, with the reason in `erro`,
// when the pattern holds no "{n}".
std::optional<QStringList> PreencheNomes(const QString &padrao, int primeiro, int quantidade, const QSet<QString> &emUso,
                                         QString &erro);

// The values for the selected rows of the table (`selecionadas`, in the table's order) from the
// rows' own: the values the other rows hold in that cell, found or planned, are in use, and for
// addresses the PC's own (`proprios`) too; the addresses stay within the network of the first row's
// mask (planned, else the one it has, else 255.255.255.0). Nothing, with the reason in `erro`, as
// above.
std::optional<QStringList> EnderecosParaLinhas(const QList<LinhaSitio> &linhas, const QList<int> &selecionadas,
                                               const QString &primeiro, const QStringList &proprios, QString &erro);
std::optional<QStringList> NomesParaLinhas(const QList<LinhaSitio> &linhas, const QList<int> &selecionadas,
                                           const QString &padrao, int primeiro, QString &erro);
