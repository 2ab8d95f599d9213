// A commission from the site window through the scripted link: every row through its states to
// confirmed, the units at their planned addresses, and the table showing what the confirming search
// saw.

#include "comum/sitiofabrica.h"
#include "sitioteste.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

class TstSitioComissao : public QObject
{
    Q_OBJECT

private slots:
    void linhasAteConfirmadas();
    void recusaMostraMotivo();
    void pararEComissionarDeNovo();
    void pararProcura();
};

void TstSitioComissao::linhasAteConfirmadas()
{
    SitioTeste s(UnidadesFabrica);
    QVERIFY(s.enlace && s.enlace->erro().isEmpty());
    QVERIFY(s.procura());
    QTemporaryDir dir;
    QFile plano(dir.filePath(u"plano.csv"_s));
    QVERIFY(plano.open(QIODevice::WriteOnly));
    plano.write(PlanoFabrica);
    plano.close();
    QVERIFY(s.janela->abrePlano(plano.fileName()));
    QTRY_VERIFY(s.botao("commission")->isEnabled());

    // Every state each row shows, as the view is told of it.
    QHash<QString, QList<EstadoLinha>> vistos;
    ModeloSitio &m = s.janela->modelo();
    QObject::connect(&m, &QAbstractItemModel::dataChanged, &m, [&](const QModelIndex &de, const QModelIndex &ate) {
        for (int i = de.row(); i <= ate.row(); ++i) {
            const LinhaSitio &l = m.linhas().at(i);
            if (vistos[l.serie].isEmpty() || vistos[l.serie].last() != l.estado)
                vistos[l.serie] << l.estado;
        }
    });
    QSignalSpy fim(s.janela.get(), &JanelaSitio::comissaoTerminou);
    QTest::mouseClick(s.botao("commission"), Qt::LeftButton);
    QVERIFY(!s.botao("commission")->isEnabled());
    QVERIFY(!s.botao("search")->isEnabled());
    QVERIFY(fim.wait(30000));

    for (int i = 1; i <= 4; ++i) {
        const QString serie = u"0000%1"_s.arg(i);
        QCOMPARE(s.enlace->ipDe(serie), u"10.38.1.%1"_s.arg(i));
        QCOMPARE(s.texto(serie, ModeloSitio::Estado), u"confirmed"_s);
        const QList<EstadoLinha> estados = vistos.value(serie);
        QVERIFY(estados.size() >= 3);
        QCOMPARE(estados.first(), EstadoLinha::Aguardando);
        QVERIFY(estados.contains(EstadoLinha::Endereco) || estados.contains(EstadoLinha::Configuracoes));
        QCOMPARE(estados.last(), EstadoLinha::Confirmado);
        // As the confirming search saw it.
        QCOMPARE(s.texto(serie, ModeloSitio::IP), u"10.38.1.%1"_s.arg(i));
    }
    QCOMPARE(s.texto(u"00004"_s, ModeloSitio::Nome), u"CATRACA"_s);
    auto *resumo = s.janela->findChild<QLabel *>(u"summary"_s);
    QVERIFY2(resumo->text().startsWith(u"4 of 4 units confirmed"_s), qPrintable(resumo->text()));
    QVERIFY(s.botao("search")->isEnabled());
}

void TstSitioComissao::recusaMostraMotivo()
{
    // A unit that refuses its mask: its row fails with the reply quoted; the others are confirmed.
    SitioTeste s({u"ip=10.38.1.1,serial=00001"_s, u"ip=10.38.1.2,serial=00002,refuse=$TIPM"_s});
    QVERIFY(s.enlace && s.enlace->erro().isEmpty());
    QVERIFY(s.procura());
    ModeloSitio &m = s.janela->modelo();
    m.setData(m.index(s.linha(u"00001"_s), ModeloSitio::ColunaDe(CelulaPlano::Mascara)), u"255.255.255.0"_s);
    m.setData(m.index(s.linha(u"00002"_s), ModeloSitio::ColunaDe(CelulaPlano::Mascara)), u"255.255.255.0"_s);
    QTRY_VERIFY(s.botao("commission")->isEnabled());
    QSignalSpy fim(s.janela.get(), &JanelaSitio::comissaoTerminou);
    QTest::mouseClick(s.botao("commission"), Qt::LeftButton);
    QVERIFY(fim.wait(30000));
    QCOMPARE(s.texto(u"00001"_s, ModeloSitio::Estado), u"confirmed"_s);
    QVERIFY2(s.texto(u"00002"_s, ModeloSitio::Estado).startsWith(u"failed: "_s), qPrintable(s.texto(u"00002"_s, ModeloSitio::Estado)));
    QVERIFY(m.index(s.linha(u"00002"_s), 0).data(ModeloSitio::PapelAtencao).toBool());
    // The filter keeps only it.
    s.janela->findChild<QCheckBox *>(u"attentionOnly"_s)->setChecked(true);
    QCOMPARE(s.tabela()->model()->rowCount(), 1);
}

