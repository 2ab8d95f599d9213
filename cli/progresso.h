#pragma once

#include "motor/conversa.h"

#include <QString>

#include <vector>

// The live display of "provision" on a terminal: one line per unit, redrawn in place by moving the
// cursor up over what was drawn before. When the units do not fit on the screen, one line of totals
// takes their place, since the cursor cannot go back above the top of the screen.
class QuadroProgresso
{
public:
    // A line longer than `colunasTerminal` is cut to it, since a line that wraps would take two
    // and the cursor would go back over one too few (0: not cut).
    explicit QuadroProgresso(int linhasTerminal, int colunasTerminal = 0)
        : m_linhasTerminal(linhasTerminal), m_colunasTerminal(colunasTerminal)
    {
    }

    // The text that replaces the last drawing with the state of `conversas`.
    QString redesenha(const std::vector<Conversa> &conversas);
    // The same with lines of any kind, `totais` in their place when they do not fit.
    QString redesenha(const QStringList &linhas, const QString &totais);

private:
    int m_linhasTerminal;
    int m_colunasTerminal;
    int m_linhasDesenhadas = 0;
};
