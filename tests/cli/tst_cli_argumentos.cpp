// The command line read without a network: options, the checks of each subcommand, and VALUE of
// "set" by the window's rules, down to the command it makes for a stored unit.

#include "cli/apply.h"
#include "cli/faltasplano.h"
#include "cli/listen.h"
#include "cli/opcoes.h"
#include "cli/provision.h"
#include "cli/search.h"
#include "cli/send.h"
#include "cli/set.h"
#include "cli/subcomandos.h"
#include "config/sequenciaconfiguracao.h"
#include "motor/valorset.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Splits on spaces and drops the empty pieces, so an empty line gives no arguments and no argument
// can be empty or hold a blank; the tests that need those build their list by hand.
QStringList Args(const QString &linha)
{
    return linha.split(u' ', Qt::SkipEmptyParts);
}

// The unit as stored, which ComandoSet, JaConfigurado and ReportaValor take as the unit's current
// state. Its serial 01234 ends every IP command, and its ports 3000 and 3001 fill in whichever
// port is not being set.
UnidadeRemota Armazenada()
{
    UnidadeRemota u;
    u.Nome = u"PORTARIA"_s;
    u.NumeroSerie = u"01234"_s;
    u.IPLocal = u"10.38.1.5"_s;
    u.IPServidor = u"10.38.0.1"_s;
    u.Roteador = u"10.38.0.254"_s;
    u.Mascara = u"255.255.0.0"_s;
    u.PortaEntrada = 3000;
    u.PortaSaida = 3001;
    return u;
}

// What every subcommand's reading has in common.
struct Lido
{
    // Set when -h or --help was on the line; texto then holds the help.
    bool ajuda;
    QString erro;
    QString texto;
};

// Sends the line to the reader of that subcommand and keeps only what all readers share. Any name
// not matched falls to listen. The lambda is generic because each reader returns its own type, and
// each of those types has ajuda, erro and textoAjuda.
Lido Le(const QString &subcomando, const QStringList &a)
{
    const auto resumo = [](const auto &l) { return Lido{l.ajuda, l.erro, l.textoAjuda}; };
    if (subcomando == u"search")
        return resumo(LeSearch(a));
    if (subcomando == u"set")
        return resumo(LeSet(a));
    if (subcomando == u"provision")
        return resumo(LeProvision(a));
    if (subcomando == u"send")
        return resumo(LeSend(a));
    if (subcomando == u"apply")
        return resumo(LeApply(a));
    return resumo(LeListen(a));
}

} // namespace

// Each slot ending in _data fills a table, and the slot of the same name runs once for each of its
// rows.
class TstCliArgumentos : public QObject
{
    Q_OBJECT

private slots:
    void opcoes_data();
    void opcoes();
    void erroDeUso_data();
    void erroDeUso();
    void ajuda_data();
    void ajuda();
    void ajudaCompleta();
    void opcaoCurta();
    void faixas();
    void faixasDoPlano();
    void set();
    void provision();
    void valorSet_data();
    void valorSet();
    void valorRecusado_data();
    void valorRecusado();
    void jaConfigurado();
    void reportaValor_data();
    void reportaValor();
};

void TstCliArgumentos::opcoes_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("espera");
    QTest::addColumn<QStringList>("posicionais");

    QTest::newRow("separate value") << QStringList{u"--wait"_s, u"300"_s, u"a"_s} << u"300"_s << QStringList{u"a"_s};
    QTest::newRow("value after =") << QStringList{u"--wait=300"_s} << u"300"_s << QStringList{};
    // Both forms fill the same option, and the later one replaces the earlier.
    QTest::newRow("last one wins") << QStringList{u"--wait=1"_s, u"--wait"_s, u"2"_s} << u"2"_s << QStringList{};
    // A bad port must reach the port check, not be taken for an unknown option.
    QTest::newRow("negative number is an argument") << QStringList{u"in-port"_s, u"-5"_s} << QString() << QStringList{u"in-port"_s, u"-5"_s};
    // After "--" every word is positional, even one shaped like an option.
    QTest::newRow("after --") << QStringList{u"--"_s, u"--wait"_s, u"-x"_s} << QString() << QStringList{u"--wait"_s, u"-x"_s};
    // A word right after an option that takes a value is that value, whatever its first character;
    // this is also why "--wait -1" below reaches the number check.
    QTest::newRow("a value may start with a dash") << QStringList{u"--wait"_s, u"-x"_s} << u"-x"_s << QStringList{};
}

// The table declares wait with a value shown as MS and json as a flag. A row without --wait must
// read back as absent, which value_or turns into the empty string the row expects.
void TstCliArgumentos::opcoes()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, espera);
    QFETCH(QStringList, posicionais);

    Opcoes o({{u"wait"_s, u"MS"_s, {}}, {u"json"_s, {}, {}}});
    QString erro;
    QVERIFY2(o.le(argumentos, erro), qPrintable(erro));
    QCOMPARE(o.valor(u"wait"_s).value_or(QString()), espera);
    QCOMPARE(o.argumentos(), posicionais);
    QVERIFY(!o.tem(u"json"_s));
}

