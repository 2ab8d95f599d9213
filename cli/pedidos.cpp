/*
 * Turns each subcommand's command-line arguments into a request without touching the network, and
 * writes the general help and each subcommand's help. Each Le* function builds an Opcoes table and
 * reads it through LeOpcoes, which sets the help text even when reading fails, so an error can be
 * shown with it. It then checks argument counts, exclusive options and each value, and stops at
 * the first failure with the reason in leitura.erro. Numeric options go through LeNumero with
 * bounds per option, so an absent option leaves the request's default untouched. TabelaSubcomandos
 * feeds both Subcomandos and the aligned command list of AjudaGeral.
 */
#include "cli/pedidos.h"

#include "cli/opcoes.h"
#include "cli/saida.h"
#include "config/sequenciaconfiguracao.h"
#include "site/alvos.h"

using namespace Qt::StringLiterals;

namespace {

// The upper bound of every wait option, in milliseconds: ten minutes.
constexpr int MaiorEsperaMs = 600000;
// The upper bound of every --retries option.
constexpr int MaisTentativas = 100;

// The order of this table is the order of the commands in AjudaGeral and in Subcomandos.
constexpr DescricaoSubcomando TabelaSubcomandos[] = {
    {u"search", u"list the units that answer a discovery"},
    {u"set", u"change one setting of one unit and check it took"},
    {u"apply", u"give many units their settings from a plan (CSV) and check them"},
    {u"provision", u"give units the default set-up, all at once"},
    {u"send", u"send a command text to a unit and show the replies"},
    {u"listen", u"show every datagram that reaches port 38 until interrupted"},
};

QString Programa()
{
    return QString::fromUtf16(NomePrograma);
}

// Reads the options common to every subcommand; false when the reading is over (help or error).
// The usage line and the options' help come from the same table that reads them.
template <typename Pedido>
bool LeOpcoes(Opcoes &opcoes, const QStringList &argumentos, Leitura<Pedido> &leitura, const QString &subcomando,
              const QString &posicionais, const QString &descricao)
{
    QString erro;
    const bool lidas = opcoes.le(argumentos, erro);
    // The help text is built before success is checked, so a usage error and --help both carry it.
    // For search it starts "Usage: PROGRAM search" followed by its options.
    leitura.textoAjuda = opcoes.uso(Programa() + u' ' + subcomando, posicionais) + u"\n\n"_s + descricao
                         + u"\n\nOptions:\n"_s + opcoes.ajudaOpcoes();
    // A failed reading is reported before --help is looked at, so a bad option wins over a help
    // request given with it.
    if (!lidas) {
        leitura.erro = erro;
        return false;
    }
    if (opcoes.ajuda()) {
        leitura.ajuda = true;
        return false;
    }
    return true;
}

// An optional whole-number option; false with the reason when present and out of range.
template <typename Pedido>
bool LeNumero(const Opcoes &opcoes, const QString &nome, int minimo, int maximo, int &destino,
              Leitura<Pedido> &leitura)
{
    // Absent: destino keeps the request's default. valor gives the last value, so "--wait 5 --wait
    // 10" reads 10.
    const std::optional<QString> texto = opcoes.valor(nome);
    if (!texto)
        return true;
    const std::optional<int> n = LeInteiro(*texto, minimo, maximo);
    // For example, "--count 0" against 1..1000 gives: --count needs a whole number from 1 to 1000,
    // not "0".
    if (!n) {
        leitura.erro = u"--%1 needs a whole number from %2 to %3, not \"%4\""_s.arg(
            nome, QString::number(minimo), QString::number(maximo), *texto);
        return false;
    }
    destino = *n;
    return true;
}

Opcao OpcaoEspera(const QString &descricao)
{
    // The remaining fields keep their defaults: no short name, group 0, not required, not
    // repeatable.
    return {u"wait"_s, u"MS"_s, descricao};
}

Opcao OpcaoAdaptador()
{
    return {u"interface"_s, u"NAME"_s, u"search and broadcast through this network adapter only"_s, u'i'};
}

template <typename Pedido>
bool SemArgumentos(const Opcoes &opcoes, Leitura<Pedido> &leitura)
{
    if (opcoes.argumentos().isEmpty())
        return true;
    // Only the first stray argument is named in the error.
    leitura.erro = u"unexpected argument \"%1\""_s.arg(opcoes.argumentos().first());
    return false;
}

template <typename Pedido>
bool LeAdaptador(const Opcoes &opcoes, QString &destino, Leitura<Pedido> &leitura)
{
    const std::optional<QString> nome = opcoes.valor(u"interface"_s);
    if (!nome)
        return true;
    // An empty value, as from "--interface=", is refused rather than taken as no adapter.
    if (nome->isEmpty()) {
        leitura.erro = u"--interface needs the name of a network adapter"_s;
        return false;
    }
    destino = *nome;
    return true;
}

} // namespace

