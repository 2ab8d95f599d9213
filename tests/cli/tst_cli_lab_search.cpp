// "search" against simulated units: the three output forms, read back; and the local failures that
// end it before anything is sent.

#include "programacli.h"

#include "link/receptor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

QStringList TresUnidades()
{
    // Three units with different replies: 00101 sets only its name and ports, 00102 asks for model
    // G with its own firmware and network fields, and 00103 replies in form 137. Anything a spec
    // leaves out takes the simulator's own value, which is what the csv row for 00101 checks.
    const QString p = lab::Prefixo();
    return {u"ip=%1.1.1,serial=00101,name=Hall Norte,in=4000,out=4001"_s.arg(p),
            u"ip=%1.1.2,serial=00102,model=G,fw=0184,server=%1.0.9,gateway=%1.0.254,mask=255.255.255.0"_s.arg(p),
            u"ip=%1.1.3,serial=00103,form=137,name=Curto"_s.arg(p)};
}

} // namespace

// Each slot starts its simulated units in the lab's units namespace and runs the CLI as a separate
// process through cli::Roda. It then checks the exit code, both output streams and the datagrams
// the units recorded.
class TstCliLabSearch : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function, so each one needs the lab.
    void init() { EXIGE_LABORATORIO(); }
    void tabela();
    void json();
    void csv();
    void ninguemResponde();
    void porta38Ocupada();
    void semAdaptador();
    void ajudaEUso();
};

void TstCliLabSearch::tabela()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), TresUnidades());
    QVERIFY(unidades.aguardaPronto());

    const cli::Resultado r = cli::Roda({u"search"_s, u"--wait"_s, u"1000"_s});
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    // SkipEmptyParts drops the empty piece after the final newline, so four lines means one header
    // and one line per unit.
    const QStringList linhas = r.saida.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(linhas.size(), 4);
    QVERIFY(linhas[0].startsWith(u"IP "_s));
    QStringList enderecos;
    // The address is the text before the first blank; it is sorted after the loop because the
    // lines come in reply order, which is not fixed.
    for (const QString &l : linhas.mid(1))
        enderecos << l.section(u' ', 0, 0);
    enderecos.sort();
    QCOMPARE(enderecos, (QStringList{u"%1.1.1"_s.arg(lab::Prefixo()), u"%1.1.2"_s.arg(lab::Prefixo()),
                                     u"%1.1.3"_s.arg(lab::Prefixo())}));
    // One search: its discovery, broadcast three times over the wait (a lossy link may drop one),
    // and nothing else.
    const QList<lab::Recebido> recebidos = unidades.recebidos();
    QCOMPARE(recebidos.size(), 3);
    for (const lab::Recebido &r : recebidos) {
        QCOMPARE(r.texto, u"$VVC#"_s);
        QCOMPARE(r.destino, u"255.255.255.255"_s);
    }
}

void TstCliLabSearch::json()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), TresUnidades());
    QVERIFY(unidades.aguardaPronto());

    // The --wait=1000 spelling is tested here, next to the separate-argument form used elsewhere.
    const cli::Resultado r = cli::Roda({u"search"_s, u"--json"_s, u"--wait=1000"_s});
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(r.saida.toUtf8(), &erro);
    QVERIFY2(erro.error == QJsonParseError::NoError, qPrintable(erro.errorString() + u'\n' + r.saida));
    QVERIFY(doc.isArray());
    // Keyed by serial number because the array follows reply order; three keys then mean each unit
    // appears once despite the repeated discoveries.
    QHash<QString, QJsonObject> porSerie;
    for (const QJsonValue &v : doc.array())
        porSerie.insert(v.toObject().value(u"serial"_s).toString(), v.toObject());
    QCOMPARE(porSerie.size(), 3);

    const QString p = lab::Prefixo();
    const QJsonObject hall = porSerie.value(u"00101"_s);
    QCOMPARE(hall.value(u"ip"_s).toString(), u"%1.1.1"_s.arg(p));
    QCOMPARE(hall.value(u"name"_s).toString(), u"Hall Norte"_s);
    // With no model in its spec this unit reports the door model name, while 00102's model=G
    // reports the generic one.
    QCOMPARE(hall.value(u"model"_s).toString(), u"DOVOVO Door"_s);
    QCOMPARE(hall.value(u"in_port"_s).toInt(), 4000);
    QCOMPARE(hall.value(u"out_port"_s).toInt(), 4001);
    QCOMPARE(hall.value(u"mac"_s).toString(), u"5A 55 56 4F 00 65"_s);

    const QJsonObject generico = porSerie.value(u"00102"_s);
    QCOMPARE(generico.value(u"model"_s).toString(), u"DOVOVO Generic"_s);
    QCOMPARE(generico.value(u"firmware"_s).toString(), u"0184"_s);
    QCOMPARE(generico.value(u"server"_s).toString(), u"%1.0.9"_s.arg(p));
    QCOMPARE(generico.value(u"gateway"_s).toString(), u"%1.0.254"_s.arg(p));
    QCOMPARE(generico.value(u"mask"_s).toString(), u"255.255.255.0"_s);
    // Compare the 512 Kbytes that 00101 reports in the csv row.
    QCOMPARE(generico.value(u"memory"_s).toString(), u"1024 Kbytes"_s);

    // The short reply form, decoded as the window decodes it.
    const QJsonObject curto = porSerie.value(u"00103"_s);
    QCOMPARE(curto.value(u"name"_s).toString(), u"Curto"_s);
    // 3000 is expected although the spec names no port.
    QCOMPARE(curto.value(u"in_port"_s).toInt(), 3000);
}