void TstCliArgumentos::erroDeUso_data()
{
    QTest::addColumn<QString>("subcomando");
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QString>("trecho");

    QTest::newRow("unknown option") << u"search"_s << u"--jsn"_s << u"unknown option --jsn"_s;
    QTest::newRow("unknown short option") << u"search"_s << u"-j"_s << u"unknown option -j"_s;
    // The option is last on the line, so there is no word left to be its value.
    QTest::newRow("missing value") << u"search"_s << u"--wait"_s << u"--wait needs a value"_s;
    QTest::newRow("flag with value") << u"search"_s << u"--json=1"_s << u"--json takes no value"_s;
    QTest::newRow("json and csv") << u"search"_s << u"--json --csv"_s << u"cannot be used together"_s;
    QTest::newRow("wait not a number") << u"search"_s << u"--wait 2s"_s << u"--wait needs a whole number"_s;
    // -1 is taken as the value and then refused by the number check, not reported as an unknown
    // option.
    QTest::newRow("wait negative") << u"search"_s << u"--wait -1"_s << u"--wait needs a whole number"_s;
    QTest::newRow("search argument") << u"search"_s << u"units"_s << u"unexpected argument"_s;
    // Set needs its unit named one way, and exactly one way.
    QTest::newRow("set without unit") << u"set"_s << u"name X"_s << u"exactly one of --ip and --serial"_s;
    QTest::newRow("set with both") << u"set"_s << u"--ip 10.0.0.1 --serial 1 name X"_s << u"exactly one of"_s;
    // The all-ones address is not accepted as a unit's address; the broadcast has an option of its
    // own.
    QTest::newRow("set broadcast as unit") << u"set"_s << u"--ip 255.255.255.255 name X"_s << u"use --broadcast"_s;
    QTest::newRow("set bad address") << u"set"_s << u"--ip 10.0.0 name X"_s << u"--ip needs"_s;
    // Six digits is longer than the five characters a serial has.
    QTest::newRow("set long serial") << u"set"_s << u"--serial 123456 name X"_s << u"--serial needs"_s;
    QTest::newRow("set unknown field") << u"set"_s << u"--ip 10.0.0.1 port 5"_s << u"unknown FIELD \"port\"; it is one of: name, ip, server, gateway, mask, in-port, out-port"_s;
    QTest::newRow("set no value") << u"set"_s << u"--ip 10.0.0.1 name"_s << u"needs FIELD and VALUE"_s;
    // Set takes one FIELD and one VALUE, so the third word is the first one left over.
    QTest::newRow("set two values") << u"set"_s << u"--ip 10.0.0.1 name A B"_s << u"unexpected argument \"B\""_s;
    // Retries run from 0 to 100, so 101 is the first count refused.
    QTest::newRow("set retries") << u"set"_s << u"--ip 10.0.0.1 name A --retries 101"_s << u"from 0 to 100"_s;
    QTest::newRow("provision no target") << u"provision"_s << QString() << u"exactly one of --ip, --serial and --all"_s;
    QTest::newRow("provision two forms") << u"provision"_s << u"--all --ip 10.0.0.1"_s << u"exactly one of"_s;
    // An empty item between two commas is refused and quoted as "".
    QTest::newRow("provision empty item") << u"provision"_s << u"--ip 10.0.0.1,,10.0.0.2"_s << u"not \"\""_s;
    QTest::newRow("provision bad address") << u"provision"_s << u"--ip 10.0.0.300"_s << u"not \"10.0.0.300\""_s;
    // The timeout starts at 1, so 0 is refused here.
    QTest::newRow("provision timeout 0") << u"provision"_s << u"--all --timeout 0"_s << u"--timeout needs a whole number from 1"_s;
    QTest::newRow("provision unknown reader") << u"provision"_s << u"--all --reader Prox"_s
                                              << u"unknown reader \"Prox\"; the reader types are: \"Wiegand\", \"Clock&Data\", \"Magstripe\""_s;
    QTest::newRow("send without ip") << u"send"_s << u"$RSD#"_s << u"send needs --ip"_s;
    QTest::newRow("send without text") << u"send"_s << u"--ip 10.0.0.1"_s << u"needs the TEXT"_s;
    QTest::newRow("send two texts") << u"send"_s << u"--ip 10.0.0.1 $A# $B#"_s << u"one TEXT"_s;
    // The discovery text cannot be sent with send; the units' replies to it are the search's
    // business.
    QTest::newRow("send discovery") << u"send"_s << u"--ip 10.0.0.1 $VVC#"_s << u"\"$VVC#\" is refused"_s;
    QTest::newRow("listen argument") << u"listen"_s << u"now"_s << u"unexpected argument"_s;
    // The ports field takes two values, IN then OUT.
    QTest::newRow("set ports one value") << u"set"_s << u"--ip 10.0.0.1 ports 4000"_s << u"set ports needs IN and OUT"_s;
    // --yes only has a meaning together with --broadcast.
    QTest::newRow("set yes without broadcast") << u"set"_s << u"--ip 10.0.0.1 name A --yes"_s << u"--yes goes with --broadcast"_s;
    QTest::newRow("short option missing value") << u"search"_s << u"-i"_s << u"-i needs a value (NAME)"_s;
    QTest::newRow("search count 0") << u"search"_s << u"--count 0"_s << u"--count needs a whole number from 1"_s;
    QTest::newRow("range bad octet") << u"search"_s << u"--range 10.20.0.256"_s
                                     << u"--range: \"10.20.0.256\" is not an address, a block"_s;
    QTest::newRow("range bad octet in a list") << u"search"_s << u"--range 10.20.0.0/24,10.20.1.x"_s
                                               << u"--range: \"10.20.1.x\" is not an address"_s;
    // The part after the dash is the last octet of the end address, and 10 is below 200.
    QTest::newRow("range reversed") << u"search"_s << u"--range 10.20.0.200-10"_s
                                    << u"--range: \"10.20.0.200-10\" ends before it starts"_s;
    QTest::newRow("range prefix 33") << u"search"_s << u"--range 10.20.0.0/33"_s
                                     << u"\"10.20.0.0/33\": the prefix after / must be a number from 0 to 32"_s;
    QTest::newRow("range empty item") << u"search"_s << u"--range 10.20.0.1,,10.20.0.2"_s << u"--range: an empty item"_s;
    QTest::newRow("range empty") << u"search"_s << u"--range="_s << u"--range: no address given"_s;
    // A block counts without its first and last address: 65534 for the /16 and 254 for the /24
    // make 65788, above the limit of 65536.
    QTest::newRow("range over the limit") << u"search"_s << u"--range 10.40.0.0/16 --range 10.41.0.0/24"_s
                                          << u"the ranges hold 65788 addresses; one search sweeps at most 65536"_s;
    // A /15 counts 131072 less 2. Even as a single item it is over the limit.
    QTest::newRow("range /15") << u"search"_s << u"--range 10.40.0.0/15"_s << u"the ranges hold 131070 addresses"_s;
    QTest::newRow("range file missing") << u"search"_s << u"--range-file /nonexistent/ranges.txt"_s
                                        << u"cannot read the range file /nonexistent/ranges.txt"_s;
    // A pace alone is refused, since there is no sweep to pace.
    QTest::newRow("rate without range") << u"search"_s << u"--rate 500"_s << u"--rate paces a sweep"_s;
    QTest::newRow("rate 0") << u"search"_s << u"--range 10.40.0.1 --rate 0"_s << u"--rate needs a whole number from 1 to 100000"_s;
    QTest::newRow("rate not a number") << u"search"_s << u"--range 10.40.0.1 --rate fast"_s << u"--rate needs a whole number"_s;
    // apply reads its ranges as search does, before the plan is opened.
    QTest::newRow("apply range bad octet") << u"apply"_s << u"a.csv --range 10.20.0.256"_s
                                           << u"--range: \"10.20.0.256\" is not an address, a block"_s;
    // Apply's ranges go through the same count and limit as search's.
    QTest::newRow("apply range over the limit") << u"apply"_s << u"a.csv --range 10.40.0.0/15"_s << u"the ranges hold 131070 addresses"_s;
    QTest::newRow("apply range file missing") << u"apply"_s << u"a.csv --range-file /nonexistent/ranges.txt"_s
                                              << u"cannot read the range file /nonexistent/ranges.txt"_s;
    QTest::newRow("apply rate without range") << u"apply"_s << u"a.csv --rate 500"_s << u"--rate paces a sweep"_s;
    // The plan is the one positional argument apply needs.
    QTest::newRow("apply without plan") << u"apply"_s << QString() << u"apply needs the PLAN"_s;
    QTest::newRow("apply two plans") << u"apply"_s << u"a.csv b.csv"_s << u"unexpected argument \"b.csv\""_s;
    QTest::newRow("apply retries") << u"apply"_s << u"a.csv --retries x"_s << u"--retries needs a whole number"_s;
    // CSV under a workbook's name would not open: refused when read, before anything is sent.
    QTest::newRow("record as xlsx") << u"apply"_s << u"a.csv --record site.xlsx"_s
                                    << u"--record site.xlsx: the record is CSV text; give it a name ending in .csv"_s;
    // The refusal follows the file's own ending, whatever the folder is called and in any case;
    // R.txt and a name with no ending are accepted in opcaoCurta.
    QTest::newRow("record as ods") << u"apply"_s << u"a.csv --record /tmp/dir.csv/site.ODS"_s << u"ending in .csv"_s;
}

