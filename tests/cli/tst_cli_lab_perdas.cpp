// "apply" on a site that is not a lab: a link that loses a quarter of the datagrams each way, a
// unit that goes silent while it restarts after its address change, a plan saved by a pt-BR
// spreadsheet in Windows-1252 with accented names, and loss too high for the rounds given.

#include "comum/sitiofabrica.h"
#include "programacli.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// Every unit of apply's JSON report confirmed ("ok"), with the address it ends on.
bool TodasOk(const cli::Resultado &r, int unidades)
{
    const QJsonArray lista = QJsonDocument::fromJson(r.saida.toUtf8()).array();
    if (lista.size() != unidades)
        return false;
    return std::all_of(lista.cbegin(), lista.cend(), [](const QJsonValue &v) {
        const QJsonObject u = v.toObject();
        return u.value(u"result"_s).toString() == u"ok" && !u.value(u"changes"_s).toArray().isEmpty();
    });
}

} // namespace

class TstCliLabPerdas : public QObject
{
    Q_OBJECT

private slots:
    void init() { EXIGE_LABORATORIO(); }
    void perdaDeUmQuarto_data();
    void perdaDeUmQuarto();
    void unidadeQueReinicia();
    void planilhaComAcentos();
    void perdaDemais();
    void interrompidoEDeNovo();
    void provisionamentoComPerdas();
};

void TstCliLabPerdas::perdaDeUmQuarto_data()
{
    QTest::addColumn<QString>("semente");
    QTest::newRow("seed 1") << u"1"_s;
    QTest::newRow("seed 2") << u"2"_s;
}

void TstCliLabPerdas::perdaDeUmQuarto()
{
    QFETCH(QString, semente);
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), UnidadesFabrica, {u"--loss"_s, u"0.25"_s, u"--seed"_s, semente});
    QVERIFY(unidades.aguardaPronto());
    cli::ArquivoPlano plano(PlanoFabrica);

    const cli::Resultado r = cli::Roda({u"apply"_s, plano.caminho(), u"--wait"_s, u"500"_s, u"--retries"_s, u"8"_s, u"--json"_s},
                                       180000);
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    QVERIFY2(TodasOk(r, 4), cli::Relato(r));
    // Each unit heard its own address command at least once.
    for (int i = 1; i <= 4; ++i)
        QVERIFY(unidades.contagem(u"$TIPL01003800100"_s + QString::number(i) + u"0000"_s + QString::number(i) + u'#') >= 1);
}

void TstCliLabPerdas::unidadeQueReinicia()
{
    // Silent for 2.5 s after taking its new address, as many controllers are: with the default
    // options it is waited for and confirmed.
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=10.38.0.20,serial=00001,restart=2500"_s});
    QVERIFY(unidades.aguardaPronto());
    cli::ArquivoPlano plano("serial,ip,name,mask\n1,10.38.1.1,PORTA,255.255.255.0\n");

    const cli::Resultado r = cli::Roda({u"apply"_s, plano.caminho()}, 120000);
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    QCOMPARE(r.saida.count(u"  confirmed\n"_s), 3);
}

void TstCliLabPerdas::planilhaComAcentos()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=10.38.1.1,serial=00001"_s, u"ip=10.38.1.2,serial=00002"_s});
    QVERIFY(unidades.aguardaPronto());
    // As a pt-BR spreadsheet saves it: semicolons, Windows-1252, CRLF, the leading zeros dropped.
    cli::ArquivoPlano plano("Serial;Name;IP\r\n1;RECEP\xC7\xC3O;\r\n2;PORT\xC3O 2;\r\n");

    const cli::Resultado r = cli::Roda({u"apply"_s, plano.caminho(), u"--wait"_s, u"500"_s});
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    QVERIFY2(r.erro.contains(u"line 2, name: RECEPÇÃO stored as RECEPCAO"_s), cli::Relato(r));
    QVERIFY2(r.erro.contains(u"line 3, name: PORTÃO 2 stored as PORTAO 2"_s), cli::Relato(r));
    QVERIFY2(r.saida.contains(u"SN:00001  10.38.1.1  name: UR00001 -> RECEPCAO  confirmed\n"_s), cli::Relato(r));
    QCOMPARE(unidades.textosPara(u"10.38.1.1"_s), QStringList{u"$TNPRECEPCAO       #"_s});
    QCOMPARE(unidades.textosPara(u"10.38.1.2"_s), QStringList{u"$TNPPORTAO 2       #"_s});
}

