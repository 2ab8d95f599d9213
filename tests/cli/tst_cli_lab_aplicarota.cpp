// apply --range (or a plan's "# range" lines): a site's plan for units behind the lab's router, which no broadcast reaches. Each
// routed unit takes every command at its own address and is confirmed there; the broadcast carries
// the discovery only; a change that would cut a routed unit off is refused before anything is sent.

#include "programacli.h"

#include "config/sequenciaconfiguracao.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using cli::Comandos;
using lab::SoDescobertaNoBroadcast;

namespace {

QString NsRoteadas()
{
    return lab::Variavel("LAB_ROUTED_NS_1");
}

QString Perto(const QString &final)
{
    return lab::Prefixo() + u'.' + final;
}

// A routed unit on 10.39.0.0/24 with its gateway on the router, so that it answers the PC across it.
QString Roteada(const QString &ip, const QString &serie)
{
    return u"ip=%1,serial=%2,gateway=10.39.0.1,mask=255.255.255.0"_s.arg(ip, serie);
}

// Two routed units of the plan and one outside it, all three in the range swept; one unit on the
// PC's own segment, outside the plan.
struct Sitio
{
    lab::UnidadesSimuladas locais{lab::NsUnidades(), {u"ip=%1,serial=00101"_s.arg(Perto(u"1.1"_s))}};
    lab::UnidadesSimuladas roteadas{NsRoteadas(), QStringList() << Roteada(u"10.39.0.10"_s, u"00201"_s)
                                                                << Roteada(u"10.39.0.11"_s, u"00202"_s)
                                                                << Roteada(u"10.39.0.12"_s, u"00203"_s)};
    bool pronto() { return locais.aguardaPronto() && roteadas.aguardaPronto(); }
};

const QString Faixa = u"10.39.0.10-40"_s;

// The record apply --record writes, in a folder of its own that goes with it.
class ArquivoRegistro
{
public:
    QString caminho() const { return m_pasta.filePath(u"registro.csv"_s); }
    QStringList linhas() const
    {
        QFile arquivo(caminho());
        if (!arquivo.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(arquivo.readAll()).remove(u'\uFEFF').split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_pasta;
};

} // namespace

class TstCliLabAplicaRota : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        EXIGE_LABORATORIO();
        if (NsRoteadas().isEmpty())
            QSKIP("needs tools/lab --routed 1");
        QCOMPARE(lab::Variavel("LAB_ROUTED_PREFIX_1"), u"10.39"_s); // the plans below are written out for it
    }
    void planoDeRoteadas();
    void cortaRotaRecusado_data();
    void cortaRotaRecusado();
    void provisionaRoteada();
    void semFaixaComoAntes();
    void faixaDoPlano();
};

