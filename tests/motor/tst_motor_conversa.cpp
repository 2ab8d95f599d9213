// One unit's provisioning run as the program paces it, and the picking of the units a request
// names out of a search.

#include "comum/respostas.h"
#include "link/comandos.h"
#include "motor/alvos.h"
#include "motor/conversa.h"
#include "motor/procura.h"
#include "relato/registro.h"
#include "relato/textofalhas.h"
#include "unidades/decodificador.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString Ip = u"10.38.1.7"_s;
const QStringList Fila{u"$AAA#"_s, u"$BBB#"_s, u"$CCC#"_s};

// The answer a unit gives to the command it is waiting on: "@" and the command's code.
QString Resposta(const Conversa &e)
{
    return u"@"_s + e.comandoAtual().mid(1, 3) + u"OK"_s;
}

UnidadeRemota Achada(const QString &ip, const QString &serie)
{
    UnidadeRemota u;
    u.IPLocal = ip;
    u.NumeroSerie = serie;
    return u;
}

} // namespace

class TstSiteConversa : public QObject
{
    Q_OBJECT

private slots:
    void pacedByItsOwnUnit();
    void reenvios_data();
    void reenvios();
    void answerResetsResends();
    void nothingAfterTheEnd();
    void alvos_data();
    void alvos();
    void respostaRepetida();
    void enderecoPartilhado();
    void julgamento_data();
    void julgamento();
    void recusaQuebraARodada();
    void respostaAtrasada_data();
    void respostaAtrasada();
};

void TstSiteConversa::pacedByItsOwnUnit()
{
    Conversa e(Ip, u"00007"_s, Fila, 2);
    QCOMPARE(e.inicia(), u"$AAA#"_s);
    // Another unit's datagram, even one that looks like the answer, advances nothing.
    QCOMPARE(e.recebe(u"10.38.1.8"_s, Resposta(e)), std::nullopt);
    QCOMPARE(e.comandoAtual(), u"$AAA#"_s);
    QCOMPARE(e.respondidos(), 0);
    QCOMPARE(e.recebe(Ip, Resposta(e)), std::optional<QString>(u"$BBB#"_s));
    QCOMPARE(e.recebe(Ip, Resposta(e)), std::optional<QString>(u"$CCC#"_s));
    QCOMPARE(e.estado(), Conversa::Estado::Aguardando);
    QCOMPARE(e.recebe(Ip, Resposta(e)), std::nullopt);
    QCOMPARE(e.estado(), Conversa::Estado::Concluida);
    QCOMPARE(e.enviados(), 3);
    QCOMPARE(e.respondidos(), 3);
    QCOMPARE(e.comandos(), 3);
    QCOMPARE(e.comandoAtual(), QString());
}

void TstSiteConversa::reenvios_data()
{
    QTest::addColumn<int>("reenvios");
    QTest::addColumn<QString>("motivo");

    QTest::newRow("none") << 0 << u"no answer to $BBB#"_s;
    QTest::newRow("one") << 1 << u"no answer to $BBB# after 1 re-send"_s;
    QTest::newRow("two") << 2 << u"no answer to $BBB# after 2 re-sends"_s;
}

void TstSiteConversa::reenvios()
{
    QFETCH(int, reenvios);
    QFETCH(QString, motivo);

    Conversa e(Ip, u"00007"_s, Fila, reenvios);
    e.inicia();
    e.recebe(Ip, Resposta(e));
    // Each time-out sends the same command again, until the re-sends are used up.
    for (int i = 0; i < reenvios; ++i) {
        QCOMPARE(e.expira(), std::optional<QString>(u"$BBB#"_s));
        QCOMPARE(e.reenviosDoComando(), i + 1);
    }
    QCOMPARE(e.expira(), std::nullopt);
    QCOMPARE(e.estado(), Conversa::Estado::Falhou);
    QCOMPARE(e.motivo().tipo, FalhaConversa::Tipo::SemResposta);
    QCOMPARE(TextoFalhaConversa(e.motivo(), e.serie(), ConselhoRegistro()), motivo);
    QCOMPARE(e.enviados(), 2 + reenvios);
    QCOMPARE(e.respondidos(), 1);
    // A late answer after the run gave up changes nothing.
    QCOMPARE(e.recebe(Ip, Resposta(e)), std::nullopt);
    QCOMPARE(e.estado(), Conversa::Estado::Falhou);
}

