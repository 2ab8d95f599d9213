// A site's plan read and checked without a network: every reason to refuse it, the changes it
// makes, the round trip from "search --csv", and the order in which a unit's commands go.

#include "cli/listaunidades.h"
#include "site/aplicacao.h"
#include "site/csv.h"
#include "site/plano.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

UnidadeAchada Unidade(const QString &ip, const QString &serie, bool portas = true)
{
    UnidadeRemota u;
    u.Nome = u"UR"_s + serie;
    u.Modelo = u"DOVOVO Door"_s;
    u.VersaoFirmware = u"0183"_s;
    u.NumeroSerie = serie;
    u.IPLocal = ip;
    u.IPServidor = u"10.38.0.1"_s;
    u.Roteador = u"10.38.0.1"_s;
    u.Mascara = u"255.255.0.0"_s;
    u.PortaEntrada = portas ? 3000 : 0;
    u.PortaSaida = portas ? 3001 : 0;
    return UnidadeAchada(u, portas);
}

// Four fresh units on one factory address, one unit outside any plan, one without ports.
const QList<UnidadeAchada> Procura{Unidade(u"10.38.0.20"_s, u"00001"_s), Unidade(u"10.38.0.20"_s, u"00002"_s),
                                   Unidade(u"10.38.0.20"_s, u"00003"_s), Unidade(u"10.38.0.20"_s, u"00004"_s),
                                   Unidade(u"10.38.0.30"_s, u"00009"_s), Unidade(u"10.38.0.40"_s, u"00005"_s, false)};
const QStringList Proprios{u"10.38.0.1"_s};

// Reads the plan and confronts it with the fixed search only when it was readable. If the plan is
// not readable, resultado is left as the caller passed it. Errors from both stages go into one
// list.
QStringList Confronta(const QByteArray &csv, std::optional<QList<UnidadePlano>> &resultado)
{
    QStringList erros;
    const std::optional<Plano> plano = LePlano(csv, erros);
    if (plano)
        resultado = ConfrontaPlano(*plano, Procura, Proprios, erros);
    return erros;
}

} // namespace

class TstSitePlano : public QObject
{
    Q_OBJECT

private slots:
    void csv();
    void recusado_data();
    void recusado();
    void todosOsMotivos();
    void mudancas();
    void idaEVolta();
    void passos();
    void mascara_data();
    void mascara();
};

// Covers CRLF line ends, a quoted field holding a comma and doubled quotes (which gives x, "y"), a
// trailing comma that yields an empty last field, and a blank line that yields no record. A final
// line without a newline is still read.
void TstSitePlano::csv()
{
    QList<QStringList> registros;
    for (const RegistroCsv &r : LeTabelaCsv("a,b\r\n\"x, \"\"y\"\"\",\n\n1,2").registros)
        registros << r.campos;
    QCOMPARE(registros, (QList<QStringList>{{u"a"_s, u"b"_s}, {u"x, \"y\""_s, QString()}, {u"1"_s, u"2"_s}}));
}

