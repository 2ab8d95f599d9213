// radozodiri-site against simulated units in the lab: started with a plan for fresh units that
// share one factory address, Commission leaves every unit at its planned address and name, as a
// new search shows.

#include "comum/sitiofabrica.h"
#include "comum/unidadessimuladas.h"
#include "configuracaoteste.h"

#include "motor/enlace.h"
#include "sitio/janelasitio.h"
#include "sitio/modelositio.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

using namespace Qt::StringLiterals;

class TstSitioLab : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        EXIGE_LABORATORIO();
        ConfiguracaoDeTeste();
        QCOMPARE(lab::Prefixo(), u"10.38"_s); // the plan is written out for this network
    }
    void planoDeFabricaComissionado();
};

void TstSitioLab::planoDeFabricaComissionado()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), UnidadesFabrica);
    QVERIFY(unidades.aguardaPronto());
    QTemporaryDir dir;
    QFile plano(dir.filePath(u"plano.csv"_s));
    QVERIFY(plano.open(QIODevice::WriteOnly) && plano.write(PlanoFabrica) == PlanoFabrica.size());
    plano.close();

    // As the program starts: the UDP link, then the plan of its argument.
    JanelaSitio janela(&AbreEnlaceUdp);
    QVERIFY2(janela.aviso().isEmpty(), qPrintable(janela.aviso()));
    QVERIFY(janela.abrePlano(plano.fileName()));
    janela.findChild<QSpinBox *>(u"wait"_s)->setValue(800);
    auto *procurar = janela.findChild<QPushButton *>(u"search"_s);
    auto *comissionar = janela.findChild<QPushButton *>(u"commission"_s);

    QSignalSpy procurou(&janela, &JanelaSitio::procuraTerminou);
    QTest::mouseClick(procurar, Qt::LeftButton);
    QVERIFY(procurou.wait(20000));
    QTRY_VERIFY2(comissionar->isEnabled(), qPrintable(comissionar->toolTip()));

    QSignalSpy terminou(&janela, &JanelaSitio::comissaoTerminou);
    QTest::mouseClick(comissionar, Qt::LeftButton);
    QVERIFY(terminou.wait(120000));
    const ModeloSitio &m = janela.modelo();
    const QStringList nomes{u"PORTA 1"_s, u"PORTA 2"_s, u"PORTA 3"_s, u"CATRACA"_s};
    for (int i = 1; i <= 4; ++i) {
        const QString serie = u"0000%1"_s.arg(i);
        const auto l = std::find_if(m.linhas().cbegin(), m.linhas().cend(), [&](const LinhaSitio &l) { return l.serie == serie; });
        QVERIFY2(l != m.linhas().cend(), qPrintable(serie));
        const SituacaoLinha situacao = m.situacao(int(l - m.linhas().cbegin()));
        QVERIFY2(situacao.estado == EstadoLinha::Confirmado, qPrintable(serie + u": "_s + situacao.motivo));
        QVERIFY(l->achada);
        QCOMPARE(l->achada->IPLocal, u"10.38.1.%1"_s.arg(i));
        QCOMPARE(l->achada->Nome, nomes.at(i - 1));
    }

    // A new search, as the installer would make, finds them there.
    QTest::mouseClick(procurar, Qt::LeftButton);
    QVERIFY(procurou.wait(20000));
    for (int i = 1; i <= 4; ++i) {
        const auto l = std::find_if(m.linhas().cbegin(), m.linhas().cend(),
                                    [&](const LinhaSitio &l) { return l.serie == u"0000%1"_s.arg(i); });
        QVERIFY(l != m.linhas().cend() && l->achada);
        QCOMPARE(l->achada->IPLocal, u"10.38.1.%1"_s.arg(i));
        QCOMPARE(l->achada->Nome, nomes.at(i - 1));
    }
}

QTEST_MAIN(TstSitioLab)
#include "tst_sitio_lab.moc"
