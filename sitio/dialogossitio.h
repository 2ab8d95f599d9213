#pragma once

#include <QString>

#include <optional>
#include <utility>

class QWidget;

// What the site window's buttons ask for in Qt's dialogs, in the window's words: each answer, or
// nothing (an empty path) when the installer cancels.

QString PedePlanoAAbrir(QWidget *pai);
// The record's suggested path: beside the plan (`plano`, when one is open), named after the day and
// time, so that each run's record has a name of its own.
QString SugestaoRegistro(const QString &plano);
std::optional<QString> PedePrimeiroEndereco(QWidget *pai);
// The name pattern and the first number.
std::optional<std::pair<QString, int>> PedeNomes(QWidget *pai);
// The ranges to sweep, as the command line's --range takes them, starting from `atuais`.
std::optional<QString> PedeFaixas(QWidget *pai, const QString &atuais);
