/*
 * Tests the building of the configuration command queue and the object that sends that queue one
 * answer at a time. MontaFilaConfiguracao takes a time, a firmware string and a reader index. It
 * returns the clock command, then "$TTO00001#" for some firmware values, then fixed commands with
 * the reader command among them. ComandoRelogio and ComandoLeitora are also checked on their own,
 * and a firmware that fails to parse must throw ErroConversao. ExecucaoConfiguracao is driven as a
 * caller would: Inicia with a queue and a destination, AguardaResposta to filter senders,
 * AvancaFila once per answer, and Encerra to stop.
 */
#include "config/execucaoconfiguracao.h"
#include "config/sequenciaconfiguracao.h"
#include "link/erro.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Sunday 14 December 2025, 07:45:09, local time.
const QDateTime Domingo(QDate(2025, 12, 14), QTime(7, 45, 9));

// The fixed part of every queue, after the clock command (and "$TTO00001#" when it is sent).
QStringList ComandosFixados(const QString &comandoLeitora)
{
    // Entry 3 of this list is the reader command, the only entry that changes with the reader
    // index; in a whole queue it lands at index 4, or at index 5 when "$TTO00001#" is present.
    return {
        u"$PEC0401FF210141434553534F20204C4942455241444F03030303#"_s,
        u"$PEC0401FF210C5155454C4D4F2020202020202020202000000000#"_s,
        u"$LCP011401140114011400001300102#"_s,
        comandoLeitora,
        u"$SCP000000000000001541110000000005012001000000000000000000000000000000000000000000000000000000#"_s,
        u"$LAM001130010011012004010011012004010011012004010011012004010011012004010011012004010011012004010011012004#"_s,
        u"$LAA001010030030030000030030030030030030030030030030030030001003#"_s,
        u"$LAA001011030030030000030030030030030030030030030030030030001003#"_s,
        u"$LAA001012030030030000030030030030030030030030030030030030001007#"_s,
        u"$LAA001004030030030000030030030030030030030030030030030030001003#"_s,
        u"$LAA001154030030030000030030030030030030030030030030030030001003#"_s,
        u"$SCP000000000000001541000000000000000001000000000000000001000000000000001541000000000000001541#"_s,
        u"$LAL001051111111111111000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000#"_s,
    };
}

// The reader command for index 3, with code 02 in each of its three places, as leitoras checks.
const QString Abatrak = u"$BCP02E02S02C00A00A00A00A00A0000000001005010001008#"_s;

// The 16 display characters of a "$PEC" command: bytes 6 to 21 of its hexadecimal payload.
QString TextoDoPEC(const QString &comando)
{
    // mid(4, 50) skips "$PEC" and takes 50 hex digits, so fromHex yields 25 bytes, and the 16
    // taken start at byte index 5.
    const QByteArray bytes = QByteArray::fromHex(comando.mid(4, 50).toLatin1());
    return QString::fromLatin1(bytes.mid(5, 16));
}

} // namespace

class TestSequencia : public QObject
{
    Q_OBJECT

private slots:
    void filaCompleta_data();
    void filaCompleta();
    void comprimentos();
    void textosDosPEC();
    void testeDoFirmware_data();
    void testeDoFirmware();
    void firmwareInvalido_data();
    void firmwareInvalido();
    void relogio_data();
    void relogio();
    void leitoras_data();
    void leitoras();

    void execucaoOciosa();
    void execucaoDeQuinze();
    void aguardaSoODestino_data();
    void aguardaSoODestino();
    void encerra();
    void novaExecucaoSubstituiAAnterior();
};

void TestSequencia::filaCompleta_data()
{
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QStringList>("fila");

    // For Domingo the clock command is "$RSD14122507450901#": day 14, month 12, year 25, 07:45:09,
    // then 01 for Sunday.
    QTest::newRow("0183: 14 comandos") << u"0183"_s
                                       << QStringList{u"$RSD14122507450901#"_s} + ComandosFixados(Abatrak);
    QTest::newRow("0184: 15 comandos")
        << u"0184"_s << QStringList{u"$RSD14122507450901#"_s, u"$TTO00001#"_s} + ComandosFixados(Abatrak);
}

void TestSequencia::filaCompleta()
{
    QFETCH(QString, firmware);
    QFETCH(QStringList, fila);

    // Reader index 3 is the one whose command is Abatrak, which is what the expected rows pass to
    // ComandosFixados.
    const QStringList montada = MontaFilaConfiguracao(Domingo, firmware, 3);
    QCOMPARE(montada, fila);
}

