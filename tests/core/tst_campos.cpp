/*
 * Checks the fixed-width field helpers in link/campos.h: reading a field by 1-based position,
 * turning a twelve-digit address field into dotted form and back, padding a port to five digits
 * and padding a name to LarguraNome characters. ExpandeIP and CompactaIP reject malformed parts by
 * raising an ErroConversao whose text names the offending part, and the tests compare that whole
 * text through erroDeConversao. CompactaIP has a third outcome, a result with valido false and no
 * field. compactaIPIdaEVolta ties the two address functions together.
 */
#include "link/campos.h"
#include "link/erro.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Builds the whole message expected from an ErroConversao for a refused text, so a test checks
// which part was named and not only that an error was raised.
QString erroDeConversao(const QString &texto)
{
    return u"''%1'' is not a valid integer value"_s.arg(texto);
}

} // namespace

// What CompactaIP makes of one text: a field, the "invalid" answer (the caller shows the message),
// or a conversion error naming the part that raised it.
enum class Resultado
{
    Campo,
    Invalido,
    ErroConversao
};
// Registers Resultado with the meta-type system so QTest::addColumn<Resultado> can hold it in the
// data table.
Q_DECLARE_METATYPE(Resultado)

class TestCampos : public QObject
{
    Q_OBJECT

private slots:
    void leCampo_data();
    void leCampo();
    void expandeIP_data();
    void expandeIP();
    void expandeIPRecusa_data();
    void expandeIPRecusa();
    void compactaIP_data();
    void compactaIP();
    void compactaIPIdaEVolta();
    void completaPorta_data();
    void completaPorta();
    void campoNome_data();
    void campoNome();
};

void TestCampos::leCampo_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<int>("largura");
    QTest::addColumn<QString>("campo");

    // An 11-character reply used to probe positions inside it, at its end and past its end.
    const QString resposta = u"@VVCOKD0183"_s;
    QTest::newRow("dentro") << resposta << 7 << 1 << u"D"_s;
    QTest::newRow("do inicio") << resposta << 1 << 6 << u"@VVCOK"_s;
    QTest::newRow("ate o ultimo") << resposta << 8 << 4 << u"0183"_s;
    // Position 10 with width 5 runs past the 11th character, so the field is cut to the two
    // characters that exist instead of failing.
    QTest::newRow("passa do fim") << resposta << 10 << 5 << u"83"_s;
    QTest::newRow("comeca no fim") << resposta << 11 << 5 << u"3"_s;
    // Positions after the last character, even far out like 491, are expected to give an empty
    // field and not an error.
    QTest::newRow("comeca depois do fim") << resposta << 12 << 5 << QString();
    QTest::newRow("muito depois do fim") << resposta << 491 << 5 << QString();
    QTest::newRow("texto vazio") << QString() << 1 << 3 << QString();
    QTest::newRow("largura zero") << resposta << 1 << 0 << QString();
}

void TestCampos::leCampo()
{
    QFETCH(QString, texto);
    QFETCH(int, posicao);
    QFETCH(int, largura);
    QFETCH(QString, campo);

    QCOMPARE(LeCampo(texto, posicao, largura), campo);
}

void TestCampos::expandeIP_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("ip");

    // The field is four groups of three digits, and each is converted to a number, so leading
    // zeros drop: 192 168 001 010 gives 192.168.1.10.
    QTest::newRow("endereco comum") << u"192168001010"_s << u"192.168.1.10"_s;
    QTest::newRow("zeros") << u"000000000000"_s << u"0.0.0.0"_s;
    QTest::newRow("dez ponto zero") << u"010000000005"_s << u"10.0.0.5"_s;
    QTest::newRow("mascara") << u"255255255000"_s << u"255.255.255.0"_s;
    // Groups are not checked against 255: 999 passes through as it is.
    QTest::newRow("sem teste de faixa") << u"999000000001"_s << u"999.0.0.1"_s;
    // The conversion accepts leading blanks, so '  1' reads as 1.
    QTest::newRow("espacos a esquerda do grupo") << u"  1002003004"_s << u"1.2.3.4"_s;
    // Each group goes through the integer conversion, which takes 'x' as a hex prefix: 'x68' is
    // 0x68 = 104.
    QTest::newRow("grupo com prefixo hex") << u"192x68001010"_s << u"192.104.1.10"_s;
    // Only the first twelve characters are read, and the trailing 5 is ignored.
    QTest::newRow("le so doze caracteres") << u"0010020030045"_s << u"1.2.3.4"_s;
    // An eleven-character field still expands, because its last group is just '1', read as 1.
    QTest::newRow("ultimo grupo pela metade") << u"19216800101"_s << u"192.168.1.1"_s;
}

