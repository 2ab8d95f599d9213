#include "site/alteracao.h"

#include "link/comandos.h"
#include "link/linhalog.h"
#include "site/conducao.h"
#include "site/enlace.h"
#include "site/espera.h"
#include "site/interrupcao.h"
#include "site/procura.h"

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

} // namespace

ValorSet VerificaAlteracao(const PedidoAlteracao &pedido)
{
    QString erro;
    const std::optional<ValorSet> valor = VerificaValor(pedido.campo, pedido.valor, erro, pedido.valorSaida);
    if (!valor)
        throw ErroLocal(erro);
    // Every unit takes a broadcast name, server, gateway, mask or port: only the "IP Local" command
    // carries the serial number that picks one unit out.
    if (pedido.broadcast && pedido.campo != CampoSet::IP && !pedido.sim)
        throw ErroLocal(u"--broadcast sends %1 to every unit that hears it, and every one of them takes it; add --yes "
                        u"if that is what you mean (nothing was sent)"_s.arg(NomeCampo(pedido.campo)));
    return *valor;
}

ResultadoAlteracao AlteraConfiguracao(Enlace &enlace, const PedidoAlteracao &pedido)
{
    ResultadoAlteracao r;
    using Fim = ResultadoAlteracao::Fim;
    auto termina = [&](Fim fim) {
        r.fim = fim;
        return r;
    };
    const std::optional<ValorSet> valor = VerificaAlteracao(pedido);
    const QString campo = NomeCampo(pedido.campo);

    // The command carries stored settings (the serial number, the other port): a search gives them.
    // It runs its whole time, so that units sharing the address or the serial number are all seen,
    // and again while the unit has not answered: a reply lost on the way is not an absent unit.
    auto eOAlvo = [&](const UnidadeAchada &u) {
        return pedido.ip.isEmpty() ? u.NumeroSerie == pedido.serie : u.IPLocal == pedido.ip;
    };
    const QList<UnidadeAchada> antes = ProcuraAte(enlace, pedido.esperaMs, pedido.tentativas,
                                                  [&](const QList<UnidadeAchada> &achadas) {
        return std::any_of(achadas.cbegin(), achadas.cend(), eOAlvo);
    });
    if (Interrupcoes().codigo() != 0)
        return termina(Fim::Interrompido);
    QList<UnidadeAchada> alvos;
    std::copy_if(antes.cbegin(), antes.cend(), std::back_inserter(alvos), eOAlvo);
    if (alvos.isEmpty()) {
        r.erros << (pedido.ip.isEmpty() ? u"no unit with serial number %1 answered the search"_s.arg(pedido.serie)
                                        : u"no unit at %1 answered the search"_s.arg(pedido.ip));
        return termina(Fim::SemResposta);
    }
    if (alvos.size() > 1) {
        QStringList nomes;
        for (const UnidadeAchada &u : alvos)
            nomes << (pedido.ip.isEmpty() ? u.IPLocal : u.NumeroSerie);
        if (pedido.ip.isEmpty()) {
            r.erros << u"%1 units report serial number %2 (%3): choose one with --ip"_s.arg(QString::number(alvos.size()),
                                                                                            pedido.serie, nomes.join(u", "_s));
            return termina(Fim::SemResposta);
        }
        throw ErroLocal(u"%1 units answer from %2 (serial numbers %3): choose one with --serial"_s.arg(
            QString::number(alvos.size()), pedido.ip, nomes.join(u", "_s)));
    }
    const UnidadeAchada unidade = alvos.first();
    if (unidade.NumeroSerie.isEmpty()) {
        r.erros << u"the discovery reply of %1 could not be decoded: its settings are unknown"_s.arg(unidade.IPLocal);
        return termina(Fim::SemResposta);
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
        r.linhas << u"%1  %2 is already %3: nothing sent"_s.arg(Identidade(unidade), campo,
                                                                pedido.campo == CampoSet::Portas ? ValorPedido(*valor) : pedido.valor);
        return termina(Fim::Feito);
    }

    const QString comando = ComandoSet(*valor, unidade);
    auto interrompido = [&] {
        if (pedido.campo == CampoSet::IP)
            r.erros << u"interrupted: %1 may already have taken the address %2; search to see where it answers"_s.arg(
                Identidade(unidade), ValorPedido(*valor));
        else
            r.erros << u"interrupted: %1 may already have taken %2 %3, unconfirmed"_s.arg(Identidade(unidade), campo,
                                                                                          ValorPedido(*valor));
        return termina(Fim::Interrompido);
    };

    // The command and its acknowledgement: from the unit's address, or for an address change from
    // either address, since a unit that took a first send whose answer was lost answers a repeat
    // from its new one. An address shared with other units is reached by broadcast: the serial
    // number in "$TIPL" makes sure that only this unit takes it.
    Passo passo;
    passo.comando = comando;
    passo.destino = pedido.broadcast || partilhado ? QString::fromLatin1(EnderecoBroadcast) : unidade.IPLocal;
    passo.origens = {unidade.IPLocal};
    if (pedido.campo == CampoSet::IP && ValorPedido(*valor) != unidade.IPLocal)
        passo.origens << ValorPedido(*valor);
    // The window expects no answer to a name: the search is the answer.
    passo.respostaOpcional = !EsperaConfirmacao(pedido.campo);
    std::vector<Conversa> conversas;
    conversas.emplace_back(unidade.IPLocal, unidade.NumeroSerie, QList<Passo>{passo}, pedido.tentativas,
                           Conversa::Silencio::Encerra);
    Conducao conducao(enlace, std::move(conversas), pedido.esperaMs);
    conducao.executa();
    const Conversa &conversa = conducao.conversas().front();
    const Passo &enviado = conversa.passos().front();
    if (Interrupcoes().codigo() != 0)
        return interrompido();
    if (enviado.estado == Passo::Estado::Falhou)
        throw ErroLocal(conversa.motivo());

    // Any other reply from the unit's address than the command's answer is its refusal.
    QString recusa = enviado.estado == Passo::Estado::Recusado ? enviado.resposta : QString();
    auto recusou = [&] {
        r.erros << u"%1  %2: refused %3: the unit answered %4"_s.arg(Identidade(unidade), campo, comando, CitaResposta(recusa));
        return termina(Fim::SemResposta);
    };
    if (!recusa.isEmpty())
        return recusou();
    const bool confirmado = enviado.estado == Passo::Estado::Respondido;
    auto observa = [&](const QString &remetente, const QString &texto) {
        if (recusa.isEmpty() && remetente == unidade.IPLocal && JulgaResposta(comando, texto) == Julgamento::Recusa)
            recusa = texto;
    };
    // The unit found by its serial number showing the new value is the only proof that it took;
    // searched again while it has not answered at all (it may be restarting its network).
    const QString serie = unidade.NumeroSerie;
    QList<UnidadeAchada> depois;
    auto confere = [&] {
        depois = ProcuraAte(
            enlace, pedido.esperaMs, pedido.tentativas,
            [&](const QList<UnidadeAchada> &achadas) { return PorSerie(achadas, serie, *valor) != nullptr; },
            [&](const QList<UnidadeAchada> &achadas) {
            if (pedido.broadcast)
                return false; // every unit is counted
            const UnidadeAchada *u = PorSerie(achadas, serie, *valor);
            return u && ReportaValor(*valor, *u);
            },
            observa);
        const UnidadeAchada *u = PorSerie(depois, serie, *valor);
        return u ? std::optional<UnidadeAchada>(*u) : std::nullopt;
    };
    auto semConfirmacao = [&] {
        r.erros << u"%1  no \"@TIP\" acknowledgement of %2 after %3"_s.arg(Identidade(unidade), comando, Vezes(pedido.tentativas));
        return termina(Fim::SemResposta);
    };

    std::optional<UnidadeAchada> verificada;
    if (EsperaConfirmacao(pedido.campo) && confirmado) {
        if (portasDesconhecidas) {
            r.linhas << u"%1  %2: %3 (acknowledged; the unit's discovery reply does not carry ports, so no search "
                        u"can confirm them)"_s.arg(Identidade(unidade), campo, ValorPedido(*valor));
            return termina(Fim::Feito);
        }
        // The unit may restart to take the new setting; the window, too, searches a while later.
        AguardaDatagramas(enlace, pedido.assentaMs, [](const Datagrama &) { return false; });
        if (Interrupcoes().codigo() != 0)
            return interrompido();
    } else if (EsperaConfirmacao(pedido.campo) && portasDesconhecidas) {
        return semConfirmacao(); // no search can show these ports
    }
    verificada = confere();
    if (Interrupcoes().codigo() != 0)
        return interrompido();
    if (!recusa.isEmpty())
        return recusou();
    // Unacknowledged, and no search shows it taken.
    if (EsperaConfirmacao(pedido.campo) && !confirmado && !(verificada && ReportaValor(*valor, *verificada)))
        return semConfirmacao();

    if (!verificada) {
        r.erros << u"%1  sent %2, but the unit did not answer the search that checks it"_s.arg(Identidade(unidade), comando);
        return termina(Fim::SemResposta);
    }
    if (!ReportaValor(*valor, *verificada)) {
        r.erros << u"%1  sent %2, but the unit reports %3 %4, not %5"_s.arg(Identidade(*verificada), comando, campo,
                                                                            ValorReportado(pedido.campo, *verificada),
                                                                            ValorPedido(*valor));
        return termina(Fim::SemResposta);
    }
    if (pedido.broadcast && pedido.campo != CampoSet::IP) {
        QStringList sem;
        for (const UnidadeAchada &u : depois)
            if (!ReportaValor(*valor, u))
                sem << Identidade(u);
        const qsizetype com = depois.size() - sem.size();
        r.linhas << u"%1: %2 now held by %3 of %4 units that answered the search (sent to 255.255.255.255)"_s.arg(
            campo, ValorPedido(*valor), QString::number(com), QString::number(depois.size()));
        if (!sem.isEmpty()) {
            r.erros << u"%1 not held by: %2"_s.arg(campo, sem.join(u"; "_s));
            return termina(Fim::SemResposta);
        }
        return termina(Fim::Feito);
    }
    r.linhas << u"%1  %2: %3 -> %4 (confirmed by a new search)"_s.arg(Identidade(*verificada), campo,
                                                                      ValorReportado(pedido.campo, unidade),
                                                                      ValorReportado(pedido.campo, *verificada));
    return termina(Fim::Feito);
}