void TestSequencia::comprimentos()
{
    // Firmware "0199" adds "$TTO00001#", so there are 15 lengths. The first, 19, is "$RSD" plus
    // twelve date and time digits, two weekday digits and "#". The second, 10, is "$TTO00001#".
    const QList<int> comprimentos{19, 10, 55, 55, 32, 51, 95, 107, 65, 65, 65, 65, 65, 95, 155};
    const QStringList fila = MontaFilaConfiguracao(Domingo, u"0199"_s, 0);
    QCOMPARE(fila.size(), comprimentos.size());
    for (qsizetype i = 0; i < fila.size(); ++i) {
        QCOMPARE(fila.at(i).size(), comprimentos.at(i));
        QVERIFY2(fila.at(i).startsWith(u'$') && fila.at(i).endsWith(u'#'), qPrintable(fila.at(i)));
    }
}

void TestSequencia::textosDosPEC()
{
    // Indexes 1 and 2 are the two "$PEC" commands only because "0183" leaves out "$TTO00001#".
    const QStringList fila = MontaFilaConfiguracao(Domingo, u"0183"_s, 0);
    QCOMPARE(TextoDoPEC(fila.at(1)), u"ACESSO  LIBERADO"_s);
    QCOMPARE(TextoDoPEC(fila.at(2)), u"QUELMO          "_s);
}

void TestSequencia::testeDoFirmware_data()
{
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<bool>("comTTO");

    // As these rows show, only the third and fourth characters are read as a number, with a
    // leading blank and hex forms such as "$F" or "x3" accepted. Rows whose value is 84 or more
    // (84, 90, 99) expect "$TTO00001#"; 83, 9, 3 and 0 do not.
    QTest::newRow("0183") << u"0183"_s << false;
    QTest::newRow("0184") << u"0184"_s << true;
    QTest::newRow("0100") << u"0100"_s << false;
    QTest::newRow("0199") << u"0199"_s << true;
    QTest::newRow("9983 so conta 3 e 4") << u"9983"_s << false;
    QTest::newRow("0090") << u"0090"_s << true;
    QTest::newRow("branco antes do digito") << u"01 9"_s << false;
    QTest::newRow("tres caracteres") << u"019"_s << false;
    QTest::newRow("hex de um digito") << u"01$F"_s << false;
    QTest::newRow("x e um prefixo hex") << u"01x3"_s << false;
    QTest::newRow("mais longa") << u"018400"_s << true;
}

void TestSequencia::testeDoFirmware()
{
    QFETCH(QString, firmware);
    QFETCH(bool, comTTO);

    const QStringList fila = MontaFilaConfiguracao(Domingo, firmware, 0);
    QCOMPARE(fila.size(), comTTO ? 15 : 14);
    QCOMPARE(fila.at(0), u"$RSD14122507450901#"_s);
    // Without it, "$TTO00001#" must be absent from the whole queue, not only from index 1.
    QCOMPARE(fila.contains(u"$TTO00001#"_s), comTTO);
    if (comTTO)
        QCOMPARE(fila.at(1), u"$TTO00001#"_s);
}

void TestSequencia::firmwareInvalido_data()
{
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QString>("recusado");

    // recusado is the text from the third character on, at most two characters long, that failed
    // to parse. The message quotes "g3", "x" or "8 ", and quotes an empty text when the firmware
    // is shorter than three characters.
    QTest::newRow("letra") << u"01g3"_s << u"g3"_s;
    QTest::newRow("so o prefixo hex") << u"01x"_s << u"x"_s;
    QTest::newRow("vazio") << QString() << QString();
    QTest::newRow("dois caracteres") << u"01"_s << QString();
    QTest::newRow("branco no fim") << u"018 "_s << u"8 "_s;
    QTest::newRow("brancos") << u"01  "_s << u"  "_s;
}

void TestSequencia::firmwareInvalido()
{
    QFETCH(QString, firmware);
    QFETCH(QString, recusado);

    // Any queue returned counts as a failure; only ErroConversao is caught, so an exception of
    // another type also fails the test.
    try {
        const QStringList fila = MontaFilaConfiguracao(Domingo, firmware, 0);
        QFAIL(qPrintable(u"built %1 commands"_s.arg(fila.size())));
    } catch (const ErroConversao &erro) {
        QCOMPARE(erro.texto(), u"''%1'' is not a valid integer value"_s.arg(recusado));
    }
}

