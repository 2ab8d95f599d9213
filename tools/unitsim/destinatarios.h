#pragma once

#include "tools/unitsim/unidadesimulada.h"

#include <unordered_map>
#include <vector>

// Which units a datagram is for, found by its destination without looking at every unit: a unit's
// own address, the broadcast of its subnet by its own mask, or 255.255.255.255 for all of them.
// The caller tells it of each change of a unit's address or mask.
class Destinatarios
{
public:
    explicit Destinatarios(const std::vector<UnidadeSimulada> &unidades);

    struct Alvos
    {
        std::vector<size_t> indices; // in the units' order, each once
        bool porBroadcast = false;   // sent to 255.255.255.255 or to a subnet broadcast of one of them
    };
    Alvos para(quint32 destino) const;

    // Unit `indice` had `ipAntigo` and `mascaraAntiga` and now has what `unidade` holds.
    void atualiza(size_t indice, quint32 ipAntigo, quint32 mascaraAntiga, const UnidadeSimulada &unidade);

private:
    using Mapa = std::unordered_map<quint32, std::vector<size_t>>;
    static void insere(Mapa &mapa, quint32 chave, size_t indice);
    static void remove(Mapa &mapa, quint32 chave, size_t indice);
    // The key a unit has among the subnet broadcasts; none for a mask of 255.255.255.255.
    static std::optional<quint32> ChaveBroadcast(quint32 ip, quint32 mascara);

    size_t m_total;
    Mapa m_porIP;
    Mapa m_porBroadcast;
};

// The serial number a "$TIPL" names, read once for a broadcast that every unit hears; empty for any
// other command.
std::optional<QString> SerieDoTipl(const QString &comando);
// Whether the unit may leave the command unread: a "$TIPL" for another serial number leaves it
// silent and unchanged (whatever its `answer`), unless it refuses that command. `serieTipl` is
// SerieDoTipl(comando).
bool PassaAoLado(const UnidadeSimulada &unidade, const QString &comando, const std::optional<QString> &serieTipl);
