// "set": one setting of one unit, as "Alterar Configuração" changes it, then checked by a search.

#include "cli/enlace.h"
#include "cli/espera.h"
#include "cli/procura.h"
#include "cli/respostas.h"
#include "cli/saida.h"
#include "cli/sinais.h"
#include "cli/subcomandos.h"
#include "cli/valorset.h"
#include "link/ascii.h"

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
const UnidadeAchada *PorSerie(const QList<UnidadeAchada> &unidades, const QString &serie, const ValorSet &valor)
{
    const UnidadeAchada *achada = nullptr;
    for (const UnidadeAchada &u : unidades) {
        if (u.NumeroSerie != serie)
            continue;
        if (ReportaValor(valor, u))
            return &u;
        if (!achada)
            achada = &u;
    }
    return achada;
}

// What a signal leaves behind: an address command that was sent may have been taken already.
CodigoSaida Interrompido(const PedidoSet &pedido, const UnidadeRemota &unidade, bool enviado, const ValorSet &valor)
{
    if (enviado && pedido.campo == CampoSet::IP)
        EscreveErro(u"interrupted: %1 may already have taken the address %2; search to see where it answers"_s.arg(
            Identidade(unidade), ValorPedido(valor)));
    else if (enviado)
        EscreveErro(u"interrupted: %1 may already have taken %2 %3, unconfirmed"_s.arg(Identidade(unidade), NomeCampo(pedido.campo),
                                                                                       ValorPedido(valor)));
    else
        EscreveErro(u"interrupted before anything was sent"_s);
    return CodigoDoSinal(SinalRecebido());
}

} // namespace

