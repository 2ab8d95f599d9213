// "set": one setting of one unit, as "Alterar Configuração" changes it, then checked by a search.

#include "cli/set.h"

#include "cli/aguarda.h"
#include "cli/avisosrede.h"
#include "cli/conselho.h"
#include "cli/faltasplano.h"
#include "cli/saida.h"
#include "cli/sinais.h"
#include "link/linhalog.h"
#include "motor/alteracao.h"
#include "motor/alvos.h"
#include "motor/interrupcao.h"
#include "motor/valorset.h"
#include "relato/textofalhas.h"

using namespace Qt::StringLiterals;

Leitura<PedidoSet> LeSet(const QStringList &argumentos)
{
    Leitura<PedidoSet> leitura;
    Opcoes opcoes({{u"ip"_s, u"IP"_s, u"the unit at this address"_s, {}, 1, true},
                   {u"serial"_s, u"SN"_s, u"the unit with this serial number (found by a search)"_s, {}, 1, true},
                   {u"broadcast"_s, {}, u"send the command to 255.255.255.255 instead of the unit"_s},
                   {u"yes"_s, {}, u"with --broadcast: yes, change every unit that takes the command"_s},
                   OpcaoAdaptador(),
                   OpcaoEspera(u"wait MS milliseconds for each reply and search (default 2000)"_s),
                   OpcaoTentativas(u"re-send the command N times when it is not acknowledged (default 2)"_s),
                   {u"settle"_s, u"MS"_s, u"wait MS ms after the acknowledgement before checking (default 3000)"_s}});
    if (!LeOpcoes(opcoes, argumentos, leitura, u"set"_s, u"(FIELD VALUE | ports IN OUT)"_s,
                  u"Changes one setting of one unit with the window's command. FIELD is one of\n"
                  u"name, ip, server, gateway, mask, in-port, out-port, or \"ports IN OUT\" for both ports in\n"
                  u"one command (needed when the unit's discovery reply does not carry its ports). VALUE is\n"
                  u"checked by the window's rules. The unit's stored settings come from a search first.\n"
                  u"An address or port must be acknowledged with \"@TIP...\"; a name may be acknowledged with\n"
                  u"\"@TNP...\"; any other reply from the unit (such as \"@ERR#\") is a refusal. Then a new\n"
                  u"search must show the new value.\n"
                  u"A unit that shares its address with others: an ip change goes by broadcast (the serial\n"
                  u"number in the command makes sure only that unit takes it); any other field is refused until\n"
                  u"the unit has an address of its own. --broadcast of any field but ip changes every unit that\n"
                  u"hears it, so it needs --yes, and the result counts the units that then hold the value.\n"
                  u"Exit code 1 when the unit does not answer, refuses, or does not show the new value;\n"
                  u"2 when the change is refused before anything is sent."_s))
        return leitura;
    PedidoSet &p = leitura.pedido;
    const std::optional<QString> ip = opcoes.valor(u"ip"_s);
    const std::optional<QString> serie = opcoes.valor(u"serial"_s);
    if (ip.has_value() == serie.has_value()) {
        leitura.erro = u"give the unit with exactly one of --ip and --serial"_s;
        return leitura;
    }
    if (ip) {
        const std::optional<QString> normalizado = NormalizaIPv4(*ip);
        if (!normalizado || *normalizado == u"255.255.255.255" || *normalizado == u"0.0.0.0") {
            leitura.erro = u"--ip needs a unit's IPv4 address, not \"%1\" (use --broadcast to send to all)"_s.arg(*ip);
            return leitura;
        }
        p.ip = *normalizado;
    } else {
        const std::optional<QString> normalizada = NormalizaSerie(*serie);
        if (!normalizada) {
            leitura.erro = u"--serial needs a serial number of one to five characters, not \"%1\""_s.arg(*serie);
            return leitura;
        }
        p.serie = *normalizada;
    }
    const QStringList &args = opcoes.argumentos();
    if (args.isEmpty()) {
        leitura.erro = u"set needs FIELD and VALUE"_s;
        return leitura;
    }
    const std::optional<CampoSet> campo = CampoDoNome(args.at(0));
    if (!campo) {
        leitura.erro = u"unknown FIELD \"%1\"; it is one of: %2"_s.arg(args.at(0), NomesCampos().join(u", "_s));
        return leitura;
    }
    const qsizetype valores = *campo == CampoSet::Portas ? 2 : 1;
    if (args.size() != 1 + valores) {
        leitura.erro = args.size() < 1 + valores
                           ? (valores == 2 ? u"set ports needs IN and OUT"_s : u"set needs FIELD and VALUE"_s)
                           : u"unexpected argument \"%1\""_s.arg(args.at(1 + valores));
        return leitura;
    }
    p.campo = *campo;
    p.valor = args.at(1);
    if (valores == 2)
        p.valorSaida = args.at(2);
    p.broadcast = opcoes.tem(u"broadcast"_s);
    p.sim = opcoes.tem(u"yes"_s);
    if (p.sim && !p.broadcast) {
        leitura.erro = u"--yes goes with --broadcast"_s;
        return leitura;
    }
    if (LeAdaptador(opcoes, p.adaptador, leitura) && LeNumero(opcoes, u"wait"_s, 1, MaiorEsperaMs, p.esperaMs, leitura)
        && LeNumero(opcoes, u"retries"_s, 0, MaisTentativas, p.tentativas, leitura))
        LeNumero(opcoes, u"settle"_s, 0, MaiorEsperaMs, p.assentaMs, leitura);
    return leitura;
}