void TstSiteConversa::answerResetsResends()
{
    // The re-sends are counted per command: an answer gives the next command its own.
    Conversa e(Ip, u"00007"_s, Fila, 1);
    e.inicia();
    QCOMPARE(e.expira(), std::optional<QString>(u"$AAA#"_s));
    QCOMPARE(e.recebe(Ip, Resposta(e)), std::optional<QString>(u"$BBB#"_s));
    QCOMPARE(e.reenviosDoComando(), 0);
    QCOMPARE(e.expira(), std::optional<QString>(u"$BBB#"_s));
    QCOMPARE(e.recebe(Ip, Resposta(e)), std::optional<QString>(u"$CCC#"_s));
    QCOMPARE(e.enviados(), 5);
}

void TstSiteConversa::nothingAfterTheEnd()
{
    Conversa e(Ip, u"00007"_s, {u"$AAA#"_s}, 2);
    e.inicia();
    e.recebe(Ip, Resposta(e));
    QCOMPARE(e.estado(), Conversa::Estado::Concluida);
    QCOMPARE(e.expira(), std::nullopt);
    e.falha(FalhaConversa::De(FalhaConversa::Tipo::NaoAchada));
    QCOMPARE(e.estado(), Conversa::Estado::Concluida);
    QCOMPARE(e.motivo().tipo, FalhaConversa::Tipo::Nenhuma);
}

void TstSiteConversa::alvos_data()
{
    QTest::addColumn<QStringList>("ips");
    QTest::addColumn<QStringList>("series");
    QTest::addColumn<QStringList>("encontrados");
    QTest::addColumn<QStringList>("ausentes");
    QTest::addColumn<bool>("todos");

    QTest::newRow("every unit") << QStringList{} << QStringList{} << QStringList{u"10.38.1.1"_s, u"10.38.1.2"_s, u"10.38.1.3"_s}
                                << QStringList{} << false;
    QTest::newRow("by address, in the order asked") << QStringList{u"10.38.1.3"_s, u"10.38.1.1"_s} << QStringList{}
                                                    << QStringList{u"10.38.1.3"_s, u"10.38.1.1"_s} << QStringList{} << true;
    QTest::newRow("an address that did not answer") << QStringList{u"10.38.1.1"_s, u"10.38.1.9"_s} << QStringList{}
                                                    << QStringList{u"10.38.1.1"_s} << QStringList{u"10.38.1.9"_s} << false;
    QTest::newRow("a serial number two units report") << QStringList{} << QStringList{u"00002"_s}
                                                      << QStringList{u"10.38.1.2"_s, u"10.38.1.3"_s} << QStringList{} << true;
    QTest::newRow("serial number missing") << QStringList{} << QStringList{u"00001"_s, u"00009"_s}
                                           << QStringList{u"10.38.1.1"_s} << QStringList{u"00009"_s} << false;
}

void TstSiteConversa::alvos()
{
    QFETCH(QStringList, ips);
    QFETCH(QStringList, series);
    QFETCH(QStringList, encontrados);
    QFETCH(QStringList, ausentes);
    QFETCH(bool, todos);

    const QList<UnidadeAchada> procura{Achada(u"10.38.1.1"_s, u"00001"_s), Achada(u"10.38.1.2"_s, u"00002"_s),
                                       Achada(u"10.38.1.3"_s, u"00002"_s)};
    const Alvos a = EscolheAlvos(procura, ips, series);
    QStringList enderecos;
    for (const UnidadeAchada &u : a.encontrados)
        enderecos << u.IPLocal;
    QCOMPARE(enderecos, encontrados);
    QCOMPARE(a.ausentes, ausentes);
    QCOMPARE(TodosResponderam(procura, ips, series), todos);
}

void TstSiteConversa::respostaRepetida()
{
    CamposDescoberta campos;
    campos.serie = u"00007"_s;
    campos.nome = u"ANTES"_s;
    QList<UnidadeAchada> unidades;
    AcrescentaResposta(unidades, u"10.38.1.7"_s, RespostaDescoberta(campos));
    AcrescentaResposta(unidades, u"10.38.1.8"_s, RespostaDescoberta(campos, 137));
    campos.nome = u"DEPOIS"_s;
    AcrescentaResposta(unidades, u"10.38.1.7"_s, RespostaDescoberta(campos));
    // A unit that answers twice keeps its place and shows its latest reply.
    QCOMPARE(unidades.size(), 2);
    QCOMPARE(unidades[0].IPLocal, u"10.38.1.7"_s);
    QCOMPARE(unidades[0].Nome, u"DEPOIS"_s);
    QCOMPARE(unidades[1].Nome, u"ANTES"_s);
    QCOMPARE(unidades[1].NumeroSerie, u"00007"_s);
}

