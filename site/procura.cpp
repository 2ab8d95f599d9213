/*
 * Finds units on the network by broadcasting a discovery command and keeping every reply that
 * starts with the discovery prefix, merged into one list where address and serial number together
 * identify a unit. Procura sends once at once and schedules the later sends on single-shot timers
 * it owns, then hands each datagram of the wait to a callback that either decodes and merges it or
 * passes it to `outros`. ProcuraAte repeats whole searches and merges their lists. The last two
 * functions find addresses that several units answer from.
 */
#include "site/procura.h"

#include "link/ascii.h"
#include "link/comandos.h"
#include "registry/decodificador.h"
#include "site/enlace.h"
#include "site/espera.h"
#include "site/interrupcao.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// How many times one search sends its discovery, spread over its wait.
constexpr int EnviosPorProcura = 3;

// A unit is its address and serial number together: a known one is replaced, a new one added.
void Junta(QList<UnidadeAchada> &unidades, const UnidadeAchada &unidade)
{
    // Both fields must match, so two fresh units at one factory address stay separate entries, and
    // a known entry keeps the position where it first answered.
    for (UnidadeAchada &conhecida : unidades) {
        if (conhecida.IPLocal == unidade.IPLocal && conhecida.NumeroSerie == unidade.NumeroSerie) {
            conhecida = unidade;
            return;
        }
    }
    unidades.append(unidade);
}

} // namespace

void AcrescentaResposta(QList<UnidadeAchada> &unidades, const QString &remetente, const QString &texto)
{
    UnidadeRemota decodificada;
    // A partly decoded reply is still listed, flagged so that its zero ports are not read as real.
    const bool inteira = DecodificaResposta(decodificada, remetente, texto);
    Junta(unidades, UnidadeAchada(decodificada, inteira));
}

QList<UnidadeAchada> Procura(Enlace &enlace, int esperaMs, const BastaUnidades &basta, const OutroDatagrama &outros)
{
    QList<UnidadeAchada> unidades;
    const QString prefixo = QString::fromLatin1(PrefixoDescoberta);
    const QString descoberta = QString::fromUtf16(ComandoDescoberta);
    // This send is not caught, so a failure leaves Procura before any waiting.
    enlace.enviaATodas(descoberta);
    // The repeats go from timers of this search, so they stop with it.
    std::vector<std::unique_ptr<QTimer>> repeticoes;
    // With esperaMs 3000 the repeats fire at 1000 and 2000 ms; with esperaMs 0 or less no timer is
    // made.
    for (int vez = 1; vez < EnviosPorProcura && esperaMs > 0; ++vez) {
        auto repete = std::make_unique<QTimer>();
        repete->setSingleShot(true);
        // The lambda holds `enlace` by reference; the timers die when Procura returns, so it
        // cannot fire later.
        QObject::connect(repete.get(), &QTimer::timeout, &enlace, [&enlace, descoberta] {
            try {
                enlace.enviaATodas(descoberta);
            } catch (const Erro &) {
                // The first send went; a repeat refused now leaves the replies of that one.
            }
        });
        // Integer division: esperaMs 100 gives 33 and 66 ms.
        repete->start(esperaMs * vez / EnviosPorProcura);
        repeticoes.push_back(std::move(repete));
    }
    AguardaDatagramas(enlace, esperaMs, [&](const Datagrama &datagrama) {
        const QString texto = BytesParaTexto(datagrama.dados);
        // Returning false keeps waiting; only a merged reply can end the wait early.
        if (!texto.startsWith(prefixo)) {
            if (outros)
                outros(datagrama.remetente, texto);
            return false;
        }
        AcrescentaResposta(unidades, datagrama.remetente, texto);
        // `basta` sees the list already holding this reply.
        return basta && basta(unidades);
    });
    return unidades;
}

QList<UnidadeAchada> ProcuraAte(Enlace &enlace, int esperaMs, int repeticoes, const BastaUnidades &completa,
                                const BastaUnidades &basta, const OutroDatagrama &outros)
{
    QList<UnidadeAchada> unidades;
    // `vez <= repeticoes` makes repeticoes + 1 searches: 0 means one search, and a negative count
    // means none and an empty list.
    for (int vez = 0; vez <= repeticoes; ++vez) {
        const QList<UnidadeAchada> achadas = Procura(enlace, esperaMs, basta, outros);
        // The latest reply of each unit wins, as within one search.
        for (const UnidadeAchada &u : achadas)
            Junta(unidades, u);
        // Without `completa` only one search runs.
        if (Interrupcoes().codigo() != 0 || !completa || completa(unidades))
            break;
    }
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
    // Only addresses with two or more entries remain.
    porEndereco.removeIf([](const auto &p) { return p.second.size() < 2; });
    return porEndereco;
}

bool EnderecoPartilhado(const QList<UnidadeAchada> &unidades, const QString &ip)
{
    // Counts list entries with this address, so true needs at least two.
    return std::count_if(unidades.cbegin(), unidades.cend(), [&](const UnidadeAchada &u) { return u.IPLocal == ip; }) > 1;
}