void TstCliLabSearch::csv()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), TresUnidades());
    QVERIFY(unidades.aguardaPronto());

    const cli::Resultado r = cli::Roda({u"search"_s, u"--csv"_s, u"--wait"_s, u"1000"_s});
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    QStringList linhas = r.saida.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(linhas.size(), 4);
    // The header fixes the column order that every row must follow.
    QCOMPARE(linhas.takeFirst(), u"ip,serial,model,firmware,name,mac,server,gateway,mask,in_port,out_port,memory"_s);
    // All three rows share the prefix and differ only in the address's last parts, so sorting puts
    // the .1.1 row, 00101, first.
    linhas.sort();
    QCOMPARE(linhas[0], u"%1.1.1,00101,DOVOVO Door,0183,Hall Norte,5A 55 56 4F 00 65,%1.0.1,%1.0.1,255.255.0.0,4000,4001,512 Kbytes"_s
                            .arg(lab::Prefixo()));
}

void TstCliLabSearch::ninguemResponde()
{
    // A unit that records what it receives but answers nothing.
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1.1.1,silent=1"_s.arg(lab::Prefixo())});
    QVERIFY(unidades.aguardaPronto());

    const cli::Resultado tabela = cli::Roda({u"search"_s, u"--wait"_s, u"300"_s});
    // No reply gives exit code 1 with empty standard output and the reason on standard error.
    QVERIFY2(tabela.codigo == 1, cli::Relato(tabela));
    QCOMPARE(tabela.saida, QString());
    QVERIFY2(tabela.erro.contains(u"no unit answered within 300 ms"_s), cli::Relato(tabela));
    // A script reading JSON still gets an array.
    const cli::Resultado json = cli::Roda({u"search"_s, u"--wait"_s, u"300"_s, u"--json"_s});
    QVERIFY2(json.codigo == 1, cli::Relato(json));
    QVERIFY(QJsonDocument::fromJson(json.saida.toUtf8()).isArray());
    // Two runs of three discoveries each make 6, and the silent unit still records every one.
    QCOMPARE(unidades.contagem(u"$VVC#"_s), 2 * 3);
}

void TstCliLabSearch::porta38Ocupada()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), TresUnidades());
    QVERIFY(unidades.aguardaPronto());
    // Held as the window holds it.
    ReceptorUdp janela(38);

    // While the test holds port 38 through that receiver, each of these three subcommands must
    // stop with exit code 2 and the same message.
    for (const QStringList &argumentos : {QStringList{u"search"_s}, QStringList{u"listen"_s},
                                          QStringList{u"send"_s, u"--ip"_s, u"%1.1.1"_s.arg(lab::Prefixo()), u"$RSD#"_s}}) {
        const cli::Resultado r = cli::Roda(argumentos);
        QVERIFY2(r.codigo == 2, cli::Relato(r));
        QVERIFY2(r.erro.contains(u"UDP port 38 is held by another program (the RADOzodiri window, or another radozodiri-cli)"_s),
                 cli::Relato(r));
    }
    // The program stopped before sending anything.
    QCOMPARE(unidades.recebidos().size(), 0);
}

// Runs the CLI under unshare --net with a 60000 ms limit, so it finds no adapter that is up.
void TstCliLabSearch::semAdaptador()
{
    // A network namespace of its own, with nothing in it but a loopback that is down.
    const cli::Resultado r = cli::Roda({u"search"_s}, 60000, {u"unshare"_s, u"--net"_s});
    // Exit code 2 marks a local failure found before anything is sent, as with the busy port.
    QVERIFY2(r.codigo == 2, cli::Relato(r));
    QVERIFY2(r.erro.contains(u"no network adapter is up with an IPv4 address"_s), cli::Relato(r));
}

void TstCliLabSearch::ajudaEUso()
{
    // Every subcommand's --help exits 0 with its own usage on standard output and nothing on
    // standard error.
    for (const QString &subcomando : {u"search"_s, u"set"_s, u"provision"_s, u"send"_s, u"listen"_s}) {
        const cli::Resultado r = cli::Roda({subcomando, u"--help"_s});
        QVERIFY2(r.codigo == 0, cli::Relato(r));
        QVERIFY2(r.saida.startsWith(u"Usage: radozodiri-cli "_s + subcomando), cli::Relato(r));
        QCOMPARE(r.erro, QString());
    }
    const cli::Resultado geral = cli::Roda({u"--help"_s});
    QCOMPARE(geral.codigo, 0);
    QVERIFY(geral.saida.contains(u"provision"_s));

    // An unknown subcommand and a malformed option value both give exit code 2. The second prints
    // the reason and then the subcommand's usage, all on standard error.
    const cli::Resultado desconhecido = cli::Roda({u"find"_s});
    QVERIFY2(desconhecido.codigo == 2, cli::Relato(desconhecido));
    QVERIFY(desconhecido.erro.startsWith(u"radozodiri-cli: unknown command \"find\"\n"_s));
    // "soon" is not a whole number; the message states the accepted range of 0 to 600000.
    const cli::Resultado opcao = cli::Roda({u"search"_s, u"--wait"_s, u"soon"_s});
    QVERIFY2(opcao.codigo == 2, cli::Relato(opcao));
    QCOMPARE(opcao.erro, u"radozodiri-cli: --wait needs a whole number from 0 to 600000, not \"soon\"\n"
                         u"Usage: radozodiri-cli search [--wait MS] [--count N] [--interface NAME] [--json | --csv]\n"
                         u"                             [--range RANGE...] [--range-file FILE] [--rate N]\n"_s);
    QCOMPARE(opcao.saida, QString());
}

QTEST_GUILESS_MAIN(TstCliLabSearch)
#include "tst_cli_lab_search.moc"
