// radozodiri-cli in the user's language: Brazilian Portuguese under a Portuguese locale, English
// under C and English ones, and what scripts read (option names, exit codes, CSV and JSON keys)
// the same in both. The program runs in a network namespace of its own (unshare), with arguments
// that end it before anything is sent: help, a usage error, a plan or a value refused.

#include "cli/listaunidades.h"
#include "cli/opcoes.h"
#include "cli/relatorioplano.h"
#include "cli/resumo.h"
#include "cli/rodacli.h"
#include "cli/traducao.h"
#include "comum/unidadeexemplo.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

// The program under `prefixo` (unshare), with the locale's variables of the test's own environment
// replaced by `ambiente` ("LC_ALL=C", ...).
using cli::Relato;
using cli::Resultado;

// Runs the program under `prefixo` in an environment built from the test's own: the four locale
// variables are dropped first, then each "NAME=value" item of `ambiente` is added. An empty
// `ambiente` therefore means no locale at all, the "no locale at all" case the program must read
// as English.
Resultado Roda(const QStringList &prefixo, const QStringList &ambiente, const QStringList &argumentos)
{
    QProcessEnvironment variaveis = QProcessEnvironment::systemEnvironment();
    // All four must go. A LANGUAGE inherited from the test's shell would outrank the row's LANG or
    // locale, as the "LANGUAGE English first" row shows, and turn a Portuguese row into English.
    for (const QString &nome : {u"LC_ALL"_s, u"LC_MESSAGES"_s, u"LANG"_s, u"LANGUAGE"_s})
        variaveis.remove(nome);
    // The name is the text before the first '=' and the value everything after it, so a value that
    // itself holds '=' stays whole; an item with no '=' gets an empty value.
    for (const QString &definicao : ambiente)
        variaveis.insert(definicao.section(u'=', 0, 0), definicao.section(u'=', 1));
    // Liveness only: each of these ends at once.
    return cli::Roda(argumentos, 30000, prefixo, variaveis);
}

// Only LC_ALL is set; it outranks LC_MESSAGES and LANG, and as C it also outranks LANGUAGE.
const QStringList Ingles = {u"LC_ALL=C"_s};
const QStringList Portugues = {u"LC_ALL=pt_BR.UTF-8"_s};

// A plan refused by its reader, before any search: an unknown column and an address that is not one.
const QByteArray PlanoRecusado = "serial,ip,name,colour\n1,10.38.1,PORTA 1,red\n2,10.38.1.2,,\n";

} // namespace

// Every run of the program goes through m_prefixo, and the plan rows read m_plano; initTestCase
// sets both, so it must succeed before any test that runs the program.
class TstCliLingua : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void escolhaDaLingua_data();
    void escolhaDaLingua();
    void saidaPorLingua_data();
    void saidaPorLingua();
    void ajudaTraduzidaComAsMesmasOpcoes_data();
    void ajudaTraduzidaComAsMesmasOpcoes();
    void formasDeScriptsSemTraducao();
    void pluraisDeUmTexto_data();
    void pluraisDeUmTexto();

private:
    // Empty until initTestCase finds a form that works; the program's own command line is appended
    // after it.
    QStringList m_prefixo; // unshare, in a network namespace of its own
    // Holds the plan file for the life of the test object and deletes it afterwards.
    QTemporaryDir m_pasta;
    // Put in place of the "PLAN" placeholder in the rows' arguments.
    QString m_plano;
};

// Tries plain `unshare --net` first, which works as root, then with --map-root-user, which builds
// a user namespace so an unprivileged user can have one too. Each is probed by running `true`
// inside it, and the first that exits with 0 is kept.
void TstCliLingua::initTestCase()
{
    // Nothing here sends; the namespace makes sure of it. Without root, a user namespace.
    for (const QStringList &prefixo : {QStringList{u"unshare"_s, u"--net"_s}, QStringList{u"unshare"_s, u"--net"_s, u"--map-root-user"_s}}) {
        // execute returns -2 when the program cannot start and -1 when it crashes, so any nonzero
        // result counts as a form that cannot be used.
        if (QProcess::execute(prefixo.first(), prefixo.mid(1) + QStringList{u"true"_s}) == 0) {
            m_prefixo = prefixo;
            break;
        }
    }
    // The skip in initTestCase skips every test of the class.
    if (m_prefixo.isEmpty())
        QSKIP("cannot make a network namespace (unshare --net) to run radozodiri-cli in");
    QVERIFY(m_pasta.isValid());
    m_plano = m_pasta.filePath(u"plano.csv"_s);
    QFile plano(m_plano);
    // The write must return the plan's whole size; a short write fails here rather than leaving
    // the reader a truncated plan.
    QVERIFY2(plano.open(QIODevice::WriteOnly) && plano.write(PlanoRecusado) == PlanoRecusado.size(), qPrintable(plano.errorString()));
}