QList<DescricaoSubcomando> Subcomandos()
{
    // Each call copies the table into a new QList.
    return {std::begin(TabelaSubcomandos), std::end(TabelaSubcomandos)};
}

QString AjudaGeral()
{
    // The longest name is "provision", 9 characters, so every name is padded to 11 and all
    // summaries start in one column.
    qsizetype largura = 0;
    for (const DescricaoSubcomando &s : TabelaSubcomandos)
        largura = std::max(largura, QString::fromUtf16(s.nome).size());
    QString comandos;
    for (const DescricaoSubcomando &s : TabelaSubcomandos)
        comandos += u"  "_s + QString::fromUtf16(s.nome).leftJustified(largura + 2) + QString::fromUtf16(s.resumo) + u'\n';
    // The first .arg fills both %1 of the usage lines. comandos is joined after it and the second
    // .arg applies only to the closing literal, so the summaries are never scanned for % markers.
    return u"Usage: %1 COMMAND [OPTIONS]\n"
           u"       %1 (-h | --help | --version)\n\n"
           u"Finds, changes and provisions RADOzodiri units from a script. It listens on UDP port 38, as\n"
           u"the window does, so the two cannot run at the same time.\n\n"
           u"Commands:\n"_s.arg(Programa())
           + comandos
           + u"\nOptions:\n"
             u"  -h, --help  show this help\n"
             u"  --version   print the program's name and version\n\n"
             u"\"%1 COMMAND --help\" describes a command.\n\n"
             u"Exit codes: 0 done as asked; 1 the network did not answer as asked; 2 a usage error or a\n"
             u"local one (a bad argument, a refused plan, port 38 held by another program, no network\n"
             u"adapter); 130 or 143 after SIGINT or SIGTERM, once what was finished is printed.\n"_s.arg(Programa());
}

