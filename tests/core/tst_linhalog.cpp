/*
 * Checks LinhaLog, which builds one log line from a sender address, port and received text in the
 * form sender:port: text. The text is copied without trimming or placeholder expansion. Control
 * characters are replaced by their Unicode control pictures, so a datagram never spans lines.
 */
#include "link/linhalog.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestLinhaLog : public QObject
{
    Q_OBJECT

private slots:
    void linha_data();
    void linha();
};

void TestLinhaLog::linha_data()
{
    QTest::addColumn<QString>("remetente");
    QTest::addColumn<quint16>("porta");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("linha");

    QTest::newRow("exemplo") << u"192.168.0.20"_s << quint16(38) << u"ABC"_s << u"192.168.0.20:38: ABC"_s;
    // An empty text still gets the blank after the colon.
    QTest::newRow("vazio termina em branco") << u"192.168.0.20"_s << quint16(38) << QString()
                                             << u"192.168.0.20:38: "_s;
    QTest::newRow("sem aparar") << u"10.0.0.1"_s << quint16(38) << u"  @TIPOK  "_s << u"10.0.0.1:38:   @TIPOK  "_s;
    // The text is not a format: what looks like a placeholder stays as it is.
    QTest::newRow("marcadores no texto") << u"10.0.0.1"_s << quint16(38) << u"%1 %2 %3 %"_s
                                         << u"10.0.0.1:38: %1 %2 %3 %"_s;
    QTest::newRow("outra porta") << u"127.0.0.1"_s << quint16(40123) << u"x"_s << u"127.0.0.1:40123: x"_s;

    // Control characters become their pictures, so one datagram stays one line.
    QTest::newRow("zero") << u"10.0.0.1"_s << quint16(38) << u"a\u0000b"_s << u"10.0.0.1:38: a\u2400b"_s;
    QTest::newRow("quebras de linha") << u"10.0.0.1"_s << quint16(38) << u"@TIP\r\n"_s
                                      << u"10.0.0.1:38: @TIP\u240D\u240A"_s;
    QTest::newRow("tab e 31") << u"10.0.0.1"_s << quint16(38) << u"\t\u001F"_s << u"10.0.0.1:38: \u2409\u241F"_s;
    // 127 has its own picture, U+2421, outside that run.
    QTest::newRow("127") << u"10.0.0.1"_s << quint16(38) << u"\u007F"_s << u"10.0.0.1:38: \u2421"_s;
    // The blank, code 32, is not a control character and stays.
    QTest::newRow("branco e imprimiveis ficam") << u"10.0.0.1"_s << quint16(38) << u" ~?"_s
                                                << u"10.0.0.1:38:  ~?"_s;
}

void TestLinhaLog::linha()
{
    QFETCH(QString, remetente);
    QFETCH(quint16, porta);
    QFETCH(QString, texto);
    QFETCH(QString, linha);

    QCOMPARE(LinhaLog(remetente, porta, texto), linha);
}

QTEST_APPLESS_MAIN(TestLinhaLog)
#include "tst_linhalog.moc"