// Each row is a plan and a piece of text that must appear in at least one of its errors. The rows
// below the search checks rely on the units in Procura.
void TstSitePlano::recusado_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("motivo");

    QTest::newRow("unknown column") << QByteArray("serial,nmae\n1,A\n") << u"line 1: unknown column \"nmae\""_s;
    QTest::newRow("no serial column") << QByteArray("name\nA\n") << u"needs a \"serial\" column"_s;
    // Serials "1" and "00001" count as the same unit, and the message shows the five-digit form.
    QTest::newRow("serial twice") << QByteArray("serial,name\n1,A\n00001,B\n") << u"line 3, serial: 00001 is already on line 2"_s;
    QTest::newRow("bad address") << QByteArray("serial,ip\n1,10.38.1\n") << u"line 2, ip: \"10.38.1\" is not a dotted IPv4 address"_s;
    QTest::newRow("bad port") << QByteArray("serial,in_port\n1,99999x\n") << u"line 2, in_port: \"99999x\" is not a port"_s;
    QTest::newRow("name with #") << QByteArray("serial,name\n1,A#B\n") << u"line 2, name: \"A#B\" holds \"#\""_s;
    // The literal is split so the hex escape stops at \x01; otherwise the B would be read as a hex
    // digit of it.
    QTest::newRow("name with a control character") << QByteArray("serial,name\n1,A\x01"
                                                                 "B\n")
                                                   << u"control character"_s;
    // Sixteen letters, one more than the name field takes; the name command in passos pads HALL to
    // 15 characters.
    QTest::newRow("name too long") << QByteArray("serial,name\n1,ABCDEFGHIJKLMNOP\n") << u"has 16 characters"_s;
    QTest::newRow("two units on one address") << QByteArray("serial,ip\n1,10.38.1.1\n2,10.38.1.1\n")
                                              << u"line 3, serial 00002: it would end on 10.38.1.1, as 00001 would"_s;
    // Units that keep their shared address would end on it together.
    QTest::newRow("shared address kept") << QByteArray("serial,name\n1,A\n2,B\n") << u"it would end on 10.38.0.20"_s;
    QTest::newRow("settings to a shared address") << QByteArray("serial,ip,name\n1,,A\n2,10.38.1.2,\n3,10.38.1.3,\n4,10.38.1.4,\n")
                                                  << u"line 2, serial 00001: it shares 10.38.0.20 with other units"_s;
    QTest::newRow("settings to a shared address it keeps") << QByteArray("serial,ip,name\n1,10.38.0.20,A\n2,10.38.1.2,\n3,10.38.1.3,\n4,10.38.1.4,\n")
                                                           << u"line 2, serial 00001: it shares 10.38.0.20 with other units"_s;
    QTest::newRow("address of a unit outside the plan") << QByteArray("serial,ip\n1,10.38.0.30\n")
                                                        << u"10.38.0.30 is held by the unit with serial number 00009, which is not in the plan"_s;
    QTest::newRow("the PC's address") << QByteArray("serial,ip\n1,10.38.0.1\n") << u"10.38.0.1 is this PC's own address"_s;
    QTest::newRow("network address") << QByteArray("serial,ip,mask\n1,10.38.1.0,255.255.255.0\n")
                                     << u"10.38.1.0 is the network address of mask 255.255.255.0"_s;
    QTest::newRow("broadcast address by the current mask") << QByteArray("serial,ip\n1,10.38.255.255\n")
                                                           << u"10.38.255.255 is the broadcast address of mask 255.255.0.0"_s;
    QTest::newRow("mask with a hole") << QByteArray("serial,ip,mask\n1,10.38.1.1,255.0.255.0\n")
                                      << u"mask: 255.0.255.0 is not contiguous ones"_s;
    // Onto the address a unit of the plan still answers from: the two would share it for a while.
    QTest::newRow("address of a unit of the plan") << QByteArray("serial,ip\n5,10.38.0.50\n1,10.38.0.40\n2,10.38.1.2\n3,10.38.1.3\n4,10.38.1.4\n")
                                                   << u"line 3, serial 00001: it would move to 10.38.0.40, where the unit of line 2 (serial 00005) answers now"_s;
    // A value under a heading left empty would be dropped without a word.
    QTest::newRow("cell under an empty heading") << QByteArray("serial,,name\n1,10.38.1.5,X\n")
                                                 << u"line 2: \"10.38.1.5\" stands in column 2, which has no name in the header"_s;
    // Serial 00005 was built without ports, so an in_port alone cannot carry the out port it
    // needs.
    QTest::newRow("one port of a unit without ports") << QByteArray("serial,ip,in_port\n5,,4000\n")
                                                      << u"line 2, serial 00005: its discovery reply does not carry its ports"_s;
}

// A refusal means no unit list at all and one of the errors contains the row's text. The whole
// error list is printed when the check fails.
void TstSitePlano::recusado()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, motivo);

    std::optional<QList<UnidadePlano>> unidades;
    const QStringList erros = Confronta(csv, unidades);
    QVERIFY(!unidades);
    QVERIFY2(std::any_of(erros.cbegin(), erros.cend(), [&](const QString &e) { return e.contains(motivo); }),
             qPrintable(erros.join(u'\n')));
}

void TstSitePlano::todosOsMotivos()
{
    // Every fault is listed, not only the first.
    std::optional<QList<UnidadePlano>> unidades;
    const QStringList erros = Confronta("serial,ip,name,nmae\n1,10.38.1\n2,10.38.1.2,A#\n3,10.38.1.2,\n2,,\n", unidades);
    QCOMPARE(erros.size(), 4); // the plan's own faults; the search's checks need a readable plan
    const QStringList mais = Confronta("serial,ip\n1,10.38.0.1\n2,10.38.0.30\n3,10.38.1.3\n4,10.38.1.3\n", unidades);
    QCOMPARE(mais.size(), 3);
}