void TestSequencia::relogio_data()
{
    QTest::addColumn<QDateTime>("agora");
    QTest::addColumn<QString>("comando");

    // A week from Sunday to Saturday: 1 to 7.
    const char *const dias[] = {"domingo", "segunda", "terca", "quarta", "quinta", "sexta", "sabado"};
    // 14 to 20 December 2025 run from Sunday to Saturday, so the weekday digits go from 01 to 07
    // while the day of the month goes from 14 to 20.
    for (int d = 0; d < 7; ++d) {
        const QDateTime agora(QDate(2025, 12, 14 + d), QTime(7, 45, 9));
        QTest::newRow(dias[d]) << agora
                               << u"$RSD"_s + QString::number(14 + d) + u"12250745090"_s + QString::number(d + 1) + u'#';
    }
    // 2000-01-01 is a Saturday (07) and 2099-12-31 is a Thursday (05); the year keeps only its
    // last two digits, so 2000 gives 00 and 2099 gives 99.
    QTest::newRow("virada do seculo") << QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0)) << u"$RSD01010000000007#"_s;
    QTest::newRow("ultimo segundo") << QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59)) << u"$RSD31129923595905#"_s;
    QTest::newRow("tarde") << QDateTime(QDate(2024, 2, 29), QTime(13, 5, 7)) << u"$RSD29022413050705#"_s;
}

void TestSequencia::relogio()
{
    QFETCH(QDateTime, agora);
    QFETCH(QString, comando);

    QCOMPARE(ComandoRelogio(agora), comando);
}

void TestSequencia::leitoras_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("codigo");

    QTest::newRow("Wiegand") << 0 << u"Wiegand"_s << u"01"_s;
    // The name at index 1 keeps a trailing blank, and the comparison is exact.
    QTest::newRow("Clock&Data") << 1 << u"Clock&Data "_s << u"02"_s;
    QTest::newRow("Magstripe") << 2 << u"Magstripe"_s << u"02"_s;
    QTest::newRow("Abatrak") << 3 << u"Abatrak"_s << u"02"_s;
    QTest::newRow("Mifare Tavro") << 4 << u"Mifare Tavro"_s << u"03"_s;
    QTest::newRow("Mifare Morvade") << 5 << u"Mifare Morvade"_s << u"04"_s;
    QTest::newRow("Codigo Barras Sulbex") << 6 << u"Código Barras Sulbex"_s << u"05"_s;
    QTest::newRow("idTeck") << 7 << u"Leitora/Teclado Tavro idTeck"_s << u"06"_s;
}

void TestSequencia::leitoras()
{
    QFETCH(int, indice);
    QFETCH(QString, nome);
    QFETCH(QString, codigo);

    QCOMPARE(NomesLeitoras().size(), 8);
    QCOMPARE(NomesLeitoras().at(indice), nome);

    // Only the code varies; it follows "$BCP", "E" and "S", so index 7 gives "$BCP06E06S06C00" and
    // then the same tail.
    const QString esperado = u"$BCP"_s + codigo + u'E' + codigo + u'S' + codigo + u'C' + u"00"_s
                             + u"A00A00A00A00A0000000001005010001008#"_s;
    QCOMPARE(ComandoLeitora(indice), esperado);
    // It is the sixth command of a queue without "$TTO00001#".
    QCOMPARE(MontaFilaConfiguracao(Domingo, u"0183"_s, indice).at(4), esperado);
}

void TestSequencia::execucaoOciosa()
{
    ExecucaoConfiguracao execucao;
    QVERIFY(!execucao.Configurando());
    QVERIFY(execucao.FilaComandos().isEmpty());
    // Before Inicia no sender is awaited, not even an empty one.
    QVERIFY(!execucao.AguardaResposta(QString()));
    QVERIFY(!execucao.AguardaResposta(u"192.168.0.5"_s));
    // A datagram outside a run advances nothing.
    QVERIFY(!execucao.AvancaFila().has_value());
    QVERIFY(!execucao.Configurando());

    // An empty queue starts no run.
    execucao.Inicia({}, u"192.168.0.5"_s);
    // Inicia with an empty queue leaves the object idle even though a destination was given.
    QVERIFY(!execucao.Configurando());
    QVERIFY(!execucao.AguardaResposta(u"192.168.0.5"_s));
}