Leitura<PedidoSearch> LeSearch(const QStringList &argumentos)
{
    Leitura<PedidoSearch> leitura;
    // json and csv share group 1 and are not required, so the usage line shows "[--json | --csv]";
    // giving both is refused below.
    Opcoes opcoes({OpcaoEspera(u"gather replies for MS milliseconds (default 2000)"_s),
                   {u"count"_s, u"N"_s, u"end as soon as N units have answered"_s},
                   OpcaoAdaptador(),
                   {u"json"_s, {}, u"print one JSON array of units"_s, {}, 1},
                   {u"csv"_s, {}, u"print CSV with a header line"_s, {}, 1}});
    if (!LeOpcoes(opcoes, argumentos, leitura, u"search"_s, {},
                  u"Broadcasts the discovery (\"$VVC#\") on every network adapter (or the one of --interface),\n"
                  u"three times over the wait so that a lossy link loses no unit, and lists the units that\n"
                  u"answer, decoded as the window decodes them: IP, serial, model, firmware, name, MAC, server,\n"
                  u"gateway, mask, in-port, out-port, memory. A unit is its address\n"
                  u"and serial number together: units that answer from one address are all listed, with a\n"
                  u"warning on stderr; a unit that answers twice is listed once. Ports that the reply did not\n"
                  u"carry are \"-\" in the table, empty in CSV and null in JSON.\n"
                  u"Exit code 1 when no unit answers (or fewer than --count)."_s))
        return leitura;
    if (!SemArgumentos(opcoes, leitura))
        return leitura;
    // Both flags together are refused; with neither flag, the output is a table.
    if (opcoes.tem(u"json"_s) && opcoes.tem(u"csv"_s)) {
        leitura.erro = u"--json and --csv cannot be used together"_s;
        return leitura;
    }
    leitura.pedido.formato = opcoes.tem(u"json"_s)  ? FormatoLista::Json
                             : opcoes.tem(u"csv"_s) ? FormatoLista::Csv
                                                    : FormatoLista::Tabela;
    // The && chain stops at the first failing check, so leitura.erro holds one reason. Here the
    // wait may be 0, unlike set's, which starts at 1.
    if (LeAdaptador(opcoes, leitura.pedido.adaptador, leitura)
        && LeNumero(opcoes, u"count"_s, 1, 1000, leitura.pedido.contagem, leitura))
        LeNumero(opcoes, u"wait"_s, 0, MaiorEsperaMs, leitura.pedido.esperaMs, leitura);
    return leitura;
}

Leitura<PedidoSet> LeSet(const QStringList &argumentos)
{
    Leitura<PedidoSet> leitura;
    // ip and serial form required group 1, which shows as "(--ip IP | --serial SN)".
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
        // The broadcast and all-zero addresses are refused as a unit's address; sending to every
        // unit goes through --broadcast instead.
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
    // The first positional argument is the field's name, and every following check depends on
    // which field it is.
    const std::optional<CampoSet> campo = CampoDoNome(args.at(0));
    if (!campo) {
        leitura.erro = u"unknown FIELD \"%1\"; it is one of: %2"_s.arg(args.at(0), NomesCampos().join(u", "_s));
        return leitura;
    }
    // "ports" takes two values and every other field one. "set ports 10" fails as "set ports needs
    // IN and OUT", and "set name a b" fails as unexpected argument "b".
    const qsizetype valores = *campo == CampoSet::Portas ? 2 : 1;
    if (args.size() != 1 + valores) {
        leitura.erro = args.size() < 1 + valores
                           ? (valores == 2 ? u"set ports needs IN and OUT"_s : u"set needs FIELD and VALUE"_s)
                           : u"unexpected argument \"%1\""_s.arg(args.at(1 + valores));
        return leitura;
    }
    p.campo = *campo;
    // VALUE is stored as typed; no check of it is made in this reader.
    p.valor = args.at(1);
    if (valores == 2)
        p.valorSaida = args.at(2);
    p.broadcast = opcoes.tem(u"broadcast"_s);
    p.sim = opcoes.tem(u"yes"_s);
    // --yes without --broadcast is a usage error, not silently ignored.
    if (p.sim && !p.broadcast) {
        leitura.erro = u"--yes goes with --broadcast"_s;
        return leitura;
    }
    // set's wait starts at 1, its retries run from 0 to 100, and its settle time may be 0.
    if (LeAdaptador(opcoes, p.adaptador, leitura) && LeNumero(opcoes, u"wait"_s, 1, MaiorEsperaMs, p.esperaMs, leitura)
        && LeNumero(opcoes, u"retries"_s, 0, MaisTentativas, p.tentativas, leitura))
        LeNumero(opcoes, u"settle"_s, 0, MaiorEsperaMs, p.assentaMs, leitura);
    return leitura;
}

