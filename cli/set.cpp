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
#include "relato/palavras.h"
#include "relato/textofalhas.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

// The context of this file's texts for translation.
struct Set
{
    // Gives this file's strings the "Set" translation context through Set::tr.
    Q_DECLARE_TR_FUNCTIONS(Set)
};

Leitura<PedidoSet> LeSet(const QStringList &argumentos)
{
    Leitura<PedidoSet> leitura;
    // --ip and --serial share the group value 1, and --yes only has meaning together with
    // --broadcast.
    Opcoes opcoes({{u"ip"_s, u"IP"_s, Set::tr("the unit at this address"), {}, 1, true},
                   {u"serial"_s, u"SN"_s, Set::tr("the unit with this serial number (found by a search)"), {}, 1, true},
                   {u"broadcast"_s, {}, Set::tr("send the command to 255.255.255.255 instead of the unit")},
                   {u"yes"_s, {}, Set::tr("with --broadcast: yes, change every unit that takes the command")},
                   OpcaoAdaptador(),
                   OpcaoEspera(Set::tr("wait MS milliseconds for each reply and search (default %1)").arg(EsperaPadraoMs)),
                   OpcaoTentativas(Set::tr("re-send the command N times when it is not acknowledged (default %1)").arg(TentativasPadrao)),
                   {u"settle"_s, u"MS"_s, Set::tr("wait MS ms after the acknowledgement before checking (default 3000)")}});
    if (!LeOpcoes(opcoes, argumentos, leitura, u"set"_s, u"(FIELD VALUE | ports IN OUT)"_s,
                  Set::tr("Changes one setting of one unit with the window's command. FIELD is one of\n"
                          "name, ip, server, gateway, mask, in-port, out-port, or \"ports IN OUT\" for both ports in\n"
                          "one command (needed when the unit's discovery reply does not carry its ports). VALUE is\n"
                          "checked by the window's rules. The unit's stored settings come from a search first.\n"
                          "An address or port must be acknowledged with \"@TIP...\"; a name may be acknowledged with\n"
                          "\"@TNP...\"; any other reply from the unit (such as \"@ERR#\") is a refusal. Then a new\n"
                          "search must show the new value.\n"
                          "A unit that shares its address with others: an ip change goes by broadcast (the serial\n"
                          "number in the command makes sure only that unit takes it); any other field is refused until\n"
                          "the unit has an address of its own. --broadcast of any field but ip changes every unit that\n"
                          "hears it, so it needs --yes, and the result counts the units that then hold the value.\n"
                          "Exit code 1 when the unit does not answer, refuses, or does not show the new value;\n"
                          "2 when the change is refused before anything is sent.")))
        return leitura;
    PedidoSet &p = leitura.pedido;
    const std::optional<QString> ip = opcoes.valor(u"ip"_s);
    const std::optional<QString> serie = opcoes.valor(u"serial"_s);
    // Comparing the two has_value results refuses both cases at once: neither option given, and
    // both given.
    if (ip.has_value() == serie.has_value()) {
        leitura.erro = Set::tr("give the unit with exactly one of --ip and --serial");
        return leitura;
    }
    if (ip) {
        const std::optional<QString> normalizado = NormalizaIPv4(*ip);
        // A unit's address is required here. The broadcast and zero addresses are refused, and the
        // message points to --broadcast.
        if (!normalizado || *normalizado == u"255.255.255.255" || *normalizado == u"0.0.0.0") {
            leitura.erro = Set::tr("--ip needs a unit's IPv4 address, not \"%1\" (use --broadcast to send to all)").arg(*ip);
            return leitura;
        }
        p.ip = *normalizado;
    } else {
        // The serial number is normalised, and its length must be one to five characters.
        const std::optional<QString> normalizada = NormalizaSerie(*serie);
        if (!normalizada) {
            leitura.erro = Set::tr("--serial needs a serial number of one to five characters, not \"%1\"").arg(*serie);
            return leitura;
        }
        p.serie = *normalizada;
    }
    const QStringList &args = opcoes.argumentos();
    if (args.isEmpty()) {
        leitura.erro = Set::tr("set needs FIELD and VALUE");
        return leitura;
    }
    // The first positional argument is the field name. The list of valid names in the error comes
    // from NomesCampos.
    const std::optional<CampoSet> campo = CampoDoNome(args.at(0));
    if (!campo) {
        leitura.erro = Set::tr("unknown FIELD \"%1\"; it is one of: %2").arg(args.at(0), NomesCampos().join(u", "_s));
        return leitura;
    }
    // "ports" takes IN and OUT, and every other field takes one value. For example, "name" alone
    // (1 argument, fewer than 2) asks for FIELD and VALUE, while "name a b" (3 arguments) reports
    // "b", which is args.at(2), as unexpected.
    const qsizetype valores = *campo == CampoSet::Portas ? 2 : 1;
    if (args.size() != 1 + valores) {
        leitura.erro = args.size() < 1 + valores
                           ? (valores == 2 ? Set::tr("set ports needs IN and OUT") : Set::tr("set needs FIELD and VALUE"))
                           : Set::tr("unexpected argument \"%1\"").arg(args.at(1 + valores));
        return leitura;
    }
    p.campo = *campo;
    p.valor = args.at(1);
    // valorSaida is filled only for ports and holds OUT; IN is in valor.
    if (valores == 2)
        p.valorSaida = args.at(2);
    p.broadcast = opcoes.tem(u"broadcast"_s);
    p.sim = opcoes.tem(u"yes"_s);
    // --yes is refused without --broadcast, because only a broadcast change needs that
    // confirmation.
    if (p.sim && !p.broadcast) {
        leitura.erro = Set::tr("--yes goes with --broadcast");
        return leitura;
    }
    // Unlike search, --wait must be at least 1 here. --retries may be 0, and --settle is filled
    // only when the earlier reads passed.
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
    // The count fills %n and picks the plural form of "re-send(s)".
    return Palavras("Set", QT_TRANSLATE_N_NOOP("Set", "%n re-send(s)"), Idioma::Usuario, n);
}

