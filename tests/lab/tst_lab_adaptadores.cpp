// A PC with two adapters, each cabled to its own units, and no default route: one search lists the
// units of both. With every adapter down the search fails with the system's error, and the window
// goes on.

#include "laboratorio.h"

using namespace Qt::StringLiterals;

namespace {

QStringList Unidades(int rede, int quantas)
{
    QStringList u;
    for (int i = 1; i <= quantas; ++i)
        u << u"ip=%1.1.%2,serial=%3,form=496"_s.arg(lab::Prefixo(rede)).arg(i).arg(rede * 100 + i, 5, 10, QChar(u'0'));
    return u;
}

} // namespace

class TstLabAdaptadores : public QObject
{
    Q_OBJECT

private slots:
    void init() { EXIGE_LABORATORIO(); }
    void procuraPorTodosOsAdaptadores();
    void adaptadoresDesligados();
};

void TstLabAdaptadores::procuraPorTodosOsAdaptadores()
{
    QCOMPARE(lab::Variavel("LAB_NETS"), u"2"_s);
    lab::UnidadesSimuladas rede1(lab::NsUnidades(1), Unidades(1, 3));
    lab::UnidadesSimuladas rede2(lab::NsUnidades(2), Unidades(2, 4));
    QVERIFY(rede1.aguardaPronto() && rede2.aguardaPronto());
    auto janela = lab::JanelaReal();
    QVERIFY(janela);

    QTest::mouseClick(Button1(*janela), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(ComboBox1(*janela)->count(), 7, 5000);
    QStringList entradas = lab::Entradas(*janela);
    entradas.sort();
    QCOMPARE(entradas, (QStringList{u"10.38.1.1  SN:00101"_s, u"10.38.1.2  SN:00102"_s, u"10.38.1.3  SN:00103"_s,
                                    u"10.39.1.1  SN:00201"_s, u"10.39.1.2  SN:00202"_s, u"10.39.1.3  SN:00203"_s,
                                    u"10.39.1.4  SN:00204"_s}));
    // Exactly one "$VVC#" reached each network, from the PC's address on it.
    for (auto [rede, unidades] : {std::pair{1, &rede1}, std::pair{2, &rede2}}) {
        const QList<lab::Recebido> recebidos = unidades->recebidos();
        QCOMPARE(recebidos.size(), 1);
        QCOMPARE(recebidos[0].texto, u"$VVC#"_s);
        QCOMPARE(recebidos[0].origem, lab::Variavel(rede == 1 ? "LAB_PC_ADDR_1" : "LAB_PC_ADDR_2"));
    }
}

void TstLabAdaptadores::adaptadoresDesligados()
{
    lab::UnidadesSimuladas rede1(lab::NsUnidades(1), Unidades(1, 2));
    QVERIFY(rede1.aguardaPronto());
    auto janela = lab::JanelaReal();
    QVERIFY(janela);
    for (const char *dev : {"LAB_PC_DEV_1", "LAB_PC_DEV_2"})
        QCOMPARE(QProcess::execute(u"ip"_s, {u"link"_s, u"set"_s, lab::Variavel(dev), u"down"_s}), 0);

    {
        ObservadorCaixas observador;
        QTest::mouseClick(Button1(*janela), Qt::LeftButton);
        QTRY_COMPARE(observador.vistas.size(), size_t(1));
        QVERIFY2(observador.vistas[0].texto.startsWith(u"Socket Error # "_s), qPrintable(observador.vistas[0].texto));
        QCOMPARE(observador.vistas[0].icone, QMessageBox::Critical);
    }
    // Not repeated, and "Procurar UR" is usable again once the wait for answers is over.
    QTRY_VERIFY_WITH_TIMEOUT(Button1(*janela)->isEnabled(), 5000);
    QCOMPARE(rede1.recebidos().size(), 0);

    QCOMPARE(QProcess::execute(u"ip"_s, {u"link"_s, u"set"_s, lab::Variavel("LAB_PC_DEV_1"), u"up"_s}), 0);
    QTest::mouseClick(Button1(*janela), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(ComboBox1(*janela)->count(), 2, 5000);
}

QTEST_MAIN(TstLabAdaptadores)
#include "tst_lab_adaptadores.moc"