// An empty "traducao" means English, the untranslated source text.
void TstCliLingua::escolhaDaLingua_data()
{
    QTest::addColumn<QString>("locale");  // the first of LC_ALL, LC_MESSAGES and LANG that is set
    QTest::addColumn<QString>("linguas"); // LANGUAGE
    QTest::addColumn<QString>("traducao");

    QTest::newRow("pt_BR") << u"pt_BR.UTF-8"_s << QString() << u"pt_BR"_s;
    QTest::newRow("pt_BR without encoding") << u"pt_BR"_s << QString() << u"pt_BR"_s;
    // Portugal's Portuguese gets the Brazilian translation, the only Portuguese one; the codeset
    // and the @euro modifier do not stop the match.
    QTest::newRow("Portugal's Portuguese") << u"pt_PT.UTF-8@euro"_s << QString() << u"pt_BR"_s;
    QTest::newRow("English") << u"en_US.UTF-8"_s << QString() << QString();
    QTest::newRow("a language without a translation") << u"de_DE.UTF-8"_s << QString() << QString();
    QTest::newRow("no locale at all") << QString() << QString() << QString();
    // C and POSIX are English whatever LANGUAGE says, as gettext has it.
    QTest::newRow("C over LANGUAGE") << u"C"_s << u"pt_BR:pt"_s << QString();
    QTest::newRow("C.UTF-8 over LANGUAGE") << u"C.UTF-8"_s << u"pt_BR"_s << QString();
    QTest::newRow("POSIX over LANGUAGE") << u"POSIX"_s << u"pt_BR"_s << QString();
    QTest::newRow("nothing over LANGUAGE") << QString() << u"pt_BR"_s << QString();
    // Otherwise LANGUAGE's list decides: its first language that is English or translated.
    QTest::newRow("LANGUAGE before the locale") << u"en_US.UTF-8"_s << u"pt_BR"_s << u"pt_BR"_s;
    QTest::newRow("LANGUAGE English first") << u"pt_BR.UTF-8"_s << u"en_GB:pt_BR"_s << QString();
    // "de" has no translation and is passed over, and "pt" then maps to pt_BR.
    QTest::newRow("LANGUAGE past an untranslated one") << u"de_DE.UTF-8"_s << u"de:pt"_s << u"pt_BR"_s;
    // The empty items are skipped, and "en" is English, so English wins over the pt_BR locale.
    QTest::newRow("LANGUAGE with empty items") << u"pt_BR.UTF-8"_s << u"::en"_s << QString();
}

// Calls the choice itself, with no process, so these rows need no namespace.
void TstCliLingua::escolhaDaLingua()
{
    QFETCH(QString, locale);
    QFETCH(QString, linguas);
    QFETCH(QString, traducao);

    QCOMPARE(LinguaTraducao(locale, linguas), traducao);
}