void TestSequencia::execucaoDeQuinze()
{
    const QStringList fila = MontaFilaConfiguracao(Domingo, u"0184"_s, 3);
    QCOMPARE(fila.size(), 15);

    ExecucaoConfiguracao execucao;
    execucao.Inicia(fila, u"192.168.0.5"_s);
    QVERIFY(execucao.Configurando());
    QCOMPARE(execucao.Destino(), u"192.168.0.5"_s);
    // The first command waits in the queue until it is answered.
    QCOMPARE(execucao.FilaComandos(), fila);

    // Each answer from the destination drops the head of the queue and returns the new head to
    // send. After answer i the queue holds fila.size() - i commands, so answer 14 leaves only the
    // fifteenth.
    for (qsizetype i = 1; i < fila.size(); ++i) {
        QVERIFY(execucao.AguardaResposta(u"192.168.0.5"_s));
        const std::optional<QString> proximo = execucao.AvancaFila();
        QVERIFY2(proximo.has_value(), qPrintable(u"answer %1"_s.arg(i)));
        QCOMPARE(*proximo, fila.at(i));
        QCOMPARE(execucao.FilaComandos().first(), fila.at(i));
        QCOMPARE(execucao.FilaComandos().size(), fila.size() - i);
        QVERIFY(execucao.Configurando());
    }

    // The answer to the fifteenth ends the run.
    QVERIFY(!execucao.AvancaFila().has_value());
    // The final AvancaFila emptied the queue and ended the run, so later calls return nothing and
    // no sender is awaited.
    QVERIFY(!execucao.Configurando());
    QVERIFY(execucao.FilaComandos().isEmpty());
    QVERIFY(!execucao.AguardaResposta(u"192.168.0.5"_s));
    QVERIFY(!execucao.AvancaFila().has_value());
}

void TestSequencia::aguardaSoODestino_data()
{
    QTest::addColumn<QString>("remetente");
    QTest::addColumn<bool>("aguarda");

    QTest::newRow("o destino") << u"192.168.0.5"_s << true;
    QTest::newRow("outra unidade") << u"192.168.0.6"_s << false;
    // Matching is exact text equality: a longer address that begins with the destination does not
    // match, and neither does a shorter text that the destination begins with.
    QTest::newRow("prefixo do destino") << u"192.168.0.50"_s << false;
    QTest::newRow("parte do destino") << u"192.168.0."_s << false;
    QTest::newRow("vazio") << QString() << false;
    QTest::newRow("broadcast") << u"255.255.255.255"_s << false;
}

void TestSequencia::aguardaSoODestino()
{
    QFETCH(QString, remetente);
    QFETCH(bool, aguarda);

    ExecucaoConfiguracao execucao;
    execucao.Inicia(MontaFilaConfiguracao(Domingo, u"0183"_s, 0), u"192.168.0.5"_s);
    QCOMPARE(execucao.AguardaResposta(remetente), aguarda);
}

void TestSequencia::encerra()
{
    ExecucaoConfiguracao execucao;
    execucao.Inicia(MontaFilaConfiguracao(Domingo, u"0183"_s, 0), u"192.168.0.5"_s);
    // One answer has already advanced the queue, and Encerra must still discard the rest.
    QVERIFY(execucao.AvancaFila().has_value());

    execucao.Encerra();
    QVERIFY(!execucao.Configurando());
    QVERIFY(execucao.FilaComandos().isEmpty());
    QVERIFY(!execucao.AguardaResposta(u"192.168.0.5"_s));
    QVERIFY(!execucao.AvancaFila().has_value());
}

void TestSequencia::novaExecucaoSubstituiAAnterior()
{
    ExecucaoConfiguracao execucao;
    execucao.Inicia(MontaFilaConfiguracao(Domingo, u"0184"_s, 0), u"192.168.0.5"_s);
    QVERIFY(execucao.AvancaFila().has_value());

    // The second run differs in firmware, reader and destination. It replaces the first run whole,
    // and its first command waits unanswered at the head of the queue.
    const QStringList segunda = MontaFilaConfiguracao(Domingo, u"0183"_s, 7);
    execucao.Inicia(segunda, u"10.0.0.9"_s);
    QCOMPARE(execucao.FilaComandos(), segunda);
    QVERIFY(!execucao.AguardaResposta(u"192.168.0.5"_s));
    QVERIFY(execucao.AguardaResposta(u"10.0.0.9"_s));
}

QTEST_GUILESS_MAIN(TestSequencia)
#include "tst_sequencia.moc"
