#pragma once

#include <QString>

// The message boxes of the program. Every text goes in as plain text: a datagram or a pasted text is
// never rendered as markup.

inline constexpr auto TituloAplicacao = u"RADOzodiri 1.6";
inline constexpr auto TituloJanela = u"RADOzodiri 1.7";

// A validation message: no icon, one "OK"; returns when the operator has closed it.
void MostraValidacao(const QString &texto);
// An error that stopped an action: error icon, one "OK", "." added when the text does not end in one.
void MostraErro(const QString &texto);
// A failed start-up, before the window exists.
void MostraErroAplicacao(const QString &texto);

// The error box's text: "." added when the last character's code is above that of ".".
QString TextoComPonto(const QString &texto);
