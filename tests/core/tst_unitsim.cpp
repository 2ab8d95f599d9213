// unitsim's parts that need no socket: the keys of a unit's description, the answer to "$TIPL" and
// the draws of a lossy link.

#include "tools/unitsim/perdas.h"
#include "tools/unitsim/unidadesimulada.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestUnitsim : public QObject
{
    Q_OBJECT

private slots:
    void descricaoComPerdaEReinicio_data();
    void descricaoComPerdaEReinicio();
    void descricaoRecusada_data();
    void descricaoRecusada();
    void tiplRepetidoConfirmaSemMudar_data();
    void tiplRepetidoConfirmaSemMudar();
    void perdasNosExtremos_data();
    void perdasNosExtremos();
    void perdasRepetemComASemente();
    void perdasProximasDaProbabilidade();
};

namespace {

UnidadeSimulada Base()
{
    UnidadeSimulada base;
    base.mascara = *LeIP(u"255.255.0.0"_s);
    return base;
}

} // namespace

void TestUnitsim::descricaoComPerdaEReinicio_data()
{
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<double>("perdaBase");
    QTest::addColumn<int>("reinicioBase");
    QTest::addColumn<double>("perda");
    QTest::addColumn<int>("reinicio");

    QTest::newRow("sem as chaves") << u"ip=10.38.1.1"_s << 0.0 << 0 << 0.0 << 0;
    QTest::newRow("padroes das opcoes") << u"ip=10.38.1.1"_s << 0.5 << 300 << 0.5 << 300;
    QTest::newRow("um quarto") << u"ip=10.38.1.1,loss=0.25"_s << 0.0 << 0 << 0.25 << 0;
    QTest::newRow("a chave vence a opcao") << u"ip=10.38.1.1,loss=0,restart=0"_s << 0.5 << 300 << 0.0 << 0;
    QTest::newRow("tudo perdido") << u"ip=10.38.1.1,loss=1"_s << 0.0 << 0 << 1.0 << 0;
    QTest::newRow("reinicio") << u"ip=10.38.1.1,restart=1500"_s << 0.0 << 0 << 0.0 << 1500;
    QTest::newRow("com outras chaves") << u"loss=.5,ip=10.38.1.1,restart=20,serial=00007"_s << 0.0 << 0 << 0.5 << 20;
}

void TestUnitsim::descricaoComPerdaEReinicio()
{
    QFETCH(QString, descricao);
    QFETCH(double, perdaBase);
    QFETCH(int, reinicioBase);
    QFETCH(double, perda);
    QFETCH(int, reinicio);

    UnidadeSimulada base = Base();
    base.perda = perdaBase;
    base.reinicioMs = reinicioBase;
    QString erro;
    const std::optional<UnidadeSimulada> u = LeEspecificacao(descricao, base, erro);
    QVERIFY2(u, qPrintable(erro));
    QCOMPARE(u->perda, perda);
    QCOMPARE(u->reinicioMs, reinicio);
}

void TestUnitsim::descricaoRecusada_data()
{
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<QString>("erro");

    const QString probabilidade = u"loss: needs a probability from 0 to 1"_s;
    QTest::newRow("perda acima de 1") << u"ip=10.38.1.1,loss=1.5"_s << probabilidade;
    QTest::newRow("perda negativa") << u"ip=10.38.1.1,loss=-0.1"_s << probabilidade;
    QTest::newRow("perda com virgula decimal") << u"ip=10.38.1.1,loss=0,25"_s << u"\"25\" is not key=value"_s;
    QTest::newRow("perda em texto") << u"ip=10.38.1.1,loss=muita"_s << probabilidade;
    QTest::newRow("perda nan") << u"ip=10.38.1.1,loss=nan"_s << probabilidade;
    QTest::newRow("perda vazia") << u"ip=10.38.1.1,loss="_s << probabilidade;
    QTest::newRow("reinicio negativo") << u"ip=10.38.1.1,restart=-1"_s << u"restart: needs a number from 0 to 86400000"_s;
    QTest::newRow("reinicio em texto") << u"ip=10.38.1.1,restart=1s"_s << u"restart: needs a number from 0 to 86400000"_s;
}

