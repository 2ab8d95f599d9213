#pragma once

#include <QString>

// Fixed-width fields of commands and replies. Positions count from 1.

// The characters posicao to posicao+largura-1 of the text, as far as they exist; never fails.
QString LeCampo(const QString &texto, int posicao, int largura);

// An IP12 field (four groups of three digits) as dotted text: 192168001010 gives 192.168.1.10.
// Raises ErroConversao on a group that is not a number.
QString ExpandeIP(const QString &campo);

// Dotted text, as the operator typed it, as an IP12 field.
struct IPCompactado
{
    bool valido = false; // false: the text breaks the address rules ("Formato de IP Inválido")
    QString campo;       // twelve digits when valid, empty otherwise
};
// Raises ErroConversao on an empty part or a part that is not a number; the leftmost fault decides.
IPCompactado CompactaIP(const QString &texto);

// A port as five digits, zero-filled on the left: 38 gives 00038.
QString CompletaPorta(qint32 valor);

// A name for a command: left-aligned, filled with spaces to fifteen characters.
QString CampoNome(const QString &nome);

inline constexpr int LarguraNome = 15;

// The text without the characters of code 32 or below at either end (a unit's name); inner ones stay.
QString RemoveBrancos(const QString &texto);
