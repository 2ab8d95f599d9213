/*
 * Turns a found unit into CSV: ValoresUnidade gives its twelve fields, CamposCsv escapes each with
 * CelulaCsv, ChavesUnidade reads the keys from ColunasUnidade, and TextoAlcance words how the unit
 * was reached.
 */
#include "relato/csvunidade.h"

#include "motor/colunas.h"
#include "motor/csv.h"

using namespace Qt::StringLiterals;

QStringList ValoresUnidade(const UnidadeAchada &u)
{
    // Without ports from the reply, both port cells are empty rather than holding the stored
    // numbers.
    const QString entrada = u.portas ? QString::number(u.PortaEntrada) : QString();
    const QString saida = u.portas ? QString::number(u.PortaSaida) : QString();
    return {u.IPLocal, u.NumeroSerie, u.Modelo, u.VersaoFirmware, u.Nome, u.MacAddress, u.IPServidor,
            u.Roteador, u.Mascara, entrada, saida, u.Memoria};
}

QStringList CamposCsv(const UnidadeAchada &u)
{
    QStringList campos;
    for (const QString &v : ValoresUnidade(u))
        campos << CelulaCsv(v);
    return campos;
}

QStringList ChavesUnidade()
{
    QStringList chaves;
    for (const ColunaUnidade &c : ColunasUnidade)
        chaves << QString::fromUtf16(c.chave);
    return chaves;
}

QString TextoAlcance(const UnidadeAchada &u)
{
    // "by address" wins over any adapter name; an empty adapter name reads as "broadcast".
    if (u.porEndereco)
        return u"by address"_s;
    return u.adaptador.isEmpty() ? u"broadcast"_s : u.adaptador;
}
