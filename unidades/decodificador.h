#pragma once

#include "unidades/unidaderemota.h"

// The discovery reply ("@VVCOK...") in its 496, 486 and 137 character forms.

// Decodes `texto` from `remetente` into `unidade`. The record is emptied first, so a decoding that
// stops early (a field that is not a number, an unknown model letter) never leaves another unit's
// values behind. A reply of any other length keeps only the sender's address. Never raises.
// Returns whether every field was decoded: false for another length, or when a field that is not a
// number ended the decoding early (the fields after it, the ports among them, are then empty or 0,
// which is not what the unit holds).
bool DecodificaResposta(UnidadeRemota &unidade, const QString &remetente, const QString &texto);

// "5A 55 56 4F " and the serial number's two bytes in hexadecimal: 12345 gives 5A 55 56 4F 30 39.
// Empty for a serial number outside 0 to 65535, which has no two-byte form to show.
QString MacDaSerie(qint32 serie);

// Model text for a model letter; empty for a letter outside the table.
QString ModeloDaLetra(QChar letra);
// Memory text for a model letter and the three-character memory indicator.
QString MemoriaDe(QChar letra, const QString &indicador);

// The unit list's entry: "<IP>  SN:<serial>".
QString EntradaLista(const UnidadeRemota &unidade);
