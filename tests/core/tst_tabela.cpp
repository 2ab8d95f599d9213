/*
 * Tests TabelaUnidades, which collects the units that answer a search. IniciaProcura empties the
 * table but keeps the remembered serial number. Each AddUR stores a reply in the next 1-based slot
 * and returns a Registro that says whether the reply was listed, gives its entry text and the
 * entry to select, and says whether to warn that the table is full. A reply whose serial equals
 * the remembered one fixes the selection for the rest of the search.
 */
#include "unidades/tabelaunidades.h"

#include "comum/respostas.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A decoded reply from the unit with this serial number; "?" stands for a reply of another length,
// which is listed with an empty serial number.
QString Resposta(const QString &serie)
{
    CamposDescoberta c;
    if (serie == u"?"_s)
        return RespostaDescoberta(c, 137, EnchimentoVisivel) + u'*';
    c.serie = serie;
    return RespostaDescoberta(c, 496, EnchimentoVisivel);
}

QString Remetente(int n)
{
    return u"10.0.%1.%2"_s.arg(n / 250).arg(n % 250 + 1);
}

} // namespace

class TestTabela : public QObject
{
    Q_OBJECT

private slots:
    void selecao_data();
    void selecao();
    void registraNaOrdemDeChegada();
    void iniciaProcura();
    void tabelaCheia();
};

void TestTabela::selecao_data()
{
    QTest::addColumn<QString>("serieSelecionada");
    QTest::addColumn<QStringList>("series");  // the replies of one search, in arrival order
    QTest::addColumn<QList<int>>("selecoes"); // entry each reply selects, -1 to leave the selection
    QTest::addColumn<int>("selecaoFixada");   // after the last reply

    // Until the remembered serial arrives, each reply selects entry 0 again. The matching reply
    // selects its own index and sets SelecaoFixada to 1. After that, other replies return -1, and
    // a second reply from the same unit selects its new index.
    QTest::newRow("nada lembrado: sempre a primeira")
        << QString() << QStringList{u"00001"_s, u"00002"_s, u"00003"_s} << QList<int>{0, 0, 0} << 0;
    QTest::newRow("lembrada responde em terceiro")
        << u"00003"_s << QStringList{u"00001"_s, u"00002"_s, u"00003"_s, u"00004"_s, u"00005"_s}
        << QList<int>{0, 0, 2, -1, -1} << 1;
    QTest::newRow("lembrada responde primeiro")
        << u"00001"_s << QStringList{u"00001"_s, u"00002"_s} << QList<int>{0, -1} << 1;
    QTest::newRow("lembrada responde duas vezes")
        << u"00002"_s << QStringList{u"00001"_s, u"00002"_s, u"00003"_s, u"00002"_s}
        << QList<int>{0, 1, -1, 3} << 1;
    QTest::newRow("lembrada nao responde")
        << u"00009"_s << QStringList{u"00001"_s, u"00002"_s} << QList<int>{0, 0} << 0;
    // A blank-padded "    3" does not match "00003": there is no trimming and no numeric
    // comparison.
    QTest::newRow("igualdade exata do texto")
        << u"00003"_s << QStringList{u"3"_s.rightJustified(5, u' '), u"00003"_s} << QList<int>{0, 1} << 1;
    // The reply of another length has an empty serial, which equals the empty remembered serial,
    // so it fixes the selection at index 1.
    QTest::newRow("outro tamanho sem nada lembrado")
        << QString() << QStringList{u"00001"_s, u"?"_s, u"00003"_s} << QList<int>{0, 1, -1} << 1;
    QTest::newRow("outro tamanho com unidade lembrada")
        << u"00003"_s << QStringList{u"00001"_s, u"?"_s, u"00003"_s} << QList<int>{0, 0, 2} << 1;
}

void TestTabela::selecao()
{
    QFETCH(QString, serieSelecionada);
    QFETCH(QStringList, series);
    QFETCH(QList<int>, selecoes);
    QFETCH(int, selecaoFixada);
    QCOMPARE(selecoes.size(), series.size());

    TabelaUnidades tabela;
    tabela.SetSerieSelecionada(serieSelecionada);
    tabela.IniciaProcura();
    // A new search starts unfixed, before any reply arrives.
    QCOMPARE(tabela.SelecaoFixada(), 0);

    for (qsizetype i = 0; i < series.size(); ++i) {
        const TabelaUnidades::Registro r = tabela.AddUR(Remetente(int(i)), Resposta(series.at(i)));
        QVERIFY(r.listado);
        QVERIFY(!r.avisaCheia);
        QCOMPARE(r.selecionar, selecoes.at(i));
    }
    QCOMPARE(tabela.SelecaoFixada(), selecaoFixada);
    // AddUR leaves the remembered serial as it was set, even when it matched.
    QCOMPARE(tabela.SerieSelecionada(), serieSelecionada);
}