void TestCampos::expandeIP()
{
    QFETCH(QString, campo);
    QFETCH(QString, ip);

    QCOMPARE(ExpandeIP(campo), ip);
}

void TestCampos::expandeIPRecusa_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("grupo"); // the group the error names

    // The expected group is the exact three-character slice, blanks included, as handed to the
    // conversion.
    QTest::newRow("letra no primeiro grupo") << u"1a2168001010"_s << u"1a2"_s;
    QTest::newRow("letra no segundo grupo") << u"192y68001010"_s << u"y68"_s;
    QTest::newRow("letra no ultimo grupo") << u"19216800101O"_s << u"01O"_s;
    // Blanks are accepted only before digits, so a group of three blanks, or '19 ' with a trailing
    // blank, is refused.
    QTest::newRow("grupo de brancos") << u"192   001010"_s << u"   "_s;
    QTest::newRow("espaco no fim do grupo") << u"19 168001010"_s << u"19 "_s;
    QTest::newRow("primeiro defeito decide") << u"19216800x01y"_s << u"00x"_s;
    // With nine characters the fourth group is empty, and the error names an empty text. An empty
    // field fails the same way.
    QTest::newRow("campo curto") << u"192168001"_s << QString();
    QTest::newRow("vazio") << QString() << QString();
}

void TestCampos::expandeIPRecusa()
{
    QFETCH(QString, campo);
    QFETCH(QString, grupo);

    try {
        const QString ip = ExpandeIP(campo);
        // Reaching here means nothing was thrown, which fails the row and shows the address that
        // was produced.
        QFAIL(qPrintable(u"expanded to "_s + ip));
    } catch (const ErroConversao &erro) {
        QCOMPARE(erro.texto(), erroDeConversao(grupo));
    }
}