namespace {

QString Identidade(const UnidadeRemota &u)
{
    return u"%1  SN:%2"_s.arg(u.IPLocal, u.NumeroSerie);
}

QString Vezes(int n)
{
    return n == 1 ? u"1 re-send"_s : u"%1 re-sends"_s.arg(n);
}

// What set says of the engine's outcome: lines on stdout, messages on stderr, and the exit code.
CodigoSaida Relata(const PedidoSet &pedido, const ResultadoAlteracao &r)
{
    using D = ResultadoAlteracao::Desfecho;
    const QString campo = NomeCampo(pedido.campo);
    const QString valor = ValorPedido(r.valor);
    auto erro = [](const QString &mensagem) {
        EscreveErro(mensagem);
        return CodigoSaida::SemResposta;
    };
    auto linha = [](const QString &texto) {
        EscreveLinha(texto);
        return CodigoSaida::Sucesso;
    };
    QStringList nomes;
    for (const UnidadeAchada &u : r.alvos)
        nomes << (pedido.ip.isEmpty() ? u.IPLocal : u.NumeroSerie);
    switch (r.desfecho) {
    // Local failures end the command as an error does, exit code 2, with the link said as failed.
    case D::FalhaLocal: throw ErroLocal(*r.falha);
    case D::NaoAchada:
        return erro(pedido.ip.isEmpty() ? u"no unit with serial number %1 answered the search"_s.arg(pedido.serie)
                                        : u"no unit at %1 answered the search"_s.arg(pedido.ip));
    case D::SerieRepetida:
        return erro(u"%1 units report serial number %2 (%3): choose one with --ip"_s.arg(QString::number(r.alvos.size()),
                                                                                         pedido.serie, nomes.join(u", "_s)));
    case D::EnderecoComVarias:
        throw Erro(u"%1 units answer from %2 (serial numbers %3): choose one with --serial"_s.arg(
            QString::number(r.alvos.size()), pedido.ip, nomes.join(u", "_s)));
    case D::ReplicaIlegivel:
        return erro(u"the discovery reply of %1 could not be decoded: its settings are unknown"_s.arg(r.unidade->IPLocal));
    case D::EnderecoPartilhado:
        throw Erro(u"%1 shares its address with %2 (serial numbers %3): a %4 command to that address would reach "
                   u"them all; give it an address of its own first (set --serial %5 ip NEW-IP); nothing was sent"_s.arg(
                       Identidade(*r.unidade),
                       r.outras.size() == 1 ? u"another unit"_s : u"%1 other units"_s.arg(r.outras.size()),
                       r.outras.join(u", "_s), campo, r.unidade->NumeroSerie));
    case D::PortasDesconhecidas:
        throw Erro(u"%1  the unit's discovery reply does not carry its ports, and the port command sets both: give "
                   u"both with \"set --serial %2 ports IN OUT\"; nothing was sent"_s.arg(Identidade(*r.unidade),
                                                                                         r.unidade->NumeroSerie));
    case D::JaConfigurado:
        return linha(u"%1  %2 is already %3: nothing sent"_s.arg(Identidade(*r.unidade), campo,
                                                                 pedido.campo == CampoSet::Portas ? valor : pedido.valor));
    case D::EnvioRecusado: throw Erro(TextoEnvioRecusado(r.envio, ConselhoCli()));
    case D::Interrompido:
        if (r.unidade) {
            if (pedido.campo == CampoSet::IP)
                EscreveErro(u"interrupted: %1 may already have taken the address %2; search to see where it answers"_s.arg(
                    Identidade(*r.unidade), valor));
            else
                EscreveErro(u"interrupted: %1 may already have taken %2 %3, unconfirmed"_s.arg(Identidade(*r.unidade),
                                                                                               campo, valor));
        }
        return CodigoDoSinal(SinalRecebido());
    case D::Recusado:
        return erro(u"%1  %2: refused %3: the unit answered %4"_s.arg(Identidade(*r.unidade), campo, r.comando,
                                                                      CitaResposta(r.resposta)));
    case D::PortasReconhecidas:
        return linha(u"%1  %2: %3 (acknowledged; the unit's discovery reply does not carry ports, so no search can "
                     u"confirm them)"_s.arg(Identidade(*r.unidade), campo, valor));
    case D::SemConfirmacao:
        return erro(u"%1  no \"@TIP\" acknowledgement of %2 after %3"_s.arg(Identidade(*r.unidade), r.comando,
                                                                            Vezes(pedido.tentativas)));
    case D::AusenteNaConferencia:
        return erro(u"%1  sent %2, but the unit did not answer the search that checks it"_s.arg(Identidade(*r.unidade),
                                                                                                r.comando));
    case D::OutroValor:
        return erro(u"%1  sent %2, but the unit reports %3 %4, not %5"_s.arg(Identidade(*r.verificada), r.comando, campo,
                                                                             ValorReportado(pedido.campo, *r.verificada),
                                                                             valor));
    case D::BroadcastConferido: {
        QStringList sem;
        for (const UnidadeAchada &u : r.depois)
            if (!ReportaValor(r.valor, u))
                sem << Identidade(u);
        const qsizetype com = r.depois.size() - sem.size();
        EscreveLinha(u"%1: %2 now held by %3 of %4 units that answered the search (sent to 255.255.255.255)"_s.arg(
            campo, valor, QString::number(com), QString::number(r.depois.size())));
        if (!sem.isEmpty())
            return erro(u"%1 not held by: %2"_s.arg(campo, sem.join(u"; "_s)));
        return CodigoSaida::Sucesso;
    }
    case D::Confirmado:
        if (r.verificada->porEndereco)
            return linha(u"%1  %2: %3 -> %4 (confirmed by a new search, by address)"_s.arg(
                Identidade(*r.verificada), campo, ValorReportado(pedido.campo, *r.unidade),
                ValorReportado(pedido.campo, *r.verificada)));
        return linha(u"%1  %2: %3 -> %4 (confirmed by a new search)"_s.arg(Identidade(*r.verificada), campo,
                                                                           ValorReportado(pedido.campo, *r.unidade),
                                                                           ValorReportado(pedido.campo, *r.verificada)));
    }
    return CodigoSaida::SemResposta;
}

} // namespace

CodigoSaida ExecutaSet(const PedidoSet &pedido)
{
    // Refused before port 38 is even opened.
    RecusaAlteracao recusa;
    const std::optional<ValorSet> valor = VerificaAlteracao(pedido, recusa);
    if (!valor) {
        if (recusa.tipo == RecusaAlteracao::Tipo::BroadcastParaTodas)
            EscreveErro(u"--broadcast sends %1 to every unit that hears it, and every one of them takes it; add --yes "
                        u"if that is what you mean (nothing was sent)"_s.arg(NomeCampo(pedido.campo)));
        else
            EscreveErro(TextoValorRecusado(recusa.valor, NomeCampo(pedido.campo)));
        return CodigoSaida::ErroLocal;
    }
    if (const std::optional<FaltaPlano> nota = NotaNomeArmazenado(*valor))
        EscreveErro(TextoFaltaPlano(*nota));
    const std::unique_ptr<EnlaceUdp> enlace = AbreEnlace(pedido.adaptador);
    Interrupcao interrupcao;
    AcompanhaInterrupcao(interrupcao);
    AlteracaoUnidade alteracao(*enlace, interrupcao, pedido);
    return Relata(pedido, Aguarda(alteracao, &AlteracaoUnidade::terminou));
}