void TstCliLingua::saidaPorLingua_data()
{
    QTest::addColumn<QStringList>("ambiente");
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("saida");       // stdout's first line; empty: nothing on stdout
    QTest::addColumn<QString>("erro");        // stderr's first line; empty: nothing on stderr
    QTest::addColumn<QStringList>("trechos"); // more that the output must hold, anywhere

    // saidaPorLingua puts the plan file's path in place of this.
    const QString plano = u"PLAN"_s; // replaced by the plan's path
    // One usage text serves both languages: after its first word the usage is not translated, as
    // ajudaTraduzidaComAsMesmasOpcoes checks.
    const QString uso = u"radozodiri-cli search [--wait MS] [--count N] [--interface NAME] [--json | --csv]"_s;
    QTest::newRow("help, C") << Ingles << QStringList{u"--help"_s} << 0 << u"Usage: radozodiri-cli COMMAND [OPTIONS]"_s
                             << QString() << QStringList{u"  search     list the units that answer a discovery\n"_s, u"\nOptions:\n"_s};
    QTest::newRow("help, pt_BR") << Portugues << QStringList{u"--help"_s} << 0 << u"Uso: radozodiri-cli COMMAND [OPTIONS]"_s
                                 << QString() << QStringList{u"  search     lista as unidades que respondem a uma descoberta\n"_s, u"\nOpções:\n"_s, u"  --version "_s};
    QTest::newRow("help, LANG=pt_BR") << QStringList{u"LANG=pt_BR.UTF-8"_s} << QStringList{u"--help"_s} << 0
                                      << u"Uso: radozodiri-cli COMMAND [OPTIONS]"_s << QString() << QStringList{};
    QTest::newRow("help, LC_ALL=C over LANG and LANGUAGE")
        << QStringList{u"LC_ALL=C"_s, u"LANG=pt_BR.UTF-8"_s, u"LANGUAGE=pt_BR"_s} << QStringList{u"--help"_s} << 0
        << u"Usage: radozodiri-cli COMMAND [OPTIONS]"_s << QString() << QStringList{};
    QTest::newRow("help, en_US") << QStringList{u"LANG=en_US.UTF-8"_s} << QStringList{u"--help"_s} << 0
                                 << u"Usage: radozodiri-cli COMMAND [OPTIONS]"_s << QString() << QStringList{};
    QTest::newRow("search help, C") << Ingles << QStringList{u"search"_s, u"--help"_s} << 0 << u"Usage: "_s + uso << QString()
                                    << QStringList{u"      --wait MS          gather replies for MS milliseconds (default 2000)\n"_s};
    QTest::newRow("search help, pt_BR") << Portugues << QStringList{u"search"_s, u"--help"_s} << 0 << u"Uso: "_s + uso << QString()
                                        << QStringList{u"      --wait MS          reúne as respostas por MS milissegundos (padrão 2000)\n"_s};
    // A usage error exits with 2, writes nothing on stdout, and puts the usage after the message
    // on stderr, separated by a blank line.
    QTest::newRow("usage error, C") << Ingles << QStringList{u"search"_s, u"--wait"_s, u"soon"_s} << 2 << QString()
                                    << u"radozodiri-cli: --wait needs a whole number from 0 to 600000, not \"soon\""_s
                                    << QStringList{u"\nUsage: "_s + uso + u'\n'};
    QTest::newRow("usage error, pt_BR") << Portugues << QStringList{u"search"_s, u"--wait"_s, u"soon"_s} << 2 << QString()
                                        << u"radozodiri-cli: --wait precisa de um número inteiro de 0 a 600000, não \"soon\""_s
                                        << QStringList{u"\nUso: "_s + uso + u'\n'};
    QTest::newRow("unknown command, C") << Ingles << QStringList{u"find"_s} << 2 << QString()
                                        << u"radozodiri-cli: unknown command \"find\""_s << QStringList{u"\nUsage: "_s};
    QTest::newRow("unknown command, pt_BR") << Portugues << QStringList{u"find"_s} << 2 << QString()
                                            << u"radozodiri-cli: comando desconhecido \"find\""_s << QStringList{u"\nUso: "_s};
    // Every fault of the plan, each at its line and under the column's own name.
    QTest::newRow("refused plan, C")
        << Ingles << QStringList{u"apply"_s, plano} << 2 << QString() << u"radozodiri-cli: the plan is refused, nothing was changed:"_s
        << QStringList{u"\n  line 1: unknown column \"colour\" (the columns are serial, ip, name, server, gateway, mask, in_port,"_s,
                       u"\n  line 2, ip: \"10.38.1\" is not a dotted IPv4 address (four numbers from 0 to 255, such as 192.168.0.10)\n"_s};
    QTest::newRow("refused plan, pt_BR")
        << Portugues << QStringList{u"apply"_s, plano} << 2 << QString() << u"radozodiri-cli: o plano foi recusado, nada foi alterado:"_s
        << QStringList{u"\n  linha 1: coluna desconhecida \"colour\" (as colunas são serial, ip, name, server, gateway, mask, in_port,"_s,
                       u"\n  linha 2, ip: \"10.38.1\" não é um endereço IPv4 com pontos (quatro números de 0 a 255, como 192.168.0.10)\n"_s};
    // --json changes only the report's form; the refusal stays on stderr, in the user's language.
    QTest::newRow("refused plan with --json, pt_BR") << Portugues << QStringList{u"apply"_s, plano, u"--json"_s} << 2 << QString()
                                                     << u"radozodiri-cli: o plano foi recusado, nada foi alterado:"_s << QStringList{};
    // A value the window would refuse, said before port 38 is opened; the field keeps its name.
    QTest::newRow("refused value, C") << Ingles << QStringList{u"set"_s, u"--ip"_s, u"10.38.0.9"_s, u"in-port"_s, u"port"_s} << 2
                                      << QString() << u"radozodiri-cli: in-port: \"port\" is not a port (a whole number from 0 to 99999)"_s
                                      << QStringList{};
    QTest::newRow("refused value, pt_BR")
        << Portugues << QStringList{u"set"_s, u"--ip"_s, u"10.38.0.9"_s, u"in-port"_s, u"port"_s} << 2 << QString()
        << u"radozodiri-cli: in-port: \"port\" não é uma porta (um número inteiro de 0 a 99999)"_s << QStringList{};
}

