// set, provision and send --ip of units behind the lab's router, which no broadcast reaches: each
// unit is asked at its own address, takes every command there and is read back the same way, while
// the broadcast goes on as before for the PC's own segment and never carries a command.

#include "programacli.h"

#include "config/sequenciaconfiguracao.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using cli::Comandos;
using lab::SoDescobertaNoBroadcast;

namespace {

QString NsRoteadas()
{
    return lab::Variavel("LAB_ROUTED_NS_1");
}

QString Longe(const QString &final)
{
    return lab::Variavel("LAB_ROUTED_PREFIX_1") + u'.' + final;
}

QString Perto(const QString &final)
{
    return lab::Prefixo() + u'.' + final;
}

// A routed unit with its gateway on the router, so that it answers the PC across it.
QString Roteada(const QString &final, const QString &serie)
{
    return u"ip=%1,serial=%2,gateway=%3"_s.arg(Longe(final), serie, Longe(u"0.1"_s));
}

// The unit with this serial number as a sweep of its address shows it.
QJsonObject PorEndereco(const QString &ip, const QString &serie)
{
    const cli::Resultado r = cli::Roda({u"search"_s, u"--json"_s, u"--wait"_s, u"500"_s, u"--range"_s, ip});
    for (const QJsonValue &v : QJsonDocument::fromJson(r.saida.toUtf8()).array())
        if (v.toObject().value(u"serial"_s).toString() == serie)
            return v.toObject();
    return {};
}

} // namespace

class TstCliLabRoteadas : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        EXIGE_LABORATORIO();
        if (NsRoteadas().isEmpty())
            QSKIP("needs tools/lab --routed 1");
        QCOMPARE(lab::Variavel("LAB_ROUTED_PREFIX_1"), u"10.39"_s); // the commands below are written out for it
    }
    void setPorEndereco_data();
    void setPorEndereco();
    void provisionPorEndereco();
    void sendPorEndereco();
    void ninguemNoEndereco();
};

void TstCliLabRoteadas::setPorEndereco_data()
{
    QTest::addColumn<QStringList>("mudanca"); // FIELD VALUE
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("saida");
    QTest::addColumn<QString>("ipDepois");
    QTest::addColumn<QString>("campoJson");
    QTest::addColumn<QString>("valorJson");

    QTest::newRow("server") << QStringList{u"server"_s, u"10.39.0.5"_s} << u"$TIPS010039000005#"_s
                            << u"10.39.0.10  SN:00201  server: 10.38.0.1 -> 10.39.0.5 (confirmed by a new search, by address)\n"_s
                            << u"10.39.0.10"_s << u"server"_s << u"10.39.0.5"_s;
    // Acknowledged or not, a name is judged by the search that reads it back.
    QTest::newRow("name") << QStringList{u"name"_s, u"Portao Sul"_s} << u"$TNPPortao Sul     #"_s
                          << u"10.39.0.10  SN:00201  name: UR00201 -> Portao Sul (confirmed by a new search, by address)\n"_s
                          << u"10.39.0.10"_s << u"name"_s << u"Portao Sul"_s;
    // The unit answers from its new address: the search that checks asks that one too.
    QTest::newRow("address") << QStringList{u"ip"_s, u"10.39.0.20"_s} << u"$TIPL01003900002000201#"_s
                             << u"10.39.0.20  SN:00201  ip: 10.39.0.10 -> 10.39.0.20 (confirmed by a new search, by address)\n"_s
                             << u"10.39.0.20"_s << u"ip"_s << u"10.39.0.20"_s;
}