// Headings are matched regardless of case, In-Port is taken as in_port, and a model column is
// accepted. The unit 77 row is not in the search but still yields a sixth unit.
void TstSitePlano::mudancas()
{
    std::optional<QList<UnidadePlano>> unidades;
    const QStringList erros = Confronta("Serial,IP,Name,Mask,In-Port,Out_Port,model\n"
                                        "1,10.38.1.1,HALL,255.255.255.0,,,anything\n"
                                        "2,10.38.1.2,,,3000,3001,\n"
                                        "3,10.38.1.3,UR00003,,,4001,\n"
                                        "4,10.38.1.4,,,,,\n"
                                        "5,,,,4000,4001,\n"
                                        "77,10.38.1.77,,,,,\n",
                                        unidades);
    QVERIFY2(erros.isEmpty(), qPrintable(erros.join(u'\n')));
    QCOMPARE(unidades->size(), 6);
    auto campos = [&](int i) {
        QStringList c;
        for (const Mudanca &m : unidades->at(i).mudancas)
            c << NomeCampo(m.campo) + u'=' + m.novo;
        return c.join(u' ');
    };
    // The address first; a value the unit has already is no change; ports travel together.
    QCOMPARE(campos(0), u"ip=10.38.1.1 name=HALL mask=255.255.255.0"_s);
    // Serial 2's ports already are 3000 and 3001, so only the address changes.
    QCOMPARE(campos(1), u"ip=10.38.1.2"_s);
    // Serial 3's name equals its current UR00003, so it is dropped. Its single out port 4001 goes
    // together with the current in port 3000.
    QCOMPARE(campos(2), u"ip=10.38.1.3 ports=3000 4001"_s);
    QVERIFY(unidades->at(0).partilhada);
    QCOMPARE(unidades->at(0).ipFinal, u"10.38.1.1"_s);
    // Unknown ports are always sent, both given.
    QCOMPARE(campos(4), u"ports=4000 4001"_s);
    QCOMPARE(unidades->at(4).mudancas.first().antigo, u"unknown"_s);
    // A unit that did not answer the search is kept, to fail when the plan runs.
    QVERIFY(!unidades->at(5).achada);
}

// The search result is passed to ConfrontaPlano as the search itself. Units on the shared address
// are left out, because keeping one there with other units is refused.
void TstSitePlano::idaEVolta()
{
    // "search --csv" as the plan: nothing to change, once the shared address is out of the list.
    const QList<UnidadeAchada> proprias{Unidade(u"10.38.0.30"_s, u"00009"_s), Unidade(u"10.38.0.40"_s, u"00005"_s, false)};
    QStringList erros;
    const std::optional<Plano> plano = LePlano(TextoCsv(proprias).toUtf8(), erros);
    QVERIFY2(plano, qPrintable(erros.join(u'\n')));
    const auto unidades = ConfrontaPlano(*plano, proprias, Proprios, erros);
    QVERIFY2(unidades, qPrintable(erros.join(u'\n')));
    for (const UnidadePlano &u : *unidades)
        QVERIFY2(u.mudancas.isEmpty(), qPrintable(u.linha.serie));
}

// The error list is not checked; only an accepted plan is needed.
void TstSitePlano::passos()
{
    std::optional<QList<UnidadePlano>> unidades;
    Confronta("serial,ip,name\n1,10.38.1.1,HALL\n2,10.38.1.2,\n3,10.38.1.3,\n4,10.38.1.4,\n9,10.38.0.31,X\n", unidades);
    QVERIFY(unidades);
    // A shared address: "$TIPL" by broadcast, answered from the old address; the rest to the new one.
    const std::vector<PassoPlano> p = PassosDe(unidades->at(0));
    QCOMPARE(p.size(), size_t(2));
    const QString broadcast = u"255.255.255.255"_s;
    QCOMPARE(p[0].passo.comando, u"$TIPL01003800100100001#"_s);
    QCOMPARE(p[0].passo.destino, broadcast);
    QCOMPARE(p[0].passo.origens.first(), u"10.38.0.20"_s);
    QCOMPARE(p[1].passo.comando, u"$TNPHALL           #"_s);
    QCOMPARE(p[1].passo.destino, u"10.38.1.1"_s);
    QCOMPARE(p[1].passo.origens.first(), u"10.38.1.1"_s);
    // An address of its own: to that address.
    const std::vector<PassoPlano> q = PassosDe(unidades->at(4));
    QCOMPARE(q[0].passo.destino, u"10.38.0.30"_s);
    QCOMPARE(q[0].passo.origens.first(), u"10.38.0.30"_s);
    QCOMPARE(q[1].passo.origens.first(), u"10.38.0.31"_s);
}

void TstSitePlano::mascara_data()
{
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<bool>("contigua");
    QTest::newRow("/24") << u"255.255.255.0"_s << true;
    QTest::newRow("/0") << u"0.0.0.0"_s << true;
    QTest::newRow("/32") << u"255.255.255.255"_s << true;
    QTest::newRow("/17") << u"255.255.128.0"_s << true;
    QTest::newRow("hole") << u"255.255.0.255"_s << false;
    QTest::newRow("low bit") << u"0.0.0.1"_s << false;
}

void TstSitePlano::mascara()
{
    QFETCH(QString, mascara);
    QFETCH(bool, contigua);
    QCOMPARE(MascaraContigua(mascara), contigua);
}

// No application object is created; these checks need no event loop.
QTEST_APPLESS_MAIN(TstSitePlano)
#include "tst_site_plano.moc"
