// "search --range" against units behind the lab's router, which no broadcast reaches: the sweep
// finds them, lists a unit that answers both ways once, ends at its wait when nothing answers, and
// refuses a range over the limit before anything is sent. A sweep of the PC's own segment, where
// every empty address holds its datagrams for seconds of ARP, ends at its wait too.

#include "programacli.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

QString NsRoteadas()
{
    return lab::Variavel("LAB_ROUTED_NS_1");
}

QString PrefixoRoteado()
{
    return lab::Variavel("LAB_ROUTED_PREFIX_1");
}

} // namespace

class TstCliLabVarredura : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        EXIGE_LABORATORIO();
        if (NsRoteadas().isEmpty())
            QSKIP("needs tools/lab --routed 1");
    }
    void roteadasSoPorEndereco();
    void ninguemResponde();
    void segmentoProprioTermina();
    void faixaGrandeDemais();
};

void TstCliLabVarredura::roteadasSoPorEndereco()
{
    const QString local = lab::Prefixo();
    const QString longe = PrefixoRoteado();
    lab::UnidadesSimuladas locais(lab::NsUnidades(), {u"ip=%1.1.1,serial=00101"_s.arg(local), u"ip=%1.1.2,serial=00102"_s.arg(local)});
    lab::UnidadesSimuladas roteadas(NsRoteadas(), {u"ip=%1.0.10,serial=00201,gateway=%1.0.1"_s.arg(longe),
                                                   u"ip=%1.0.11,serial=00202,gateway=%1.0.1"_s.arg(longe),
                                                   u"ip=%1.3.7,serial=00203,gateway=%1.0.1"_s.arg(longe)});
    QVERIFY(locais.aguardaPronto());
    QVERIFY(roteadas.aguardaPronto());

    // The broadcast reaches the local units only, and prints what it always printed.
    const cli::Resultado soBroadcast = cli::Roda({u"search"_s, u"--wait"_s, u"500"_s});
    QVERIFY2(soBroadcast.codigo == 0, cli::Relato(soBroadcast));
    const QStringList linhas = soBroadcast.saida.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(linhas.size(), 3);
    QVERIFY(linhas[0].endsWith(u"memory"_s));
    QVERIFY(roteadas.recebidos().isEmpty());

    // With the ranges, the routed units too; the local unit inside a range answers both and is
    // listed once, as its adapter reached it.
    const cli::Resultado varrida = cli::Roda({u"search"_s, u"--wait"_s, u"500"_s, u"--json"_s, u"--range"_s,
                                              u"%1.0.0/22"_s.arg(longe), u"--range"_s, u"%1.1.1"_s.arg(local)});
    QVERIFY2(varrida.codigo == 0, cli::Relato(varrida));
    QHash<QString, QString> alcance;
    const QJsonArray lista = QJsonDocument::fromJson(varrida.saida.toUtf8()).array();
    for (const QJsonValue &v : lista)
        alcance.insert(v[u"serial"_s].toString(), v[u"reached"_s].toString());
    QCOMPARE(lista.size(), 5);
    QCOMPARE(alcance.value(u"00101"_s), lab::Variavel("LAB_PC_DEV_1"));
    QCOMPARE(alcance.value(u"00102"_s), lab::Variavel("LAB_PC_DEV_1"));
    for (const QString &s : {u"00201"_s, u"00202"_s, u"00203"_s})
        QCOMPARE(alcance.value(s), u"by address"_s);
    const QStringList paraLocal = locais.textosPara(u"%1.1.1"_s.arg(local));
    QVERIFY2(!paraLocal.isEmpty(), "the local unit in the range was swept too");

    // Behind the router, only what was sent to each unit's own address reached it, and only that
    // unit answered it.
    for (const lab::Recebido &r : roteadas.recebidos()) {
        QCOMPARE(r.texto, u"$VVC#"_s);
        QVERIFY2(r.destino != u"255.255.255.255"_s, qPrintable(r.destino));
        QVERIFY2(r.unidade == r.destino || r.unidade == u"-"_s, qPrintable(r.unidade + u' ' + r.destino));
    }
    QVERIFY(!roteadas.textosPara(u"%1.3.7"_s.arg(longe)).isEmpty());
}