void TstCliLabRoteadas::setPorEndereco()
{
    QFETCH(QStringList, mudanca);
    QFETCH(QString, comando);
    QFETCH(QString, saida);
    QFETCH(QString, ipDepois);
    QFETCH(QString, campoJson);
    QFETCH(QString, valorJson);

    lab::UnidadesSimuladas locais(lab::NsUnidades(), {u"ip=%1,serial=00101"_s.arg(Perto(u"1.1"_s))});
    lab::UnidadesSimuladas roteadas(NsRoteadas(), {Roteada(u"0.10"_s, u"00201"_s), Roteada(u"0.11"_s, u"00202"_s)});
    QVERIFY(locais.aguardaPronto());
    QVERIFY(roteadas.aguardaPronto());

    const cli::Resultado r = cli::Roda(QStringList{u"set"_s, u"--ip"_s, Longe(u"0.10"_s)} + mudanca
                                       + QStringList{u"--settle"_s, u"0"_s, u"--wait"_s, u"800"_s});
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    QCOMPARE(r.saida, saida);
    QCOMPARE(r.erro, QString());

    // The command went once, to the unit's address; the discovery to it, and to no other routed
    // address; the other routed unit heard nothing.
    const QList<lab::Recebido> comandos = Comandos(roteadas);
    QCOMPARE(comandos.size(), 1);
    QCOMPARE(comandos.first().destino, Longe(u"0.10"_s));
    QCOMPARE(comandos.first().texto, comando);
    for (const lab::Recebido &d : roteadas.recebidos())
        QVERIFY2(d.destino == Longe(u"0.10"_s) || d.destino == ipDepois, qPrintable(d.destino));
    QVERIFY(!roteadas.textosPara(Longe(u"0.10"_s)).filter(u"$VVC#"_s).isEmpty());
    QCOMPARE(roteadas.textosPara(Longe(u"0.11"_s)), QStringList{});
    SoDescobertaNoBroadcast(locais);

    const QJsonObject depois = PorEndereco(ipDepois, u"00201"_s);
    QCOMPARE(depois.value(campoJson).toString(), valorJson);
    QCOMPARE(depois.value(u"reached"_s).toString(), u"by address"_s);
}

void TstCliLabRoteadas::provisionPorEndereco()
{
    lab::UnidadesSimuladas locais(lab::NsUnidades(), {u"ip=%1,serial=00101"_s.arg(Perto(u"1.1"_s)),
                                                      u"ip=%1,serial=00102"_s.arg(Perto(u"1.2"_s))});
    lab::UnidadesSimuladas roteadas(NsRoteadas(), {Roteada(u"0.10"_s, u"00201"_s), Roteada(u"0.11"_s, u"00202"_s),
                                                   Roteada(u"0.12"_s, u"00203"_s)});
    QVERIFY(locais.aguardaPronto());
    QVERIFY(roteadas.aguardaPronto());

    // A unit of the PC's own segment and two behind the router, in one run.
    const cli::Resultado r = cli::Roda({u"provision"_s, u"--ip"_s, u"%1,%2,%3"_s.arg(Perto(u"1.1"_s), Longe(u"0.10"_s), Longe(u"0.11"_s)),
                                        u"--timeout"_s, u"1000"_s, u"--wait"_s, u"800"_s});
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    const QStringList linhas = r.saida.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(linhas.size(), 3);
    for (const auto &[ip, serie] : {std::pair{Perto(u"1.1"_s), u"00101"_s}, std::pair{Longe(u"0.10"_s), u"00201"_s},
                                    std::pair{Longe(u"0.11"_s), u"00202"_s}})
        QVERIFY2(linhas.contains(u"%1  SN:%2  ok  14/14 answered, 14 sent"_s.arg(ip, serie)), cli::Relato(r));

    // Each routed unit: the discovery at its address, then the window's whole queue there, once.
    const QStringList fila = MontaFilaConfiguracao(QDateTime::currentDateTime(), u"0183"_s, 0);
    static const QRegularExpression relogio(u"^\\$RSD\\d{12}0[1-7]#$"_s);
    for (const QString &ip : {Longe(u"0.10"_s), Longe(u"0.11"_s)}) {
        QStringList recebidos = roteadas.textosPara(ip);
        QVERIFY2(!recebidos.isEmpty() && recebidos.first() == u"$VVC#", qPrintable(recebidos.join(u' ')));
        recebidos.removeAll(u"$VVC#"_s);
        QCOMPARE(recebidos.size(), fila.size());
        QVERIFY2(relogio.match(recebidos.first()).hasMatch(), qPrintable(recebidos.first()));
        QCOMPARE(recebidos.mid(1), fila.mid(1));
    }
    QCOMPARE(roteadas.textosPara(Longe(u"0.12"_s)), QStringList{});
    // The local unit as before: found by the broadcast alone, its commands at its address; its
    // neighbour got the broadcast's discovery and nothing else.
    QCOMPARE(locais.textosPara(Perto(u"1.1"_s)).size(), fila.size());
    QVERIFY(!locais.textosPara(Perto(u"1.1"_s)).contains(u"$VVC#"_s));
    QCOMPARE(locais.textosPara(Perto(u"1.2"_s)), QStringList{});
    for (const QString &texto : locais.textosPara(u"255.255.255.255"_s))
        QCOMPARE(texto, u"$VVC#"_s);
}

