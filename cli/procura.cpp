#include "cli/procura.h"

#include "cli/enlace.h"
#include "cli/espera.h"
#include "link/ascii.h"
#include "link/despacho.h"
#include "registry/decodificador.h"

using namespace Qt::StringLiterals;

void AcrescentaResposta(QList<UnidadeRemota> &unidades, const QString &remetente, const QString &texto)
{
    UnidadeRemota unidade;
    DecodificaResposta(unidade, remetente, texto);
    for (UnidadeRemota &conhecida : unidades) {
        if (conhecida.IPLocal == remetente) {
            conhecida = unidade;
            return;
        }
    }
    unidades.append(unidade);
}

QList<UnidadeRemota> Procura(Enlace &enlace, int esperaMs, const BastaUnidades &basta)
{
    QList<UnidadeRemota> unidades;
    const QString prefixo = QString::fromLatin1(PrefixoDescoberta);
    enlace.enviaATodas(u"$VVC#"_s);
    AguardaDatagramas(enlace, esperaMs, [&](const Datagrama &datagrama) {
        const QString texto = BytesParaTexto(datagrama.dados);
        if (!texto.startsWith(prefixo))
            return false;
        AcrescentaResposta(unidades, datagrama.remetente, texto);
        return basta && basta(unidades);
    });
    return unidades;
}
