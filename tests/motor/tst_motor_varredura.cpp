// The sweep over the scripted link: each silent address sent to again within the same paced stream,
// a fixed number of addresses behind its first send; every unit found at 5 % loss each way; a system
// with no room for a send delays it and loses none; a send refused for one address does not end it;
// its pace owes no burst after a stall; only unicast addresses are sent to; a system that never has
// room does not hang it.

#include "enlaceroteirizado.h"
#include "motor/varredura.h"

#include <QSignalSpy>
#include <QTest>

#include <random>

using namespace Qt::StringLiterals;

namespace {

FaixaEnderecos Faixa(const QString &texto)
{
    FaixaEnderecos f;
    const bool lida = !AcrescentaFaixa(f, texto);
    Q_ASSERT(lida);
    return f;
}

// The sends to each address, in order; `vezes[a]` how many `a` had.
struct Envios
{
    QStringList destinos;
    QHash<QString, int> vezes;
};

Envios EnviosDe(const EnlaceRoteirizado &enlace)
{
    Envios e;
    for (const EnlaceRoteirizado::Envio &envio : enlace.envios()) {
        e.destinos << envio.destino;
        ++e.vezes[envio.destino];
    }
    return e;
}

// Runs the sweep to its `enviada`, then leaves the units their delay to answer the last sends.
bool Varre(Varredura &varredura)
{
    QSignalSpy enviada(&varredura, &Varredura::enviada);
    varredura.inicia();
    if (!enviada.wait(60000))
        return false;
    QTest::qWait(50);
    return enviada.size() == 1;
}

QString Endereco(const FaixaEnderecos &f, qint64 i)
{
    return QHostAddress(f.endereco(i)).toString();
}

} // namespace

class TstMotorVarredura : public QObject
{
    Q_OBJECT

private slots:
    void reenvioNoMesmoFluxo_data();
    void reenvioNoMesmoFluxo();
    void todasComPerda();
    void semEspacoNadaSePerde_data();
    void semEspacoNadaSePerde();
    void recusas_data();
    void recusas();
    void ritmoSemRajadaAposParada();
    void ritmoMudaTaxa();
    void soEnderecosDeUnidade_data();
    void soEnderecosDeUnidade();
    void semEspacoNuncaTermina();
};

void TstMotorVarredura::reenvioNoMesmoFluxo_data()
{
    QTest::addColumn<QString>("faixa");
    QTest::addColumn<int>("taxa");
    QTest::addColumn<QStringList>("unidades");

    QTest::newRow("/22, nenhuma unidade") << u"10.39.0.0/22"_s << 2000 << QStringList{};
    QTest::newRow("/22, três unidades") << u"10.39.0.0/22"_s << 2000
                                        << QStringList{u"ip=10.39.0.1"_s, u"ip=10.39.1.200"_s, u"ip=10.39.3.254"_s};
    // Shorter than the interval's worth: every first send, then the second ones.
    QTest::newRow("/27, taxa baixa") << u"10.39.0.0/27"_s << 100 << QStringList{u"ip=10.39.0.5"_s};
    QTest::newRow("um endereço") << u"10.39.0.7"_s << 1000 << QStringList{};
}