void TstCliLabRoteadas::sendPorEndereco()
{
    lab::UnidadesSimuladas locais(lab::NsUnidades(), {u"ip=%1,serial=00101"_s.arg(Perto(u"1.1"_s))});
    lab::UnidadesSimuladas roteadas(NsRoteadas(), {Roteada(u"0.10"_s, u"00201"_s), Roteada(u"0.11"_s, u"00202"_s)});
    QVERIFY(locais.aguardaPronto());
    QVERIFY(roteadas.aguardaPronto());

    const QString texto = u"$RSD14122507450901#"_s;
    const cli::Resultado r = cli::Roda({u"send"_s, u"--ip"_s, Longe(u"0.10"_s), u"--wait"_s, u"800"_s, u"--"_s, texto});
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    // The answer came back across the router, from the unit's own address.
    QCOMPARE(r.saida, u"%1:38: @RSDOK\n"_s.arg(Longe(u"0.10"_s)));
    QCOMPARE(roteadas.textosPara(Longe(u"0.10"_s)), QStringList{texto});
    QCOMPARE(roteadas.recebidos().size(), 1);
    QCOMPARE(locais.recebidos().size(), 0);
}

void TstCliLabRoteadas::ninguemNoEndereco()
{
    lab::UnidadesSimuladas locais(lab::NsUnidades(), {u"ip=%1,serial=00101"_s.arg(Perto(u"1.1"_s))});
    lab::UnidadesSimuladas roteadas(NsRoteadas(), {Roteada(u"0.10"_s, u"00201"_s)});
    QVERIFY(locais.aguardaPronto());
    QVERIFY(roteadas.aguardaPronto());

    // An address behind the router where no unit is: the same words as for an absent unit of the
    // PC's own segment, and nothing but the discovery sent anywhere.
    const cli::Resultado set = cli::Roda({u"set"_s, u"--ip"_s, Longe(u"0.99"_s), u"name"_s, u"X"_s, u"--wait"_s,
                                          u"300"_s, u"--retries"_s, u"1"_s});
    QCOMPARE(set.codigo, 1);
    QCOMPARE(set.saida, QString());
    QCOMPARE(set.erro, u"radozodiri-cli: no unit at %1 answered the search\n"_s.arg(Longe(u"0.99"_s)));
    const cli::Resultado provision = cli::Roda({u"provision"_s, u"--ip"_s, Longe(u"0.99"_s), u"--wait"_s, u"300"_s,
                                                u"--retries"_s, u"1"_s});
    QCOMPARE(provision.codigo, 1);
    QCOMPARE(provision.saida, u"%1  SN:  failed  0/0 answered, 0 sent: did not answer the search\n"_s.arg(Longe(u"0.99"_s)));
    QCOMPARE(provision.erro, u"radozodiri-cli: 1 unit: 0 ok, 1 failed\n"_s);
    QCOMPARE(Comandos(roteadas).size(), 0);
    QCOMPARE(roteadas.textosPara(Longe(u"0.10"_s)), QStringList{});
    SoDescobertaNoBroadcast(locais);
}

QTEST_GUILESS_MAIN(TstCliLabRoteadas)
#include "tst_cli_lab_roteadas.moc"
