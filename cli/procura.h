#pragma once

#include "registry/unidaderemota.h"

#include <QList>

#include <functional>

class Enlace;

// One search, as the window's "Procurar UR": "$VVC#" to 255.255.255.255 through every adapter,
// then every reply that begins with "@VVCOK" decoded by the window's decoder. A unit that answers
// twice is listed once, where it first answered, with its latest reply.
using BastaUnidades = std::function<bool(const QList<UnidadeRemota> &)>;

// Gathers replies for `esperaMs`, or less when `basta` says the units found so far are all that is
// needed. Raises ErroLocal when the discovery cannot be sent (no adapter).
QList<UnidadeRemota> Procura(Enlace &enlace, int esperaMs, const BastaUnidades &basta = {});

// Adds one discovery reply to a search's list: a new unit at the end, a known address replaced.
void AcrescentaResposta(QList<UnidadeRemota> &unidades, const QString &remetente, const QString &texto);
