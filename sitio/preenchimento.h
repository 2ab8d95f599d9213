#pragma once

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