// Runs one row in the namespace and checks the exit code, the first line of each stream, and the
// fragments.
void TstCliLingua::saidaPorLingua()
{
    QFETCH(QStringList, ambiente);
    QFETCH(QStringList, argumentos);
    QFETCH(int, codigo);
    QFETCH(QString, saida);
    QFETCH(QString, erro);
    QFETCH(QStringList, trechos);

    argumentos.replaceInStrings(u"PLAN"_s, m_plano);
    const Resultado r = Roda(m_prefixo, ambiente, argumentos);
    QVERIFY2(r.codigo == codigo, Relato(r));
    // Appending '\n' makes the whole first line match, not a prefix of it: "Usage: radozodiri-cli
    // COMMAND [OPTIONS]" would not match a first line that goes on with more text.
    QVERIFY2(saida.isEmpty() ? r.saida.isEmpty() : r.saida.startsWith(saida + u'\n'), Relato(r));
    QVERIFY2(erro.isEmpty() ? r.erro.isEmpty() : r.erro.startsWith(erro + u'\n'), Relato(r));
    // The fragments are looked for in stdout and stderr joined, so a row need not say which stream
    // holds them.
    for (const QString &trecho : trechos)
        QVERIFY2((r.saida + r.erro).contains(trecho), qPrintable(trecho + u"\n"_s + QString::fromUtf8(Relato(r))));
}

// One row for the program's own help and one for each command's help.
void TstCliLingua::ajudaTraduzidaComAsMesmasOpcoes_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::newRow("program") << QStringList{u"--help"_s};
    for (const QString &s : {u"search"_s, u"set"_s, u"apply"_s, u"provision"_s, u"send"_s, u"listen"_s})
        QTest::newRow(qPrintable(s)) << QStringList{s, u"--help"_s};
}

