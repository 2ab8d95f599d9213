// The address ranges a search sweeps: every form read, every fault said by its kind, blocks without
// their network and broadcast addresses, overlaps swept once, and the size limit.

#include "motor/faixaenderecos.h"

#include <QHostAddress>
#include <QTest>

using namespace Qt::StringLiterals;

// Lets the enum travel through QTest data rows, so that `addColumn<FaltaFaixa::Tipo>` and `QFETCH`
// can store and read it.
Q_DECLARE_METATYPE(FaltaFaixa::Tipo)

namespace {

// Turns dotted IPv4 text into the 32-bit value the range works with, so that `Ip(base) + i` steps
// through consecutive addresses and carries into the next octet.
quint32 Ip(const QString &texto)
{
    return QHostAddress(texto).toIPv4Address();
}

// The reverse of `Ip`, so that expectations can be written and compared in dotted form.
QString Texto(quint32 ip)
{
    return QHostAddress(ip).toString();
}

// Every address, in the sweep's order.
QStringList Todos(const FaixaEnderecos &f)
{
    QStringList todos;
    // Reads the range by position from 0 up to `tamanho() - 1`, so the list shows the sweep order
    // and also relies on positions being dense.
    for (qint64 i = 0; i < f.tamanho(); ++i)
        todos << Texto(f.endereco(i));
    return todos;
}

} // namespace

// QtTest runs each slot that has a `_data` twin once per row that the twin adds, and the row name
// is shown when a row fails.
class TstMotorFaixa : public QObject
{
    Q_OBJECT

private slots:
    void formas_data();
    void formas();
    void faltas_data();
    void faltas();
    void faltaNaoMudaAFaixa();
    void indiceEEnderecoSeCorrespondem();
    void arquivo();
    void arquivoFaltas_data();
    void arquivoFaltas();
    void limite_data();
    void limite();
    void muitosItensSaoJuntados();
};

void TstMotorFaixa::formas_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<qint64>("tamanho");
    QTest::addColumn<QString>("primeiro");
    QTest::addColumn<QString>("ultimo");

    QTest::newRow("um endereço") << u"10.20.0.7"_s << qint64(1) << u"10.20.0.7"_s << u"10.20.0.7"_s;
    QTest::newRow("blancos") << u"  10.20.0.7 "_s << qint64(1) << u"10.20.0.7"_s << u"10.20.0.7"_s;
    QTest::newRow("/22 sem rede nem broadcast") << u"10.20.0.0/22"_s << qint64(1022) << u"10.20.0.1"_s << u"10.20.3.254"_s;
    QTest::newRow("/24") << u"192.168.5.0/24"_s << qint64(254) << u"192.168.5.1"_s << u"192.168.5.254"_s;
    QTest::newRow("/30") << u"10.0.0.4/30"_s << qint64(2) << u"10.0.0.5"_s << u"10.0.0.6"_s;
    // A /31 has no network or broadcast address to drop, so both of its addresses are kept.
    QTest::newRow("/31 tem os dois") << u"10.0.0.4/31"_s << qint64(2) << u"10.0.0.4"_s << u"10.0.0.5"_s;
    QTest::newRow("/32 é o endereço") << u"10.0.0.9/32"_s << qint64(1) << u"10.0.0.9"_s << u"10.0.0.9"_s;
    QTest::newRow("bits de host: o bloco") << u"10.20.1.77/22"_s << qint64(1022) << u"10.20.0.1"_s << u"10.20.3.254"_s;
    QTest::newRow("/16") << u"10.40.0.0/16"_s << qint64(65534) << u"10.40.0.1"_s << u"10.40.255.254"_s;
    QTest::newRow("traço inteiro") << u"10.20.0.10-10.20.0.200"_s << qint64(191) << u"10.20.0.10"_s << u"10.20.0.200"_s;
    // After the dash, a lone number replaces only the last octet of the first address: 10 to 200
    // gives 200 - 10 + 1 = 191.
    QTest::newRow("traço curto") << u"10.20.0.10-200"_s << qint64(191) << u"10.20.0.10"_s << u"10.20.0.200"_s;
    // The range crosses an octet boundary: .250 to .255 is 6 addresses, then 1.0 to 1.5 is 6 more,
    // for 12.
    QTest::newRow("traço entre redes") << u"10.20.0.250-10.20.1.5"_s << qint64(12) << u"10.20.0.250"_s << u"10.20.1.5"_s;
    QTest::newRow("traço de um só") << u"10.20.0.10-10"_s << qint64(1) << u"10.20.0.10"_s << u"10.20.0.10"_s;
    QTest::newRow("traço com blancos") << u"10.20.0.10 - 12"_s << qint64(3) << u"10.20.0.10"_s << u"10.20.0.12"_s;
    // Items are swept in address order, not in the order they were listed, so the first address is
    // 10.20.0.1.
    QTest::newRow("lista") << u"10.20.0.9,10.20.0.1-3"_s << qint64(4) << u"10.20.0.1"_s << u"10.20.0.9"_s;
    // The /24 gives .1 to .254 (254 addresses). The range adds .255 and 1.0 to 1.10 (1 + 11). The
    // single .5 is already inside. Total 266.
    QTest::newRow("sobrepostos uma vez") << u"10.20.0.0/24,10.20.0.100-10.20.1.10,10.20.0.5"_s << qint64(266)
                                         << u"10.20.0.1"_s << u"10.20.1.10"_s;
    QTest::newRow("vizinhos juntos") << u"10.20.0.1-5,10.20.0.6-9"_s << qint64(9) << u"10.20.0.1"_s << u"10.20.0.9"_s;
    QTest::newRow("repetido") << u"10.20.0.7,10.20.0.7"_s << qint64(1) << u"10.20.0.7"_s << u"10.20.0.7"_s;
    QTest::newRow("limites do espaço") << u"255.255.255.254-255,0.0.0.0"_s << qint64(3) << u"0.0.0.0"_s
                                       << u"255.255.255.255"_s;
}

