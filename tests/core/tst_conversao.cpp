/*
 * Checks the integer conversion in link/conversao.h in two forms that must agree: TentaStrToInt
 * returns an empty optional on refusal, and StrToInt raises ErroConversao with the refused text in
 * its message. The tables fix the accepted syntax: leading blanks, an optional sign, an optional
 * '$', 'x' or '0x' hex prefix and digits, all within the 32-bit signed range. IntToHex is checked
 * for upper-case digits, left padding and the two's complement form of negatives.
 */
#include "link/conversao.h"
#include "link/erro.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestConversao : public QObject
{
    Q_OBJECT

private slots:
    void aceita_data();
    void aceita();
    void recusa_data();
    void recusa();
    void textoDoErroTrazOTextoRecusado();
    void intToHex_data();
    void intToHex();
};

void TestConversao::aceita_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<qint32>("valor");

    QTest::newRow("zero") << u"0"_s << 0;
    QTest::newRow("decimal") << u"12345"_s << 12345;
    QTest::newRow("zeros a esquerda") << u"00038"_s << 38;
    // Leading zeros do not count toward overflow, so thirty characters still give the maximum.
    QTest::newRow("muitos zeros a esquerda") << u"000000000000000000002147483647"_s << 2147483647;
    QTest::newRow("espacos a esquerda") << u"   42"_s << 42;
    QTest::newRow("mais") << u"+7"_s << 7;
    QTest::newRow("menos") << u"-7"_s << -7;
    QTest::newRow("menos zero") << u"-0"_s << 0;
    QTest::newRow("espacos e sinal") << u"  -15"_s << -15;
    QTest::newRow("cifrao") << u"$FF"_s << 255;
    QTest::newRow("cifrao minusculas") << u"$ff"_s << 255;
    // Hex is marked by '$', 'x' or '0x' in either case, and the digits may be in either case.
    QTest::newRow("x") << u"x1F"_s << 31;
    QTest::newRow("X") << u"X1f"_s << 31;
    QTest::newRow("0x") << u"0x10"_s << 16;
    QTest::newRow("0X") << u"0XaB"_s << 171;
    // The sign goes before the prefix. After it, as in '$-1' below, the text is refused.
    QTest::newRow("sinal e hex") << u"-$10"_s << -16;
    QTest::newRow("mais e 0x") << u"+0x10"_s << 16;
    QTest::newRow("espacos sinal e x") << u" -x1"_s << -1;
    QTest::newRow("maximo decimal") << u"2147483647"_s << 2147483647;
    QTest::newRow("minimo decimal") << u"-2147483648"_s << qint32(-2147483647 - 1);
    QTest::newRow("maximo hex") << u"$7FFFFFFF"_s << 2147483647;
    // Hex is range-checked as signed: -$80000000 is the minimum, while $80000000 and $FFFFFFFF are
    // refused and do not wrap.
    QTest::newRow("minimo hex") << u"-$80000000"_s << qint32(-2147483647 - 1);
    QTest::newRow("hex com zeros a esquerda") << u"0x000000007FFFFFFF"_s << 2147483647;
    QTest::newRow("porta de cinco digitos") << u"99999"_s << 99999;
}

void TestConversao::aceita()
{
    QFETCH(QString, texto);
    QFETCH(qint32, valor);

    const auto tentativa = TentaStrToInt(texto);
    QVERIFY(tentativa.has_value());
    QCOMPARE(*tentativa, valor);
    // StrToInt must return the same value the optional holds.
    QCOMPARE(StrToInt(texto), valor);
}