void TstMotorVarredura::reenvioNoMesmoFluxo()
{
    QFETCH(QString, faixa);
    QFETCH(int, taxa);
    QFETCH(QStringList, unidades);
    const FaixaEnderecos f = Faixa(faixa);
    EnlaceRoteirizado enlace(unidades);
    QVERIFY(enlace.erro().isEmpty());
    Varredura varredura(enlace, f, taxa);
    QVERIFY(Varre(varredura));
    QVERIFY(!varredura.falha());

    const Envios e = EnviosDe(enlace);
    QStringList unidadesIp;
    for (const QString &u : unidades)
        unidadesIp << u.mid(3);
    // A unit once, as it answered the first; every silent address at least twice (one lost datagram
    // or reply must not lose a unit), and no more than that with no unit to say the link loses.
    for (qint64 i = 0; i < f.tamanho(); ++i) {
        const QString a = Endereco(f, i);
        const int vezes = e.vezes.value(a);
        if (unidadesIp.contains(a))
            QCOMPARE(vezes, 1);
        else if (unidades.isEmpty())
            QCOMPARE(vezes, Varredura::MenosEnvios);
        else // a few units found early make no clean link yet
            QVERIFY2(vezes >= Varredura::MenosEnvios && vezes <= Varredura::MaisEnvios, qPrintable(a));
        QCOMPARE(varredura.respondeu(f.endereco(i)), unidadesIp.contains(a));
    }

    // The second send to an address comes in the stream right after the first send to the address
    // an interval's worth further on (or after the last first send, in a shorter range), and in
    // address order.
    const qint64 atraso = std::max(1, taxa * Varredura::IntervaloReenvioMs / 1000);
    QHash<QString, int> vistas;
    qint64 anteriorSegunda = -1;
    for (qsizetype k = 0; k < e.destinos.size(); ++k) {
        const QString &a = e.destinos[k];
        if (++vistas[a] != 2)
            continue;
        const qint64 i = f.indice(QHostAddress(a).toIPv4Address());
        QVERIFY(i > anteriorSegunda);
        anteriorSegunda = i;
        if (i + atraso < f.tamanho()) {
            QVERIFY(k > 0);
            QCOMPARE(e.destinos[k - 1], Endereco(f, i + atraso));
        } else {
            QVERIFY2(e.destinos.indexOf(Endereco(f, f.tamanho() - 1)) < k, qPrintable(a));
        }
    }
}

void TstMotorVarredura::todasComPerda()
{
    // 200 units spread over a /20, 5 % of the datagrams lost each way: with the default re-sends every
    // unit answers one of them.
    const FaixaEnderecos f = Faixa(u"10.39.0.0/20"_s);
    QStringList unidades;
    for (int i = 0; i < 200; ++i) {
        const int n = 10 + i * 20;
        unidades << u"ip=10.39.%1.%2"_s.arg(n / 256).arg(n % 256);
    }
    EnlaceRoteirizado enlace(unidades);
    std::mt19937 sorteio(7);
    std::bernoulli_distribution perde(0.05);
    enlace.perdeComandos([&](const QString &, const QString &) { return perde(sorteio); });
    enlace.perde([&](const QString &, const QString &, const QString &) { return perde(sorteio); });
    Varredura varredura(enlace, f, 20000);
    QVERIFY(Varre(varredura));

    for (const QString &u : unidades)
        QVERIFY2(varredura.respondeu(QHostAddress(u.mid(3)).toIPv4Address()), qPrintable(u));
    const Envios e = EnviosDe(enlace);
    for (qint64 i = 0; i < f.tamanho(); ++i) {
        const int vezes = e.vezes.value(Endereco(f, i));
        QVERIFY(vezes >= 1 && vezes <= Varredura::MaisEnvios);
        if (!varredura.respondeu(f.endereco(i)))
            QVERIFY2(vezes >= 4, qPrintable(Endereco(f, i))); // the loss is seen, and sent against
    }
    QVERIFY(varredura.envios() > Varredura::MenosEnvios);
}

void TstMotorVarredura::semEspacoNadaSePerde_data()
{
    QTest::addColumn<QString>("faixa");
    QTest::addColumn<int>("semEspacoAteMs");
    QTest::addColumn<int>("umEmCada");

    QTest::newRow("nenhum espaço por 300 ms") << u"10.39.0.0/24"_s << 300 << 1;
    QTest::newRow("espaço para uma tentativa em três") << u"10.39.0.96/27"_s << 0 << 3;
}

void TstMotorVarredura::semEspacoNadaSePerde()
{
    QFETCH(QString, faixa);
    QFETCH(int, semEspacoAteMs);
    QFETCH(int, umEmCada);
    const FaixaEnderecos f = Faixa(faixa);
    EnlaceRoteirizado enlace({u"ip=10.39.0.100"_s});
    QElapsedTimer relogio;
    relogio.start();
    int tentativas = 0;
    enlace.limitaEspaco([&] { return relogio.elapsed() >= semEspacoAteMs && ++tentativas % umEmCada == 0; });
    Varredura varredura(enlace, f, 5000);
    QVERIFY(Varre(varredura));

    QVERIFY(enlace.semEspaco() > 0);
    QVERIFY(!varredura.falha());
    QVERIFY(varredura.respondeu(QHostAddress(u"10.39.0.100"_s).toIPv4Address()));
    // Each send the system had no room for went on a later turn: every address had its sends.
    const Envios e = EnviosDe(enlace);
    for (qint64 i = 0; i < f.tamanho(); ++i) {
        const QString a = Endereco(f, i);
        QVERIFY2(e.vezes.value(a) >= (a == u"10.39.0.100"_s ? 1 : Varredura::MenosEnvios), qPrintable(a));
    }
    QVERIFY(!enlace.envios().isEmpty() && enlace.envios().first().ms >= semEspacoAteMs);
}