void TstMotorFaixa::formas()
{
    QFETCH(QString, texto);
    QFETCH(qint64, tamanho);
    QFETCH(QString, primeiro);
    QFETCH(QString, ultimo);
    FaixaEnderecos f;
    // An empty optional means the text was accepted; otherwise it carries the fault.
    const std::optional<FaltaFaixa> falta = AcrescentaFaixa(f, texto);
    QVERIFY2(!falta, qPrintable(falta ? falta->texto : QString()));
    QCOMPARE(f.tamanho(), tamanho);
    QCOMPARE(Texto(f.endereco(0)), primeiro);
    QCOMPARE(Texto(f.endereco(tamanho - 1)), ultimo);
    // Every size in these rows is at most 65534, which is within the limit tested in `limite`.
    QVERIFY(!VerificaTamanho(f));
}

void TstMotorFaixa::faltas_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<FaltaFaixa::Tipo>("tipo");
    QTest::addColumn<QString>("item");

    using T = FaltaFaixa::Tipo;
    QTest::newRow("vazio") << u""_s << T::Vazia << u""_s;
    QTest::newRow("só blancos") << u"   "_s << T::Vazia << u""_s;
    // For an empty item, the reported text is the whole input, not the empty item.
    QTest::newRow("item vazio na lista") << u"10.0.0.1,,10.0.0.2"_s << T::Vazia << u"10.0.0.1,,10.0.0.2"_s;
    QTest::newRow("vírgula no fim") << u"10.0.0.1,"_s << T::Vazia << u"10.0.0.1,"_s;
    QTest::newRow("octeto 256") << u"10.20.0.256"_s << T::EnderecoInvalido << u"10.20.0.256"_s;
    QTest::newRow("três octetos") << u"10.20.0"_s << T::EnderecoInvalido << u"10.20.0"_s;
    QTest::newRow("cinco octetos") << u"10.20.0.1.2"_s << T::EnderecoInvalido << u"10.20.0.1.2"_s;
    QTest::newRow("letra") << u"10.20.0.x"_s << T::EnderecoInvalido << u"10.20.0.x"_s;
    QTest::newRow("nome") << u"unidade.local"_s << T::EnderecoInvalido << u"unidade.local"_s;
    QTest::newRow("sinal") << u"10.20.0.+1"_s << T::EnderecoInvalido << u"10.20.0.+1"_s;
    // For a bad address inside a list, only the offending item is reported.
    QTest::newRow("octeto mau na lista") << u"10.0.0.1,10.0.0.300"_s << T::EnderecoInvalido << u"10.0.0.300"_s;
    QTest::newRow("bloco de endereço mau") << u"10.20.300.0/24"_s << T::EnderecoInvalido << u"10.20.300.0/24"_s;
    QTest::newRow("prefixo 33") << u"10.20.0.0/33"_s << T::PrefixoInvalido << u"10.20.0.0/33"_s;
    QTest::newRow("prefixo vazio") << u"10.20.0.0/"_s << T::PrefixoInvalido << u"10.20.0.0/"_s;
    QTest::newRow("prefixo negativo") << u"10.20.0.0/-1"_s << T::PrefixoInvalido << u"10.20.0.0/-1"_s;
    // A dotted mask after the slash is not read as a mask; it is a prefix fault.
    QTest::newRow("prefixo máscara") << u"10.20.0.0/255.255.0.0"_s << T::PrefixoInvalido << u"10.20.0.0/255.255.0.0"_s;
    QTest::newRow("traço invertido") << u"10.20.0.200-10.20.0.10"_s << T::FaixaInvertida << u"10.20.0.200-10.20.0.10"_s;
    QTest::newRow("traço curto invertido") << u"10.20.0.200-10"_s << T::FaixaInvertida << u"10.20.0.200-10"_s;
    // A dash with nothing after it is an address fault, not a reversed range.
    QTest::newRow("traço sem fim") << u"10.20.0.10-"_s << T::EnderecoInvalido << u"10.20.0.10-"_s;
    QTest::newRow("traço com octeto mau") << u"10.20.0.10-256"_s << T::EnderecoInvalido << u"10.20.0.10-256"_s;
    // The short end after a dash accepts exactly one octet.
    QTest::newRow("traço de dois octetos") << u"10.20.0.10-1.5"_s << T::EnderecoInvalido << u"10.20.0.10-1.5"_s;
}