Leitura<PedidoProvision> LeProvision(const QStringList &argumentos)
{
    Leitura<PedidoProvision> leitura;
    // ip, serial and all form required group 1. ip and serial are repeatable, so the usage line
    // shows "IP..." and "SN...".
    Opcoes opcoes({{u"ip"_s, u"IP"_s, u"a unit to provision, by address; repeatable, or comma-separated"_s, {}, 1, true, true},
                   {u"serial"_s, u"SN"_s, u"a unit to provision, by serial number; repeatable, or comma-separated"_s, {}, 1, true, true},
                   {u"all"_s, {}, u"every unit that answers the search"_s, {}, 1, true},
                   {u"reader"_s, u"NAME"_s, u"the reader type (default Wiegand)"_s},
                   OpcaoAdaptador(),
                   {u"timeout"_s, u"MS"_s, u"wait MS milliseconds for the answer to each command (default 2000)"_s},
                   {u"retries"_s, u"N"_s, u"re-send an unanswered command N times before the unit fails (default 2)"_s},
                   OpcaoEspera(u"gather the search's replies for MS milliseconds (default 2000)"_s),
                   {u"json"_s, {}, u"print a JSON summary per unit instead of progress lines"_s}});
    QString leitoras;
    // Each reader name is trimmed and quoted on its own line; chopped(1) below drops the last
    // newline so the help ends on the final name.
    for (const QString &nome : NomesLeitoras())
        leitoras += u"  \"%1\"\n"_s.arg(nome.trimmed());
    if (!LeOpcoes(opcoes, argumentos, leitura, u"provision"_s, {},
                  u"Gives each unit the window's default set-up (clock, display texts, reader type, access\n"
                  u"tables: 14 or 15 commands by its firmware), all units at once. A search first finds the\n"
                  u"units and their firmware; then each unit gets its next command as soon as it answers the\n"
                  u"last one. Only its own datagrams count: a reply that begins with \"@\" and the command's\n"
                  u"code answers it, any other (such as \"@ERR#\") makes the unit fail with the reply quoted.\n"
                  u"On a terminal each unit has a live progress line, and the list of results follows it;\n"
                  u"otherwise one line is printed per finished unit.\n"
                  u"Exit code 0 only when every unit completed.\n\n"
                  u"Reader types:\n"_s
                      + leitoras.chopped(1)))
        return leitura;
    PedidoProvision &p = leitura.pedido;
    if (!SemArgumentos(opcoes, leitura))
        return leitura;
    p.todas = opcoes.tem(u"all"_s);
    const int formas = int(p.todas) + int(opcoes.tem(u"ip"_s)) + int(opcoes.tem(u"serial"_s));
    if (formas != 1) {
        leitura.erro = u"give the units with exactly one of --ip, --serial and --all"_s;
        return leitura;
    }
    for (const QString &item : ItensLista(opcoes.valores(u"ip"_s))) {
        const std::optional<QString> ip = NormalizaIPv4(item);
        if (!ip || *ip == u"255.255.255.255" || *ip == u"0.0.0.0") {
            leitura.erro = u"--ip needs units' IPv4 addresses, not \"%1\""_s.arg(item);
            return leitura;
        }
        if (!p.ips.contains(*ip))
            p.ips << *ip;
    }
    for (const QString &item : ItensLista(opcoes.valores(u"serial"_s))) {
        const std::optional<QString> serie = NormalizaSerie(item);
        if (!serie) {
            leitura.erro = u"--serial needs serial numbers of one to five characters, not \"%1\""_s.arg(item);
            return leitura;
        }
        if (!p.series.contains(*serie))
            p.series << *serie;
    }
    // Without --reader, indiceLeitora keeps the request's default. An unknown name lists every
    // reader type, quoted, in the error.
    if (const std::optional<QString> leitora = opcoes.valor(u"reader"_s)) {
        const std::optional<int> indice = IndiceLeitora(*leitora);
        if (!indice) {
            QStringList nomes;
            for (const QString &nome : NomesLeitoras())
                nomes << u"\"%1\""_s.arg(nome.trimmed());
            leitura.erro = u"unknown reader \"%1\"; the reader types are: %2"_s.arg(*leitora, nomes.join(u", "_s));
            return leitura;
        }
        p.indiceLeitora = *indice;
    }
    p.json = opcoes.tem(u"json"_s);
    // The checks run in order (interface, timeout, retries, wait), and the first failure ends the
    // chain.
    if (LeAdaptador(opcoes, p.adaptador, leitura)
        && LeNumero(opcoes, u"timeout"_s, 1, MaiorEsperaMs, p.esperaRespostaMs, leitura)
        && LeNumero(opcoes, u"retries"_s, 0, MaisTentativas, p.tentativas, leitura))
        LeNumero(opcoes, u"wait"_s, 1, MaiorEsperaMs, p.esperaProcuraMs, leitura);
    return leitura;
}