void TstCliLabPerdas::perdaDemais()
{
    // Nearly everything lost and no rounds to spare: never exit 0.
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=10.38.1.1,serial=00001"_s},
                                    {u"--loss"_s, u"0.9"_s, u"--seed"_s, u"3"_s});
    QVERIFY(unidades.aguardaPronto());
    cli::ArquivoPlano plano("serial,name\n1,PORTA\n");
    const cli::Resultado r = cli::Roda({u"apply"_s, plano.caminho(), u"--wait"_s, u"300"_s, u"--retries"_s, u"0"_s});
    QVERIFY2(r.codigo == 1, cli::Relato(r));
}

void TstCliLabPerdas::interrompidoEDeNovo()
{
    // Ctrl+C while the units take their addresses one after another; the same plan again finishes.
    QStringList lentas;
    for (const QString &u : UnidadesFabrica)
        lentas << u + u",delay=150"_s;
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), lentas);
    QVERIFY(unidades.aguardaPronto());
    cli::ArquivoPlano plano(PlanoFabrica);

    QProcess processo;
    processo.start(QStringLiteral(RADOZODIRI_CLI_PATH), {u"apply"_s, plano.caminho(), u"--wait"_s, u"800"_s});
    QVERIFY(processo.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(unidades.contagem(u"$TIPL01003800100200002#"_s) >= 1, 20000);
    ::kill(pid_t(processo.processId()), SIGINT);
    QVERIFY(processo.waitForFinished(20000));
    QCOMPARE(processo.exitCode(), 130);
    const QString relatorio = QString::fromUtf8(processo.readAllStandardOutput());
    QVERIFY2(!relatorio.contains(u"SN:00004  10.38.0.20  name: UR00004 -> CATRACA  confirmed"_s), qPrintable(relatorio));

    const cli::Resultado deNovo = cli::Roda({u"apply"_s, plano.caminho(), u"--wait"_s, u"800"_s, u"--json"_s}, 120000);
    QVERIFY2(deNovo.codigo == 0, cli::Relato(deNovo));
    const QJsonArray lista = QJsonDocument::fromJson(deNovo.saida.toUtf8()).array();
    QCOMPARE(lista.size(), 4);
    for (const QJsonValue &v : lista) {
        QCOMPARE(v.toObject().value(u"result"_s).toString(), u"ok"_s);
        QCOMPARE(v.toObject().value(u"final_ip"_s).toString(), u"10.38.1."_s + v.toObject().value(u"serial"_s).toString().right(1));
    }
    // Each address command went once in all: the second run found the moved units where they were.
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(unidades.contagem(u"$TIPL01003800100"_s + QString::number(i) + u"0000"_s + QString::number(i) + u'#'), 1);
}

void TstCliLabPerdas::provisionamentoComPerdas()
{
    // A fifth of the datagrams lost each way: re-sends carry every unit through its whole run.
    lab::UnidadesSimuladas unidades(lab::NsUnidades(),
                                    {u"ip=10.38.1.1,serial=00001"_s, u"ip=10.38.1.2,serial=00002"_s, u"ip=10.38.1.3,serial=00003"_s},
                                    {u"--loss"_s, u"0.2"_s, u"--seed"_s, u"5"_s});
    QVERIFY(unidades.aguardaPronto());
    const cli::Resultado r = cli::Roda({u"provision"_s, u"--serial"_s, u"1,2,3"_s, u"--timeout"_s, u"300"_s, u"--retries"_s,
                                        u"8"_s, u"--wait"_s, u"500"_s},
                                       120000);
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    for (int i = 1; i <= 3; ++i) {
        QStringList comandos = unidades.textosPara(u"10.38.1.%1"_s.arg(i));
        comandos.removeDuplicates();
        // The firmware 0183 run: 14 commands, each received at least once.
        QCOMPARE(comandos.size(), 14);
    }
    QVERIFY2(r.saida.count(u"  ok  14/14 answered"_s) == 3, cli::Relato(r));
}

QTEST_GUILESS_MAIN(TstCliLabPerdas)
#include "tst_cli_lab_perdas.moc"