// Renders the same help in both languages and checks that only the words changed: the usage, the
// option column, and the width.
void TstCliLingua::ajudaTraduzidaComAsMesmasOpcoes()
{
    QFETCH(QStringList, argumentos);

    const Resultado ingles = Roda(m_prefixo, Ingles, argumentos);
    const Resultado portugues = Roda(m_prefixo, Portugues, argumentos);
    QVERIFY2(ingles.codigo == 0, Relato(ingles));
    QVERIFY2(portugues.codigo == 0, Relato(portugues));
    // Equal output would mean the translation never loaded, and the checks below would then pass
    // without testing anything.
    QVERIFY(portugues.saida != ingles.saida);

    // The usage: the same options, metavariables and grouping, word for word, after its first word.
    const QString usoIngles = ingles.saida.section(u"\n\n"_s, 0, 0);
    const QString usoPortugues = portugues.saida.section(u"\n\n"_s, 0, 0);
    QVERIFY2(usoIngles.startsWith(u"Usage: "_s) && usoPortugues.startsWith(u"Uso: "_s), qPrintable(usoPortugues));
    // simplified() folds line breaks and runs of spaces, so a different wrapping still compares
    // equal; dropping the first word removes "Usage:" or "Uso:". For example, "Usage:
    // radozodiri-cli search [--wait MS]" becomes "radozodiri-cli search [--wait MS]".
    QCOMPARE(usoPortugues.simplified().section(u' ', 1), usoIngles.simplified().section(u' ', 1));

    // The options' column: each line as in English up to its description.
    const QStringList opcoesIngles = ingles.saida.section(u"\nOptions:\n"_s, 1).split(u'\n');
    const QStringList opcoesPortugues = portugues.saida.section(u"\nOpções:\n"_s, 1).split(u'\n');
    // Equal line counts mean no translated description was wrapped onto an extra line, since the
    // comparison below pairs lines by index.
    QCOMPARE(opcoesPortugues.size(), opcoesIngles.size());
    for (qsizetype i = 0; i < opcoesIngles.size(); ++i) {
        const QString &linha = opcoesIngles.at(i);
        if (!linha.startsWith(u"  "_s))
            break; // the options end where the text after them starts
        // The group captures the leading indent, the option text up to the first run of two or
        // more spaces, and that run itself. From "      --wait MS          gather…" it captures
        // everything before "gather", so the Portuguese description must start at the same column.
        static const QRegularExpression colunaEsquerda(u"^(\\s+\\S.*?\\s{2,})\\S"_s);
        const QString esquerda = colunaEsquerda.match(linha).captured(1);
        QVERIFY2(!esquerda.isEmpty(), qPrintable(linha));
        QCOMPARE(opcoesPortugues.at(i).left(esquerda.size()), esquerda);
    }

    // Hand-wrapped translations still fit the help's width.
    for (const QString &linha : portugues.saida.split(u'\n'))
        QVERIFY2(linha.size() <= LarguraAjuda, qPrintable(linha));
}

// Renders the table, CSV, JSON and report first with no translator, then again with the Portuguese
// one, and compares the two renderings.
void TstCliLingua::formasDeScriptsSemTraducao()
{
    // A search that swept addresses, and a plan's run with one setting confirmed.
    UnidadeAchada local = UnidadeExemplo(u"10.38.1.7"_s, u"00007"_s, u"PORTA 7"_s);
    // An adapter fills the "reached" column for the local unit; porEndereco makes the far unit
    // show "by address", the third line of the table after the header.
    local.adaptador = u"lan1"_s;
    UnidadeAchada longe = UnidadeExemplo(u"10.40.0.9"_s, u"00009"_s, u"PORTA 9"_s);
    longe.porEndereco = true;
    const QList<UnidadeAchada> unidades{local, longe};
    AndamentoUnidade andamento;
    andamento.unidade.linha.serie = u"00007"_s;
    andamento.unidade.achada = local;
    andamento.passos.emplace_back();
    Mudanca &mudanca = andamento.passos.back().mudanca;
    mudanca.campo = CampoSet::IP;
    mudanca.antigo = u"10.38.1.7"_s;
    mudanca.novo = u"10.38.2.7"_s;
    andamento.passos.back().confirmado = true;
    const std::vector<AndamentoUnidade> andamentos{andamento};
    // A lambda, so the same JSON can be produced again once the translator is installed.
    auto json = [&] {
        return QJsonDocument(JsonRelatorio(andamentos, false, false)).toJson() + TextoJson(unidades, true).toUtf8();
    };
    const QString tabela = TextoTabela(unidades, true);
    const QString csv = TextoCsv(unidades, true);
    const QByteArray jsons = json();
    const QStringList linhas = LinhasRelatorio(andamentos, false, false);

    QTranslator traducao;
    QVERIFY(traducao.load(u":/traducoes/radozodiri-cli_pt_BR.qm"_s));
    QVERIFY(QCoreApplication::installTranslator(&traducao));
    // The guard removes the translator on every exit, including a failed check's early return, so
    // the tests after it run in English.
    const auto remocao = qScopeGuard([&] { QCoreApplication::removeTranslator(&traducao); });

    // What a person reads is in Portuguese, the field's name as typed...
    const QString tabelaPt = TextoTabela(unidades, true);
    QVERIFY2(tabelaPt.startsWith(u"IP         série  modelo       firmware  nome     MAC"_s), qPrintable(tabelaPt));
    QVERIFY2(tabelaPt.section(u'\n', 0, 0).endsWith(u"memória     alcançada"_s), qPrintable(tabelaPt));
    QVERIFY2(tabelaPt.section(u'\n', 2, 2).endsWith(u"por endereço"_s), qPrintable(tabelaPt));
    // Rendered after the translator is installed; `linhas` was rendered before it, which is why
    // the two lines differ only in "confirmada" and "confirmed".
    QCOMPARE(LinhasRelatorio(andamentos, false, false),
             QStringList{u"SN:00007  10.38.1.7  ip: 10.38.1.7 -> 10.38.2.7  confirmada"_s});
    QCOMPARE(linhas, QStringList{u"SN:00007  10.38.1.7  ip: 10.38.1.7 -> 10.38.2.7  confirmed"_s});
    QVERIFY(tabelaPt != tabela);
    // ...and what a script reads is byte for byte the same.
    QCOMPARE(TextoCsv(unidades, true), csv);
    QCOMPARE(json(), jsons);
}

