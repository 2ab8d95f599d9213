#pragma once

#include "registry/unidaderemota.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Enlace;

// A unit as a search found it: the window's record, and what the record alone cannot say.
struct UnidadeAchada : UnidadeRemota
{
    UnidadeAchada() = default;
    UnidadeAchada(const UnidadeRemota &u, bool comPortas = true) : UnidadeRemota(u), portas(comPortas) {}
    // Whether the reply was decoded whole, and so carried both ports. The 486-character form, a reply
    // whose decoding stopped at a damaged field and an undecoded reply do not: the record's ports
    // are then 0, which is not what the unit holds.
    bool portas = true;
};

// One search, as the window's "Procurar UR": "$VVC#" to 255.255.255.255 through every adapter (or
// the one the link was made for), then every reply that begins with "@VVCOK" decoded by the
// window's decoder. A unit is its address and its serial number together: fresh units answer from
// one factory address, and each is listed. A unit that answers twice is listed once, where it first
// answered, with its latest reply.
using BastaUnidades = std::function<bool(const QList<UnidadeAchada> &)>;
using OutroDatagrama = std::function<void(const QString &remetente, const QString &texto)>;

// Gathers replies for `esperaMs`, or less when `basta` says the units found so far are all that is
// needed, or the work is interrupted. The discovery goes three times, at the start and after a third
// and two thirds of the wait, so that a unit whose reply (or whose copy of the discovery) a lossy
// link dropped still answers one of them. Every other datagram meanwhile goes to `outros` (a refusal
// of a command sent just before, say). Raises ErroLocal when the discovery cannot be sent.
QList<UnidadeAchada> Procura(Enlace &enlace, int esperaMs, const BastaUnidades &basta = {},
                             const OutroDatagrama &outros = {});

// Searches again, up to `repeticoes` more times, while `completa` says that a unit needed has not
// answered yet; the answers of every search are merged. `basta` ends one search early, as above.
QList<UnidadeAchada> ProcuraAte(Enlace &enlace, int esperaMs, int repeticoes, const BastaUnidades &completa,
                                const BastaUnidades &basta = {}, const OutroDatagrama &outros = {});

// Adds one discovery reply to a search's list: a new unit at the end, a known one replaced.
void AcrescentaResposta(QList<UnidadeAchada> &unidades, const QString &remetente, const QString &texto);

// The addresses that more than one unit answers from, each with its units' serial numbers, in the
// order the addresses were first seen.
QList<std::pair<QString, QStringList>> EnderecosPartilhados(const QList<UnidadeAchada> &unidades);
bool EnderecoPartilhado(const QList<UnidadeAchada> &unidades, const QString &ip);