void TstSitioComissao::pararEComissionarDeNovo()
{
    // Stop while one unit has moved and another is silent: the run ends at once, its rows say
    // "stopped" and what was confirmed, and Commission again, after a search, finishes the site.
    SitioTeste s(UnidadesFabrica);
    QVERIFY(s.enlace && s.enlace->erro().isEmpty());
    bool mudo = true;
    s.enlace->perdeComandos([&mudo](const QString &serie, const QString &c) { return mudo && serie == u"00004"_s && !c.startsWith(u"$VVC"_s); });
    QVERIFY(s.procura());
    QTemporaryDir dir;
    QFile plano(dir.filePath(u"plano.csv"_s));
    QVERIFY(plano.open(QIODevice::WriteOnly));
    plano.write(PlanoFabrica);
    plano.close();
    QVERIFY(s.janela->abrePlano(plano.fileName()));
    QTRY_VERIFY(s.botao("commission")->isEnabled());
    // A long wait, so that the silent unit keeps the run going until Stop.
    s.janela->findChild<QSpinBox *>(u"wait"_s)->setValue(5000);

    QSignalSpy fim(s.janela.get(), &JanelaSitio::comissaoTerminou);
    QTest::mouseClick(s.botao("commission"), Qt::LeftButton);
    QVERIFY(s.botao("stop")->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(s.enlace->ipDe(u"00001"_s), u"10.38.1.1"_s, 20000);
    QElapsedTimer relogio;
    relogio.start();
    QTest::mouseClick(s.botao("stop"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(fim.count(), 1, 20000);                                   // it may end within the click
    QVERIFY2(relogio.elapsed() < 4000, qPrintable(QString::number(relogio.elapsed()))); // not the wait's end
    QCOMPARE(s.de(u"00004"_s).estado, EstadoLinha::Interrompido);
    QVERIFY2(s.texto(u"00004"_s, ModeloSitio::Estado).startsWith(u"stopped: 0 of "_s),
             qPrintable(s.texto(u"00004"_s, ModeloSitio::Estado)));
    QVERIFY(!s.botao("stop")->isEnabled());
    QVERIFY(s.botao("search")->isEnabled());

    // Again, the silent unit answering now.
    mudo = false;
    s.janela->findChild<QSpinBox *>(u"wait"_s)->setValue(100);
    QVERIFY(s.procura());
    QTRY_VERIFY(s.botao("commission")->isEnabled());
    fim.clear();
    QTest::mouseClick(s.botao("commission"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(fim.count(), 1, 30000);
    for (int i = 1; i <= 4; ++i) {
        const QString serie = u"0000%1"_s.arg(i);
        QCOMPARE(s.enlace->ipDe(serie), u"10.38.1.%1"_s.arg(i));
        QCOMPARE(s.texto(serie, ModeloSitio::Estado), u"confirmed"_s);
    }
}

void TstSitioComissao::pararProcura()
{
    // Stop ends a long search at once and leaves the table as it was: the units that had already
    // answered are not a search. Closing during a search stops it and closes without asking.
    SitioTeste s(UnidadesFabrica);
    QVERIFY(s.enlace && s.enlace->erro().isEmpty());
    s.janela->findChild<QSpinBox *>(u"wait"_s)->setValue(20000);
    QSignalSpy fim(s.janela.get(), &JanelaSitio::procuraTerminou);
    QTest::mouseClick(s.botao("search"), Qt::LeftButton);
    QVERIFY(s.botao("stop")->isEnabled());
    QVERIFY(!s.botao("search")->isEnabled());
    QTest::qWait(300); // every unit has answered by now
    QTest::mouseClick(s.botao("stop"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(fim.count(), 1, 10000); // well before the search's own end
    QCOMPARE(s.janela->modelo().rowCount(), 0);
    QVERIFY(!s.janela->modelo().houveProcura());
    QVERIFY(s.botao("search")->isEnabled());
    QVERIFY(!s.botao("stop")->isEnabled());
    auto *resumo = s.janela->findChild<QLabel *>(u"summary"_s);
    QCOMPARE(resumo->text(), u"The search was stopped: the table is as it was before it."_s);

    fim.clear();
    s.janela->show();
    QTest::mouseClick(s.botao("search"), Qt::LeftButton);
    QTest::qWait(100);
    s.janela->close();
    QTRY_COMPARE_WITH_TIMEOUT(fim.count(), 1, 10000);
    QTRY_VERIFY(!s.janela->isVisible());
    QCOMPARE(s.janela->modelo().rowCount(), 0);
}

QTEST_MAIN(TstSitioComissao)
#include "tst_sitio_comissao.moc"