void TstMotorFaixa::faltas()
{
    QFETCH(QString, texto);
    QFETCH(FaltaFaixa::Tipo, tipo);
    QFETCH(QString, item);
    FaixaEnderecos f;
    const std::optional<FaltaFaixa> falta = AcrescentaFaixa(f, texto);
    QVERIFY(falta);
    QCOMPARE(falta->tipo, tipo);
    QCOMPARE(falta->texto, item);
    QCOMPARE(falta->linha, 0);
}

void TstMotorFaixa::faltaNaoMudaAFaixa()
{
    FaixaEnderecos f;
    QVERIFY(!AcrescentaFaixa(f, u"10.0.0.1"_s));
    QVERIFY(AcrescentaFaixa(f, u"10.0.0.5,10.0.0.999"_s));
    QCOMPARE(Todos(f), QStringList{u"10.0.0.1"_s});
}

void TstMotorFaixa::indiceEEnderecoSeCorrespondem()
{
    FaixaEnderecos f;
    // The /30 is listed first but sweeps after 10.0.0.x, because positions follow address order.
    QVERIFY(!AcrescentaFaixa(f, u"10.1.0.0/30,10.0.0.250-10.0.1.2,10.2.0.7"_s));
    const QStringList esperados{u"10.0.0.250"_s, u"10.0.0.251"_s, u"10.0.0.252"_s, u"10.0.0.253"_s, u"10.0.0.254"_s,
                                u"10.0.0.255"_s, u"10.0.1.0"_s, u"10.0.1.1"_s, u"10.0.1.2"_s, u"10.1.0.1"_s,
                                u"10.1.0.2"_s, u"10.2.0.7"_s};
    QCOMPARE(Todos(f), esperados);
    for (qint64 i = 0; i < f.tamanho(); ++i)
        QCOMPARE(f.indice(f.endereco(i)), i);
    for (const QString &fora : {u"10.0.0.249"_s, u"10.0.1.3"_s, u"10.1.0.0"_s, u"10.1.0.3"_s, u"10.2.0.8"_s, u"0.0.0.0"_s})
        QCOMPARE(f.indice(Ip(fora)), qint64(-1));
}

void TstMotorFaixa::arquivo()
{
    FaixaEnderecos f;
    const QByteArray conteudo = "\xEF\xBB\xBF# the routed segments\r\n"
                                "10.40.0.0/30\r\n"
                                "\n"
                                "   # a comment after blanks\n"
                                "10.41.0.10-12, 10.41.0.20  # a comment after the items\n"
                                "10.41.0.11\n";
    const std::optional<FaltaFaixa> falta = AcrescentaArquivoFaixa(f, conteudo);
    QVERIFY2(!falta, qPrintable(falta ? falta->texto : QString()));
    QCOMPARE(Todos(f), (QStringList{u"10.40.0.1"_s, u"10.40.0.2"_s, u"10.41.0.10"_s, u"10.41.0.11"_s, u"10.41.0.12"_s,
                                    u"10.41.0.20"_s}));
}