// What set says of the engine's outcome: lines on stdout, messages on stderr, and the exit code.
CodigoSaida Relata(const PedidoSet &pedido, const ResultadoAlteracao &r)
{
    using D = ResultadoAlteracao::Desfecho;
    // Each outcome has a printer. The ones that stop before sending throw Erro or ErroLocal, which
    // gives exit code 2. A refusal, a silence or a mismatch returns SemResposta, which is exit 1,
    // and a done or unneeded change returns Sucesso.
    const QString campo = NomeCampo(pedido.campo);
    const QString valor = ValorPedido(r.valor);
    // erro writes to stderr and gives exit 1, while linha writes to stdout and gives success; each
    // case ends by returning one of them.
    auto erro = [](const QString &mensagem) {
        EscreveErro(mensagem);
        return CodigoSaida::SemResposta;
    };
    auto linha = [](const QString &texto) {
        EscreveLinha(texto);
        return CodigoSaida::Sucesso;
    };
    // A unit found by serial is named by its address, and a unit found by address is named by its
    // serial, since that is what tells the units apart.
    QStringList nomes;
    for (const UnidadeAchada &u : r.alvos)
        nomes << (pedido.ip.isEmpty() ? u.IPLocal : u.NumeroSerie);
    switch (r.desfecho) {
    // Local failures end the command as an error does, exit code 2, with the link said as failed.
    case D::FalhaLocal: throw ErroLocal(*r.falha);
    case D::NaoAchada:
        return erro(pedido.ip.isEmpty() ? Set::tr("no unit with serial number %1 answered the search").arg(pedido.serie)
                                        : Set::tr("no unit at %1 answered the search").arg(pedido.ip));
    // Several units with one serial number is exit 1, and the user is asked to pick one by
    // address.
    case D::SerieRepetida:
        return erro(Set::tr("%1 units report serial number %2 (%3): choose one with --ip").arg(QString::number(r.alvos.size()), pedido.serie, nomes.join(u", "_s)));
    case D::EnderecoComVarias:
        // Several units on one address throws, which gives exit 2, and the user is asked to pick
        // one by serial.
        throw Erro(Set::tr("%1 units answer from %2 (serial numbers %3): choose one with --serial").arg(QString::number(r.alvos.size()), pedido.ip, nomes.join(u", "_s)));
    case D::ReplicaIlegivel:
        return erro(Set::tr("the discovery reply of %1 could not be decoded: its settings are unknown").arg(r.unidade->IPLocal));
    case D::EnderecoPartilhado:
        // No command is sent, because one command to that address would reach every unit sharing
        // it. The message points to the ip change by serial, which goes by broadcast.
        throw Erro(Set::tr("%1 shares its address with %2 (serial numbers %3): a %4 command to that address would reach "
                           "them all; give it an address of its own first (set --serial %5 ip NEW-IP); nothing was sent")
                       .arg(
                           Identidade(*r.unidade),
                           r.outras.size() == 1 ? Set::tr("another unit") : Set::tr("%1 other units").arg(r.outras.size()),
                           r.outras.join(u", "_s), campo, r.unidade->NumeroSerie));
    case D::PortasDesconhecidas:
        throw Erro(Set::tr("%1  the unit's discovery reply does not carry its ports, and the port command sets both: give "
                           "both with \"set --serial %2 ports IN OUT\"; nothing was sent")
                       .arg(Identidade(*r.unidade),
                            r.unidade->NumeroSerie));
    case D::JaConfigurado:
        // For ports, the already-held value is shown as ValorPedido formats both ports; any other
        // field shows the value as it was typed.
        return linha(Set::tr("%1  %2 is already %3: nothing sent").arg(Identidade(*r.unidade), campo, pedido.campo == CampoSet::Portas ? valor : pedido.valor));
    case D::EnvioRecusado: throw Erro(TextoEnvioRecusado(r.envio, ConselhoCli()));
    case D::Interrompido:
        // The "may already have taken" warning is written only when a unit had been found, since
        // before that nothing could have been sent. An address change gets its own advice to
        // search again.
        if (r.unidade) {
            if (pedido.campo == CampoSet::IP)
                EscreveErro(Set::tr("interrupted: %1 may already have taken the address %2; search to see where it answers").arg(Identidade(*r.unidade), valor));
            else
                EscreveErro(Set::tr("interrupted: %1 may already have taken %2 %3, unconfirmed").arg(Identidade(*r.unidade), campo, valor));
        }
        return CodigoDoSinal(SinalRecebido());
    case D::Recusado:
        // CitaResposta quotes the reply in double quotes with its control characters made visible,
        // so that a reply such as "@ERR#" shows as it arrived.
        return erro(Set::tr("%1  %2: refused %3: the unit answered %4").arg(Identidade(*r.unidade), campo, r.comando, CitaResposta(r.resposta)));
    case D::PortasReconhecidas:
        // A success without a new search, because the discovery reply carries no ports to compare
        // against.
        return linha(Set::tr("%1  %2: %3 (acknowledged; the unit's discovery reply does not carry ports, so no search can "
                             "confirm them)")
                         .arg(Identidade(*r.unidade), campo, valor));
    case D::SemConfirmacao:
        // Vezes reports the re-send count that was asked for, pedido.tentativas, in the message.
        return erro(Set::tr("%1  no \"@TIP\" acknowledgement of %2 after %3").arg(Identidade(*r.unidade), r.comando, Vezes(pedido.tentativas)));
    case D::AusenteNaConferencia:
        return erro(Set::tr("%1  sent %2, but the unit did not answer the search that checks it").arg(Identidade(*r.unidade), r.comando));
    case D::OutroValor:
        // The value now reported is read from the checked unit, r.verificada, and the wanted value
        // from r.valor.
        return erro(Set::tr("%1  sent %2, but the unit reports %3 %4, not %5").arg(Identidade(*r.verificada), r.comando, campo, ValorReportado(pedido.campo, *r.verificada), valor));
    case D::BroadcastConferido: {
        // Each unit that answered the search after the broadcast is tested for the value. For
        // example, 5 answered and 4 hold it: "4 of 5" is written to stdout, then the one left out
        // is listed on stderr, and the exit is 1.
        QStringList sem;
        for (const UnidadeAchada &u : r.depois)
            if (!ReportaValor(r.valor, u))
                sem << Identidade(u);
        const qsizetype com = r.depois.size() - sem.size();
        EscreveLinha(Set::tr("%1: %2 now held by %3 of %4 units that answered the search (sent to 255.255.255.255)").arg(campo, valor, QString::number(com), QString::number(r.depois.size())));
        if (!sem.isEmpty())
            return erro(Set::tr("%1 not held by: %2").arg(campo, sem.join(u"; "_s)));
        return CodigoSaida::Sucesso;
    }
    case D::Confirmado:
        // The old value is read from r.unidade, the state before the change, and the new one from
        // r.verificada, the state after. "by address" is added when the checking search reached
        // the unit by address.
        if (r.verificada->porEndereco)
            return linha(Set::tr("%1  %2: %3 -> %4 (confirmed by a new search, by address)")
                             .arg(Identidade(*r.verificada), campo, ValorReportado(pedido.campo, *r.unidade),
                                  ValorReportado(pedido.campo, *r.verificada)));
        return linha(Set::tr("%1  %2: %3 -> %4 (confirmed by a new search)").arg(Identidade(*r.verificada), campo, ValorReportado(pedido.campo, *r.unidade), ValorReportado(pedido.campo, *r.verificada)));
    }
    // Reached only for a desfecho that the switch does not name.
    return CodigoSaida::SemResposta;
}

} // namespace

