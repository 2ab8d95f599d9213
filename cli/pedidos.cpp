#include "cli/pedidos.h"

#include "cli/opcoes.h"
#include "cli/saida.h"
#include "config/sequenciaconfiguracao.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int MaiorEsperaMs = 600000;
constexpr int MaisTentativas = 100;

struct NomeDeCampo
{
    CampoSet campo;
    const char16_t *nome;
};

constexpr NomeDeCampo Campos[] = {
    {CampoSet::Nome, u"name"},
    {CampoSet::IP, u"ip"},
    {CampoSet::Servidor, u"server"},
    {CampoSet::Roteador, u"gateway"},
    {CampoSet::Mascara, u"mask"},
    {CampoSet::PortaEntrada, u"in-port"},
    {CampoSet::PortaSaida, u"out-port"},
};

QString Programa()
{
    return QString::fromUtf16(NomePrograma);
}

// Reads the options common to every subcommand; false when the reading is over (help or error).
template <typename Pedido>
bool LeOpcoes(Opcoes &opcoes, const QStringList &argumentos, Leitura<Pedido> &leitura, const QString &uso,
              const QString &descricao)
{
    QString erro;
    const bool lidas = opcoes.le(argumentos, erro);
    leitura.textoAjuda = uso + u"\n\n"_s + descricao + u"\n\nOptions:\n"_s + opcoes.ajudaOpcoes();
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
    const std::optional<QString> texto = opcoes.valor(nome);
    if (!texto)
        return true;
    const std::optional<int> n = LeInteiro(*texto, minimo, maximo);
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
    return {u"wait"_s, u"MS"_s, descricao};
}

} // namespace

std::optional<QString> NormalizaIPv4(const QString &texto)
{
    const QStringList partes = texto.split(u'.');
    if (partes.size() != 4)
        return std::nullopt;
    QStringList numeros;
    for (const QString &parte : partes) {
        const std::optional<int> n = LeInteiro(parte, 0, 255);
        if (!n || parte.size() > 3)
            return std::nullopt;
        numeros << QString::number(*n);
    }
    return numeros.join(u'.');
}

std::optional<QString> NormalizaSerie(const QString &texto)
{
    if (texto.isEmpty() || texto.size() > 5)
        return std::nullopt;
    bool soDigitos = true;
    for (QChar c : texto)
        soDigitos = soDigitos && c.isDigit() && c.unicode() < 128;
    return soDigitos ? texto.rightJustified(5, u'0') : texto;
}

std::optional<int> IndiceLeitora(const QString &nome)
{
    const QStringList nomes = NomesLeitoras();
    for (qsizetype i = 0; i < nomes.size(); ++i)
        if (nomes.at(i).trimmed().compare(nome.trimmed(), Qt::CaseInsensitive) == 0)
            return int(i);
    return std::nullopt;
}

QStringList NomesCampos()
{
    QStringList nomes;
    for (const NomeDeCampo &c : Campos)
        nomes << QString::fromUtf16(c.nome);
    return nomes;
}

QString NomeCampo(CampoSet campo)
{
    for (const NomeDeCampo &c : Campos)
        if (c.campo == campo)
            return QString::fromUtf16(c.nome);
    return {};
}

QString AjudaGeral()
{
    return u"Usage: %1 COMMAND [OPTIONS]\n       %1 --version\n\n"
           u"Finds, changes and provisions RADOzodiri units from a script. It listens on UDP port 38, as\n"
           u"the window does, so the two cannot run at the same time.\n\n"
           u"Commands:\n"
           u"  search     list the units that answer a discovery\n"
           u"  set        change one setting of one unit and check it took\n"
           u"  provision  give units the default set-up, all at once\n"
           u"  send       send a command text to a unit and show the replies\n"
           u"  listen     show every datagram that reaches port 38 until interrupted\n\n"
           u"\"%1 COMMAND --help\" describes a command.\n\n"
           u"Exit codes: 0 done as asked; 1 the network did not answer as asked; 2 a usage error or a\n"
           u"local one (a bad argument, port 38 held by another program, no network adapter).\n"_s.arg(Programa());
}