Leitura<PedidoApply> LeApply(const QStringList &argumentos)
{
    Leitura<PedidoApply> leitura;
    Opcoes opcoes({{u"dry-run"_s, {}, u"print the changes the plan makes, and send nothing but the search"_s},
                   OpcaoAdaptador(),
                   OpcaoEspera(u"wait MS milliseconds for the searches and for each answer (default 2000)"_s),
                   {u"retries"_s, u"N"_s, u"re-send an unanswered command N times (default: for up to 4 x --wait)"_s},
                   {u"json"_s, {}, u"print one JSON array with a result per unit and setting"_s},
                   {u"provision"_s, {}, u"then give each unit the default set-up with the reader of its row"_s},
                   {u"record"_s, u"FILE"_s, u"write the site's record, a CSV line per unit, to FILE at the end"_s}});
    if (!LeOpcoes(opcoes, argumentos, leitura, u"apply"_s, u"PLAN"_s,
                  u"Gives the units of a site their settings from PLAN, a CSV file (\"-\" for stdin) whose\n"
                  u"header names the columns as \"search --csv\" does, in any case: serial (required) picks\n"
                  u"the unit; name, ip, server, gateway, mask, in_port and out_port give the wanted values;\n"
                  u"model, firmware, mac and memory are ignored; an empty cell leaves that setting alone.\n"
                  u"The whole plan is checked against a search before anything else is sent, and refused with\n"
                  u"every reason (exit code 2). Then every unit at once: its ip first (by broadcast when its\n"
                  u"address is shared), then the other settings to its new address, each acknowledged or\n"
                  u"re-sent; a final search confirms every setting. One line per unit and setting, or JSON.\n"
                  u"A column \"reader\" names each unit's reader type (the names of provision --reader); with\n"
                  u"--provision a unit whose settings are confirmed then gets the default set-up with it, at its\n"
                  u"new address, every unit at once (a row without a reader gets none). --record FILE writes,\n"
                  u"at the end and also when units failed, one CSV line per unit: the columns of search --csv as\n"
                  u"the last search saw it, then reader, setup and checked_at.\n"
                  u"Exit code 0 only when every planned change is confirmed (and every set-up completed);\n"
                  u"applying the same plan again changes nothing."_s))
        return leitura;
    PedidoApply &p = leitura.pedido;
    // Exactly one positional argument, PLAN, is accepted. With more, the second one is named in
    // the error.
    if (opcoes.argumentos().size() != 1) {
        leitura.erro = opcoes.argumentos().isEmpty() ? u"apply needs the PLAN file (or - for stdin)"_s
                                                     : u"unexpected argument \"%1\""_s.arg(opcoes.argumentos().at(1));
        return leitura;
    }
    // "-" is kept as text here; reading stdin is left to whoever opens the plan.
    p.plano = opcoes.argumentos().first();
    p.simulacao = opcoes.tem(u"dry-run"_s);
    p.json = opcoes.tem(u"json"_s);
    p.provisiona = opcoes.tem(u"provision"_s);
    if (const std::optional<QString> registro = opcoes.valor(u"record"_s)) {
        // "--record=" gives an empty name and is refused.
        if (registro->isEmpty()) {
            leitura.erro = u"--record needs the name of a file"_s;
            return leitura;
        }
        p.registro = *registro;
    }
    // True whenever --retries appears, even when its value is then refused below, so that an
    // explicit count can be told apart from the default.
    p.reenviosContados = opcoes.tem(u"retries"_s);
    if (LeAdaptador(opcoes, p.adaptador, leitura) && LeNumero(opcoes, u"wait"_s, 1, MaiorEsperaMs, p.esperaMs, leitura))
        LeNumero(opcoes, u"retries"_s, 0, MaisTentativas, p.tentativas, leitura);
    return leitura;
}