void TestConversao::recusa_data()
{
    QTest::addColumn<QString>("texto");

    QTest::newRow("vazio") << QString();
    QTest::newRow("so espacos") << u"   "_s;
    QTest::newRow("espaco no fim") << u"12 "_s;
    QTest::newRow("espaco no meio") << u"1 2"_s;
    QTest::newRow("espaco depois do sinal") << u"- 1"_s;
    // Only spaces count as leading blanks, so a tab is refused.
    QTest::newRow("tab a esquerda") << u"\t1"_s;
    QTest::newRow("so mais") << u"+"_s;
    QTest::newRow("so menos") << u"-"_s;
    QTest::newRow("dois sinais") << u"--1"_s;
    QTest::newRow("sinal depois do prefixo") << u"$-1"_s;
    QTest::newRow("so cifrao") << u"$"_s;
    QTest::newRow("so x") << u"x"_s;
    QTest::newRow("so 0x") << u"0x"_s;
    QTest::newRow("sinal e 0x") << u"-0x"_s;
    QTest::newRow("dois prefixos") << u"$0x1"_s;
    QTest::newRow("letras") << u"abc"_s;
    // Letters are read as hex digits only after a prefix.
    QTest::newRow("letra hex sem prefixo") << u"1A"_s;
    QTest::newRow("letra fora do hex") << u"$1G"_s;
    QTest::newRow("letra no fim") << u"12a"_s;
    QTest::newRow("ponto") << u"1.5"_s;
    // Only ASCII digits count, so the full-width digit is refused.
    QTest::newRow("digito de largura total") << u"\uFF11"_s;
    QTest::newRow("acima do maximo decimal") << u"2147483648"_s;
    QTest::newRow("abaixo do minimo decimal") << u"-2147483649"_s;
    QTest::newRow("muito longo") << u"99999999999999999999"_s;
    QTest::newRow("acima do maximo hex") << u"$80000000"_s;
    QTest::newRow("hex de 32 bits cheio") << u"$FFFFFFFF"_s;
    QTest::newRow("abaixo do minimo hex") << u"-$80000001"_s;
    QTest::newRow("hex de nove digitos") << u"0x100000000"_s;
}

void TestConversao::recusa()
{
    QFETCH(QString, texto);

    QVERIFY(!TentaStrToInt(texto).has_value());
    try {
        StrToInt(texto);
        QFAIL("StrToInt accepted the text");
    } catch (const ErroConversao &erro) {
        // The message embeds the refused text unchanged, blanks included.
        QCOMPARE(erro.texto(), u"''%1'' is not a valid integer value"_s.arg(texto));
    }
}

void TestConversao::textoDoErroTrazOTextoRecusado()
{
    // The offending text goes in whole, spaces and placeholder-like characters included.
    const QString textos[] = {u"1a"_s, u" 12 "_s, u"%1"_s, QString()};
    for (const QString &texto : textos) {
        try {
            StrToInt(texto);
            QFAIL("StrToInt accepted the text");
        } catch (const ErroConversao &erro) {
            QCOMPARE(erro.texto(), u"''"_s + texto + u"'' is not a valid integer value"_s);
            // what() must give the same message as UTF-8 bytes.
            QCOMPARE(QString::fromUtf8(erro.what()), erro.texto());
        }
    }
}

void TestConversao::intToHex_data()
{
    QTest::addColumn<qint32>("valor");
    QTest::addColumn<int>("digitos");
    QTest::addColumn<QString>("hex");

    // IntToHex pads on the left to the given minimum number of digits and never cuts a longer
    // value: 99999 needs five.
    QTest::newRow("zero em quatro") << 0 << 4 << u"0000"_s;
    QTest::newRow("serie 12345") << 12345 << 4 << u"3039"_s;
    QTest::newRow("maiusculas") << 0xABCD << 4 << u"ABCD"_s;
    QTest::newRow("preenche a esquerda") << 10 << 4 << u"000A"_s;
    QTest::newRow("mais digitos que o minimo") << 99999 << 4 << u"1869F"_s;
    QTest::newRow("minimo de um") << 255 << 1 << u"FF"_s;
    // Negatives are shown in 32-bit two's complement: -1 is FFFFFFFF.
    QTest::newRow("negativo em 32 bits") << -1 << 4 << u"FFFFFFFF"_s;
    QTest::newRow("maximo") << 2147483647 << 2 << u"7FFFFFFF"_s;
}

void TestConversao::intToHex()
{
    QFETCH(qint32, valor);
    QFETCH(int, digitos);
    QFETCH(QString, hex);

    QCOMPARE(IntToHex(valor, digitos), hex);
}

QTEST_APPLESS_MAIN(TestConversao)
#include "tst_conversao.moc"