// Every row must fail with text that holds its fragment, and a failed reading is never taken as a
// request for help.
void TstCliArgumentos::erroDeUso()
{
    QFETCH(QString, subcomando);
    QFETCH(QString, linha);
    QFETCH(QString, trecho);

    const Lido l = Le(subcomando, Args(linha));
    QVERIFY2(l.erro.contains(trecho), qPrintable(l.erro));
    QVERIFY(!l.ajuda);
}

void TstCliArgumentos::ajuda_data()
{
    QTest::addColumn<QString>("subcomando");
    QTest::addColumn<QString>("uso");
    // Written from the option tables themselves: required ones and arguments first.
    for (const auto &[s, u] : {std::pair{u"search"_s, u"search [--wait MS] [--count N] [--interface NAME] [--json | --csv]"_s},
                               {u"set"_s, u"set (--ip IP | --serial SN) (FIELD VALUE | ports IN OUT) [--broadcast] [--yes]"_s},
                               {u"provision"_s, u"provision (--ip IP... | --serial SN... | --all) [--reader NAME]"_s},
                               {u"apply"_s, u"apply PLAN [--dry-run] [--interface NAME] [--wait MS] [--retries N] [--json]"_s},
                               {u"send"_s, u"send --ip IP [--] TEXT [--wait MS] [--first]"_s},
                               {u"listen"_s, u"listen"_s}})
        QTest::newRow(qPrintable(s)) << s << u;
}