void TstMotorVarredura::recusas_data()
{
    QTest::addColumn<QString>("recusado");
    QTest::addColumn<bool>("falha");

    QTest::newRow("um endereço sem rota") << u"10.39.0.3"_s << false;
    QTest::newRow("nenhum endereço com rota") << QString() << true;
}

void TstMotorVarredura::recusas()
{
    QFETCH(QString, recusado);
    QFETCH(bool, falha);
    const FaixaEnderecos f = Faixa(u"10.39.0.0/28"_s);
    EnlaceRoteirizado enlace({u"ip=10.39.0.9"_s});
    enlace.recusa([&](const QString &destino) { return recusado.isEmpty() || destino == recusado; });
    Varredura varredura(enlace, f, 1000);
    QVERIFY(Varre(varredura));

    QCOMPARE(bool(varredura.falha()), falha);
    if (falha) {
        QCOMPARE(varredura.falha()->tipo, FalhaLocal::Tipo::EnvioRecusado);
        QVERIFY(enlace.envios().isEmpty());
        return;
    }
    QVERIFY(varredura.respondeu(QHostAddress(u"10.39.0.9"_s).toIPv4Address()));
    QCOMPARE(EnviosDe(enlace).vezes.value(recusado), 0);
    QVERIFY(EnviosDe(enlace).vezes.value(u"10.39.0.14"_s) >= Varredura::MenosEnvios);
}

void TstMotorVarredura::ritmoSemRajadaAposParada()
{
    Ritmo ritmo(1000);
    ritmo.inicia();
    QCOMPARE(ritmo.devidos(), 1); // the first at once
    ritmo.conta();
    // A stall of 300 ms owes no more than a twentieth of a second's worth, and what it forgot is
    // not owed later.
    QTest::qWait(300);
    QCOMPARE(ritmo.folga(), 50);
    QCOMPARE(ritmo.devidos(), ritmo.folga());
    ritmo.conta(ritmo.folga());
    QVERIFY(ritmo.devidos() < ritmo.folga());
    QCOMPARE(Ritmo(5).folga(), 1);
}

void TstMotorVarredura::ritmoMudaTaxa()
{
    Ritmo ritmo(1000);
    ritmo.inicia();
    QCOMPARE(ritmo.msAteProximo(), 0);
    QVERIFY(ritmo.devidos() >= 1);
    ritmo.conta();
    // Ten a second from now: what was done stays done, nothing is owed (not even after a stall
    // before the change), and the next is a whole interval away.
    QTest::qWait(20);
    ritmo.mudaTaxa(1, 100);
    QCOMPARE(ritmo.feitos(), 1);
    QCOMPARE(ritmo.porSegundo(), 10);
    QCOMPARE(ritmo.folga(), 1);
    QCOMPARE(ritmo.devidos(), 0);
    QVERIFY(ritmo.msAteProximo() > 0);
    QVERIFY(ritmo.msAteProximo() <= 100);
    // Once the interval is over, one is due, and only one however long the caller was away.
    QTest::qWait(210);
    QCOMPARE(ritmo.msAteProximo(), 0);
    QCOMPARE(ritmo.devidos(), 1);
    ritmo.conta();
    QCOMPARE(ritmo.devidos(), 0);
    QVERIFY(ritmo.msAteProximo() > 0);
    QVERIFY(ritmo.msAteProximo() <= 100);
    // Intervals that a pace a second cannot say: one every 3 ms is due at 3 ms (333 a second: at 4).
    ritmo.mudaTaxa(1, 3);
    QVERIFY(ritmo.msAteProximo() <= 3);
}

