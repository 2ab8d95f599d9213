/*
 * Picks a search's units out by the addresses and serial numbers a request names, reporting the
 * names no reply carried, and writes typed addresses and serial numbers in the form the units
 * send.
 */
#include "motor/alvos.h"

#include "motor/procura.h"

#include <QStringList>

Alvos EscolheAlvos(const QList<UnidadeAchada> &procura, const QStringList &ips, const QStringList &series)
{
    Alvos alvos;
    // With nothing named, every unit is a target, in search order, and nothing can be absent.
    if (ips.isEmpty() && series.isEmpty()) {
        alvos.encontrados = procura;
        return alvos;
    }
    for (const QString &ip : ips) {
        // Only the first unit answering from the address is taken, even when several share it.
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
            // A unit named both by its address and by its serial number is listed once.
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
    // Without this, empty lists would give no absentees and read as true.
    if (ips.isEmpty() && series.isEmpty())
        return false;
    return EscolheAlvos(procura, ips, series).ausentes.isEmpty();
}

std::optional<QString> NormalizaIPv4(const QString &texto)
{
    const QStringList partes = texto.split(u'.');
    if (partes.size() != 4)
        return std::nullopt;
    QStringList numeros;
    for (const QString &parte : partes) {
        // One to three decimal digits, 0 to 255.
        const bool digitos = !parte.isEmpty() && parte.size() <= 3
                             && std::all_of(parte.cbegin(), parte.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!digitos || parte.toInt() > 255)
            return std::nullopt;
        // toInt drops leading zeros: "038" gives 38.
        numeros << QString::number(parte.toInt());
    }
    return numeros.join(u'.');
}

std::optional<QString> NormalizaSerie(const QString &texto)
{
    if (texto.isEmpty() || texto.size() > 5)
        return std::nullopt;
    bool soDigitos = true;
    for (QChar c : texto)
        soDigitos = soDigitos && c.isDigit() && c.unicode() < 128;
    // Only ASCII digits are padded, since isDigit also accepts other scripts' digits: "123" gives
    // "00123", "A12" stays "A12".
    return soDigitos ? texto.rightJustified(5, u'0') : texto;
}
