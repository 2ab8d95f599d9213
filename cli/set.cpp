// "set": one setting of one unit, as "Alterar Configuração" changes it, then checked by a search.

#include "cli/enlace.h"
#include "cli/espera.h"
#include "cli/procura.h"
#include "cli/saida.h"
#include "cli/subcomandos.h"
#include "cli/valorset.h"
#include "link/ascii.h"
#include "link/despacho.h"

using namespace Qt::StringLiterals;

namespace {

QString Identidade(const UnidadeRemota &u)
{
    return u"%1  SN:%2"_s.arg(u.IPLocal, u.NumeroSerie);
}

QString Vezes(int n)
{
    return n == 1 ? u"1 re-send"_s : u"%1 re-sends"_s.arg(n);
}

// The unit with that serial number, one that shows the new value first: after an address change
// its old address may still answer for a moment.
const UnidadeRemota *PorSerie(const QList<UnidadeRemota> &unidades, const QString &serie, const ValorSet &valor)
{
    const UnidadeRemota *achada = nullptr;
    for (const UnidadeRemota &u : unidades) {
        if (u.NumeroSerie != serie)
            continue;
        if (ReportaValor(valor, u))
            return &u;
        if (!achada)
            achada = &u;
    }
    return achada;
}

} // namespace

CodigoSaida ExecutaSet(const PedidoSet &pedido)
{
    QString erro;
    const std::optional<ValorSet> valor = VerificaValor(pedido.campo, pedido.valor, erro);
    if (!valor)
        throw ErroLocal(erro);
    const QString campo = NomeCampo(pedido.campo);

    Enlace enlace;

    // The command carries stored settings (the serial number, the other port): a search gives them.
    auto eOAlvo = [&](const UnidadeRemota &u) {
        return pedido.ip.isEmpty() ? u.NumeroSerie == pedido.serie : u.IPLocal == pedido.ip;
    };
    const QList<UnidadeRemota> antes = Procura(enlace, pedido.esperaMs, [&](const QList<UnidadeRemota> &achadas) {
        return !pedido.ip.isEmpty() && std::any_of(achadas.cbegin(), achadas.cend(), eOAlvo);
    });
    QList<UnidadeRemota> alvos;
    std::copy_if(antes.cbegin(), antes.cend(), std::back_inserter(alvos), eOAlvo);
    if (alvos.isEmpty()) {
        EscreveErro(pedido.ip.isEmpty() ? u"no unit with serial number %1 answered the search"_s.arg(pedido.serie)
                                        : u"no unit at %1 answered the search"_s.arg(pedido.ip));
        return CodigoSaida::SemResposta;
    }
    if (alvos.size() > 1) {
        QStringList enderecos;
        for (const UnidadeRemota &u : alvos)
            enderecos << u.IPLocal;
        EscreveErro(u"%1 units report serial number %2 (%3): choose one with --ip"_s.arg(
            QString::number(alvos.size()), pedido.serie, enderecos.join(u", "_s)));
        return CodigoSaida::SemResposta;
    }
    const UnidadeRemota unidade = alvos.first();
    if (unidade.NumeroSerie.isEmpty()) {
        EscreveErro(u"the discovery reply of %1 could not be decoded: its settings are unknown"_s.arg(unidade.IPLocal));
        return CodigoSaida::SemResposta;
    }
    if (JaConfigurado(*valor, unidade)) {
        EscreveLinha(u"%1  %2 is already %3: nothing sent"_s.arg(Identidade(unidade), campo, pedido.valor));
        return CodigoSaida::Sucesso;
    }

    const QString comando = ComandoSet(*valor, unidade);
    auto envia = [&] {
        try {
            if (pedido.broadcast)
                enlace.enviaATodas(comando);
            else
                enlace.envia(unidade.IPLocal, comando);
        } catch (const ErroSocket &e) {
            throw ErroLocal(u"cannot send to %1: %2"_s.arg(unidade.IPLocal, e.texto()));
        }
    };
    // The unit found by its serial number showing the new value is the only proof that it took.
    const QString serie = unidade.NumeroSerie;
    auto confere = [&] {
        const QList<UnidadeRemota> depois = Procura(enlace, pedido.esperaMs, [&](const QList<UnidadeRemota> &achadas) {
            const UnidadeRemota *u = PorSerie(achadas, serie, *valor);
            return u && ReportaValor(*valor, *u);
        });
        const UnidadeRemota *u = PorSerie(depois, serie, *valor);
        return u ? std::optional<UnidadeRemota>(*u) : std::nullopt;
    };

    std::optional<UnidadeRemota> verificada;
    if (EsperaConfirmacao(pedido.campo)) {
        const QString prefixo = QString::fromLatin1(PrefixoConfirmacao);
        bool confirmado = false;
        for (int vez = 0; vez <= pedido.tentativas && !confirmado; ++vez) {
            envia();
            confirmado = AguardaDatagramas(enlace, pedido.esperaMs, [&](const Datagrama &d) {
                return d.remetente == unidade.IPLocal && BytesParaTexto(d.dados).startsWith(prefixo);
            });
        }
        if (!confirmado) {
            EscreveErro(u"%1  no \"%2\" acknowledgement of %3 after %4"_s.arg(Identidade(unidade), prefixo, comando,
                                                                              Vezes(pedido.tentativas)));
            return CodigoSaida::SemResposta;
        }
        // The unit may restart to take the new setting; the window, too, searches a while later.
        AguardaDatagramas(enlace, pedido.assentaMs, [](const Datagrama &) { return false; });
        verificada = confere();
    } else {
        // A name is not acknowledged: the search is the answer, and the command goes again without it.
        for (int vez = 0; vez <= pedido.tentativas; ++vez) {
            envia();
            verificada = confere();
            if (verificada && ReportaValor(*valor, *verificada))
                break;
        }
    }

    if (!verificada) {
        EscreveErro(u"%1  sent %2, but the unit did not answer the search that checks it"_s.arg(Identidade(unidade), comando));
        return CodigoSaida::SemResposta;
    }
    if (!ReportaValor(*valor, *verificada)) {
        EscreveErro(u"%1  sent %2, but the unit reports %3 %4, not %5"_s.arg(
            Identidade(*verificada), comando, campo, ValorReportado(pedido.campo, *verificada), ValorPedido(*valor)));
        return CodigoSaida::SemResposta;
    }
    EscreveLinha(u"%1  %2: %3 -> %4 (confirmed by a new search)"_s.arg(
        Identidade(*verificada), campo, ValorReportado(pedido.campo, unidade), ValorReportado(pedido.campo, *verificada)));
    return CodigoSaida::Sucesso;
}
