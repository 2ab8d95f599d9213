// The window's dispatch: its routing rule alone (ui/despacho.h), then received datagrams through
// the real listener into the window: which go to the log box, which are decoded, and how they look
// there.

#include "comum/respostas.h"
#include "janelateste.h"
#include "ui/despacho.h"

#include <QUdpSocket>

using namespace Qt::StringLiterals;

// Row-driven tests: each case builds its own JanelaTeste, except rotas, which calls Despacha with
// no window.
class TstDespachoJanela : public QObject
{
    Q_OBJECT

private slots:
    void rotas_data();
    void rotas();
    void registro_data();
    void registro();
    void confirmacaoForaDeExecucao();
    void pelaRede();
    void limparEComandoManual();
};

// Each row names the four routes expected for one text. Prefix matching is exact. "@VVCOK" and
// anything longer starting with it adds a unit without a log line. The five-character "@VVCO",
// lower case, or a leading blank falls through to the log.
void TstDespachoJanela::rotas_data()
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
    // A reply beginning with "@TIP" starts the timer only while the timer is stopped; row "segunda
    // confirmacao" shows that with the timer running it is only logged. "@TI" is too short to
    // match.
    QTest::newRow("confirmacao") << u"@TIP"_s << false << false << true << false << true << false;
    QTest::newRow("confirmacao com resto") << u"@TIPOK#"_s << false << false << true << false << true << false;
    QTest::newRow("segunda confirmacao") << u"@TIPOK"_s << false << true << true << false << false << false;
    QTest::newRow("tres caracteres da confirmacao") << u"@TI"_s << false << false << true << false << false << false;
    QTest::newRow("confirmacao em minusculas") << u"@tip"_s << false << false << true << false << false << false;
    QTest::newRow("outra resposta") << u"ABC"_s << false << false << true << false << false << false;
    QTest::newRow("vazio") << QString() << false << false << true << false << false << false;
    // A running timer does not change the discovery route: the unit is still added and nothing is
    // logged.
    QTest::newRow("descoberta com timer ativo") << u"@VVCOK"_s << false << true << false << true << false << false;

    // The run waits for this sender: nothing is logged and every datagram advances it once.
    QTest::newRow("resposta na execucao") << u"@PECOK"_s << true << false << false << false << false << true;
    QTest::newRow("vazio na execucao") << QString() << true << false << false << false << false << true;
    QTest::newRow("descoberta na execucao") << u"@VVCOKD0183"_s << true << false << false << true << false << true;
    QTest::newRow("confirmacao na execucao") << u"@TIPOK"_s << true << false << false << false << true << true;
    QTest::newRow("confirmacao na execucao com timer") << u"@TIPOK"_s << true << true << false << false << false << true;
}

// Despacha is pure: it takes the text and the two states and returns flags. QTEST compares each
// flag with the column of the same name.
void TstDespachoJanela::rotas()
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

// An empty linha means recebe must leave the log box empty. unidades is the expected count of
// entries in ComboBox1.
void TstDespachoJanela::registro_data()
{
    QTest::addColumn<QByteArray>("dados");
    QTest::addColumn<QString>("linha"); // empty: no log line
    QTest::addColumn<int>("unidades");
    QTest::newRow("texto") << QByteArray("ABC") << u"192.168.0.20:38: ABC"_s << 0;
    QTest::newRow("vazio") << QByteArray() << u"192.168.0.20:38: "_s << 0;
    QTest::newRow("cinco primeiros") << QByteArray("@VVCO") << u"192.168.0.20:38: @VVCO"_s << 0;
    QTest::newRow("minusculas") << QByteArray("@vvcok") << u"192.168.0.20:38: @vvcok"_s << 0;
    QTest::newRow("branco antes") << QByteArray(" @VVCOK") << u"192.168.0.20:38:  @VVCOK"_s << 0;
    QTest::newRow("descoberta curta") << QByteArray("@VVCOK") << QString() << 1;
    // NUL, CR and LF appear as the Unicode control pictures U+2400, U+240D and U+240A. That keeps
    // the datagram on the single log line that the comparison expects.
    QTest::newRow("zero e quebra") << QByteArray("A\0B\r\nC", 6) << u"192.168.0.20:38: A\u2400B\u240D\u240AC"_s << 0;
    QTest::newRow("bytes altos") << QByteArray("\xC3\xA7!") << u"192.168.0.20:38: ?\?!"_s << 0;
    // Markup arrives in the log verbatim, as plain text.
    QTest::newRow("marcacao") << QByteArray("<img src=x>") << u"192.168.0.20:38: <img src=x>"_s << 0;
}

void TstDespachoJanela::registro()
{
    QFETCH(QByteArray, dados);
    QFETCH(QString, linha);
    QFETCH(int, unidades);

    JanelaTeste janela;
    QVERIFY(janela.ativa());
    janela.recebe(u"192.168.0.20"_s, dados);
    QCOMPARE(janela.linhasLog(), linha.isEmpty() ? QStringList() : QStringList{linha});
    QCOMPARE(ComboBox1(*janela)->count(), unidades);
    QVERIFY(!Timer1(*janela)->isActive());
}

