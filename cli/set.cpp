// "set": one setting of one unit, as "Alterar Configuração" changes it, then checked by a search.

#include "cli/set.h"

#include "cli/avisosrede.h"
#include "cli/saida.h"
#include "cli/sinais.h"
#include "site/alteracao.h"
#include "site/alvos.h"
#include "site/valorset.h"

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
                   {u"retries"_s, u"N"_s, u"re-send the command N times when it is not acknowledged (default 2)"_s},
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

CodigoSaida ExecutaSet(const PedidoSet &pedido)
{
    // Refused before port 38 is even opened.
    if (const QString aviso = AvisoNomeArmazenado(VerificaAlteracao(pedido)); !aviso.isEmpty())
        EscreveErro(aviso);
    const std::unique_ptr<EnlaceUdp> enlace = AbreEnlace(pedido.adaptador);
    const ResultadoAlteracao resultado = AlteraConfiguracao(*enlace, pedido);
    for (const QString &linha : resultado.linhas)
        EscreveLinha(linha);
    for (const QString &mensagem : resultado.erros)
        EscreveErro(mensagem);
    switch (resultado.fim) {
    case ResultadoAlteracao::Fim::Feito: return CodigoSaida::Sucesso;
    case ResultadoAlteracao::Fim::SemResposta: return CodigoSaida::SemResposta;
    case ResultadoAlteracao::Fim::Interrompido: break;
    }
    return CodigoDoSinal(SinalRecebido());
}