void TstCliLabAplicaRota::planoDeRoteadas()
{
    Sitio sitio;
    QVERIFY(sitio.pronto());
    cli::ArquivoPlano plano("serial,ip,name,server\n"
                            "201,10.39.0.30,PORTAO,10.39.0.5\n"
                            "202,,CATRACA,10.39.0.5\n");
    ArquivoRegistro registro;

    const cli::Resultado r = cli::Roda({u"apply"_s, plano.caminho(), u"--range"_s, Faixa, u"--wait"_s, u"800"_s, u"--record"_s,
                                        registro.caminho()});
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    QCOMPARE(r.saida, u"SN:00201  10.39.0.10 (by address)  ip: 10.39.0.10 -> 10.39.0.30  confirmed\n"
                      u"SN:00201  10.39.0.10 (by address)  name: UR00201 -> PORTAO  confirmed\n"
                      u"SN:00201  10.39.0.10 (by address)  server: 10.38.0.1 -> 10.39.0.5  confirmed\n"
                      u"SN:00202  10.39.0.11 (by address)  name: UR00202 -> CATRACA  confirmed\n"
                      u"SN:00202  10.39.0.11 (by address)  server: 10.38.0.1 -> 10.39.0.5  confirmed\n"_s);

    // Every command once, in order, at the unit's address: the address change at its old one,
    // the rest at its new one.
    QList<std::pair<QString, QString>> enviados;
    for (const lab::Recebido &c : Comandos(sitio.roteadas))
        enviados << std::pair{c.destino, c.texto};
    QList<std::pair<QString, QString>> esperados;
    esperados << std::pair{u"10.39.0.10"_s, u"$TIPL01003900003000201#"_s} << std::pair{u"10.39.0.30"_s, u"$TNPPORTAO         #"_s}
              << std::pair{u"10.39.0.30"_s, u"$TIPS010039000005#"_s} << std::pair{u"10.39.0.11"_s, u"$TNPCATRACA        #"_s}
              << std::pair{u"10.39.0.11"_s, u"$TIPS010039000005#"_s};
    for (const auto &e : esperados)
        QVERIFY2(enviados.count(e) == 1, qPrintable(e.first + u' ' + e.second));
    QCOMPARE(enviados.size(), esperados.size());
    QVERIFY(enviados.indexOf(esperados[0]) < enviados.indexOf(esperados[1]));
    // The unit outside the plan heard the first search's sweep and nothing more: the searches that
    // confirm asked the plan's routed units at their own addresses only. (The sweep sends to it
    // again when its reply is slower than the re-send interval, as on a loaded machine.)
    const QStringList paraAFora = sitio.roteadas.textosPara(u"10.39.0.12"_s);
    QVERIFY(!paraAFora.isEmpty());
    QVERIFY2(paraAFora.filter(u"$VVC#"_s).size() == paraAFora.size(), qPrintable(paraAFora.join(u' ')));
    QVERIFY(!sitio.roteadas.textosPara(u"10.39.0.30"_s).filter(u"$VVC#"_s).isEmpty());
    SoDescobertaNoBroadcast(sitio.locais);

    // The record says how each unit was reached, in a last column that a plan ignores.
    const QStringList linhas = registro.linhas();
    QCOMPARE(linhas.size(), 3);
    QVERIFY2(linhas[0].endsWith(u",result,setup,checked_at,utc_offset,reached"_s), qPrintable(linhas[0]));
    QVERIFY2(linhas[1].startsWith(u"00201,10.39.0.30,"_s) && linhas[1].endsWith(u",by address"_s), qPrintable(linhas[1]));
    QVERIFY2(linhas[2].startsWith(u"00202,10.39.0.11,"_s) && linhas[2].endsWith(u",by address"_s), qPrintable(linhas[2]));
    const cli::Resultado deNovo = cli::Roda({u"apply"_s, u"--dry-run"_s, registro.caminho(), u"--range"_s, Faixa, u"--wait"_s, u"800"_s});
    QVERIFY2(deNovo.codigo == 0, cli::Relato(deNovo));
    QCOMPARE(deNovo.saida, u"SN:00201  10.39.0.30 (by address)  nothing to change\n"
                           u"SN:00202  10.39.0.11 (by address)  nothing to change\n"_s);
}

void TstCliLabAplicaRota::cortaRotaRecusado_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("another segment") << QByteArray("serial,ip,name\n201,10.40.0.10,PORTAO\n202,,CATRACA\n")
                                     << u"  line 2, serial 00201, ip: 10.39.0.10 was reached through a router: a new address off its "
                                        u"network (10.40.0.10, mask 255.255.255.0) would cut it off; change it on its own segment\n"_s;
    QTest::newRow("new gateway") << QByteArray("serial,name,gateway\n201,PORTAO,\n202,CATRACA,10.39.0.254\n")
                                 << u"  line 3, serial 00202, gateway: 10.39.0.11 was reached through a router: a new gateway would "
                                    u"cut it off; change it on its own segment\n"_s;
}

void TstCliLabAplicaRota::cortaRotaRecusado()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, motivo);
    Sitio sitio;
    QVERIFY(sitio.pronto());
    cli::ArquivoPlano plano(csv);

    // Refused whole before anything but the search was sent, the other row's harmless name too.
    const cli::Resultado r = cli::Roda({u"apply"_s, plano.caminho(), u"--range"_s, Faixa, u"--wait"_s, u"500"_s});
    QCOMPARE(r.codigo, 2);
    QCOMPARE(r.saida, QString());
    QCOMPARE(r.erro, u"radozodiri-cli: the plan is refused, nothing was changed:\n"_s + motivo);
    QCOMPARE(Comandos(sitio.roteadas).size(), 0);
    QVERIFY(!sitio.roteadas.textosPara(u"10.39.0.10"_s).isEmpty());
    SoDescobertaNoBroadcast(sitio.locais);
}

