// unitsim: simulated units for the lab network (tools/lab). Runs inside a units namespace, adds
// every unit's address to one device there and answers the PC's commands on UDP port 68.

#include "link/datagrama.h"
#include "tools/unitsim/simulador.h"
#include "tools/unitsim/unidadesimulada.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A socket pair that links the signal handler to the event loop. AoSinal writes to end 1 and a
// QSocketNotifier watches end 0. Both ends stay -1 until main creates the pair, which it does
// before installing the handlers.
int g_sinal[2] = {-1, -1};

// Only what is safe in a signal handler: the event loop notices the byte and quits.
void AoSinal(int)
{
    const char c = 1;
    // A failed write is ignored, since nothing more can be done inside a handler. A byte already
    // waiting still wakes the loop.
    [[maybe_unused]] auto escrito = ::write(g_sinal[1], &c, 1);
}

// Errors in the options and unit descriptions exit with 2 by default. Errors once setup begins
// pass 1.
[[noreturn]] void Falha(const QString &texto, int codigo = 2)
{
    std::fprintf(stderr, "unitsim: %s\n", qPrintable(texto));
    std::exit(codigo);
}

UnidadeSimulada LeUnidade(const QString &especificacao, const UnidadeSimulada &base, const QString &onde)
{
    QString erro;
    // Each DESC is read against base, which holds the defaults taken from the command line.
    std::optional<UnidadeSimulada> u = LeEspecificacao(especificacao, base, erro);
    if (!u)
        Falha(onde + u": "_s + erro);
    return *u;
}

// Units without a serial number take the next one from 00001 on, skipping those given explicitly.
void DaSeries(std::vector<UnidadeSimulada> &unidades)
{
    // Explicit serial numbers are collected first, so the counter never hands out one already
    // given anywhere in the list.
    QSet<QString> dadas;
    for (const UnidadeSimulada &u : unidades)
        dadas.insert(u.serie);
    int contador = 1;
    for (UnidadeSimulada &u : unidades) {
        if (!u.serie.isEmpty())
            continue;
        // Example: with 00001 and 00003 given explicitly, the first unit without one gets 00002
        // and the next gets 00004.
        while (dadas.contains(QString::number(contador).rightJustified(5, u'0')))
            ++contador;
        // The check comes after skipping, so 99999 can still be handed out. Above it the number
        // would have six digits.
        if (contador > 99999)
            Falha(u"more than 99999 serial numbers"_s);
        u.serie = QString::number(contador++).rightJustified(5, u'0');
    }
}