void TstMotorVarredura::soEnderecosDeUnidade_data()
{
    QTest::addColumn<QString>("faixas");
    QTest::addColumn<QStringList>("nuncaEnviados");
    QTest::addColumn<int>("pulados");

    // The PC's adapters: 10.38.0.0/16 and 10.40.7.0/24.
    QTest::newRow("broadcast, the segment's own broadcast, multicast")
        << u"255.255.255.255,10.38.255.255,224.0.0.1"_s << QStringList{u"255.255.255.255"_s, u"10.38.255.255"_s, u"224.0.0.1"_s} << 3;
    QTest::newRow("a dash range over an adapter's network address")
        << u"10.40.6.254-10.40.7.2"_s << QStringList{u"10.40.7.0"_s} << 1;
    QTest::newRow("this network, loopback, reserved")
        << u"0.0.0.7,127.0.0.1,240.0.0.9,239.255.255.250"_s << QStringList{u"0.0.0.7"_s, u"127.0.0.1"_s, u"240.0.0.9"_s, u"239.255.255.250"_s} << 4;
    QTest::newRow("a dash range over an adapter's broadcast address")
        << u"10.40.7.250-10.40.8.2"_s << QStringList{u"10.40.7.255"_s} << 1;
    QTest::newRow("none: the PC's own address is left out as before")
        << u"10.38.0.1-10.38.0.3"_s << QStringList{u"10.38.0.1"_s} << 0;
}

void TstMotorVarredura::soEnderecosDeUnidade()
{
    QFETCH(QString, faixas);
    QFETCH(QStringList, nuncaEnviados);
    QFETCH(int, pulados);
    const FaixaEnderecos f = Faixa(faixas);
    EnlaceRoteirizado enlace({u"ip=10.38.0.7"_s});
    enlace.defineRedes({{u"eth0"_s, QHostAddress(u"10.38.0.1"_s).toIPv4Address(), QHostAddress(u"255.255.0.0"_s).toIPv4Address()},
                        {u"eth1"_s, QHostAddress(u"10.40.7.1"_s).toIPv4Address(), QHostAddress(u"255.255.255.0"_s).toIPv4Address()}});
    Varredura varredura(enlace, f, 5000);
    QVERIFY(Varre(varredura));

    const Envios e = EnviosDe(enlace);
    qint64 deUnidade = 0;
    for (qint64 i = 0; i < f.tamanho(); ++i) {
        const QString a = Endereco(f, i);
        if (nuncaEnviados.contains(a)) {
            QVERIFY2(!e.vezes.contains(a), qPrintable(a));
        } else {
            QVERIFY2(e.vezes.value(a) >= (a == u"10.38.0.7"_s ? 1 : Varredura::MenosEnvios), qPrintable(a));
            ++deUnidade;
        }
    }
    for (const QString &a : std::as_const(e.destinos))
        QVERIFY2(!nuncaEnviados.contains(a), qPrintable(a));
    // A dash range keeps its ends (10.40.6.255 may be a unit's); the PC's networks' ends do not.
    QCOMPARE(varredura.pulados(), qint64(pulados));
    QCOMPARE(bool(varredura.falha()), false);
    QVERIFY(deUnidade > 0 || pulados == nuncaEnviados.size());
}

void TstMotorVarredura::semEspacoNuncaTermina()
{
    // A system that never has room (a full neighbour table answers ENOBUFS for as long as it stays
    // full): the sweep ends, every address refused, nothing sent.
    const FaixaEnderecos f = Faixa(u"10.39.0.0/27"_s);
    EnlaceRoteirizado enlace({u"ip=10.39.0.9"_s});
    enlace.limitaEspaco([] { return false; });
    Varredura varredura(enlace, f, 5000);
    QElapsedTimer relogio;
    relogio.start();
    QVERIFY(Varre(varredura));

    QVERIFY(relogio.elapsed() < 30000); // liveness only: about a second is expected
    QVERIFY(enlace.envios().isEmpty());
    QCOMPARE(varredura.enviados(), 0);
    QVERIFY(varredura.recusados() >= f.tamanho());
    QVERIFY(varredura.falha());
    QCOMPARE(varredura.falha()->tipo, FalhaLocal::Tipo::EnvioRecusado);
}

QTEST_GUILESS_MAIN(TstMotorVarredura)
#include "tst_motor_varredura.moc"