void TstSiteConversa::enderecoPartilhado()
{
    // Fresh units share their factory address: a unit is its address and serial number together.
    CamposDescoberta campos;
    QList<UnidadeAchada> unidades;
    for (const QString &serie : {u"00001"_s, u"00002"_s, u"00003"_s, u"00002"_s}) {
        campos.serie = serie;
        AcrescentaResposta(unidades, u"192.168.0.20"_s, RespostaDescoberta(campos, 496));
    }
    campos.serie = u"00009"_s;
    AcrescentaResposta(unidades, u"192.168.0.21"_s, RespostaDescoberta(campos, 486));
    QCOMPARE(unidades.size(), 4);
    const auto partilhados = EnderecosPartilhados(unidades);
    QCOMPARE(partilhados.size(), 1);
    QCOMPARE(partilhados.first().first, u"192.168.0.20"_s);
    QCOMPARE(partilhados.first().second, (QStringList{u"00001"_s, u"00002"_s, u"00003"_s}));
    QVERIFY(EnderecoPartilhado(unidades, u"192.168.0.20"_s));
    QVERIFY(!EnderecoPartilhado(unidades, u"192.168.0.21"_s));
    // The 486 form ends inside its input port: its ports are unknown, not 0. The 137 form has them.
    QVERIFY(unidades[0].portas);
    QVERIFY(!unidades[3].portas);
    UnidadeRemota decodificada;
    QVERIFY(DecodificaResposta(decodificada, u"192.168.0.22"_s, RespostaDescoberta(campos, 137)));
    QVERIFY(!DecodificaResposta(decodificada, u"192.168.0.22"_s, u"@VVCOK"_s));
    // A serial number that two addresses report is two units, both named.
    const Alvos a = EscolheAlvos(unidades, {}, {u"00002"_s, u"00003"_s});
    QCOMPARE(a.encontrados.size(), 2);
    QVERIFY(a.ausentes.isEmpty());
}

void TstSiteConversa::julgamento_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("resposta");
    QTest::addColumn<int>("julgamento");

    const int responde = int(Julgamento::Responde);
    const int recusa = int(Julgamento::Recusa);
    const int alheia = int(Julgamento::Alheia);
    // The five address commands share one acknowledgement, "@TIP", bare or not.
    QTest::newRow("TIPL with its own code") << u"$TIPL19216800005001234#"_s << u"@TIPLOK"_s << responde;
    QTest::newRow("TIPS bare @TIP") << u"$TIPS010038000001#"_s << u"@TIP"_s << responde;
    QTest::newRow("TIPP another TIP") << u"$TIPP0300003001#"_s << u"@TIPSOK#"_s << responde;
    QTest::newRow("name") << u"$TNPPORTARIA       #"_s << u"@TNPOK"_s << responde;
    // A name that begins with letters is not part of the code.
    QTest::newRow("name is not the code") << u"$TNPPORTARIA       #"_s << u"@TNPP"_s << responde;
    QTest::newRow("clock") << u"$RSD14122507450901#"_s << u"@RSD"_s << responde;
    QTest::newRow("clock lower case") << u"$RSD14122507450901#"_s << u"@rsdOK"_s << recusa;
    QTest::newRow("err") << u"$LAA001010030030030000030030030030030030030030030030030030001003#"_s << u"@ERR#"_s << recusa;
    QTest::newRow("another command's") << u"$LAA001010#"_s << u"@LAMOK"_s << recusa;
    QTest::newRow("TIP to a name") << u"$TNPX              #"_s << u"@TIPOK"_s << recusa;
    QTest::newRow("empty") << u"$PEC04#"_s << QString() << recusa;
    QTest::newRow("no @") << u"$PEC04#"_s << u"PECOK"_s << recusa;
    QTest::newRow("discovery reply") << u"$PEC04#"_s << u"@VVCOKD0183"_s << alheia;
}

void TstSiteConversa::julgamento()
{
    QFETCH(QString, comando);
    QFETCH(QString, resposta);
    QFETCH(int, julgamento);

    QCOMPARE(int(JulgaResposta(comando, resposta)), julgamento);
}

