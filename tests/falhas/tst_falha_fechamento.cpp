// The window closed while work is under way (a burst of replies coming in, one of the 3-second
// waits, a provisioning run): the program as main() runs it (Project1) ends with exit code 0 within
// one second, and nothing is sent after the close. What the units received is the evidence: a marker
// datagram sent after Project1 returned is the last thing they saw from this side.

#include "laboratorio.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QUdpSocket>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

enum class Momento
{
    Rajada,
    EsperaReprocura,
    EsperaResposta,
    Configuracao
};

constexpr int UnidadesDaRajada = 300;
constexpr auto Marcador = "$MARCA#";

struct Fim
{
    int codigo = -1;
    qint64 msDesdeOFechamento = -1;
};

// Project1 as main() calls it, with `roteiro` run inside its event loop on the window it made. The
// script ends by closing the window; should it stop early (a failed check), the window is closed
// for it, so Project1 always returns.
Fim RodaProject1(const std::function<void(TForm1 &, QElapsedTimer &)> &roteiro)
{
    QElapsedTimer desdeOFechamento;
    QTimer::singleShot(0, qApp, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *janela = qobject_cast<TForm1 *>(w)) {
                roteiro(*janela, desdeOFechamento);
                if (janela->isVisible()) {
                    desdeOFechamento.start();
                    janela->close();
                }
                return;
            }
        }
    });
    Fim fim;
    fim.codigo = Project1(*qApp, Ambiente::Padrao());
    fim.msDesdeOFechamento = desdeOFechamento.isValid() ? desdeOFechamento.elapsed() : -1;
    return fim;
}

void Fecha(TForm1 &janela, QElapsedTimer &desdeOFechamento)
{
    desdeOFechamento.start();
    janela.close();
}

// The twelve-digit form of an address in a settings command: 10.38.0.77 is 010038000077.
QString Ip12(const QString &ip)
{
    QString campo;
    for (const QString &grupo : ip.split(u'.'))
        campo += grupo.rightJustified(3, u'0');
    return campo;
}

QString Ip(int host)
{
    return u"%1.%2.%3"_s.arg(lab::Prefixo()).arg(1 + host / 250).arg(1 + host % 250);
}

QStringList Unidades(Momento momento)
{
    QStringList u;
    switch (momento) {
    case Momento::Rajada:
        // Spread over about a second, so the close falls in the middle of it.
        for (int i = 0; i < UnidadesDaRajada; ++i)
            u << u"ip=%1,delay=%2"_s.arg(Ip(i)).arg(i * 3);
        break;
    case Momento::EsperaReprocura:
        u << u"ip=%1"_s.arg(Ip(0)) << u"ip=%1"_s.arg(Ip(1));
        break;
    case Momento::EsperaResposta:
        u << u"ip=%1,silent=1"_s.arg(Ip(0));
        break;
    case Momento::Configuracao:
        // Slow answers, so the run is still going when the window closes.
        u << u"ip=%1,fw=0184,delay=150"_s.arg(Ip(0));
        break;
    }
    return u;
}

} // namespace

class TstFalhaFechamento : public QObject
{
    Q_OBJECT

private slots:
    void init() { EXIGE_LABORATORIO(); }
    void fechaDuranteOTrabalho_data();
    void fechaDuranteOTrabalho();
};

void TstFalhaFechamento::fechaDuranteOTrabalho_data()
{
    QTest::addColumn<Momento>("momento");
    QTest::newRow("during a burst of replies") << Momento::Rajada;
    QTest::newRow("during the 3-second wait before the re-search") << Momento::EsperaReprocura;
    QTest::newRow("during the 3-second wait for answers") << Momento::EsperaResposta;
    QTest::newRow("during a provisioning run") << Momento::Configuracao;
}

void TstFalhaFechamento::fechaDuranteOTrabalho()
{
    QFETCH(Momento, momento);
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), Unidades(momento));
    QVERIFY(unidades.aguardaPronto());

    // What the window had sent when it closed, as the units should have received it.
    QStringList enviados{u"$VVC#"_s};
    const Fim fim = RodaProject1([&](TForm1 &janela, QElapsedTimer &desdeOFechamento) {
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QTest::mouseClick(Button1(janela), Qt::LeftButton);
        switch (momento) {
        case Momento::Rajada: {
            QVERIFY(QTest::qWaitFor([&] { return ComboBox1(janela)->count() >= 10; }, 5000));
            const int listadas = ComboBox1(janela)->count();
            Fecha(janela, desdeOFechamento);
            QVERIFY2(listadas < UnidadesDaRajada, "the burst was over before the close");
            break;
        }
        case Momento::EsperaReprocura:
            QVERIFY(QTest::qWaitFor([&] { return ComboBox1(janela)->count() == 2; }, 5000));
            Digita(Edit8(janela), u"%1.0.77"_s.arg(lab::Prefixo()));
            QTest::mouseClick(Button6(janela), Qt::LeftButton);
            enviados << u"$TIPS%1#"_s.arg(Ip12(u"%1.0.77"_s.arg(lab::Prefixo())));
            QVERIFY(QTest::qWaitFor([&] { return Timer1(janela)->isActive(); }, 3000));
            Fecha(janela, desdeOFechamento);
            break;
        case Momento::EsperaResposta:
            QVERIFY(TimerSemResposta(janela)->isActive());
            Fecha(janela, desdeOFechamento);
            break;
        case Momento::Configuracao: {
            QVERIFY(QTest::qWaitFor([&] { return ComboBox1(janela)->count() == 1; }, 5000));
            QTest::mouseClick(Button7(janela), Qt::LeftButton);
            QVERIFY(janela.Execucao().Configurando());
            const QStringList fila = janela.Execucao().FilaComandos();
            QVERIFY(QTest::qWaitFor([&] { return janela.Execucao().FilaComandos().size() <= fila.size() - 3; }, 5000));
            // The first command of the queue is the one sent last, still waiting for its answer.
            const qsizetype restantes = janela.Execucao().FilaComandos().size();
            Fecha(janela, desdeOFechamento);
            QVERIFY(restantes > 1);
            enviados << fila.mid(0, fila.size() - restantes + 1);
            break;
        }
        }
    });
    QCOMPARE(fim.codigo, 0);
    QVERIFY2(fim.msDesdeOFechamento >= 0 && fim.msDesdeOFechamento < 1000,
             qPrintable(u"Project1 returned %1 ms after the close"_s.arg(fim.msDesdeOFechamento)));

    // The marker goes the same way as the window's datagrams; once it is in the record, everything
    // the window sent before it is too.
    QUdpSocket marcador;
    QVERIFY(marcador.bind(QHostAddress::AnyIPv4, 0));
    QCOMPARE(marcador.writeDatagram(QByteArray(Marcador), QHostAddress(Ip(0)), 68), qint64(qstrlen(Marcador)));
    QTRY_VERIFY_WITH_TIMEOUT(unidades.contagem(QString::fromLatin1(Marcador)) == 1, 5000);
    QStringList recebidos;
    for (const lab::Recebido &r : unidades.recebidos())
        recebidos << r.texto;
    QCOMPARE(recebidos, enviados << QString::fromLatin1(Marcador));
}

QTEST_MAIN(TstFalhaFechamento)
#include "tst_falha_fechamento.moc"