void TestUnitsim::descricaoRecusada()
{
    QFETCH(QString, descricao);
    QFETCH(QString, erro);

    QString motivo;
    QVERIFY(!LeEspecificacao(descricao, Base(), motivo));
    QVERIFY2(motivo.startsWith(erro), qPrintable(motivo));
}

void TestUnitsim::tiplRepetidoConfirmaSemMudar_data()
{
    QTest::addColumn<QString>("ipAtual");
    QTest::addColumn<QString>("serie");
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<bool>("responde");
    QTest::addColumn<QByteArray>("resposta");
    QTest::addColumn<QString>("ipNovo"); // empty: keeps its address

    const QString novo = u"10.38.1.1"_s;
    const QString comando = u"$TIPL01003800100100001#"_s; // 10.38.1.1 for serial 00001
    QTest::newRow("primeira vez") << u"10.38.0.20"_s << u"00001"_s << comando << true << QByteArray("@TIPLOK") << novo;
    // The first acknowledgement was lost: it has the address already, and says so again.
    QTest::newRow("repetido") << novo << u"00001"_s << comando << true << QByteArray("@TIPLOK") << QString();
    QTest::newRow("outra serie") << novo << u"00002"_s << comando << false << QByteArray() << QString();
    QTest::newRow("repetido curto") << novo << u"00001"_s << u"$TIPL01003800100100001"_s << true << QByteArray("@TIPLOK")
                                    << QString();
}

void TestUnitsim::tiplRepetidoConfirmaSemMudar()
{
    QFETCH(QString, ipAtual);
    QFETCH(QString, serie);
    QFETCH(QString, descricao);
    QFETCH(bool, responde);
    QFETCH(QByteArray, resposta);
    QFETCH(QString, ipNovo);

    UnidadeSimulada u = Base();
    u.ip = *LeIP(ipAtual);
    u.serie = serie;
    const Atendimento a = Atende(u, descricao);
    QCOMPARE(a.responde, responde);
    QCOMPARE(a.resposta, resposta);
    QCOMPARE(a.ipNovo.has_value(), !ipNovo.isEmpty());
    if (a.ipNovo)
        QCOMPARE(TextoIP(*a.ipNovo), ipNovo);
    QCOMPARE(TextoIP(u.ip), ipAtual); // the caller moves it, once the address exists
}

void TestUnitsim::perdasNosExtremos_data()
{
    QTest::addColumn<double>("probabilidade");
    QTest::addColumn<bool>("perdido");

    QTest::newRow("nunca") << 0.0 << false;
    QTest::newRow("sempre") << 1.0 << true;
}

void TestUnitsim::perdasNosExtremos()
{
    QFETCH(double, probabilidade);
    QFETCH(bool, perdido);

    Perdas perdas(probabilidade, 1, 0);
    for (int i = 0; i < 1000; ++i) {
        const Perdas::Sorteio s = perdas.sorteia();
        QCOMPARE(s.entrada, perdido);
        QCOMPARE(s.saida, perdido);
    }
}

void TestUnitsim::perdasRepetemComASemente()
{
    auto sequencia = [](quint32 semente, quint32 indice) {
        Perdas perdas(0.5, semente, indice);
        QList<bool> perdidos;
        for (int i = 0; i < 200; ++i) {
            const Perdas::Sorteio s = perdas.sorteia();
            perdidos << s.entrada << s.saida;
        }
        return perdidos;
    };
    QCOMPARE(sequencia(1, 0), sequencia(1, 0));
    QVERIFY(sequencia(1, 0) != sequencia(2, 0));
    // Each unit its own draws: neighbours do not lose the same datagrams.
    QVERIFY(sequencia(1, 0) != sequencia(1, 1));
}

void TestUnitsim::perdasProximasDaProbabilidade()
{
    // Fixed seed, so this is the same count in every run; the bounds only say it is about a quarter.
    Perdas perdas(0.25, 1, 0);
    int perdidos = 0;
    const int sorteios = 4000;
    for (int i = 0; i < sorteios / 2; ++i) {
        const Perdas::Sorteio s = perdas.sorteia();
        perdidos += int(s.entrada) + int(s.saida);
    }
    QVERIFY2(perdidos > sorteios * 0.22 && perdidos < sorteios * 0.28, qPrintable(QString::number(perdidos)));
}

QTEST_APPLESS_MAIN(TestUnitsim)
#include "tst_unitsim.moc"