void TstCliArgumentos::ajuda()
{
    QFETCH(QString, subcomando);
    QFETCH(QString, uso);

    // "--wait=x" alone would be refused. Its presence shows that a request for help is answered
    // before the other words are checked.
    for (const QString &pedido : {u"--help"_s, u"-h"_s}) {
        // Help wins over whatever else is on the line.
        const Lido l = Le(subcomando, {u"--wait=x"_s, pedido});
        QVERIFY(l.ajuda);
        QVERIFY2(l.texto.startsWith(u"Usage: radozodiri-cli "_s + uso), qPrintable(l.texto));
        QVERIFY(l.texto.contains(u"-h, --help"_s));
        // No line of the help is wider than the help's width.
        for (const QString &linha : l.texto.split(u'\n'))
            QVERIFY2(linha.size() <= LarguraAjuda, qPrintable(linha));
    }
}

// The usage is the help's first paragraph, up to the first blank line. The options are what
// follows "Options:". For a line such as "-h, --help  …", nome is "-h", and longo is "--help" when
// the line has a long form, otherwise nome. Every name found must appear in the usage, except
// --help.
void TstCliArgumentos::ajudaCompleta()
{
    // Every option that a table reads is in its help, and every command in the program's help.
    for (const QString &s : {u"search"_s, u"set"_s, u"apply"_s, u"provision"_s, u"send"_s}) {
        const Lido l = Le(s, {u"--help"_s});
        const QString uso = l.texto.section(u"\n\n"_s, 0, 0);
        const QString opcoes = l.texto.section(u"Options:\n"_s, 1);
        for (const QString &linha : opcoes.split(u'\n', Qt::SkipEmptyParts)) {
            const QString nome = linha.trimmed().section(u' ', 0, 0).remove(u',');
            const QString longo = linha.contains(u"--"_s) ? u"--"_s + linha.section(u"--"_s, 1).section(u' ', 0, 0) : nome;
            if (longo != u"--help")
                QVERIFY2(uso.contains(longo), qPrintable(s + u": "_s + longo));
        }
    }
    // Each subcommand is looked for with two spaces before its name and one after, so one name
    // held inside another does not count.
    const QString geral = AjudaGeral();
    for (const DescricaoSubcomando &d : Subcomandos())
        QVERIFY(geral.contains(u"  "_s + QString::fromUtf16(d.nome) + u' '));
    QVERIFY(geral.contains(u"--version"_s));
}