void TstSiteConversa::recusaQuebraARodada()
{
    Conversa e(Ip, u"00007"_s, Fila, 2);
    e.inicia();
    // A discovery reply from the unit answers someone's search: it neither advances nor fails.
    QCOMPARE(e.recebe(Ip, u"@VVCOKD0183"_s), std::nullopt);
    QCOMPARE(e.estado(), Conversa::Estado::Aguardando);
    QCOMPARE(e.recebe(Ip, u"@AAAOK"_s), std::optional<QString>(u"$BBB#"_s));
    // Another unit's refusal is not this unit's.
    QCOMPARE(e.recebe(u"10.38.1.8"_s, u"@ERR#"_s), std::nullopt);
    QCOMPARE(e.estado(), Conversa::Estado::Aguardando);
    QCOMPARE(e.recebe(Ip, u"@ERR#"_s), std::nullopt);
    QCOMPARE(e.estado(), Conversa::Estado::Falhou);
    QCOMPARE(e.motivo().tipo, FalhaConversa::Tipo::Recusa);
    QCOMPARE(e.motivo().resposta, u"@ERR#"_s);
    QCOMPARE(TextoFalhaConversa(e.motivo(), e.serie(), ConselhoRegistro()), u"$BBB refused: \"@ERR#\""_s);
    QCOMPARE(e.respondidos(), 1);
}

void TstSiteConversa::respostaAtrasada_data()
{
    QTest::addColumn<QStringList>("fila");
    // "-": the waiting command's time runs out; anything else: a reply from the unit.
    QTest::addColumn<QStringList>("eventos");
    QTest::addColumn<int>("respondidos");
    QTest::addColumn<int>("estado");

    const int aguardando = int(Conversa::Estado::Aguardando);
    const int concluida = int(Conversa::Estado::Concluida);
    // A re-sent command answered twice, the next one answered alike: nothing tells the second answer
    // from the next command's, and it is taken as such, as the window takes any answer.
    QTest::newRow("same code: taken, as the window does") << QStringList{u"$LAA001#"_s, u"$LAA002#"_s}
                                                          << QStringList{u"-"_s, u"@LAAOK"_s, u"@LAAOK"_s} << 2 << concluida;
    // A late answer that names the last command's code is not the next one's, nor its refusal.
    QTest::newRow("other code, late duplicate") << QStringList{u"$RSD#"_s, u"$PEC#"_s}
                                                << QStringList{u"-"_s, u"@RSDOK"_s, u"@RSDOK"_s} << 1 << aguardando;
    QTest::newRow("other code, then its own") << QStringList{u"$RSD#"_s, u"$PEC#"_s}
                                              << QStringList{u"-"_s, u"@RSDOK"_s, u"@RSDOK"_s, u"@PECOK"_s} << 2 << concluida;
    // The address commands share "@TIP": a late "@TIPLOK" is not the mask's answer, "@TIPMOK" is.
    QTest::newRow("@TIPL late, then @TIPM") << QStringList{u"$TIPL010038001002000002#"_s, u"$TIPM255255255000#"_s}
                                            << QStringList{u"-"_s, u"@TIPLOK"_s, u"@TIPLOK"_s, u"@TIPMOK"_s} << 2 << concluida;
    QTest::newRow("@TIPL late only") << QStringList{u"$TIPL010038001002000002#"_s, u"$TIPM255255255000#"_s}
                                     << QStringList{u"@TIPLOK"_s, u"@TIPLOK"_s} << 1 << aguardando;
    // A reply of neither is still a refusal.
    QTest::newRow("another reply") << QStringList{u"$RSD#"_s, u"$PEC#"_s} << QStringList{u"@RSDOK"_s, u"@ERR#"_s} << 1
                                   << int(Conversa::Estado::Falhou);
}

void TstSiteConversa::respostaAtrasada()
{
    QFETCH(QStringList, fila);
    QFETCH(QStringList, eventos);
    QFETCH(int, respondidos);
    QFETCH(int, estado);

    Conversa e(Ip, u"00007"_s, fila, 2);
    e.inicia();
    for (const QString &evento : eventos) {
        if (evento == u"-")
            e.expira();
        else
            e.recebe(Ip, evento);
    }
    QCOMPARE(e.respondidos(), respondidos);
    QCOMPARE(int(e.estado()), estado);
}

QTEST_APPLESS_MAIN(TstSiteConversa)
#include "tst_motor_conversa.moc"