// Whether this process runs in a namespace that `ip netns` made (and so a lab's), found by the
// namespace's identity among those it keeps in /run/netns. A positive test: wherever it cannot be
// told, the answer is no.
bool NumaRedeDeLaboratorio()
{
    // Namespaces are told apart by the device and inode of their nsfs entry. A name under
    // /run/netns that shows the same pair is this namespace.
    struct stat propria = {};
    if (::stat("/proc/self/ns/net", &propria) != 0)
        return false;
    // A missing or unreadable /run/netns lists nothing, so the answer is false.
    const QDir nomeados(u"/run/netns"_s);
    for (const QString &nome : nomeados.entryList(QDir::Files | QDir::System)) {
        struct stat outra = {};
        if (::stat(QFile::encodeName(nomeados.filePath(nome)).constData(), &outra) == 0
            && outra.st_dev == propria.st_dev && outra.st_ino == propria.st_ino)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"unitsim"_s);

    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(
        u"Simulated units for the lab network: answers discovery and settings commands on UDP port 68.\n"
        "DESC is key=value,... with ip (required), serial, model, fw, form (496|486|137), name,\n"
        "server, gateway, mask, in, out, mem, delay, loss (0 to 1), restart (ms deaf after a new address),\n"
        "silent (1: never answers), answer (ok: \"@\" code \"OK\";\n"
        "err: \"@ERR#\" to every command but discovery, taking none; bare: \"@TIP\" or \"@\" code only) and raw (the reply to\n"
        "$VVC# as given, \\xNN escapes allowed; takes the rest of DESC, so it comes last)."_s);
    opcoes.addHelpOption();
    const QCommandLineOption unidade(u"unit"_s, u"One unit (repeatable)."_s, u"DESC"_s);
    const QCommandLineOption arquivoUnidades(u"units"_s, u"One DESC per line; blank and # lines ignored."_s, u"FILE"_s);
    const QCommandLineOption quantidade(u"count"_s, u"N more default units (needs --first)."_s, u"N"_s);
    const QCommandLineOption primeiro(u"first"_s, u"Address of the first of the --count units."_s, u"IP"_s);
    const QCommandLineOption dispositivo(u"dev"_s, u"Device that gets the units' addresses (default eth0)."_s, u"NAME"_s, u"eth0"_s);
    const QCommandLineOption atraso(u"delay"_s, u"Default reply delay in ms (default 0)."_s, u"MS"_s, u"0"_s);
    const QCommandLineOption perda(u"loss"_s, u"Default probability, 0 to 1, that a datagram to a unit or a reply "
                                              "from it is lost (default 0)."_s,
                                   u"P"_s, u"0"_s);
    const QCommandLineOption reinicio(u"restart"_s, u"Default ms a unit stays deaf after taking a new address (default 0)."_s,
                                      u"MS"_s, u"0"_s);
    const QCommandLineOption semente(u"seed"_s, u"Seed of the losses: the same seed loses the same datagrams (default 1)."_s,
                                     u"N"_s, u"1"_s);
    const QCommandLineOption registro(u"record"_s, u"Append one line per datagram a unit received."_s, u"FILE"_s);
    const QCommandLineOption pronto(u"ready"_s, u"Written with \"ready\" once every unit can answer."_s, u"FILE"_s);
    opcoes.addOptions(
        {unidade, arquivoUnidades, quantidade, primeiro, dispositivo, atraso, perda, reinicio, semente, registro, pronto});
    opcoes.process(app);
    // All input comes through options, so any stray argument is an error rather than ignored.
    if (!opcoes.positionalArguments().isEmpty())
        Falha(u"unexpected argument "_s + opcoes.positionalArguments().first());

    UnidadeSimulada base;
    base.servidor = *LeIP(u"10.38.0.1"_s);
    base.roteador = base.servidor;
    base.mascara = *LeIP(u"255.255.0.0"_s);
    bool ok = false;
    // toInt leaves ok false for anything that is not a whole number. Negatives are rejected
    // separately.
    base.atrasoMs = opcoes.value(atraso).toInt(&ok);
    if (!ok || base.atrasoMs < 0)
        Falha(u"--delay needs a number of milliseconds"_s);
    const std::optional<double> perdaPadrao = LePerda(opcoes.value(perda));
    if (!perdaPadrao)
        Falha(u"--loss needs a probability from 0 to 1"_s);
    base.perda = *perdaPadrao;
    base.reinicioMs = opcoes.value(reinicio).toInt(&ok);
    if (!ok || base.reinicioMs < 0)
        Falha(u"--restart needs a number of milliseconds"_s);
    // toUInt accepts the whole 32-bit range that Perdas takes as its seed.
    const quint32 sementePerdas = opcoes.value(semente).toUInt(&ok);
    if (!ok)
        Falha(u"--seed needs a number from 0 to 4294967295"_s);

    std::vector<UnidadeSimulada> unidades;
    // Units are listed in file order, then in --unit order, then the --count units. That index
    // fixes the serial number of a unit without one and seeds its losses.
    if (opcoes.isSet(arquivoUnidades)) {
        QFile arquivo(opcoes.value(arquivoUnidades));
        if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
            Falha(arquivo.fileName() + u": "_s + arquivo.errorString());
        int numero = 0;
        while (!arquivo.atEnd()) {
            const QString linha = QString::fromUtf8(arquivo.readLine()).trimmed();
            // Every line is counted, blank and comment lines included, so error locations match
            // the file's own line numbers.
            ++numero;
            if (!linha.isEmpty() && !linha.startsWith(u'#'))
                unidades.push_back(LeUnidade(linha, base, arquivo.fileName() + u':' + QString::number(numero)));
        }
    }
    for (const QString &especificacao : opcoes.values(unidade))
        unidades.push_back(LeUnidade(especificacao, base, u"--unit "_s + especificacao));
    if (opcoes.isSet(quantidade)) {
        const int n = opcoes.value(quantidade).toInt(&ok);
        const std::optional<quint32> inicio = LeIP(opcoes.value(primeiro));
        // The count is checked before the address. --first is read only when --count is set.
        if (!ok || n < 0)
            Falha(u"--count needs a number"_s);
        if (!inicio)
            Falha(u"--count needs --first with a dotted IPv4 address"_s);
        quint32 ip = *inicio;
        for (int i = 0; i < n; ++i, ++ip) {
            // Host parts .0 and .255 are left out, as an operator would number real units.
            while ((ip & 0xFF) == 0 || (ip & 0xFF) == 0xFF)
                ++ip;
            // Each copy takes every default from base, with an empty serial number that DaSeries
            // fills in later.
            UnidadeSimulada u = base;
            u.ip = ip;
            unidades.push_back(u);
        }
    }
    // This runs after every source is read, so automatic serial numbers avoid explicit ones
    // wherever they appear in the list.
    DaSeries(unidades);

    // The units' addresses and broadcast answers belong on a lab network, never on the machine's own.
    if (!NumaRedeDeLaboratorio())
        Falha(u"refusing to run outside a network namespace made by 'ip netns'; "
              "run it with 'ip netns exec' inside tools/lab"_s,
              1);

    // Signals reach Qt through this pair, because write is among the few calls allowed in a
    // handler. The pair must exist before sigaction installs AoSinal.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_sinal) != 0)
        Falha(u"cannot make the signal pipe"_s, 1);
    QSocketNotifier sinal(g_sinal[0], QSocketNotifier::Read);
    QObject::connect(&sinal, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction acao = {};
    acao.sa_handler = AoSinal;
    sigemptyset(&acao.sa_mask);
    // SA_RESTART lets system calls cut short by the signal resume instead of failing with EINTR.
    acao.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &acao, nullptr);
    sigaction(SIGINT, &acao, nullptr);

    // Counted before the vector is moved into the simulator.
    const qsizetype total = unidades.size();
    Simulador simulador(std::move(unidades), opcoes.value(dispositivo), sementePerdas);
    QString erro;
    // The port is bound before any address is added. Datagrams sent to a new address then wait on
    // the socket until app.exec starts reading.
    if (!simulador.abre(PortaUnidade, erro))
        Falha(erro, 1);
    if (opcoes.isSet(registro) && !simulador.registraEm(opcoes.value(registro), erro))
        Falha(erro, 1);
    if (!simulador.criaEnderecos(erro))
        Falha(erro, 1);

    if (opcoes.isSet(pronto)) {
        // Written whole and renamed into place, so a waiting test never reads half of it.
        QSaveFile arquivo(opcoes.value(pronto));
        // All 6 bytes must be written. commit renames the file into place and leaves any earlier
        // file untouched when it fails.
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write("ready\n") != 6 || !arquivo.commit())
            Falha(opcoes.value(pronto) + u": "_s + arquivo.errorString(), 1);
    }
    std::fprintf(stderr, "unitsim: %lld units on %s, port %d\n", static_cast<long long>(total),
                 qPrintable(opcoes.value(dispositivo)), PortaUnidade);

    // Returns once AoSinal's byte reaches the notifier, that is, after SIGTERM or SIGINT.
    app.exec();

    // The lost-datagram and restart counts are printed only when they are above zero.
    std::fprintf(stderr, "unitsim: %lld datagrams received, %lld replies sent", simulador.recebidos(),
                 simulador.enviados());
    if (simulador.falhas() > 0)
        std::fprintf(stderr, ", %lld replies failed", simulador.falhas());
    if (simulador.perdidos() > 0 || simulador.respostasPerdidas() > 0)
        std::fprintf(stderr, ", %lld datagrams and %lld replies lost", simulador.perdidos(),
                     simulador.respostasPerdidas());
    if (simulador.ignorados() > 0)
        std::fprintf(stderr, ", %lld missed while restarting", simulador.ignorados());
    std::fprintf(stderr, "\n");
    // The status is 0 after any signal, even when some replies failed.
    return 0;
}