void TstCliLingua::pluraisDeUmTexto_data()
{
    QTest::addColumn<bool>("portugues");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("totaisPlano");
    QTest::addColumn<QString>("progresso");
    QTest::addColumn<QString>("totais");

    // One source text a count: English takes its plural from "(s)", Portuguese from its forms.
    QTest::newRow("English, none") << false << 0 << u"0 units: 0 confirmed, 0 failed, 0 going on"_s << u"SN:00007  10.38.0.20  settings"_s
                                   << u"0 units: 0 ok, 0 failed"_s;
    QTest::newRow("English, one") << false << 1 << u"1 unit: 0 confirmed, 0 failed, 1 going on"_s
                                  << u"SN:00007  10.38.0.20  settings, 1 re-send"_s << u"1 unit: 0 ok, 0 failed, 1 running"_s;
    QTest::newRow("English, two") << false << 2 << u"2 units: 0 confirmed, 0 failed, 2 going on"_s
                                  << u"SN:00007  10.38.0.20  settings, 2 re-sends"_s << u"2 units: 0 ok, 0 failed, 2 running"_s;
    QTest::newRow("Portuguese, one") << true << 1 << u"1 unidade: confirmadas 0, com falha 0, em andamento 1"_s
                                     << u"SN:00007  10.38.0.20  configurações, 1 reenvio"_s << u"1 unidade: 0 ok, 0 com falha, 1 em andamento"_s;
    QTest::newRow("Portuguese, two") << true << 2 << u"2 unidades: confirmadas 0, com falha 0, em andamento 2"_s
                                     << u"SN:00007  10.38.0.20  configurações, 2 reenvios"_s << u"2 unidades: 0 ok, 0 com falha, 2 em andamento"_s;
}

// Builds one unit in its settings phase with n re-sends, then checks the plan's totals over n
// copies of it, its progress line, and the search totals over n conversations.
void TstCliLingua::pluraisDeUmTexto()
{
    QFETCH(bool, portugues);
    QFETCH(int, n);
    QFETCH(QString, totaisPlano);
    QFETCH(QString, progresso);
    QFETCH(QString, totais);

    QTranslator traducao;
    if (portugues) {
        QVERIFY(traducao.load(u":/traducoes/radozodiri-cli_pt_BR.qm"_s));
        QVERIFY(QCoreApplication::installTranslator(&traducao));
    }
    // The guard is set up even when nothing was installed, so one exit path serves both languages.
    const auto remocao = qScopeGuard([&] { QCoreApplication::removeTranslator(&traducao); });

    AndamentoUnidade e;
    e.unidade.linha.serie = u"00007"_s;
    e.unidade.achada = UnidadeAchada(UnidadeExemplo(u"10.38.0.20"_s, u"00007"_s, u"X"_s));
    e.passos.emplace_back(); // one setting, not confirmed yet
    e.fase = AndamentoUnidade::Fase::Configuracoes;
    e.reenvios = n;
    // With n = 0 the vector is empty, which gives the "0 units" line of the English row.
    QCOMPARE(LinhaTotaisPlano(std::vector<AndamentoUnidade>(size_t(n), e)), totaisPlano);
    // The re-send count comes from e.reenvios: 0 adds no suffix, 1 gives "1 re-send" and 2 gives
    // "2 re-sends".
    QCOMPARE(LinhaProgressoPlano(e), progresso);
    const Conversa conversa(u"10.38.0.20"_s, u"00007"_s, {u"$C00X#"_s}, 2);
    QCOMPARE(LinhaTotais(std::vector<Conversa>(size_t(n), conversa)), totais);
}

QTEST_GUILESS_MAIN(TstCliLingua)
#include "tst_cli_lingua.moc"
