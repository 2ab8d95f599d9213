/*
 * Checks the two conversions in link/ascii.h between QString and raw bytes. Each *_data slot fills
 * a table of rows, and the matching slot runs once per row, fetching the columns by name. The
 * tables expect one byte per UTF-16 code unit and one character per byte. Codes 0 to 127 are kept
 * and anything else becomes '?'. A last test sends all 256 byte values through and back.
 */
#include "link/ascii.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestAscii : public QObject
{
    Q_OBJECT

private slots:
    void textoParaBytes_data();
    void textoParaBytes();
    void bytesParaTexto_data();
    void bytesParaTexto();
    void todosOsBytes();
};

void TestAscii::textoParaBytes_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("vazio") << QString() << QByteArray();
    QTest::newRow("descoberta") << u"$VVC#"_s << QByteArray("$VVC#");
    QTest::newRow("controles e zero") << u"a\u0000\u0001\u007F"_s << QByteArray("a\x00\x01\x7F", 4);
    // One byte per character, so the fields after it keep their positions.
    QTest::newRow("cedilha num nome") << u"$TNPRECEP\u00C7AO      #"_s << QByteArray("$TNPRECEP?AO      #");
    // Even Latin-1 characters from 0x80 up become '?', so the mapping is plain 7-bit ASCII and not
    // Latin-1.
    QTest::newRow("latin1 alto") << u"\u00FF\u0080"_s << QByteArray("??");
    QTest::newRow("fora do latin1") << u"\u20AC1"_s << QByteArray("?1");
    // A character outside the basic plane is two UTF-16 code units, hence two bytes.
    QTest::newRow("par substituto") << u"a\U0001F600b"_s << QByteArray("a??b");
}

void TestAscii::textoParaBytes()
{
    QFETCH(QString, texto);
    QFETCH(QByteArray, bytes);

    const QByteArray dados = TextoParaBytes(texto);
    QCOMPARE(dados, bytes);
    // This also checks the table itself: each row's expected bytes must be as long as its text in
    // UTF-16 units, e.g. the surrogate-pair row has 4 units and 4 bytes.
    QCOMPARE(dados.size(), texto.size());
}

void TestAscii::bytesParaTexto_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("texto");

    QTest::newRow("vazio") << QByteArray() << QString();
    QTest::newRow("resposta") << QByteArray("@TIPOK") << u"@TIPOK"_s;
    QTest::newRow("zero no meio") << QByteArray("@V\x00K", 4) << u"@V\u0000K"_s;
    QTest::newRow("so zero") << QByteArray(1, '\0') << u"\u0000"_s;
    QTest::newRow("127") << QByteArray("\x7F") << u"\u007F"_s;
    // The bytes 0xC3 0xA7 form a UTF-8 sequence, yet each is expected as its own '?', so the input
    // is never decoded as UTF-8.
    QTest::newRow("bytes altos") << QByteArray("a\x80\xC3\xA7\xFFz") << u"a????z"_s;
}

void TestAscii::bytesParaTexto()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, texto);

    const QString recebido = BytesParaTexto(bytes);
    QCOMPARE(recebido, texto);
    // One character per byte, whatever the byte, including embedded zeros.
    QCOMPARE(recebido.size(), bytes.size());
}

void TestAscii::todosOsBytes()
{
    QByteArray todos;
    for (int b = 0; b < 256; ++b)
        todos.append(char(b));

    const QString texto = BytesParaTexto(todos);
    QCOMPARE(texto.size(), 256);
    for (int b = 0; b < 128; ++b)
        QCOMPARE(texto.at(b).unicode(), char16_t(b));
    // From 128 on every byte is expected as '?', so the upper half cannot return as its original
    // bytes, and only the first 128 are compared on the way back.
    for (int b = 128; b < 256; ++b)
        QCOMPARE(texto.at(b), QChar(u'?'));

    // ASCII goes back unchanged.
    QCOMPARE(TextoParaBytes(texto).left(128), todos.left(128));
}

// QTEST_APPLESS_MAIN builds main without an application object, which these pure functions do not
// need.
QTEST_APPLESS_MAIN(TestAscii)
#include "tst_ascii.moc"