Leitura<PedidoSearch> LeSearch(const QStringList &argumentos)
{
    Leitura<PedidoSearch> leitura;
    Opcoes opcoes({OpcaoEspera(u"gather replies for MS milliseconds (default 2000)"_s),
                   {u"json"_s, {}, u"print one JSON array of units"_s},
                   {u"csv"_s, {}, u"print CSV with a header line"_s}});
    if (!LeOpcoes(opcoes, argumentos, leitura, u"Usage: %1 search [--wait MS] [--json | --csv]"_s.arg(Programa()),
                  u"Broadcasts one discovery (\"$VVC#\") on every network adapter and lists the units that\n"
                  u"answer, decoded as the window decodes them: IP, serial, model, firmware, name, MAC, server,\n"
                  u"gateway, mask, in-port, out-port, memory. A unit that answers twice is listed once.\n"
                  u"Exit code 1 when no unit answers."_s))
        return leitura;
    if (!opcoes.argumentos().isEmpty()) {
        leitura.erro = u"unexpected argument \"%1\""_s.arg(opcoes.argumentos().first());
        return leitura;
    }
    if (opcoes.tem(u"json"_s) && opcoes.tem(u"csv"_s)) {
        leitura.erro = u"--json and --csv cannot be used together"_s;
        return leitura;
    }
    leitura.pedido.formato = opcoes.tem(u"json"_s) ? FormatoLista::Json
                             : opcoes.tem(u"csv"_s) ? FormatoLista::Csv
                                                    : FormatoLista::Tabela;
    LeNumero(opcoes, u"wait"_s, 0, MaiorEsperaMs, leitura.pedido.esperaMs, leitura);
    return leitura;
}

Leitura<PedidoSet> LeSet(const QStringList &argumentos)
{
    Leitura<PedidoSet> leitura;
    Opcoes opcoes({{u"ip"_s, u"IP"_s, u"the unit at this address"_s},
                   {u"serial"_s, u"SN"_s, u"the unit with this serial number (found by a search)"_s},
                   {u"broadcast"_s, {}, u"send the command to 255.255.255.255 instead of the unit"_s},
                   OpcaoEspera(u"wait MS milliseconds for each reply and search (default 2000)"_s),
                   {u"retries"_s, u"N"_s, u"re-send the command N times when it is not acknowledged (default 2)"_s},
                   {u"settle"_s, u"MS"_s, u"wait MS milliseconds after the acknowledgement before the check (default 3000)"_s}});
    if (!LeOpcoes(opcoes, argumentos, leitura,
                  u"Usage: %1 set (--ip IP | --serial SN) FIELD VALUE [--broadcast] [--wait MS] [--retries N] [--settle MS]"_s.arg(Programa()),
                  u"Changes one setting of one unit with the window's command. FIELD is one of\n"
                  u"name, ip, server, gateway, mask, in-port, out-port; VALUE is checked by the window's rules.\n"
                  u"The unit's stored settings come from a search first. For an address or port the unit must\n"
                  u"acknowledge with \"@TIP...\"; then a new search must show the new value (for a name, which\n"
                  u"is not acknowledged, the search alone decides). Exit code 1 when the unit does not answer\n"
                  u"or does not show the new value."_s))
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
    if (opcoes.argumentos().size() != 2) {
        leitura.erro = opcoes.argumentos().size() < 2 ? u"set needs FIELD and VALUE"_s
                                                      : u"unexpected argument \"%1\""_s.arg(opcoes.argumentos().at(2));
        return leitura;
    }
    const QString campo = opcoes.argumentos().at(0);
    const qsizetype indice = NomesCampos().indexOf(campo);
    if (indice < 0) {
        leitura.erro = u"unknown FIELD \"%1\"; it is one of: %2"_s.arg(campo, NomesCampos().join(u", "_s));
        return leitura;
    }
    p.campo = Campos[indice].campo;
    p.valor = opcoes.argumentos().at(1);
    p.broadcast = opcoes.tem(u"broadcast"_s);
    if (LeNumero(opcoes, u"wait"_s, 1, MaiorEsperaMs, p.esperaMs, leitura)
        && LeNumero(opcoes, u"retries"_s, 0, MaisTentativas, p.tentativas, leitura))
        LeNumero(opcoes, u"settle"_s, 0, MaiorEsperaMs, p.assentaMs, leitura);
    return leitura;
}