void TestCampos::compactaIP_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<Resultado>("resultado");
    QTest::addColumn<QString>("detalhe"); // the field, or the part the conversion error names

    // Fields.
    QTest::newRow("endereco comum") << u"192.168.1.10"_s << Resultado::Campo << u"192168001010"_s;
    // Parts are padded to three characters from the text as typed, so '001' stays '001' and gives
    // the same field as '1'.
    QTest::newRow("zeros do operador ficam") << u"192.168.001.010"_s << Resultado::Campo << u"192168001010"_s;
    QTest::newRow("zeros") << u"0.0.0.0"_s << Resultado::Campo << u"000000000000"_s;
    QTest::newRow("broadcast") << u"255.255.255.255"_s << Resultado::Campo << u"255255255255"_s;
    QTest::newRow("unidade do exemplo") << u"192.168.0.50"_s << Resultado::Campo << u"192168000050"_s;
    // A part the conversion accepts enters as written, filled to three characters.
    QTest::newRow("parte hex") << u"$FF.1.1.1"_s << Resultado::Campo << u"$FF001001001"_s;
    // '-1' is accepted by the conversion and is not refused as negative, so it enters padded to
    // '0-1'.
    QTest::newRow("parte negativa") << u"-1.2.3.4"_s << Resultado::Campo << u"0-1002003004"_s;
    // ' 2' keeps its leading blank inside the field, padded to '0 2'.
    QTest::newRow("parte com espaco a esquerda") << u"1. 2.3.4"_s << Resultado::Campo << u"0010 2003004"_s;

    // Invalid: the message, no field.
    QTest::newRow("vazio") << QString() << Resultado::Invalido << QString();
    // An empty first part gives the invalid answer, while an empty part further on (rows below)
    // raises a conversion error instead.
    QTest::newRow("comeca com ponto") << u".1.2.3"_s << Resultado::Invalido << QString();
    QTest::newRow("so um ponto") << u"."_s << Resultado::Invalido << QString();
    // Five parts are invalid. With only three parts, the missing fourth reaches the conversion as
    // empty text and raises.
    QTest::newRow("cinco partes") << u"1.2.3.4.5"_s << Resultado::Invalido << QString();
    QTest::newRow("ponto no fim de quatro partes") << u"1.2.3.4."_s << Resultado::Invalido << QString();
    // A four-character part is invalid whatever its value: '0010' is only 10.
    QTest::newRow("parte de quatro digitos") << u"1234.1.1.1"_s << Resultado::Invalido << QString();
    QTest::newRow("quatro digitos com zeros") << u"0010.1.1.1"_s << Resultado::Invalido << QString();
    QTest::newRow("quarta parte longa") << u"1.2.3.4444"_s << Resultado::Invalido << QString();
    // 'abcd' is refused for its length and gives no conversion error, so the length is judged
    // before any conversion of that part.
    QTest::newRow("quatro letras") << u"abcd.1.1.1"_s << Resultado::Invalido << QString();
    QTest::newRow("acima de 255") << u"256.1.1.1"_s << Resultado::Invalido << QString();
    QTest::newRow("ultima acima de 255") << u"1.1.1.256"_s << Resultado::Invalido << QString();
    // The 255 limit applies to the converted value, so '$100' (256) is invalid even though it has
    // only four characters.
    QTest::newRow("hex acima de 255") << u"$100.1.1.1"_s << Resultado::Invalido << QString();

    // Conversion error, naming the part.
    QTest::newRow("tres partes") << u"1.2.3"_s << Resultado::ErroConversao << QString();
    // Missing or empty parts reach the conversion as empty text, so these errors name an empty
    // part.
    QTest::newRow("sem ponto") << u"10"_s << Resultado::ErroConversao << QString();
    QTest::newRow("dois pontos seguidos") << u"1..2.3"_s << Resultado::ErroConversao << QString();
    QTest::newRow("ponto no fim") << u"1.2.3."_s << Resultado::ErroConversao << QString();
    QTest::newRow("letra curta") << u"1.a.3.4"_s << Resultado::ErroConversao << u"a"_s;
    QTest::newRow("letra na ultima parte") << u"1.2.3.4a"_s << Resultado::ErroConversao << u"4a"_s;
    // '2 ' with a trailing blank is refused by the conversion, while ' 2' above was accepted.
    QTest::newRow("espaco no fim da parte") << u"1.2 .3.4"_s << Resultado::ErroConversao << u"2 "_s;
    QTest::newRow("parte de brancos") << u" .1.2.3"_s << Resultado::ErroConversao << u" "_s;

    // Of two faults the one further left decides.
    QTest::newRow("longa antes de letra") << u"1234.a.1.1"_s << Resultado::Invalido << QString();
    // Parts are judged left to right and the first fault decides: here 'a' raises before the long
    // second part is seen, the reverse of the row above.
    QTest::newRow("letra antes de longa") << u"a.1234.1.1"_s << Resultado::ErroConversao << u"a"_s;
    QTest::newRow("acima de 255 antes de parte vazia") << u"256.1.1"_s << Resultado::Invalido << QString();
    // The empty second part raises before 256 in the third part is reached.
    QTest::newRow("parte vazia antes de acima de 255") << u"1..256.1"_s << Resultado::ErroConversao << QString();
    QTest::newRow("letra antes de cinco partes") << u"x.2.3.4.5"_s << Resultado::ErroConversao << u"x"_s;
    // All four parts are fine, so the fifth part makes the text invalid without 'x' being
    // converted.
    QTest::newRow("cinco partes com letra depois") << u"1.2.3.4.x"_s << Resultado::Invalido << QString();
}

