#pragma once

#include <QString>

// The program's two channels: results on stdout, everything that went wrong on stderr, each line
// written whole and flushed at once so that a script or a pipe sees it as it happens.

void EscreveSaida(const QString &texto); // as given; add the line break yourself
void EscreveLinha(const QString &linha); // stdout, one line
// stderr, one line (line breaks become spaces), after the program's name; other control characters
// escaped (SemControles)
void EscreveErro(const QString &mensagem);
void EscreveErroTexto(const QString &texto); // stderr, as given but for control characters escaped, line breaks kept

// Whether stdout is a terminal that can take a redrawn progress display.
bool SaidaEmTerminal();
// The terminal's height in lines and width in columns, 0 when unknown.
int LinhasTerminal();
int ColunasTerminal();

inline constexpr auto NomePrograma = u"radozodiri-cli";