CodigoSaida ExecutaSet(const PedidoSet &pedido)
{
    // Refused before port 38 is even opened.
    RecusaAlteracao recusa;
    // The value is checked before the link is opened, so a refusal sends nothing and ends with
    // exit 2.
    const std::optional<ValorSet> valor = VerificaAlteracao(pedido, recusa);
    if (!valor) {
        // A broadcast without --yes gets its own message; every other refusal is the value's fault
        // text for this field.
        if (recusa.tipo == RecusaAlteracao::Tipo::BroadcastParaTodas)
            EscreveErro(Set::tr("--broadcast sends %1 to every unit that hears it, and every one of them takes it; add --yes "
                                "if that is what you mean (nothing was sent)")
                            .arg(NomeCampo(pedido.campo)));
        else
            EscreveErro(TextoValorRecusado(recusa.valor, NomeCampo(pedido.campo)));
        return CodigoSaida::ErroLocal;
    }
    // The note about the stored name is written to stderr only, and the change still goes ahead.
    if (const std::optional<FaltaPlano> nota = NotaNomeArmazenado(*valor))
        EscreveErro(TextoFaltaPlano(*nota));
    const std::unique_ptr<EnlaceUdp> enlace = AbreEnlace(pedido.adaptador);
    Interrupcao interrupcao;
    AcompanhaInterrupcao(interrupcao);
    // AlteracaoUnidade runs on the same link and signal watch. Aguarda runs it until terminou and
    // hands its outcome to Relata.
    AlteracaoUnidade alteracao(*enlace, interrupcao, pedido);
    return Relata(pedido, Aguarda(alteracao, &AlteracaoUnidade::terminou));
}