void TstCliLabAplicaRota::provisionaRoteada()
{
    Sitio sitio;
    QVERIFY(sitio.pronto());
    cli::ArquivoPlano plano("serial,name,reader\n201,PORTAO,Wiegand\n");

    const cli::Resultado r = cli::Roda({u"apply"_s, plano.caminho(), u"--range"_s, Faixa, u"--provision"_s, u"--json"_s,
                                        u"--wait"_s, u"800"_s});
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    const QJsonArray unidades = QJsonDocument::fromJson(r.saida.toUtf8()).array();
    QCOMPARE(unidades.size(), 1);
    const QJsonObject u = unidades.first().toObject();
    QCOMPARE(u.value(u"reached"_s).toString(), u"by address"_s);
    QCOMPARE(u.value(u"result"_s).toString(), u"ok"_s);
    QCOMPARE(u.value(u"setup"_s).toObject().value(u"answered"_s).toInt(), 14);

    // The name, then the window's whole set-up queue, every command at the unit's address.
    const QStringList fila = MontaFilaConfiguracao(QDateTime::currentDateTime(), u"0183"_s, 0);
    const QList<lab::Recebido> comandos = Comandos(sitio.roteadas);
    QCOMPARE(comandos.size(), 1 + fila.size());
    for (const lab::Recebido &c : comandos)
        QCOMPARE(c.destino, u"10.39.0.10"_s);
    QCOMPARE(comandos.first().texto, u"$TNPPORTAO         #"_s);
    QCOMPARE(comandos.last().texto, fila.last());
    SoDescobertaNoBroadcast(sitio.locais);
}

void TstCliLabAplicaRota::semFaixaComoAntes()
{
    Sitio sitio;
    QVERIFY(sitio.pronto());
    cli::ArquivoPlano plano("serial,name\n201,PORTAO\n");

    // Without a range no broadcast reaches the routed unit: not found, nothing sent to it, and the
    // report as apply always wrote it, with no word of how units were reached.
    const cli::Resultado r = cli::Roda({u"apply"_s, plano.caminho(), u"--wait"_s, u"300"_s, u"--retries"_s, u"1"_s});
    QCOMPARE(r.codigo, 1);
    QCOMPARE(r.saida, u"SN:00201  -  failed: did not answer the search\n"_s);
    QCOMPARE(sitio.roteadas.recebidos().size(), 0);
    SoDescobertaNoBroadcast(sitio.locais);
}

void TstCliLabAplicaRota::faixaDoPlano()
{
    Sitio sitio;
    QVERIFY(sitio.pronto());
    // The site window's plan: its range above the header. apply sweeps it with --range's, merged.
    cli::ArquivoPlano plano("# range 10.39.0.10\n"
                            "serial,name\n201,PORTAO\n202,CATRACA\n");
    const cli::Resultado r = cli::Roda({u"apply"_s, plano.caminho(), u"--range"_s, u"10.39.0.11"_s, u"--wait"_s, u"800"_s});
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    QCOMPARE(r.saida, u"SN:00201  10.39.0.10 (by address)  name: UR00201 -> PORTAO  confirmed\n"
                      u"SN:00202  10.39.0.11 (by address)  name: UR00202 -> CATRACA  confirmed\n"_s);
    QCOMPARE(sitio.roteadas.textosPara(u"10.39.0.10"_s).count(u"$TNPPORTAO         #"_s), 1);
    QCOMPARE(sitio.roteadas.textosPara(u"10.39.0.11"_s).count(u"$TNPCATRACA        #"_s), 1);
    // Neither range holds the unit outside the plan.
    QVERIFY(sitio.roteadas.textosPara(u"10.39.0.12"_s).isEmpty());
    SoDescobertaNoBroadcast(sitio.locais);

    // The plan's range alone, paced by --rate: found again, nothing to change.
    cli::ArquivoPlano so("# range 10.39.0.10\nserial,name\n201,PORTAO\n");
    const cli::Resultado deNovo = cli::Roda({u"apply"_s, u"--dry-run"_s, so.caminho(), u"--rate"_s, u"200"_s, u"--wait"_s, u"800"_s});
    QVERIFY2(deNovo.codigo == 0, cli::Relato(deNovo));
    QCOMPARE(deNovo.saida, u"SN:00201  10.39.0.10 (by address)  nothing to change\n"_s);
}

QTEST_GUILESS_MAIN(TstCliLabAplicaRota)
#include "tst_cli_lab_aplicarota.moc"