void TstCliLabVarredura::ninguemResponde()
{
    lab::UnidadesSimuladas roteadas(NsRoteadas(), {u"ip=%1.0.10,serial=00201"_s.arg(PrefixoRoteado())});
    QVERIFY(roteadas.aguardaPronto());
    // Silent addresses behind the router, and the router itself, whose port 68 answers with ICMP
    // "port unreachable": neither a unit nor a failure.
    QElapsedTimer relogio;
    relogio.start();
    const cli::Resultado r = cli::Roda({u"search"_s, u"--wait"_s, u"300"_s, u"--range"_s,
                                        u"%1.1.0/28"_s.arg(PrefixoRoteado()), u"--range"_s, lab::Variavel("LAB_ROUTER_ADDR")});
    QCOMPARE(r.codigo, 1);
    QCOMPARE(r.saida, QString());
    QCOMPARE(r.erro, u"radozodiri-cli: no unit answered within 300 ms\n"_s);
    QVERIFY2(relogio.elapsed() < 30000, "the sweep ends at its wait");
    // A unit outside the ranges hears nothing.
    QVERIFY(roteadas.textosPara(u"%1.0.10"_s.arg(PrefixoRoteado())).isEmpty());
}

void TstCliLabVarredura::segmentoProprioTermina()
{
    // 16,382 addresses of the PC's own segment at 20,000 a second: one a PC's ARP must resolve,
    // each datagram held for the 3 s it takes to give up on an empty one. Its floor is under 2 s;
    // a sweep that waited for the system to make room took minutes.
    // Each address being resolved takes an entry of the kernel's neighbour table; a table smaller
    // than the range fills, and the system then refuses sends to new addresses (ENOBUFS).
    constexpr qint64 Enderecos = 16382;
    QFile limite(u"/proc/sys/net/ipv4/neigh/default/gc_thresh3"_s);
    bool lido = false;
    const qint64 tabela = limite.open(QIODevice::ReadOnly) ? limite.readAll().trimmed().toLongLong(&lido) : 0;
    if (!lido || tabela < Enderecos)
        QSKIP(qPrintable(u"the neighbour table holds %1 entries (net.ipv4.neigh.default.gc_thresh3), fewer than the "
                         u"%2 addresses this sweep resolves at once"_s.arg(tabela)
                             .arg(Enderecos)));
    const QString local = lab::Prefixo();
    lab::UnidadesSimuladas locais(lab::NsUnidades(), {u"ip=%1.64.10,serial=00101"_s.arg(local)});
    QVERIFY(locais.aguardaPronto());
    QElapsedTimer relogio;
    relogio.start();
    const cli::Resultado r = cli::Roda({u"search"_s, u"--wait"_s, u"500"_s, u"--rate"_s, u"20000"_s, u"--csv"_s,
                                        u"--range"_s, u"%1.64.0/18"_s.arg(local)},
                                       120000);
    const qint64 ms = relogio.elapsed();
    qInfo("the sweep of 16382 addresses of the own segment took %lld ms", ms);
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    QVERIFY2(ms < 60000, qPrintable(u"the sweep of the own segment took %1 ms"_s.arg(ms)));
    // The unit, which the broadcast reaches too, is listed once.
    const QStringList linhas = r.saida.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(linhas.size(), 2);
    QVERIFY2(linhas[1].contains(u"00101"_s), cli::Relato(r));
}

void TstCliLabVarredura::faixaGrandeDemais()
{
    lab::UnidadesSimuladas locais(lab::NsUnidades(), {u"ip=%1.1.1"_s.arg(lab::Prefixo())});
    lab::UnidadesSimuladas roteadas(NsRoteadas(), {u"ip=%1.0.10"_s.arg(PrefixoRoteado())});
    QVERIFY(locais.aguardaPronto());
    QVERIFY(roteadas.aguardaPronto());
    const cli::Resultado r = cli::Roda({u"search"_s, u"--range"_s, u"%1.0.0/16"_s.arg(PrefixoRoteado()), u"--range"_s,
                                        u"%1.1.0/24"_s.arg(lab::Prefixo())});
    QCOMPARE(r.codigo, 2);
    QVERIFY2(r.erro.contains(u"the ranges hold 65788 addresses; one search sweeps at most 65536"_s), cli::Relato(r));
    QCOMPARE(r.saida, QString());
    // Nothing was sent, not even the broadcast.
    QTest::qWait(300);
    QVERIFY(locais.recebidos().isEmpty());
    QVERIFY(roteadas.recebidos().isEmpty());
}

QTEST_GUILESS_MAIN(TstCliLabVarredura)
#include "tst_cli_lab_varredura.moc"
