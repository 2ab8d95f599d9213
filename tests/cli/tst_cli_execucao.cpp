// One unit's provisioning run as the program paces it, and the picking of the units a request
// names out of a search.

#include "cli/alvos.h"
#include "cli/execucaounidade.h"
#include "cli/procura.h"
#include "comum/respostas.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The unit's own address. A datagram from any other address must leave the run where it is, even
// one that looks like an answer.
const QString Ip = u"10.38.1.7"_s;
// Three commands. The run sends them in order, each one only after the previous one was answered
// from Ip.
const QStringList Fila{u"$A#"_s, u"$B#"_s, u"$C#"_s};

// A search result with only the address and the serial set. The picking below matches on nothing
// else, and the rest stays default.
UnidadeRemota Achada(const QString &ip, const QString &serie)
{
    UnidadeRemota u;
    u.IPLocal = ip;
    u.NumeroSerie = serie;
    return u;
}

} // namespace

class TstCliExecucao : public QObject
{
    Q_OBJECT

private slots:
    void pacedByItsOwnUnit();
    void reenvios_data();
    void reenvios();
    void answerResetsResends();
    void nothingAfterTheEnd();
    void alvos_data();
    void alvos();
    void respostaRepetida();
};

// Each answer from Ip hands back the next command to send. The answer to the last command returns
// nothing and ends the run. With no time-outs, each command is sent once, so 3 commands give 3
// sent and 3 answered.
void TstCliExecucao::pacedByItsOwnUnit()
{
    ExecucaoUnidade e(Ip, u"00007"_s, Fila, 2);
    QCOMPARE(e.inicia(), u"$A#"_s);
    // Another unit's datagram, even one that looks like the answer, advances nothing.
    QCOMPARE(e.recebe(u"10.38.1.8"_s), std::nullopt);
    QCOMPARE(e.comandoAtual(), u"$A#"_s);
    QCOMPARE(e.respondidos(), 0);
    QCOMPARE(e.recebe(Ip), std::optional<QString>(u"$B#"_s));
    QCOMPARE(e.recebe(Ip), std::optional<QString>(u"$C#"_s));
    QCOMPARE(e.estado(), ExecucaoUnidade::Estado::Aguardando);
    // The third answer finishes the run: there is no next command, and comandoAtual is empty from
    // here on.
    QCOMPARE(e.recebe(Ip), std::nullopt);
    QCOMPARE(e.estado(), ExecucaoUnidade::Estado::Concluida);
    QCOMPARE(e.enviados(), 3);
    QCOMPARE(e.respondidos(), 3);
    QCOMPARE(e.comandos(), 3);
    QCOMPARE(e.comandoAtual(), QString());
}

void TstCliExecucao::reenvios_data()
{
    QTest::addColumn<int>("reenvios");
    QTest::addColumn<QString>("motivo");

    QTest::newRow("none") << 0 << u"no answer to $B#"_s;
    QTest::newRow("one") << 1 << u"no answer to $B# after 1 re-send"_s;
    QTest::newRow("two") << 2 << u"no answer to $B# after 2 re-sends"_s;
}

// One answer moves the run to $B#. Each time-out then returns $B# again until the re-sends allowed
// are spent, and the next time-out fails the run. Sent is $A#, $B# and one per re-send: with 2
// re-sends that is 4.
void TstCliExecucao::reenvios()
{
    QFETCH(int, reenvios);
    QFETCH(QString, motivo);

    ExecucaoUnidade e(Ip, u"00007"_s, Fila, reenvios);
    e.inicia();
    e.recebe(Ip);
    // Each time-out sends the same command again, until the re-sends are used up.
    for (int i = 0; i < reenvios; ++i) {
        QCOMPARE(e.expira(), std::optional<QString>(u"$B#"_s));
        QCOMPARE(e.reenviosDoComando(), i + 1);
    }
    QCOMPARE(e.expira(), std::nullopt);
    QCOMPARE(e.estado(), ExecucaoUnidade::Estado::Falhou);
    // The reason names the command, and the re-send count only when it is above zero, singular for
    // 1 and plural for 2.
    QCOMPARE(e.motivo(), motivo);
    QCOMPARE(e.enviados(), 2 + reenvios);
    QCOMPARE(e.respondidos(), 1);
    // A late answer after the run gave up changes nothing.
    QCOMPARE(e.recebe(Ip), std::nullopt);
    QCOMPARE(e.estado(), ExecucaoUnidade::Estado::Falhou);
}

