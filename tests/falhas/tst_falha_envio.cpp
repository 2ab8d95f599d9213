// A send the system refuses: the PC's only adapter goes down under a window that has listed its
// units. Every action that sends shows the error box with the system's text and nothing else, the
// window goes on working once the adapter is back, and a re-search whose send failed is not repeated.
// (A search with every adapter down is in tests/lab/tst_lab_adaptadores.)

#include "laboratorio.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

enum class Acao
{
    ComandoManual,
    ConfiguraUR,
    AlteraConfiguracao,
    Reprocura
};

int Adaptador(const char *estado)
{
    return QProcess::execute(u"ip"_s, {u"link"_s, u"set"_s, lab::Variavel("LAB_PC_DEV_1"), QString::fromLatin1(estado)});
}

// Whatever happens in the test, the adapter is up again for the next one.
struct AdaptadorDesligado
{
    AdaptadorDesligado() { ok = Adaptador("down") == 0; }
    ~AdaptadorDesligado() { religa(); }
    bool religa()
    {
        if (!desligado)
            return true;
        desligado = Adaptador("up") != 0;
        return !desligado;
    }
    bool ok = false;
    bool desligado = true;
};

} // namespace

class TstFalhaEnvio : public QObject
{
    Q_OBJECT

private slots:
    void init() { EXIGE_LABORATORIO(); }
    void envioRecusado_data();
    void envioRecusado();
};

void TstFalhaEnvio::envioRecusado_data()
{
    QTest::addColumn<Acao>("acao");
    QTest::newRow("Envia Comando") << Acao::ComandoManual;
    QTest::newRow("Configura UR") << Acao::ConfiguraUR;
    QTest::newRow("Alterar Configuração to the unit") << Acao::AlteraConfiguracao;
    QTest::newRow("re-search 3 s after an @TIP reply") << Acao::Reprocura;
}

void TstFalhaEnvio::envioRecusado()
{
    QFETCH(Acao, acao);
    const QString prefixo = lab::Prefixo();
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1.1.1,serial=00001,fw=0184"_s.arg(prefixo),
                                                        u"ip=%1.1.2,serial=00002"_s.arg(prefixo)});
    QVERIFY(unidades.aguardaPronto());
    auto janela = lab::JanelaReal();
    QVERIFY(janela);
    QTest::mouseClick(Button1(*janela), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(ComboBox1(*janela)->count(), 2, 5000);

    if (acao == Acao::Reprocura) {
        // The unit answers the address change with "@TIPSOK", which starts the 3-second wait.
        Digita(Edit8(*janela), u"%1.0.77"_s.arg(prefixo));
        QTest::mouseClick(Button6(*janela), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(Timer1(*janela)->isActive(), 3000);
    }
    const int recebidosAntes = int(unidades.recebidos().size());

    ObservadorCaixas observador;
    AdaptadorDesligado desligado;
    QVERIFY(desligado.ok);
    switch (acao) {
    case Acao::ComandoManual:
        Edit1(*janela)->setText(u"$ABC123#"_s);
        QTest::mouseClick(Button3(*janela), Qt::LeftButton);
        break;
    case Acao::ConfiguraUR:
        QTest::mouseClick(Button7(*janela), Qt::LeftButton);
        break;
    case Acao::AlteraConfiguracao:
        Digita(Edit3(*janela), u"NOVO NOME"_s);
        QVERIFY(!CheckBox2(*janela)->isChecked());
        QTest::mouseClick(Button6(*janela), Qt::LeftButton);
        break;
    case Acao::Reprocura:
        break; // the timer's own search fails
    }
    QTRY_COMPARE_WITH_TIMEOUT(observador.vistas.size(), size_t(1), 6000);
    QVERIFY2(observador.vistas[0].texto.startsWith(u"Socket Error # "_s), qPrintable(observador.vistas[0].texto));
    QCOMPARE(observador.vistas[0].icone, QMessageBox::Critical);
    QCOMPARE(observador.vistas[0].titulo, u"RADOzodiri 1.6"_s);

    if (acao == Acao::ConfiguraUR) {
        // A run whose first command never left is over, not waiting for an answer that cannot come.
        QVERIFY(!janela->Execucao().Configurando());
        QVERIFY(Button7(*janela)->isVisible());
        QVERIFY(!ProgressBar2(*janela)->isVisible());
    }
    if (acao == Acao::Reprocura)
        QVERIFY(!Timer1(*janela)->isActive()); // nothing left to repeat it

    // Back on the network the window works as before, and nothing it failed to send went out late.
    QVERIFY(desligado.religa());
    // After a failed re-search "Procurar UR" comes back when its 3-second wait for answers ends.
    QTRY_VERIFY_WITH_TIMEOUT(Button1(*janela)->isEnabled(), 5000);
    QTest::mouseClick(Button1(*janela), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(ComboBox1(*janela)->count(), 2, 5000);
    QCOMPARE(observador.vistas.size(), size_t(1));
    const QList<lab::Recebido> recebidos = unidades.recebidos();
    QCOMPARE(recebidos.size(), recebidosAntes + 1);
    QCOMPARE(recebidos.last().texto, u"$VVC#"_s);
}

QTEST_MAIN(TstFalhaEnvio)
#include "tst_falha_envio.moc"