void TstCliArgumentos::faixas()
{
    // Every --range, the file's, overlaps once; the default pace, or the one asked for.
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    QFile arquivo(pasta.filePath(u"ranges.txt"_s));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("# routed segments\n10.41.0.0/30\n\n10.40.0.5  # again\n");
    arquivo.close();
    const auto l = LeSearch({u"--range"_s, u"10.40.0.1-10"_s, u"--range=10.40.0.20,10.40.0.30"_s, u"--range-file"_s,
                             arquivo.fileName()});
    QVERIFY2(l.erro.isEmpty(), qPrintable(l.erro));
    QCOMPARE(l.pedido.faixa.tamanho(), qint64(14));
    QCOMPARE(l.pedido.taxa, 1000);
    const auto lenta = LeSearch({u"--range"_s, u"10.40.0.1"_s, u"--rate"_s, u"50"_s});
    QVERIFY2(lenta.erro.isEmpty(), qPrintable(lenta.erro));
    QCOMPARE(lenta.pedido.taxa, 50);
    // With no range given, search sweeps nothing.
    QVERIFY(LeSearch({}).pedido.faixa.vazia());
    // apply the same, into the engine's request; none by default.
    const auto plano = LeApply({u"plan.csv"_s, u"--range"_s, u"10.40.0.1-10"_s, u"--range-file"_s, arquivo.fileName(), u"--rate"_s, u"200"_s});
    QVERIFY2(plano.erro.isEmpty(), qPrintable(plano.erro));
    QCOMPARE(plano.pedido.faixa.tamanho(), qint64(12));
    QCOMPARE(plano.pedido.taxa, 200);
    QVERIFY(LeApply({u"plan.csv"_s}).pedido.faixa.vazia());

    // A file's fault says its line.
    QVERIFY(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write("10.41.0.0/24\n# x\n10.41.1.7-3\n");
    arquivo.close();
    const auto ruim = LeSearch({u"--range-file"_s, arquivo.fileName()});
    QCOMPARE(ruim.erro, arquivo.fileName() + u", line 3: \"10.41.1.7-3\" ends before it starts"_s);
    QVERIFY(!ruim.ajuda);
}

void TstCliArgumentos::faixasDoPlano()
{
    // What apply hands the engine: the plan's "# range" lines swept with --range's.
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString caminho = pasta.filePath(u"plan.csv"_s);
    auto escreve = [&](const QByteArray &csv) {
        QFile arquivo(caminho);
        QVERIFY(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        arquivo.write(csv);
    };
    // Follows what apply does: read the options, read the plan, then join the plan's "# range"
    // lines with the options' ranges in PedidoDoPlano. Each step can stop the run with its own
    // error.
    auto motor = [&](const QStringList &argumentos, QString &erro) -> std::optional<PedidoAplicacao> {
        const auto l = LeApply(argumentos);
        if (!l.erro.isEmpty()) {
            erro = l.erro;
            return std::nullopt;
        }
        QList<FaltaPlano> faltas;
        const std::optional<Plano> plano = LePlano(LeArquivoPlano(caminho, erro).value_or(QByteArray()), faltas);
        if (!plano) {
            erro = u"plan refused"_s;
            return std::nullopt;
        }
        return PedidoDoPlano(l.pedido, *plano, erro);
    };
    escreve("# range 10.41.0.0/30\nserial,ip\n1,10.41.0.1\n");
    QString erro;
    std::optional<PedidoAplicacao> pedido = motor({caminho}, erro);
    QVERIFY2(pedido, qPrintable(erro));
    // The plan's /30 counts 2, its two inner addresses. A plan that brings its own ranges gets the
    // default pace of 1000.
    QCOMPARE(pedido->faixa.tamanho(), qint64(2));
    QCOMPARE(pedido->plano.linhas.size(), 1);
    QCOMPARE(pedido->taxa, 1000);
    pedido = motor({caminho, u"--range"_s, u"10.40.0.1-10"_s, u"--dry-run"_s}, erro);
    QVERIFY2(pedido, qPrintable(erro));
    // 2 from the plan and 10 from --range: 12. --dry-run sets simulacao.
    QCOMPARE(pedido->faixa.tamanho(), qint64(12));
    QVERIFY(pedido->simulacao);
    // --rate alone paces the plan's own; the plan read once, for the run too.
    const auto lenta = LeApply({caminho, u"--rate"_s, u"50"_s});
    QVERIFY2(lenta.erro.isEmpty(), qPrintable(lenta.erro));
    QCOMPARE(lenta.pedido.taxa, 50);
    QVERIFY(lenta.pedido.conteudoPlano && lenta.pedido.conteudoPlano->startsWith("# range"));
    // The whole within the limit, refused with --range's words.
    pedido = motor({caminho, u"--range"_s, u"10.42.0.0/16"_s, u"--range"_s, u"10.43.0.1"_s}, erro);
    QVERIFY(!pedido);
    // 65534 for the /16, 1 for the single address and 2 from the plan make 65537, one above the
    // limit. The whole is judged, not each part.
    QCOMPARE(erro, u"the ranges hold 65537 addresses; one search sweeps at most 65536 (a /16): split them into several searches"_s);

    // A bad line by its line in the plan.
    escreve("Site A\n# range 10.41.0.9-3\nserial,ip\n1,10.41.0.1\n");
    QVERIFY(!motor({caminho}, erro));
    QCOMPARE(erro, caminho + u", line 2: \"10.41.0.9-3\" ends before it starts"_s);

    // Without the lines: nothing swept, and --rate alone refused as always.
    escreve("serial,ip\n1,10.41.0.1\n");
    pedido = motor({caminho}, erro);
    QVERIFY2(pedido, qPrintable(erro));
    QVERIFY(pedido->faixa.vazia());
    QCOMPARE(LeApply({caminho, u"--rate"_s, u"50"_s}).erro, u"--rate paces a sweep: give --range or --range-file"_s);
    // A plan without range lines and a plan that cannot be read get the same refusal, so a missing
    // file is not reported as missing here.
    QCOMPARE(LeApply({pasta.filePath(u"missing.csv"_s), u"--rate"_s, u"50"_s}).erro, u"--rate paces a sweep: give --range or --range-file"_s);
}

void TstCliArgumentos::opcaoCurta()
{
    // The same value given as a separate word, glued to the short option, and after "=" on the
    // long option.
    for (const QStringList &a : {QStringList{u"-i"_s, u"lan2"_s}, QStringList{u"-ilan2"_s}, QStringList{u"--interface=lan2"_s}}) {
        const auto l = LeSearch(a + QStringList{u"--count"_s, u"4"_s});
        QVERIFY2(l.erro.isEmpty(), qPrintable(l.erro));
        QCOMPARE(l.pedido.adaptador, u"lan2"_s);
        QCOMPARE(l.pedido.contagem, 4);
    }
    // Options may follow the positional words, and ports splits its two values into valor and
    // valorSaida.
    const auto portas = LeSet(Args(u"--serial 7 ports 4000 4001 -i lan1"_s));
    QVERIFY2(portas.erro.isEmpty(), qPrintable(portas.erro));
    QCOMPARE(portas.pedido.campo, CampoSet::Portas);
    QCOMPARE(portas.pedido.valor, u"4000"_s);
    QCOMPARE(portas.pedido.valorSaida, u"4001"_s);
    QCOMPARE(portas.pedido.adaptador, u"lan1"_s);
    // A lone "-" is taken as the plan's name, not as an option.
    const auto apply = LeApply(Args(u"--dry-run - --wait 300"_s));
    QVERIFY2(apply.erro.isEmpty(), qPrintable(apply.erro));
    QCOMPARE(apply.pedido.arquivoPlano, u"-"_s);
    QVERIFY(apply.pedido.simulacao);
    QCOMPARE(apply.pedido.esperaMs, 300);
    QVERIFY(LeSend(Args(u"--ip 10.0.0.1 --first $A#"_s)).pedido.primeira);
    // The record's names a spreadsheet opens as CSV.
    for (const QString &nome : {u"R.csv"_s, u"R.CSV"_s, u"R.txt"_s, u"registro"_s, u"/tmp/obra.xlsx/R.csv"_s})
        QVERIFY2(LeApply(Args(u"a.csv --record "_s + nome)).erro.isEmpty(), qPrintable(nome));
}

void TstCliArgumentos::set()
{
    // The address is read with its leading zeros dropped. "-5" is kept as the VALUE, because the
    // range of a port is checked later by VerificaValor. Retries and settle accept 0, and the wait
    // defaults to 2000 ms.
    const auto porIp = LeSet(Args(u"--ip 010.038.001.005 in-port -5 --broadcast --retries 0 --settle 0"_s));
    QVERIFY2(porIp.erro.isEmpty(), qPrintable(porIp.erro));
    QCOMPARE(porIp.pedido.ip, u"10.38.1.5"_s); // the form in which the datagrams name their sender
    QCOMPARE(porIp.pedido.campo, CampoSet::PortaEntrada);
    QCOMPARE(porIp.pedido.valor, u"-5"_s);
    QVERIFY(porIp.pedido.broadcast);
    QCOMPARE(porIp.pedido.tentativas, 0);
    QCOMPARE(porIp.pedido.assentaMs, 0);
    QCOMPARE(porIp.pedido.esperaMs, 2000);

    // A serial number is compared as the units send it: five characters.
    const auto porSerie = LeSet({u"--serial"_s, u"42"_s, u"name"_s, u""_s});
    QVERIFY2(porSerie.erro.isEmpty(), qPrintable(porSerie.erro));
    QCOMPARE(porSerie.pedido.serie, u"00042"_s);
    QCOMPARE(porSerie.pedido.valor, QString());
    // A serial that is not all digits is kept as given, with no padding.
    QCOMPARE(LeSet(Args(u"--serial A1 name X"_s)).pedido.serie, u"A1"_s);
}

void TstCliArgumentos::provision()
{
    const auto l = LeProvision(Args(u"--ip 10.38.1.1,10.38.1.2 --ip 10.38.1.1 --ip=10.38.1.3 --reader abatrak "
                                    u"--timeout 150 --retries 3 --json"_s));
    QVERIFY2(l.erro.isEmpty(), qPrintable(l.erro));
    QCOMPARE(l.pedido.ips, (QStringList{u"10.38.1.1"_s, u"10.38.1.2"_s, u"10.38.1.3"_s}));
    QCOMPARE(l.pedido.indiceLeitora, 3);
    QCOMPARE(l.pedido.esperaRespostaMs, 150);
    QCOMPARE(l.pedido.tentativas, 3);
    QVERIFY(l.pedido.json);
    QVERIFY(!l.pedido.todas);

    // A blank after a comma is dropped. The reader's name is found despite blanks around it and
    // despite its case.
    const auto s = LeProvision({u"--serial"_s, u"7, 00008"_s, u"--reader"_s, u"  código barras sulbex "_s});
    QVERIFY2(s.erro.isEmpty(), qPrintable(s.erro));
    QCOMPARE(s.pedido.series, (QStringList{u"00007"_s, u"00008"_s}));
    QCOMPARE(s.pedido.indiceLeitora, 6);

    // "Clock&Data " carries a trailing blank in the reader list; it is found without it.
    QCOMPARE(IndiceLeitora(u"Clock&Data"_s), std::optional<int>(1));
    // Typed without its accent, or with it decomposed.
    QCOMPARE(IndiceLeitora(u"CODIGO BARRAS SULBEX"_s), std::optional<int>(6));
    QCOMPARE(IndiceLeitora(u"Co\u0301digo Barras Sulbex"_s), std::optional<int>(6));
    // The defaults with --all are reader 0, 2 retries and 2000 ms of wait.
    const auto todas = LeProvision({u"--all"_s});
    QVERIFY(todas.pedido.todas);
    QCOMPARE(todas.pedido.indiceLeitora, 0);
    QCOMPARE(todas.pedido.tentativas, 2);
    QCOMPARE(todas.pedido.esperaRespostaMs, 2000);
}

void TstCliArgumentos::valorSet_data()
{
    QTest::addColumn<CampoSet>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("comando");

    // The name is padded with blanks to 15 characters, the most a name can hold, and an empty name
    // becomes 15 blanks.
    QTest::newRow("name padded") << CampoSet::Nome << u"Hall"_s << u"$TNPHall           #"_s;
    QTest::newRow("empty name") << CampoSet::Nome << QString() << u"$TNP               #"_s;
    // The units keep ASCII: a name travels without the accents of its letters.
    QTest::newRow("name with accents") << CampoSet::Nome << u"RECEPÇÃO"_s << u"$TNPRECEPCAO       #"_s;
    QTest::newRow("name decomposed") << CampoSet::Nome << u"ESCRITO\u0301RIO"_s << u"$TNPESCRITORIO     #"_s;
    // Each octet takes three digits, 010 038 002 050, and the stored serial 01234 follows them.
    QTest::newRow("ip carries the serial") << CampoSet::IP << u"10.38.2.50"_s << u"$TIPL01003800205001234#"_s;
    // The leading zeros make no difference: the octets are written as numbers, so both rows give
    // the same command.
    QTest::newRow("leading zeros kept") << CampoSet::IP << u"10.38.002.050"_s << u"$TIPL01003800205001234#"_s;
    QTest::newRow("server") << CampoSet::Servidor << u"10.38.0.9"_s << u"$TIPS010038000009#"_s;
    QTest::newRow("gateway") << CampoSet::Roteador << u"10.38.0.2"_s << u"$TIPG010038000002#"_s;
    QTest::newRow("mask") << CampoSet::Mascara << u"255.255.255.0"_s << u"$TIPM255255255000#"_s;
    // Two five-digit ports: the new 04000 for in-port, then the stored 03001 for out-port.
    QTest::newRow("in-port keeps stored out-port") << CampoSet::PortaEntrada << u"4000"_s << u"$TIPP0400003001#"_s;
    // The stored in-port 03000 comes first, and 0 is written as 00000.
    QTest::newRow("out-port keeps stored in-port") << CampoSet::PortaSaida << u"0"_s << u"$TIPP0300000000#"_s;
    QTest::newRow("port 99999") << CampoSet::PortaSaida << u"99999"_s << u"$TIPP0300099999#"_s;
    // The window's conversion: hexadecimal is a number too.
    QTest::newRow("port in hexadecimal") << CampoSet::PortaEntrada << u"$FA0"_s << u"$TIPP0400003001#"_s;
}

void TstCliArgumentos::valorSet()
{
    QFETCH(CampoSet, campo);
    QFETCH(QString, valor);
    QFETCH(QString, comando);

    // A value that passes VerificaValor must give exactly the expected command for the stored
    // unit. On failure the test shows the refusal in words.
    ValorRecusado erro;
    const std::optional<ValorSet> v = VerificaValor(campo, valor, erro);
    QVERIFY2(v.has_value(), qPrintable(TextoValorRecusado(erro, NomeCampo(campo))));
    QCOMPARE(ComandoSet(*v, Armazenada()), comando);
}

void TstCliArgumentos::valorRecusado_data()
{
    QTest::addColumn<CampoSet>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensagem");

    // The field, the text as given, and the form it needs, in English; the window's conversion
    // rules decide what passes.
    const QString ip = u"is not a dotted IPv4 address (four numbers from 0 to 255"_s;
    const QString porta = u"is not a port (a whole number from 0 to 99999)"_s;
    QTest::newRow("ip part above 255") << CampoSet::IP << u"10.38.1.256"_s << u"ip: \"10.38.1.256\" "_s + ip;
    QTest::newRow("ip five parts") << CampoSet::Servidor << u"1.2.3.4.5"_s << u"server: \"1.2.3.4.5\" "_s + ip;
    QTest::newRow("ip leading dot") << CampoSet::Roteador << u".1.2.3"_s << u"gateway: \".1.2.3\" "_s + ip;
    QTest::newRow("ip empty") << CampoSet::Mascara << QString() << u"mask: \"\" "_s + ip;
    // Three digits with leading zeros are accepted, as in valorSet; a fourth digit is refused.
    QTest::newRow("ip four-digit part") << CampoSet::IP << u"0010.1.1.1"_s << ip;
    // The conversion would take these parts and send a malformed field; the window's keyboard
    // lets only digits and dots into an address box.
    QTest::newRow("ip signed part") << CampoSet::IP << u"-1.2.3.4"_s << ip;
    QTest::newRow("ip hexadecimal part") << CampoSet::Servidor << u"1.2.3.$FF"_s << ip;
    QTest::newRow("ip blank part") << CampoSet::Servidor << u"1.2. 3.4"_s << ip;
    QTest::newRow("ip three parts") << CampoSet::IP << u"1.2.3"_s << u"ip: \"1.2.3\" "_s + ip;
    QTest::newRow("ip empty part") << CampoSet::IP << u"1..2.3"_s << ip;
    QTest::newRow("port empty") << CampoSet::PortaEntrada << QString() << u"in-port: \"\" "_s + porta;
    QTest::newRow("port negative") << CampoSet::PortaEntrada << u"-5"_s << porta;
    QTest::newRow("port above 99999") << CampoSet::PortaSaida << u"100000"_s << u"out-port: \"100000\" "_s + porta;
    QTest::newRow("port not a number") << CampoSet::PortaSaida << u"99999x"_s << u"out-port: \"99999x\" "_s + porta;
    // The fourth argument of VerificaValor, "x" in every row, is the output port. Only the ports
    // field uses it, and the refusal quotes it.
    QTest::newRow("ports, the output one") << CampoSet::Portas << u"4000"_s << u"ports: output port \"x\" "_s + porta;
    // 16 characters, one over the 15 a name holds.
    QTest::newRow("name too long") << CampoSet::Nome << u"ABCDEFGHIJKLMNOP"_s << u"name: \"ABCDEFGHIJKLMNOP\" has 16 characters; a name has at most 15"_s;
    // Accents go; any other character outside ASCII is refused, named whole.
    QTest::newRow("name not ASCII") << CampoSet::Nome << u"Straße"_s << u"name: \"Straße\" holds \"ß\"; a name travels as ASCII"_s;
    QTest::newRow("name with an emoji") << CampoSet::Nome << u"Sala 🚪"_s << u"holds \"🚪\""_s;
    // What is checked is what the unit stores: fifteen characters once the accents are gone.
    QTest::newRow("name too long unaccented") << CampoSet::Nome << u"RECEPÇÃO PORTÃO 2"_s << u"has 17 characters"_s;
    // The commands built in valorSet end at "#", so "#" is refused inside a name.
    QTest::newRow("name with #") << CampoSet::Nome << u"A#B"_s << u"holds \"#\""_s;
    QTest::newRow("name with a control character") << CampoSet::Nome << u"A\tB"_s << u"control character"_s;
}

void TstCliArgumentos::valorRecusado()
{
    QFETCH(CampoSet, campo);
    QFETCH(QString, valor);
    QFETCH(QString, mensagem);

    ValorRecusado recusa;
    QVERIFY(!VerificaValor(campo, valor, recusa, u"x"_s).has_value());
    const QString erro = TextoValorRecusado(recusa, NomeCampo(campo));
    QVERIFY2(erro.contains(mensagem), qPrintable(erro));
}

// JaConfigurado compares address fields as text, port fields as numbers, and names exactly,
// trailing blank included.
void TstCliArgumentos::jaConfigurado()
{
    ValorRecusado erro;
    // By text for addresses, as the window compares its boxes: another form of the same address is
    // a change.
    QVERIFY(JaConfigurado(*VerificaValor(CampoSet::IP, u"10.38.1.5"_s, erro), Armazenada()));
    QVERIFY(!JaConfigurado(*VerificaValor(CampoSet::IP, u"10.38.1.05"_s, erro), Armazenada()));
    // By number for ports.
    QVERIFY(JaConfigurado(*VerificaValor(CampoSet::PortaEntrada, u"03000"_s, erro), Armazenada()));
    // The value 3000 matches the stored in-port, not the stored out-port of 3001.
    QVERIFY(!JaConfigurado(*VerificaValor(CampoSet::PortaSaida, u"3000"_s, erro), Armazenada()));
    QVERIFY(JaConfigurado(*VerificaValor(CampoSet::Nome, u"PORTARIA"_s, erro), Armazenada()));
    QVERIFY(!JaConfigurado(*VerificaValor(CampoSet::Nome, u"PORTARIA "_s, erro), Armazenada()));
}

void TstCliArgumentos::reportaValor_data()
{
    QTest::addColumn<CampoSet>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("reporta");

    // Unlike JaConfigurado, ReportaValor takes this address as the stored one in another form.
    QTest::newRow("address in another form") << CampoSet::IP << u"010.038.001.005"_s << true;
    QTest::newRow("other address") << CampoSet::IP << u"10.38.1.6"_s << false;
    QTest::newRow("server") << CampoSet::Servidor << u"10.38.0.1"_s << true;
    // Blanks around the name are ignored here, while JaConfigurado counted a trailing one.
    QTest::newRow("name with blanks the unit drops") << CampoSet::Nome << u" PORTARIA  "_s << true;
    QTest::newRow("port by number") << CampoSet::PortaSaida << u"03001"_s << true;
    QTest::newRow("other port") << CampoSet::PortaEntrada << u"3001"_s << false;
}

void TstCliArgumentos::reportaValor()
{
    QFETCH(CampoSet, campo);
    QFETCH(QString, valor);
    QFETCH(bool, reporta);

    ValorRecusado erro;
    const std::optional<ValorSet> v = VerificaValor(campo, valor, erro);
    QVERIFY2(v.has_value(), qPrintable(TextoValorRecusado(erro, NomeCampo(campo))));
    QCOMPARE(ReportaValor(*v, Armazenada()), reporta);
}

// No application object is created: these checks read arguments and build texts only.
QTEST_APPLESS_MAIN(TstCliArgumentos)
#include "tst_cli_argumentos.moc"
