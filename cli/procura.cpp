/*
 * Sends one discovery broadcast and gathers the replies into a list of found units. Procura sends
 * "$VVC#" through every adapter and waits for datagrams. Each reply that begins with the discovery
 * prefix goes to AcrescentaResposta; any other datagram goes to the optional `outros` callback.
 * RespostaTemPortas judges a reply by its length. EnderecosPartilhados and EnderecoPartilhado find
 * addresses that more than one serial number answered from.
 */
#include "cli/procura.h"

#include "cli/enlace.h"
#include "cli/espera.h"
#include "link/ascii.h"
#include "link/campos.h"
#include "link/conversao.h"
#include "link/despacho.h"
#include "registry/decodificador.h"

using namespace Qt::StringLiterals;

// Only two reply lengths are read: 496 characters puts the two five-character fields at 486 and
// 491, and 137 puts them at 127 and 132. Both fields must parse as integers for the reply to count
// as carrying ports.
bool RespostaTemPortas(const QString &texto)
{
    int entrada = 0;
    switch (texto.size()) {
    case 496: entrada = 486; break;
    case 137: entrada = 127; break;
    default: return false; // the 486 form ends inside its input port; other lengths are not decoded
    }
    return TentaStrToInt(LeCampo(texto, entrada, 5)).has_value() && TentaStrToInt(LeCampo(texto, entrada + 5, 5)).has_value();
}

void AcrescentaResposta(QList<UnidadeAchada> &unidades, const QString &remetente, const QString &texto)
{
    UnidadeRemota decodificada;
    DecodificaResposta(decodificada, remetente, texto);
    const UnidadeAchada unidade(decodificada, RespostaTemPortas(texto));
    for (UnidadeAchada &conhecida : unidades) {
        // A unit is known by its sender and serial together, so two serials answering from one
        // address stay two entries, and a repeat keeps its first place with the newer reply.
        if (conhecida.IPLocal == remetente && conhecida.NumeroSerie == unidade.NumeroSerie) {
            conhecida = unidade;
            return;
        }
    }
    unidades.append(unidade);
}

QList<UnidadeAchada> Procura(Enlace &enlace, int esperaMs, const BastaUnidades &basta,
                             const std::function<void(const QString &, const QString &)> &outros)
{
    QList<UnidadeAchada> unidades;
    const QString prefixo = QString::fromLatin1(PrefixoDescoberta);
    enlace.enviaATodas(u"$VVC#"_s);
    // Returning true from this callback ends the wait early, and a non-discovery datagram never
    // does.
    AguardaDatagramas(enlace, esperaMs, [&](const Datagrama &datagrama) {
        const QString texto = BytesParaTexto(datagrama.dados);
        if (!texto.startsWith(prefixo)) {
            if (outros)
                outros(datagrama.remetente, texto);
            return false;
        }
        AcrescentaResposta(unidades, datagrama.remetente, texto);
        // An empty `basta` means the search always waits the full `esperaMs`.
        return basta && basta(unidades);
    });
    return unidades;
}

QList<std::pair<QString, QStringList>> EnderecosPartilhados(const QList<UnidadeAchada> &unidades)
{
    QList<std::pair<QString, QStringList>> porEndereco;
    for (const UnidadeAchada &u : unidades) {
        auto e = std::find_if(porEndereco.begin(), porEndereco.end(), [&](const auto &p) { return p.first == u.IPLocal; });
        if (e == porEndereco.end())
            porEndereco.append({u.IPLocal, {u.NumeroSerie}});
        else
            e->second << u.NumeroSerie;
    }
    // Only addresses with two or more serials are kept, in the order they first appeared.
    porEndereco.removeIf([](const auto &p) { return p.second.size() < 2; });
    return porEndereco;
}

bool EnderecoPartilhado(const QList<UnidadeAchada> &unidades, const QString &ip)
{
    return std::count_if(unidades.cbegin(), unidades.cend(), [&](const UnidadeAchada &u) { return u.IPLocal == ip; }) > 1;
}