void TestCampos::compactaIP()
{
    QFETCH(QString, texto);
    QFETCH(Resultado, resultado);
    QFETCH(QString, detalhe);

    try {
        const IPCompactado ip = CompactaIP(texto);
        // A returned value on a row that expects a conversion error fails with this message.
        QVERIFY2(resultado != Resultado::ErroConversao, "no conversion error was raised");
        if (resultado == Resultado::Campo) {
            QVERIFY(ip.valido);
            QCOMPARE(ip.campo, detalhe);
            // Every valid field is twelve characters long, four parts of three.
            QCOMPARE(ip.campo.size(), 12);
        } else {
            QVERIFY(!ip.valido);
            QCOMPARE(ip.campo, QString());
        }
    } catch (const ErroConversao &erro) {
        // An unexpected exception fails the row with its own text, so the refused part shows in
        // the log.
        QVERIFY2(resultado == Resultado::ErroConversao, qPrintable(erro.texto()));
        QCOMPARE(erro.texto(), erroDeConversao(detalhe));
    }
}

void TestCampos::compactaIPIdaEVolta()
{
    // A box shows an address as ExpandeIP wrote it; sent back unchanged it must give the same field.
    const QString campos[] = {u"192168001010"_s, u"000000000000"_s, u"255255255255"_s, u"010000000005"_s};
    for (const QString &campo : campos) {
        // ExpandeIP drops the leading zeros and CompactaIP pads them back, so the round trip
        // restores the original twelve digits.
        const IPCompactado ip = CompactaIP(ExpandeIP(campo));
        QVERIFY(ip.valido);
        QCOMPARE(ip.campo, campo);
    }
}

void TestCampos::completaPorta_data()
{
    QTest::addColumn<qint32>("valor");
    QTest::addColumn<QString>("campo");

    // Ports are left-padded with zeros to five digits.
    QTest::newRow("zero") << 0 << u"00000"_s;
    QTest::newRow("38") << 38 << u"00038"_s;
    QTest::newRow("80") << 80 << u"00080"_s;
    QTest::newRow("3000") << 3000 << u"03000"_s;
    QTest::newRow("65535") << 65535 << u"65535"_s;
    QTest::newRow("99999") << 99999 << u"99999"_s;
    // Outside the callers' range: never cut, never endless.
    QTest::newRow("seis digitos") << 100000 << u"100000"_s;
}

void TestCampos::completaPorta()
{
    QFETCH(qint32, valor);
    QFETCH(QString, campo);

    QCOMPARE(CompletaPorta(valor), campo);
}

void TestCampos::campoNome_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("campo");

    // Names are right-padded with blanks to fifteen characters, the width also checked against
    // LarguraNome below. An empty name gives fifteen blanks.
    QTest::newRow("vazio") << QString() << QString(15, u' ');
    QTest::newRow("dois caracteres") << u"AB"_s << u"AB"_s + QString(13, u' ');
    QTest::newRow("cinco caracteres") << u"PORTA"_s << u"PORTA"_s + QString(10, u' ');
    QTest::newRow("quinze caracteres") << u"RECEPCAO PORTA1"_s << u"RECEPCAO PORTA1"_s;
    QTest::newRow("espacos do operador ficam") << u" A "_s << u" A "_s + QString(12, u' ');
    // '#' and '$' go through unchanged, with no escaping.
    QTest::newRow("sem escape") << u"a#b$c"_s << u"a#b$c"_s + QString(10, u' ');
}

void TestCampos::campoNome()
{
    QFETCH(QString, nome);
    QFETCH(QString, campo);

    QCOMPARE(CampoNome(nome), campo);
    // The width is checked against LarguraNome too, so the table and the constant must agree.
    QCOMPARE(CampoNome(nome).size(), LarguraNome);
}

QTEST_APPLESS_MAIN(TestCampos)
#include "tst_campos.moc"
