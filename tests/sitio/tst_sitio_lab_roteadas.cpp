// radozodiri-site against simulated units behind the lab's router (tools/lab --routed 1), which no
// broadcast reaches: Search finds only the unit on the PC's segment; Search addresses… with a range
// lists the routed ones "by address"; Commission gives them a new name and one a new address on its
// own segment, every command at their own addresses, all confirmed, and nothing but the discovery
// broadcast.

#include "comum/unidadessimuladas.h"
#include "configuracaoteste.h"

#include "sitio/janelasitio.h"
#include "sitio/modelositio.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

using namespace Qt::StringLiterals;

class TstSitioLabRoteadas : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        EXIGE_LABORATORIO();
        ConfiguracaoDeTeste();
        if (lab::Variavel("LAB_ROUTED_NS_1").isEmpty())
            QSKIP("needs tools/lab --routed 1");
        QCOMPARE(lab::Variavel("LAB_ROUTED_PREFIX_1"), u"10.39"_s); // the units below are written out for it
    }
    void roteadasComissionadasPeloEndereco();
};

namespace {

QString Roteada(const QString &ip, const QString &serie)
{
    return u"ip=%1,serial=%2,gateway=10.39.0.1,mask=255.255.255.0"_s.arg(ip, serie);
}

int Linha(const ModeloSitio &m, const QString &serie)
{
    for (int i = 0; i < m.linhas().size(); ++i)
        if (m.linhas().at(i).serie == serie)
            return i;
    return -1;
}

} // namespace

void TstSitioLabRoteadas::roteadasComissionadasPeloEndereco()
{
    lab::UnidadesSimuladas locais(lab::NsUnidades(), {u"ip=%1.1.1,serial=00101"_s.arg(lab::Prefixo())});
    lab::UnidadesSimuladas roteadas(lab::Variavel("LAB_ROUTED_NS_1"),
                                    {Roteada(u"10.39.0.10"_s, u"00201"_s), Roteada(u"10.39.0.11"_s, u"00202"_s)});
    QVERIFY(locais.aguardaPronto() && roteadas.aguardaPronto());

    JanelaSitio janela(&AbreEnlaceUdp);
    QVERIFY2(janela.aviso().isEmpty(), qPrintable(janela.aviso()));
    janela.findChild<QSpinBox *>(u"wait"_s)->setValue(800);
    ModeloSitio &m = janela.modelo();
    QSignalSpy procurou(&janela, &JanelaSitio::procuraTerminou);

    // The broadcast alone: the unit on the PC's segment only.
    QTest::mouseClick(janela.findChild<QPushButton *>(u"search"_s), Qt::LeftButton);
    QVERIFY(procurou.wait(20000));
    QVERIFY(Linha(m, u"00101"_s) >= 0);
    QCOMPARE(Linha(m, u"00201"_s), -1);

    QVERIFY(janela.procuraEnderecos(u"10.39.0.10-40"_s));
    QVERIFY(procurou.wait(60000));
    for (const QString &serie : {u"00201"_s, u"00202"_s}) {
        QVERIFY2(Linha(m, serie) >= 0, qPrintable(serie));
        QCOMPARE(m.index(Linha(m, serie), ModeloSitio::Alcance).data().toString(), u"by address"_s);
    }
    QVERIFY(m.setData(m.index(Linha(m, u"00201"_s), ModeloSitio::ColunaDe(CelulaPlano::Nome)), u"PORTAO"_s));
    QVERIFY(m.setData(m.index(Linha(m, u"00202"_s), ModeloSitio::ColunaDe(CelulaPlano::IP)), u"10.39.0.30"_s));
    auto *comissionar = janela.findChild<QPushButton *>(u"commission"_s);
    QTRY_VERIFY2_WITH_TIMEOUT(comissionar->isEnabled(), qPrintable(comissionar->toolTip()), 20000);

    QSignalSpy terminou(&janela, &JanelaSitio::comissaoTerminou);
    QTest::mouseClick(comissionar, Qt::LeftButton);
    QVERIFY(terminou.wait(180000));
    for (const QString &serie : {u"00201"_s, u"00202"_s}) {
        const SituacaoLinha s = m.situacao(Linha(m, serie));
        QVERIFY2(s.estado == EstadoLinha::Confirmado, qPrintable(serie + u": "_s + s.motivo));
    }
    QCOMPARE(m.linhas().at(Linha(m, u"00201"_s)).achada->Nome, u"PORTAO"_s);
    QCOMPARE(m.linhas().at(Linha(m, u"00202"_s)).achada->IPLocal, u"10.39.0.30"_s);

    // Every command reached the routed units at their own addresses; the PC's segment heard the
    // discovery only.
    for (const lab::Recebido &r : roteadas.recebidos())
        QVERIFY2(r.destino != u"255.255.255.255"_s, qPrintable(r.texto));
    for (const QString &ip : {u"10.39.0.10"_s, u"10.39.0.11"_s})
        QVERIFY2(roteadas.textosPara(ip).size() > roteadas.textosPara(ip).count(u"$VVC#"_s), qPrintable(ip));
    lab::SoDescobertaNoBroadcast(locais);
}

QTEST_MAIN(TstSitioLabRoteadas)
#include "tst_sitio_lab_roteadas.moc"