Leitura<PedidoSend> LeSend(const QStringList &argumentos)
{
    Leitura<PedidoSend> leitura;
    // ip is required on its own (group 0), so it is listed with the required options first in the
    // usage line.
    Opcoes opcoes({{u"ip"_s, u"IP"_s, u"the address to send to (255.255.255.255 for every unit)"_s, {}, 0, true},
                   OpcaoEspera(u"show the replies that arrive within MS milliseconds (default 2000)"_s),
                   {u"first"_s, {}, u"end at the first reply"_s}});
    if (!LeOpcoes(opcoes, argumentos, leitura, u"send"_s, u"[--] TEXT"_s,
                  u"Sends TEXT exactly as typed, like the window's command box, to port 68 of IP, and prints\n"
                  u"every datagram that reaches port 38 within MS milliseconds as the window's log line\n"
                  u"(address:port: text). The discovery command \"$VVC#\" is refused, as in the window: use\n"
                  u"search. Exit code 1 when nothing arrives."_s))
        return leitura;
    PedidoSend &p = leitura.pedido;
    const std::optional<QString> ip = opcoes.valor(u"ip"_s);
    if (!ip) {
        leitura.erro = u"send needs --ip IP"_s;
        return leitura;
    }
    const std::optional<QString> normalizado = NormalizaIPv4(*ip);
    if (!normalizado || *normalizado == u"0.0.0.0") {
        leitura.erro = u"--ip needs an IPv4 address, not \"%1\""_s.arg(*ip);
        return leitura;
    }
    p.ip = *normalizado;
    // TEXT must be one argument. A text holding spaces must be quoted, and a text that starts with
    // "-" goes after "--".
    if (opcoes.argumentos().size() != 1) {
        leitura.erro = opcoes.argumentos().isEmpty() ? u"send needs the TEXT to send"_s
                                                     : u"send takes one TEXT; quote it when it holds spaces"_s;
        return leitura;
    }
    p.texto = opcoes.argumentos().first();
    // The comparison is exact, so only the text "$VVC#" exactly as written is refused.
    if (p.texto == u"$VVC#") {
        leitura.erro = u"\"$VVC#\" is refused, as in the window's command box: it is the discovery, use \"%1 search\""_s.arg(Programa());
        return leitura;
    }
    p.primeira = opcoes.tem(u"first"_s);
    // The result is not needed because this is the last step; any error is already in
    // leitura.erro.
    LeNumero(opcoes, u"wait"_s, 0, MaiorEsperaMs, p.esperaMs, leitura);
    return leitura;
}

Leitura<PedidoListen> LeListen(const QStringList &argumentos)
{
    Leitura<PedidoListen> leitura;
    // An empty table: only -h/--help are known, so any other option is an error.
    Opcoes opcoes({});
    if (!LeOpcoes(opcoes, argumentos, leitura, u"listen"_s, {},
                  u"Prints every datagram that reaches UDP port 38 as the window's log line\n"
                  u"(address:port: text), one per line, until interrupted (SIGINT or SIGTERM, exit code 0)."_s))
        return leitura;
    // As the last step, its result only matters through leitura.erro.
    SemArgumentos(opcoes, leitura);
    return leitura;
}