// Trace with 1 re-send allowed: $A#, $A# re-sent, $B#, $B# re-sent, $C#. That is 5 sent, and the
// answer to $A# sets the count back to 0 for $B#.
void TstCliExecucao::answerResetsResends()
{
    // The re-sends are counted per command: an answer gives the next command its own.
    ExecucaoUnidade e(Ip, u"00007"_s, Fila, 1);
    e.inicia();
    QCOMPARE(e.expira(), std::optional<QString>(u"$A#"_s));
    QCOMPARE(e.recebe(Ip), std::optional<QString>(u"$B#"_s));
    QCOMPARE(e.reenviosDoComando(), 0);
    QCOMPARE(e.expira(), std::optional<QString>(u"$B#"_s));
    QCOMPARE(e.recebe(Ip), std::optional<QString>(u"$C#"_s));
    QCOMPARE(e.enviados(), 5);
}

// A one-command run ends on its single answer. After that, a time-out sends nothing, and falha
// changes neither the state nor the reason.
void TstCliExecucao::nothingAfterTheEnd()
{
    ExecucaoUnidade e(Ip, u"00007"_s, {u"$A#"_s}, 2);
    e.inicia();
    e.recebe(Ip);
    QCOMPARE(e.estado(), ExecucaoUnidade::Estado::Concluida);
    QCOMPARE(e.expira(), std::nullopt);
    e.falha(u"late"_s);
    QCOMPARE(e.estado(), ExecucaoUnidade::Estado::Concluida);
    QCOMPARE(e.motivo(), QString());
}

// The search in alvos holds three units, and two of them (.2 and .3) report serial 00002. ausentes
// lists each asked address or serial that matched nothing, as it was asked.
void TstCliExecucao::alvos_data()
{
    QTest::addColumn<QStringList>("ips");
    QTest::addColumn<QStringList>("series");
    QTest::addColumn<QStringList>("encontrados");
    QTest::addColumn<QStringList>("ausentes");
    QTest::addColumn<bool>("todos");

    QTest::newRow("every unit") << QStringList{} << QStringList{} << QStringList{u"10.38.1.1"_s, u"10.38.1.2"_s, u"10.38.1.3"_s}
                                << QStringList{} << false;
    QTest::newRow("by address, in the order asked") << QStringList{u"10.38.1.3"_s, u"10.38.1.1"_s} << QStringList{}
                                                    << QStringList{u"10.38.1.3"_s, u"10.38.1.1"_s} << QStringList{} << true;
    QTest::newRow("an address that did not answer") << QStringList{u"10.38.1.1"_s, u"10.38.1.9"_s} << QStringList{}
                                                    << QStringList{u"10.38.1.1"_s} << QStringList{u"10.38.1.9"_s} << false;
    // One serial asked picks every unit that reports it, in search order.
    QTest::newRow("a serial number two units report") << QStringList{} << QStringList{u"00002"_s}
                                                      << QStringList{u"10.38.1.2"_s, u"10.38.1.3"_s} << QStringList{} << true;
    QTest::newRow("serial number missing") << QStringList{} << QStringList{u"00001"_s, u"00009"_s}
                                           << QStringList{u"10.38.1.1"_s} << QStringList{u"00009"_s} << false;
}

void TstCliExecucao::alvos()
{
    QFETCH(QStringList, ips);
    QFETCH(QStringList, series);
    QFETCH(QStringList, encontrados);
    QFETCH(QStringList, ausentes);
    QFETCH(bool, todos);

    const QList<UnidadeRemota> procura{Achada(u"10.38.1.1"_s, u"00001"_s), Achada(u"10.38.1.2"_s, u"00002"_s),
                                       Achada(u"10.38.1.3"_s, u"00002"_s)};
    const Alvos a = EscolheAlvos(procura, ips, series);
    QStringList enderecos;
    // The picked units are compared by address only, in the order EscolheAlvos returned them.
    for (const UnidadeRemota &u : a.encontrados)
        enderecos << u.IPLocal;
    QCOMPARE(enderecos, encontrados);
    QCOMPARE(a.ausentes, ausentes);
    QCOMPARE(TodosResponderam(procura, ips, series), todos);
}

void TstCliExecucao::respostaRepetida()
{
    CamposDescoberta campos;
    campos.serie = u"00007"_s;
    campos.nome = u"ANTES"_s;
    QList<UnidadeRemota> unidades;
    AcrescentaResposta(unidades, u"10.38.1.7"_s, RespostaDescoberta(campos));
    AcrescentaResposta(unidades, u"10.38.1.8"_s, RespostaDescoberta(campos, 137));
    campos.nome = u"DEPOIS"_s;
    AcrescentaResposta(unidades, u"10.38.1.7"_s, RespostaDescoberta(campos));
    // A unit that answers twice keeps its place and shows its latest reply.
    QCOMPARE(unidades.size(), 2);
    QCOMPARE(unidades[0].IPLocal, u"10.38.1.7"_s);
    QCOMPARE(unidades[0].Nome, u"DEPOIS"_s);
    QCOMPARE(unidades[1].Nome, u"ANTES"_s);
    QCOMPARE(unidades[1].NumeroSerie, u"00007"_s);
}

QTEST_APPLESS_MAIN(TstCliExecucao)
#include "tst_cli_execucao.moc"