void TestTabela::registraNaOrdemDeChegada()
{
    TabelaUnidades tabela;
    tabela.IniciaProcura();

    const TabelaUnidades::Registro a = tabela.AddUR(u"192.168.0.20"_s, Resposta(u"01234"_s));
    const TabelaUnidades::Registro b = tabela.AddUR(u"192.168.0.21"_s, Resposta(u"?"_s));
    const TabelaUnidades::Registro c = tabela.AddUR(u"192.168.0.20"_s, Resposta(u"01234"_s));

    // An entry joins the address and "SN:" with two blanks; an empty serial leaves "SN:" bare.
    QCOMPARE(a.entrada, u"192.168.0.20  SN:01234"_s);
    QCOMPARE(b.entrada, u"192.168.0.21  SN:"_s);
    // The same unit twice takes two slots.
    QCOMPARE(c.entrada, u"192.168.0.20  SN:01234"_s);
    QCOMPARE(tabela.QtdUnidades(), 3);

    // Unidade is indexed from 1, in arrival order.
    QCOMPARE(tabela.Unidade(1).NumeroSerie, u"01234"_s);
    QCOMPARE(tabela.Unidade(1).Modelo, u"DOVOVO Door"_s);
    QCOMPARE(tabela.Unidade(2).IPLocal, u"192.168.0.21"_s);
    QCOMPARE(tabela.Unidade(2).NumeroSerie, QString());
    QCOMPARE(tabela.Unidade(2).PortaEntrada, 0);
    QCOMPARE(tabela.Unidade(3).IPLocal, u"192.168.0.20"_s);
}

void TestTabela::iniciaProcura()
{
    TabelaUnidades tabela;
    tabela.SetSerieSelecionada(u"00002"_s);
    tabela.IniciaProcura();
    tabela.AddUR(u"10.0.0.1"_s, Resposta(u"00001"_s));
    tabela.AddUR(u"10.0.0.2"_s, Resposta(u"00002"_s));
    QCOMPARE(tabela.SelecaoFixada(), 1);

    tabela.IniciaProcura();
    // A new search empties the table and unfixes the selection but keeps the remembered serial.
    QCOMPARE(tabela.QtdUnidades(), 0);
    QCOMPARE(tabela.SelecaoFixada(), 0);
    QCOMPARE(tabela.SerieSelecionada(), u"00002"_s);

    // Slots are reused from slot 1; the first reply of the new search selects entry 0 again.
    const TabelaUnidades::Registro r = tabela.AddUR(u"10.0.0.3"_s, Resposta(u"00003"_s));
    QCOMPARE(r.selecionar, 0);
    QCOMPARE(tabela.QtdUnidades(), 1);
    QCOMPARE(tabela.Unidade(1).IPLocal, u"10.0.0.3"_s);
    QCOMPARE(tabela.Unidade(1).NumeroSerie, u"00003"_s);

    // The remembered unit is selected again in the new search.
    QCOMPARE(tabela.AddUR(u"10.0.0.2"_s, Resposta(u"00002"_s)).selecionar, 1);
    QCOMPARE(tabela.SelecaoFixada(), 1);
}

void TestTabela::tabelaCheia()
{
    TabelaUnidades tabela;
    tabela.SetSerieSelecionada(u"99999"_s);

    // Two searches show that IniciaProcura frees all 1000 slots and makes the full-table warning
    // possible again.
    for (int busca = 0; busca < 2; ++busca) {
        tabela.IniciaProcura();
        // Remetente(n) gives each of the Capacidade replies a distinct address, and every one is
        // stored without a warning.
        for (int n = 1; n <= TabelaUnidades::Capacidade; ++n) {
            const TabelaUnidades::Registro r =
                tabela.AddUR(Remetente(n), Resposta(QString::number(n).rightJustified(5, u'0')));
            QVERIFY(r.listado);
            QVERIFY(!r.avisaCheia);
        }
        QCOMPARE(tabela.QtdUnidades(), 1000);

        // The 1001st reply, even from the remembered unit, is neither stored nor listed nor selected;
        // the operator is told once per search.
        const TabelaUnidades::Registro r1001 = tabela.AddUR(u"192.168.9.9"_s, Resposta(u"99999"_s));
        QVERIFY(!r1001.listado);
        QVERIFY(r1001.avisaCheia);
        QCOMPARE(r1001.entrada, QString());
        QCOMPARE(r1001.selecionar, -1);

        const TabelaUnidades::Registro r1002 = tabela.AddUR(u"192.168.9.10"_s, Resposta(u"00001"_s));
        QVERIFY(!r1002.listado);
        QVERIFY(!r1002.avisaCheia);
        QCOMPARE(r1002.selecionar, -1);

        QCOMPARE(tabela.QtdUnidades(), 1000);
        // The remembered 99999 never got a slot, so the selection stays unfixed, and slot 1000
        // still holds the last reply stored.
        QCOMPARE(tabela.SelecaoFixada(), 0);
        QCOMPARE(tabela.Unidade(1000).IPLocal, Remetente(1000));
        QCOMPARE(tabela.Unidade(1000).NumeroSerie, u"01000"_s);
    }
}

QTEST_APPLESS_MAIN(TestTabela)
#include "tst_tabela.moc"