// Outside a run, a confirmation from any address starts Timer1 and disables both Button1 and
// Button3.
void TstDespachoJanela::confirmacaoForaDeExecucao()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    janela.recebe(u"192.168.0.20"_s, RespostaSerie(u"01234"_s));
    janela.recebe(u"10.1.1.1"_s, u"@TIP"_s);
    // The discovery reply from the first address added a unit without a log line, so only the
    // confirmation is logged.
    QCOMPARE(janela.linhasLog(), QStringList{u"10.1.1.1:38: @TIP"_s});
    QVERIFY(Timer1(*janela)->isActive());
    QVERIFY(!Button1(*janela)->isEnabled());
    QVERIFY(!Button3(*janela)->isEnabled());
    // "@TI" is not a confirmation, so it adds a second log line and nothing more.
    janela.recebe(u"10.1.1.1"_s, u"@TI"_s);
    QCOMPARE(janela.linhasLog().size(), 2);
}

// Because the discovery reply is sent last, the unit showing up in the list means all 300 numbered
// datagrams have already been routed. Each one must appear once, in sending order.
void TstDespachoJanela::pelaRede()
{
    // From a socket on loopback through the listener's thread, in order, with the sender's address.
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    const quint16 porta = janela->findChild<ReceptorUdp *>(u"IdUDPServer1"_s)->porta();
    QUdpSocket unidade;
    // Port 0 lets the system pick a free local port for the sending socket.
    QVERIFY2(unidade.bind(QHostAddress::LocalHost, 0), qPrintable(unidade.errorString()));
    const int total = 300;
    for (int i = 0; i < total; ++i)
        unidade.writeDatagram(QByteArray::number(i), QHostAddress::LocalHost, porta);
    unidade.writeDatagram(RespostaSerie(u"00042"_s).toLatin1(), QHostAddress::LocalHost, porta);
    // QTRY_COMPARE keeps the event loop running until the listener thread's datagrams have reached
    // the window, or until its timeout.
    QTRY_COMPARE(ComboBox1(*janela)->count(), 1);
    const QStringList linhas = janela.linhasLog();
    QCOMPARE(linhas.size(), total);
    for (int i = 0; i < total; ++i)
        QCOMPARE(linhas[i], u"127.0.0.1:38: %1"_s.arg(i).replace(u":38:"_s, u":%1:"_s.arg(porta)));
    // A unit's list entry is its address, two spaces, then "SN:" and the serial.
    QCOMPARE(ComboBox1(*janela)->itemText(0), u"127.0.0.1  SN:00042"_s);
}

void TstDespachoJanela::limparEComandoManual()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    janela.recebe(u"10.0.0.1"_s, RespostaSerie(u"00001"_s));
    janela.recebe(u"10.0.0.2"_s, RespostaSerie(u"00002"_s));
    // Only the exact text "$VVC#" and the empty text are not sent. Lower case, padding and a
    // repeated command all go out unchanged.
    const struct
    {
        QString texto;
        bool enviado;
    } casos[] = {
        {u"$VVC#"_s, false},
        {QString(), false},
        {u"$vvc#"_s, true},
        {u" $VVC#"_s, true},
        {u"$VVC# "_s, true},
        {u"$RSD#"_s, true},
        {u"$RSD#"_s, true},
        {u"Ação"_s, true},
    };
    QStringList esperados;
    for (const auto &caso : casos) {
        Edit1(*janela)->setText(caso.texto);
        QTest::mouseClick(Button3(*janela), Qt::LeftButton);
        if (caso.enviado)
            esperados << QString(caso.texto).replace(u'ç', u'?').replace(u'ã', u'?');
        QCOMPARE(Edit1(*janela)->text(), caso.texto); // the box keeps its text
    }
    QCOMPARE(janela.textosEnviados(), esperados);
    for (const Envio &e : *janela.envios)
        QCOMPARE(e.host, u"10.0.0.1"_s);
    // "Ação" is four characters and goes out as four bytes.
    QCOMPARE(janela.envios->back().dados.size(), 4); // one byte per character

    // Key_Down moves the combo to the second unit. The next click sends the same Edit1 text, now
    // to 10.0.0.2.
    QTest::keyClick(ComboBox1(*janela), Qt::Key_Down);
    QTest::mouseClick(Button3(*janela), Qt::LeftButton);
    QCOMPARE(janela.envios->back().host, u"10.0.0.2"_s);

    janela.recebe(u"10.0.0.2"_s, u"@A"_s);
    QCOMPARE(janela.linhasLog().size(), 1);
    // Button5 empties the log box, and later datagrams are logged from an empty box again.
    QTest::mouseClick(Button5(*janela), Qt::LeftButton);
    QVERIFY(janela.linhasLog().isEmpty());
    janela.recebe(u"10.0.0.2"_s, u"@B"_s);
    QCOMPARE(janela.linhasLog(), QStringList{u"10.0.0.2:38: @B"_s});
}

QTEST_MAIN(TstDespachoJanela)
#include "tst_despacho_janela.moc"
