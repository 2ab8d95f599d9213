#include "relato/csvunidade.h"

#include "motor/colunas.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

QStringList ValoresUnidade(const UnidadeAchada &u)
{
    const QString entrada = u.portas ? QString::number(u.PortaEntrada) : QString();
    const QString saida = u.portas ? QString::number(u.PortaSaida) : QString();
    return {u.IPLocal, u.NumeroSerie, u.Modelo, u.VersaoFirmware, u.Nome, u.MacAddress, u.IPServidor,
            u.Roteador, u.Mascara, entrada, saida, u.Memoria};
}

QString CampoCsv(const QString &campo)
{
    // Every delimiter a spreadsheet's import may split on (a pt-BR sheet takes ";" by default), a
    // quote, and a line break.
    static const QRegularExpression especial(u"[,;\t\"\r\n]"_s);
    if (!campo.contains(especial))
        return campo;
    QString aspas = campo;
    aspas.replace(u"\""_s, u"\"\""_s);
    return u'"' + aspas + u'"';
}

QStringList CamposCsv(const UnidadeAchada &u)
{
    QStringList campos;
    for (const QString &v : ValoresUnidade(u))
        campos << CampoCsv(v);
    return campos;
}

QStringList ChavesUnidade()
{
    QStringList chaves;
    for (const ColunaUnidade &c : ColunasUnidade)
        chaves << QString::fromUtf16(c.chave);
    return chaves;
}