CodigoSaida ExecutaSet(const PedidoSet &pedido)
{
    QString erro;
    const std::optional<ValorSet> valor = VerificaValor(pedido.campo, pedido.valor, erro, pedido.valorSaida);
    if (!valor)
        throw ErroLocal(erro);
    const QString campo = NomeCampo(pedido.campo);
    // Every unit takes a broadcast name, server, gateway, mask or port: only the "IP Local" command
    // carries the serial number that picks one unit out.
    if (pedido.broadcast && pedido.campo != CampoSet::IP && !pedido.sim)
        throw ErroLocal(u"--broadcast sends %1 to every unit that hears it, and every one of them takes it; add --yes "
                        u"if that is what you mean (nothing was sent)"_s.arg(campo));

    Enlace enlace(pedido.adaptador);

    // The command carries stored settings (the serial number, the other port): a search gives them.
    // It runs its whole time, so that units sharing the address or the serial number are all seen.
    auto eOAlvo = [&](const UnidadeAchada &u) {
        return pedido.ip.isEmpty() ? u.NumeroSerie == pedido.serie : u.IPLocal == pedido.ip;
    };
    const QList<UnidadeAchada> antes = Procura(enlace, pedido.esperaMs);
    if (SinalRecebido())
        return CodigoDoSinal(SinalRecebido());
    QList<UnidadeAchada> alvos;
    std::copy_if(antes.cbegin(), antes.cend(), std::back_inserter(alvos), eOAlvo);
    if (alvos.isEmpty()) {
        EscreveErro(pedido.ip.isEmpty() ? u"no unit with serial number %1 answered the search"_s.arg(pedido.serie)
                                        : u"no unit at %1 answered the search"_s.arg(pedido.ip));
        return CodigoSaida::SemResposta;
    }
    if (alvos.size() > 1) {
        QStringList nomes;
        for (const UnidadeAchada &u : alvos)
            nomes << (pedido.ip.isEmpty() ? u.IPLocal : u.NumeroSerie);
        if (pedido.ip.isEmpty()) {
            EscreveErro(u"%1 units report serial number %2 (%3): choose one with --ip"_s.arg(
                QString::number(alvos.size()), pedido.serie, nomes.join(u", "_s)));
            return CodigoSaida::SemResposta;
        }
        throw ErroLocal(u"%1 units answer from %2 (serial numbers %3): choose one with --serial"_s.arg(
            QString::number(alvos.size()), pedido.ip, nomes.join(u", "_s)));
    }
    const UnidadeAchada unidade = alvos.first();
    if (unidade.NumeroSerie.isEmpty()) {
        EscreveErro(u"the discovery reply of %1 could not be decoded: its settings are unknown"_s.arg(unidade.IPLocal));
        return CodigoSaida::SemResposta;
    }
    const bool partilhado = EnderecoPartilhado(antes, unidade.IPLocal);
    if (partilhado && pedido.campo != CampoSet::IP && !pedido.broadcast) {
        QStringList outras;
        for (const UnidadeAchada &u : antes)
            if (u.IPLocal == unidade.IPLocal && u.NumeroSerie != unidade.NumeroSerie)
                outras << u.NumeroSerie;
        throw ErroLocal(u"%1 shares its address with %2 (serial numbers %3): a %4 command to that address would reach "
                        u"them all; give it an address of its own first (set --serial %5 ip NEW-IP); nothing was sent"_s.arg(
                            Identidade(unidade), outras.size() == 1 ? u"another unit"_s : u"%1 other units"_s.arg(outras.size()),
                            outras.join(u", "_s), campo, unidade.NumeroSerie));
    }
    if (PrecisaPortas(pedido.campo) && !unidade.portas)
        throw ErroLocal(u"%1  the unit's discovery reply does not carry its ports, and the port command sets both: give both "
                        u"with \"set --serial %2 ports IN OUT\"; nothing was sent"_s.arg(Identidade(unidade), unidade.NumeroSerie));
    const bool portasDesconhecidas = pedido.campo == CampoSet::Portas && !unidade.portas;
    if (!portasDesconhecidas && JaConfigurado(*valor, unidade)) {
        EscreveLinha(u"%1  %2 is already %3: nothing sent"_s.arg(
            Identidade(unidade), campo, pedido.campo == CampoSet::Portas ? ValorPedido(*valor) : pedido.valor));
        return CodigoSaida::Sucesso;
    }

    const QString comando = ComandoSet(*valor, unidade);
    // An address shared with other units is reached by broadcast: the serial number in "$TIPL"
    // makes sure that only this unit takes it.
    const bool porBroadcast = pedido.broadcast || partilhado;
    bool enviado = false;
    auto envia = [&] {
        try {
            if (porBroadcast)
                enlace.enviaATodas(comando);
            else
                enlace.envia(unidade.IPLocal, comando);
            enviado = true;
        } catch (const ErroSocket &e) {
            throw ErroLocal(u"cannot send to %1: %2"_s.arg(unidade.IPLocal, e.texto()));
        }
    };
    // Any other reply from the unit's address than the command's answer is its refusal.
    QString recusa;
    auto observa = [&](const QString &remetente, const QString &texto) {
        if (recusa.isEmpty() && remetente == unidade.IPLocal && JulgaResposta(comando, texto) == Julgamento::Recusa)
            recusa = texto;
    };
    auto recusou = [&] {
        EscreveErro(u"%1  %2: refused %3: the unit answered %4"_s.arg(Identidade(unidade), campo, comando, CitaResposta(recusa)));
        return CodigoSaida::SemResposta;
    };
    // The unit found by its serial number showing the new value is the only proof that it took.
    const QString serie = unidade.NumeroSerie;
    QList<UnidadeAchada> depois;
    auto confere = [&] {
        depois = Procura(
            enlace, pedido.esperaMs, [&](const QList<UnidadeAchada> &achadas) {
                if (pedido.broadcast)
                    return false; // every unit is counted
                const UnidadeAchada *u = PorSerie(achadas, serie, *valor);
                return u && ReportaValor(*valor, *u);
            },
            observa);
        const UnidadeAchada *u = PorSerie(depois, serie, *valor);
        return u ? std::optional<UnidadeAchada>(*u) : std::nullopt;
    };

    std::optional<UnidadeAchada> verificada;
    if (EsperaConfirmacao(pedido.campo)) {
        bool confirmado = false;
        for (int vez = 0; vez <= pedido.tentativas && !confirmado && recusa.isEmpty(); ++vez) {
            envia();
            confirmado = AguardaDatagramas(enlace, pedido.esperaMs, [&](const Datagrama &d) {
                             if (d.remetente != unidade.IPLocal)
                                 return false;
                             const QString texto = BytesParaTexto(d.dados);
                             switch (JulgaResposta(comando, texto)) {
                             case Julgamento::Responde: return true;
                             case Julgamento::Recusa: recusa = texto; return true;
                             case Julgamento::Alheia: return false;
                             }
                             return false;
                         })
                         && recusa.isEmpty();
            if (SinalRecebido())
                return Interrompido(pedido, unidade, enviado, *valor);
        }
        if (!recusa.isEmpty())
            return recusou();
        if (!confirmado) {
            EscreveErro(u"%1  no \"@TIP\" acknowledgement of %2 after %3"_s.arg(Identidade(unidade), comando,
                                                                                Vezes(pedido.tentativas)));
            return CodigoSaida::SemResposta;
        }
        if (portasDesconhecidas) {
            EscreveLinha(u"%1  %2: %3 (acknowledged; the unit's discovery reply does not carry ports, so no search "
                         u"can confirm them)"_s.arg(Identidade(unidade), campo, ValorPedido(*valor)));
            return CodigoSaida::Sucesso;
        }
        // The unit may restart to take the new setting; the window, too, searches a while later.
        AguardaDatagramas(enlace, pedido.assentaMs, [](const Datagrama &) { return false; });
        if (SinalRecebido())
            return Interrompido(pedido, unidade, enviado, *valor);
        verificada = confere();
    } else {
        // A name need not be acknowledged: the search is the answer, and the command goes again
        // without it. A reply that refuses it ends the attempts.
        for (int vez = 0; vez <= pedido.tentativas && recusa.isEmpty(); ++vez) {
            envia();
            verificada = confere();
            if (verificada && ReportaValor(*valor, *verificada))
                break;
            if (SinalRecebido())
                break;
        }
        if (!recusa.isEmpty())
            return recusou();
    }
    if (SinalRecebido())
        return Interrompido(pedido, unidade, enviado, *valor);

    if (!verificada) {
        EscreveErro(u"%1  sent %2, but the unit did not answer the search that checks it"_s.arg(Identidade(unidade), comando));
        return CodigoSaida::SemResposta;
    }
    if (!ReportaValor(*valor, *verificada)) {
        EscreveErro(u"%1  sent %2, but the unit reports %3 %4, not %5"_s.arg(
            Identidade(*verificada), comando, campo, ValorReportado(pedido.campo, *verificada), ValorPedido(*valor)));
        return CodigoSaida::SemResposta;
    }
    if (pedido.broadcast && pedido.campo != CampoSet::IP) {
        QStringList sem;
        for (const UnidadeAchada &u : depois)
            if (!ReportaValor(*valor, u))
                sem << Identidade(u);
        const qsizetype com = depois.size() - sem.size();
        EscreveLinha(u"%1: %2 now held by %3 of %4 units that answered the search (sent to 255.255.255.255)"_s.arg(
            campo, ValorPedido(*valor), QString::number(com), QString::number(depois.size())));
        if (!sem.isEmpty()) {
            EscreveErro(u"%1 not held by: %2"_s.arg(campo, sem.join(u"; "_s)));
            return CodigoSaida::SemResposta;
        }
        return CodigoSaida::Sucesso;
    }
    EscreveLinha(u"%1  %2: %3 -> %4 (confirmed by a new search)"_s.arg(
        Identidade(*verificada), campo, ValorReportado(pedido.campo, unidade), ValorReportado(pedido.campo, *verificada)));
    return CodigoSaida::Sucesso;
}
