// --interface on two lab networks: the office network and the site's cable. Searches and
// broadcasts go through the chosen adapter only; the units of the other network hear nothing.

#include "programacli.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

// Lab test of the adapter option; init runs before each slot and skips unless the lab is up with
// at least two networks.
class TstCliLabAdaptador : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        EXIGE_LABORATORIO();
        if (lab::Variavel("LAB_NETS").toInt() < 2)
            QSKIP("needs the lab with --nets 2");
    }
    void soOAdaptadorEscolhido();
    void adaptadorDesconhecido();
};

void TstCliLabAdaptador::soOAdaptadorEscolhido()
{
    // Network 1 holds one unit and network 2 holds two, each address built from its own network's
    // prefix.
    lab::UnidadesSimuladas escritorio(lab::NsUnidades(1), {u"ip=%1.1.1,serial=00001"_s.arg(lab::Prefixo(1))});
    lab::UnidadesSimuladas obra(lab::NsUnidades(2), {u"ip=%1.1.2,serial=00002"_s.arg(lab::Prefixo(2)),
                                                     u"ip=%1.1.3,serial=00003"_s.arg(lab::Prefixo(2))});
    QVERIFY(escritorio.aguardaPronto());
    QVERIFY(obra.aguardaPronto());
    // The PC's adapter on network 2, passed to every command below that must reach only the site's
    // units.
    const QString site = lab::Variavel("LAB_PC_DEV_2");

    // Without --interface both networks answer.
    const cli::Resultado todas = cli::Roda({u"search"_s, u"--json"_s, u"--wait"_s, u"600"_s});
    QVERIFY2(todas.codigo == 0, cli::Relato(todas));
    // Three answers: the office's unit plus the two site units.
    QCOMPARE(QJsonDocument::fromJson(todas.saida.toUtf8()).array().size(), 3);
    // Count what the office unit has heard after the unfiltered search, so the final check counts
    // only what the filtered commands sent.
    const int antes = int(escritorio.recebidos().size());

    // The long and short spellings of the option must behave the same.
    for (const QStringList &opcao : {QStringList{u"--interface"_s, site}, QStringList{u"-i"_s, site}}) {
        const cli::Resultado r = cli::Roda(QStringList{u"search"_s, u"--json"_s, u"--wait"_s, u"600"_s} + opcao);
        QVERIFY2(r.codigo == 0, cli::Relato(r));
        QStringList series;
        for (const QJsonValue &v : QJsonDocument::fromJson(r.saida.toUtf8()).array())
            series << v.toObject().value(u"serial"_s).toString();
        // Sorted, because units may answer in any order.
        series.sort();
        QCOMPARE(series, (QStringList{u"00002"_s, u"00003"_s}));
    }
    const cli::Resultado p = cli::Roda({u"provision"_s, u"--all"_s, u"-i"_s, site, u"--wait"_s, u"600"_s, u"--timeout"_s, u"500"_s});
    QVERIFY2(p.codigo == 0, cli::Relato(p));
    // One "  ok  " per provisioned unit: the two site units.
    QCOMPARE(p.saida.count(u"  ok  "_s), 2);
    const cli::Resultado s = cli::Roda({u"set"_s, u"--serial"_s, u"2"_s, u"name"_s, u"OBRA"_s, u"-i"_s, site, u"--wait"_s, u"600"_s});
    QVERIFY2(s.codigo == 0, cli::Relato(s));
    // The office's unit heard none of it.
    QCOMPARE(int(escritorio.recebidos().size()), antes);
}

void TstCliLabAdaptador::adaptadorDesconhecido()
{
    lab::UnidadesSimuladas obra(lab::NsUnidades(2), {u"ip=%1.1.2,serial=00002"_s.arg(lab::Prefixo(2))});
    QVERIFY(obra.aguardaPronto());
    // An adapter name the PC lacks must fail with exit 2 before any packet leaves, so the unit
    // hears nothing.
    const cli::Resultado r = cli::Roda({u"search"_s, u"-i"_s, u"wlan9"_s, u"--wait"_s, u"300"_s});
    QVERIFY2(r.codigo == 2, cli::Relato(r));
    QVERIFY2(r.erro.contains(u"there is no network adapter \"wlan9\""_s), cli::Relato(r));
    QCOMPARE(obra.recebidos().size(), 0);
}

QTEST_GUILESS_MAIN(TstCliLabAdaptador)
#include "tst_cli_lab_adaptador.moc"
