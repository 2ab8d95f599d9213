/*
 * Picks the units that a request names out of a search's replies, matching addresses first and
 * then serial numbers, and tells whether every named one has answered.
 */
#include "cli/alvos.h"

Alvos EscolheAlvos(const QList<UnidadeAchada> &procura, const QStringList &ips, const QStringList &series)
{
    Alvos alvos;
    if (ips.isEmpty() && series.isEmpty()) {
        alvos.encontrados = procura;
        return alvos;
    }
    for (const QString &ip : ips) {
        // Only the first reply from an address is taken, so an address named once yields at most
        // one unit.
        auto u = std::find_if(procura.cbegin(), procura.cend(), [&](const UnidadeAchada &r) { return r.IPLocal == ip; });
        if (u == procura.cend())
            alvos.ausentes << ip;
        else
            alvos.encontrados << *u;
    }
    for (const QString &serie : series) {
        bool achou = false;
        for (const UnidadeAchada &u : procura) {
            if (u.NumeroSerie != serie)
                continue;
            achou = true;
            const bool repetida = std::any_of(alvos.encontrados.cbegin(), alvos.encontrados.cend(),
                                              [&](const UnidadeAchada &r) { return r.IPLocal == u.IPLocal && r.NumeroSerie == u.NumeroSerie; });
            if (!repetida)
                alvos.encontrados << u;
        }
        if (!achou)
            alvos.ausentes << serie;
    }
    return alvos;
}

bool TodosResponderam(const QList<UnidadeAchada> &procura, const QStringList &ips, const QStringList &series)
{
    if (ips.isEmpty() && series.isEmpty())
        return false;
    return EscolheAlvos(procura, ips, series).ausentes.isEmpty();
}
