/*
 * Builds two lookup maps from a destination address to sorted unit indices, one keyed by each
 * unit's own address and one by its subnet broadcast (its address with all host bits set). `para`
 * answers a destination with two hash lookups and a merge. Every list stays sorted and free of
 * duplicates, which the `set_union` in `para` depends on. The caller must pass each unit's old
 * address and mask to `atualiza` after any change, or later lookups still find the unit where it
 * used to be.
 */
#include "tools/unitsim/destinatarios.h"

#include "link/campos.h"
#include "link/comandos.h"

#include <algorithm>

Destinatarios::Destinatarios(const std::vector<UnidadeSimulada> &unidades) : m_total(unidades.size())
{
    for (size_t i = 0; i < unidades.size(); ++i) {
        insere(m_porIP, unidades[i].ip, i);
        if (const auto b = ChaveBroadcast(unidades[i].ip, unidades[i].mascara))
            insere(m_porBroadcast, *b, i);
    }
}

Destinatarios::Alvos Destinatarios::para(quint32 destino) const
{
    Alvos alvos;
    // The all-ones address reaches every unit, indices 0 to m_total-1 in order, whatever its
    // address or mask.
    if (destino == 0xFFFFFFFFu) {
        alvos.indices.resize(m_total);
        for (size_t i = 0; i < m_total; ++i)
            alvos.indices[i] = i;
        alvos.porBroadcast = true;
        return alvos;
    }
    static const std::vector<size_t> nenhum;
    const auto ip = m_porIP.find(destino);
    const auto broadcast = m_porBroadcast.find(destino);
    const std::vector<size_t> &peloIP = ip == m_porIP.end() ? nenhum : ip->second;
    const std::vector<size_t> &peloBroadcast = broadcast == m_porBroadcast.end() ? nenhum : broadcast->second;
    // Set only when some unit's subnet broadcast matched, not when the destination was only a
    // unit's own address.
    alvos.porBroadcast = !peloBroadcast.empty();
    // A unit whose address is its own subnet's broadcast is in both.
    std::set_union(peloIP.begin(), peloIP.end(), peloBroadcast.begin(), peloBroadcast.end(),
                   std::back_inserter(alvos.indices));
    return alvos;
}

void Destinatarios::atualiza(size_t indice, quint32 ipAntigo, quint32 mascaraAntiga, const UnidadeSimulada &unidade)
{
    if (ipAntigo != unidade.ip) {
        remove(m_porIP, ipAntigo, indice);
        insere(m_porIP, unidade.ip, indice);
    }
    const auto antes = ChaveBroadcast(ipAntigo, mascaraAntiga);
    const auto depois = ChaveBroadcast(unidade.ip, unidade.mascara);
    if (antes != depois) {
        if (antes)
            remove(m_porBroadcast, *antes, indice);
        if (depois)
            insere(m_porBroadcast, *depois, indice);
    }
}

void Destinatarios::insere(Mapa &mapa, quint32 chave, size_t indice)
{
    std::vector<size_t> &lista = mapa[chave];
    // lower_bound keeps the list sorted and finds an index that is already there, so inserting it
    // twice changes nothing.
    const auto onde = std::lower_bound(lista.begin(), lista.end(), indice);
    if (onde == lista.end() || *onde != indice)
        lista.insert(onde, indice);
}

void Destinatarios::remove(Mapa &mapa, quint32 chave, size_t indice)
{
    const auto lista = mapa.find(chave);
    if (lista == mapa.end())
        return;
    const auto onde = std::lower_bound(lista->second.begin(), lista->second.end(), indice);
    if (onde != lista->second.end() && *onde == indice)
        lista->second.erase(onde);
    // An emptied list is erased, so the maps hold only keys that some unit still has.
    if (lista->second.empty())
        mapa.erase(lista);
}

std::optional<quint32> Destinatarios::ChaveBroadcast(quint32 ip, quint32 mascara)
{
    if (mascara == 0xFFFFFFFFu)
        return std::nullopt;
    return ip | ~mascara;
}

std::optional<QString> SerieDoTipl(const QString &comando)
{
    if (!comando.startsWith(QStringView(CodigoIPLocal)))
        return std::nullopt;
    // Read as Atende reads it: by position, the "#" left out.
    const QString corpo = comando.endsWith(u'#') ? comando.chopped(1) : comando;
    return LeCampo(corpo, 18, 5);
}

bool PassaAoLado(const UnidadeSimulada &unidade, const QString &comando, const std::optional<QString> &serieTipl)
{
    // Without a $TIPL, or with one naming this unit's serial number, the unit reads the command as
    // usual.
    if (!serieTipl || *serieTipl == unidade.serie)
        return false;
    return unidade.recusa.isEmpty() || !comando.startsWith(unidade.recusa);
}