void TstMotorFaixa::arquivoFaltas_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<FaltaFaixa::Tipo>("tipo");
    QTest::addColumn<int>("linha");
    QTest::addColumn<QString>("item");

    using T = FaltaFaixa::Tipo;
    QTest::newRow("vazio") << QByteArray() << T::Vazia << 0 << QString();
    QTest::newRow("só comentários") << QByteArray("# nothing\n\n  # yet\n") << T::Vazia << 0 << QString();
    // Line numbers count from 1 and include comment lines.
    QTest::newRow("linha 3") << QByteArray("10.0.0.1\n# x\n10.0.0.256\n") << T::EnderecoInvalido << 3 << u"10.0.0.256"_s;
    QTest::newRow("prefixo na linha 2") << QByteArray("10.0.0.1\n10.0.0.0/40\n") << T::PrefixoInvalido << 2
                                        << u"10.0.0.0/40"_s;
    // The carriage return is not part of the reported item.
    QTest::newRow("invertido com CRLF") << QByteArray("10.0.0.9-3\r\n") << T::FaixaInvertida << 1 << u"10.0.0.9-3"_s;
}

void TstMotorFaixa::arquivoFaltas()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(FaltaFaixa::Tipo, tipo);
    QFETCH(int, linha);
    QFETCH(QString, item);
    FaixaEnderecos f;
    const std::optional<FaltaFaixa> falta = AcrescentaArquivoFaixa(f, conteudo);
    QVERIFY(falta);
    QCOMPARE(falta->tipo, tipo);
    QCOMPARE(falta->linha, linha);
    QCOMPARE(falta->texto, item);
    // A file with a fault leaves the range empty.
    QVERIFY(f.vazia());
}

void TstMotorFaixa::limite_data()
{
    QTest::addColumn<QStringList>("itens");
    QTest::addColumn<qint64>("tamanho");
    QTest::addColumn<bool>("aceita");

    QTest::newRow("uma /16") << QStringList{u"10.40.0.0/16"_s} << qint64(65534) << true;
    // Exactly 65536 addresses are accepted, so the limit is inclusive at that count.
    QTest::newRow("65536 exatos") << QStringList{u"10.40.0.0-10.40.255.255"_s} << qint64(65536) << true;
    QTest::newRow("65537") << QStringList{u"10.40.0.0-10.41.0.0"_s} << qint64(65537) << false;
    QTest::newRow("duas /16") << QStringList{u"10.40.0.0/16"_s, u"10.41.0.0/16"_s} << qint64(131068) << false;
    // The /17 lies inside the /16 and adds nothing.
    QTest::newRow("a mesma /16 duas vezes") << QStringList{u"10.40.0.0/16"_s, u"10.40.0.0/17"_s} << qint64(65534) << true;
    QTest::newRow("/15") << QStringList{u"10.40.0.0/15"_s} << qint64(131070) << false;
    // A /0 gives 2^32 - 2 = 4294967294 addresses, which is why sizes are `qint64`.
    QTest::newRow("tudo") << QStringList{u"0.0.0.0/0"_s} << qint64(4294967294) << false;
}

void TstMotorFaixa::limite()
{
    QFETCH(QStringList, itens);
    QFETCH(qint64, tamanho);
    QFETCH(bool, aceita);
    FaixaEnderecos f;
    for (const QString &item : itens)
        QVERIFY(!AcrescentaFaixa(f, item));
    QCOMPARE(f.tamanho(), tamanho);
    // Ranges, not addresses: a /0 is one interval.
    QVERIFY(f.intervalos().size() <= size_t(itens.size()));
    const std::optional<FaltaFaixa> falta = VerificaTamanho(f);
    QCOMPARE(!falta, aceita);
    if (falta) {
        QCOMPARE(falta->tipo, FaltaFaixa::Tipo::GrandeDemais);
        // The fault reports the size it refused.
        QCOMPARE(falta->quantidade, tamanho);
    }
}

void TstMotorFaixa::muitosItensSaoJuntados()
{
    // A file of single addresses out of order, every other one first: one interval at the end.
    QByteArray conteudo;
    for (int i = 0; i < 4000; i += 2)
        conteudo += Texto(Ip(u"10.50.0.0"_s) + quint32(i)).toLatin1() + '\n';
    for (int i = 3999; i > 0; i -= 2)
        conteudo += Texto(Ip(u"10.50.0.0"_s) + quint32(i)).toLatin1() + '\n';
    FaixaEnderecos f;
    QVERIFY(!AcrescentaArquivoFaixa(f, conteudo));
    QCOMPARE(f.tamanho(), qint64(4000));
    // A single interval shows that adjacent single addresses are merged as they arrive, not kept
    // one per item.
    QCOMPARE(f.intervalos().size(), size_t(1));
}

// No application object is created; none of these tests runs an event loop.
QTEST_APPLESS_MAIN(TstMotorFaixa)
#include "tst_motor_faixa.moc"