Leitura<PedidoProvision> LeProvision(const QStringList &argumentos)
{
    Leitura<PedidoProvision> leitura;
    Opcoes opcoes({{u"ip"_s, u"IP"_s, u"a unit to provision, by address; repeatable, or comma-separated"_s},
                   {u"serial"_s, u"SN"_s, u"a unit to provision, by serial number; repeatable, or comma-separated"_s},
                   {u"all"_s, {}, u"every unit that answers the search"_s},
                   {u"reader"_s, u"NAME"_s, u"the reader type (default Wiegand)"_s},
                   {u"timeout"_s, u"MS"_s, u"wait MS milliseconds for the answer to each command (default 2000)"_s},
                   {u"retries"_s, u"N"_s, u"re-send an unanswered command N times before the unit fails (default 2)"_s},
                   OpcaoEspera(u"gather the search's replies for at most MS milliseconds (default 2000)"_s),
                   {u"json"_s, {}, u"print a JSON summary per unit instead of progress lines"_s}});
    QString leitoras;
    for (const QString &nome : NomesLeitoras())
        leitoras += u"  \"%1\"\n"_s.arg(nome.trimmed());
    if (!LeOpcoes(opcoes, argumentos, leitura,
                  u"Usage: %1 provision (--ip IP... | --serial SN... | --all) [--reader NAME] [--timeout MS]\n"
                  u"                 [--retries N] [--wait MS] [--json]"_s.arg(Programa()),
                  u"Gives each unit the window's default set-up (clock, display texts, reader type, access\n"
                  u"tables: 14 or 15 commands by its firmware), all units at once. A search first finds the\n"
                  u"units and their firmware; then each unit gets its next command as soon as it answers the\n"
                  u"last one, and only its own datagrams count as its answers. On a terminal each unit has a\n"
                  u"live progress line; otherwise one line is printed per finished unit.\n"
                  u"Exit code 0 only when every unit completed.\n\n"
                  u"Reader types:\n"_s + leitoras.chopped(1)))
        return leitura;
    PedidoProvision &p = leitura.pedido;
    if (!opcoes.argumentos().isEmpty()) {
        leitura.erro = u"unexpected argument \"%1\""_s.arg(opcoes.argumentos().first());
        return leitura;
    }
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
    if (LeNumero(opcoes, u"timeout"_s, 1, MaiorEsperaMs, p.esperaRespostaMs, leitura)
        && LeNumero(opcoes, u"retries"_s, 0, MaisTentativas, p.tentativas, leitura))
        LeNumero(opcoes, u"wait"_s, 1, MaiorEsperaMs, p.esperaProcuraMs, leitura);
    return leitura;
}

Leitura<PedidoSend> LeSend(const QStringList &argumentos)
{
    Leitura<PedidoSend> leitura;
    Opcoes opcoes({{u"ip"_s, u"IP"_s, u"the address to send to (255.255.255.255 for every unit)"_s},
                   OpcaoEspera(u"show the replies that arrive within MS milliseconds (default 2000)"_s)});
    if (!LeOpcoes(opcoes, argumentos, leitura, u"Usage: %1 send --ip IP [--wait MS] [--] TEXT"_s.arg(Programa()),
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
    if (opcoes.argumentos().size() != 1) {
        leitura.erro = opcoes.argumentos().isEmpty() ? u"send needs the TEXT to send"_s
                                                     : u"send takes one TEXT; quote it when it holds spaces"_s;
        return leitura;
    }
    p.texto = opcoes.argumentos().first();
    if (p.texto == u"$VVC#") {
        leitura.erro = u"\"$VVC#\" is refused, as in the window's command box: it is the discovery, use \"%1 search\""_s.arg(Programa());
        return leitura;
    }
    LeNumero(opcoes, u"wait"_s, 0, MaiorEsperaMs, p.esperaMs, leitura);
    return leitura;
}

Leitura<PedidoListen> LeListen(const QStringList &argumentos)
{
    Leitura<PedidoListen> leitura;
    Opcoes opcoes({});
    if (!LeOpcoes(opcoes, argumentos, leitura, u"Usage: %1 listen"_s.arg(Programa()),
                  u"Prints every datagram that reaches UDP port 38 as the window's log line\n"
                  u"(address:port: text), one per line, until interrupted (SIGINT or SIGTERM, exit code 0)."_s))
        return leitura;
    if (!opcoes.argumentos().isEmpty())
        leitura.erro = u"unexpected argument \"%1\""_s.arg(opcoes.argumentos().first());
    return leitura;
}
