// Datagrams of every size and byte, sent from the units' network to the real window on port 38: up to
// 8192 bytes each is handled by the dispatch rules (here: one log line, control characters shown
// visibly, bytes above 127 as the substitute character); a longer one is dropped without a trace; the
// datagram after it is handled normally.

#include "laboratorio.h"

#include "link/ascii.h"

using namespace Qt::StringLiterals;

namespace {

// unitsim's "raw=" form of any bytes.
QString Escapa(const QByteArray &dados)
{
    QString texto;
    texto.reserve(dados.size());
    for (const char c : dados) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b > 0x7E || b == '\\')
            texto += u"\\x%1"_s.arg(int(b), 2, 16, QChar(u'0'));
        else
            texto += QChar(char16_t(b));
    }
    return texto;
}

QByteArray DeTodosOsAltos()
{
    QByteArray b;
    for (int i = 128; i <= 255; ++i)
        b += static_cast<char>(i);
    return b;
}

} // namespace

class TstFalhaDatagramas : public QObject
{
    Q_OBJECT

private slots:
    void init() { EXIGE_LABORATORIO(); }
    void datagrama_data();
    void datagrama();
};

void TstFalhaDatagramas::datagrama_data()
{
    QTest::addColumn<QByteArray>("dados");
    QTest::addColumn<QString>("texto"); // what the log line shows after "<address>:38: "
    QTest::addColumn<bool>("descartado");

    QTest::newRow("0 bytes") << QByteArray() << QString() << false;
    QTest::newRow("1 byte") << QByteArray("A") << u"A"_s << false;
    QTest::newRow("8192 bytes") << QByteArray(8192, 'x') << QString(8192, u'x') << false;
    QTest::newRow("8193 bytes") << QByteArray(8193, 'x') << QString() << true;
    QTest::newRow("zero bytes inside") << QByteArray("A\0B\0\0C", 6) << u"A\u2400B\u2400\u2400C"_s << false;
    QTest::newRow("bytes 128 to 255") << DeTodosOsAltos() << QString(128, QChar::fromLatin1(SubstitutoAscii)) << false;
    QTest::newRow("65000 bytes") << QByteArray(65000, '@') << QString() << true;
}

void TstFalhaDatagramas::datagrama()
{
    QFETCH(QByteArray, dados);
    QFETCH(QString, texto);
    QFETCH(bool, descartado);

    // Two units answer the search: the first with the datagram under test, the second a little
    // later with an ordinary reply, which must come through whatever happened to the first.
    const QString primeira = u"%1.1.1"_s.arg(lab::Prefixo());
    const QString segunda = u"%1.1.2"_s.arg(lab::Prefixo());
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1,delay=0,raw=%2"_s.arg(primeira, Escapa(dados)),
                                                        u"ip=%1,delay=300,raw=@PROXIMO"_s.arg(segunda)});
    QVERIFY(unidades.aguardaPronto());
    auto janela = lab::JanelaReal();
    QVERIFY(janela);
    ObservadorCaixas observador;

    QTest::mouseClick(Button1(*janela), Qt::LeftButton);
    const QString linhaSeguinte = segunda + u":38: @PROXIMO"_s;
    QTRY_VERIFY_WITH_TIMEOUT(Memo1(*janela)->toPlainText().endsWith(linhaSeguinte), 5000);

    QStringList esperadas;
    if (!descartado)
        esperadas << primeira + u":38: "_s + texto;
    esperadas << linhaSeguinte;
    QCOMPARE(Memo1(*janela)->toPlainText().split(u'\n'), esperadas);
    QCOMPARE(ComboBox1(*janela)->count(), 0);
    QVERIFY(observador.vistas.empty());
}

QTEST_MAIN(TstFalhaDatagramas)
#include "tst_falha_datagramas.moc"
