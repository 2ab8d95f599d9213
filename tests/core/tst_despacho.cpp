/*
 * Checks Despacha, which maps a received text, whether the running sequence waits for this sender,
 * and whether the timer runs to a Rotas of four flags. Each row lists these inputs and the
 * expected flags, which the test reads back with QTEST by column name.
 */
#include "link/despacho.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestDespacho : public QObject
{
    Q_OBJECT

private slots:
    void rotas_data();
    void rotas();
};

void TestDespacho::rotas_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("aguardandoEsteRemetente");
    QTest::addColumn<bool>("timerAtivo");
    QTest::addColumn<bool>("registraLog");
    QTest::addColumn<bool>("adicionaUnidade");
    QTest::addColumn<bool>("iniciaTimer");
    QTest::addColumn<bool>("avancaFila");

    // Columns after the text: waiting for this sender, timer running; then the routes taken.
    // Outside a run (or from a sender the run does not wait for).
    QTest::newRow("descoberta") << u"@VVCOKD0183"_s << false << false << false << true << false << false;
    QTest::newRow("so o prefixo de descoberta") << u"@VVCOK"_s << false << false << false << true << false << false;
    QTest::newRow("cinco caracteres do prefixo") << u"@VVCO"_s << false << false << true << false << false << false;
    QTest::newRow("prefixo em minusculas") << u"@vvcokD0183"_s << false << false << true << false << false << false;
    QTest::newRow("branco antes do prefixo") << u" @VVCOK"_s << false << false << true << false << false << false;
    // @TIP at the start starts the timer only when it is idle; with the timer running, as in the
    // next rows, the reply is just logged.
    QTest::newRow("confirmacao") << u"@TIP"_s << false << false << true << false << true << false;
    QTest::newRow("confirmacao com resto") << u"@TIPOK#"_s << false << false << true << false << true << false;
    QTest::newRow("segunda confirmacao") << u"@TIPOK"_s << false << true << true << false << false << false;
    QTest::newRow("tres caracteres da confirmacao") << u"@TI"_s << false << false << true << false << false << false;
    QTest::newRow("confirmacao em minusculas") << u"@tip"_s << false << false << true << false << false << false;
    QTest::newRow("outra resposta") << u"ABC"_s << false << false << true << false << false << false;
    // An empty text matches no prefix, so it is only logged.
    QTest::newRow("vazio") << QString() << false << false << true << false << false << false;
    QTest::newRow("descoberta com timer ativo") << u"@VVCOK"_s << false << true << false << true << false << false;

    // The run waits for this sender: nothing is logged and every datagram advances it once.
    QTest::newRow("resposta na execucao") << u"@PECOK"_s << true << false << false << false << false << true;
    QTest::newRow("vazio na execucao") << QString() << true << false << false << false << false << true;
    // Inside a run, a discovery still adds a unit and a confirmation still starts an idle timer,
    // alongside advancing the queue.
    QTest::newRow("descoberta na execucao") << u"@VVCOKD0183"_s << true << false << false << true << false << true;
    QTest::newRow("confirmacao na execucao") << u"@TIPOK"_s << true << false << false << false << true << true;
    // With the timer already running, a confirmation in a run only advances the queue.
    QTest::newRow("confirmacao na execucao com timer") << u"@TIPOK"_s << true << true << false << false << false << true;
}

void TestDespacho::rotas()
{
    QFETCH(QString, texto);
    QFETCH(bool, aguardandoEsteRemetente);
    QFETCH(bool, timerAtivo);

    const Rotas rotas = Despacha(texto, aguardandoEsteRemetente, timerAtivo);
    QTEST(rotas.registraLog, "registraLog");
    QTEST(rotas.adicionaUnidade, "adicionaUnidade");
    QTEST(rotas.iniciaTimer, "iniciaTimer");
    QTEST(rotas.avancaFila, "avancaFila");
}

QTEST_APPLESS_MAIN(TestDespacho)
#include "tst_despacho.moc"
