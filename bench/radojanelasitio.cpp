// radozodiri-site's benchmark: a site of N units (all fresh, on one factory address) commissioned
// through the scripted link, first by the engine alone as radozodiri-cli apply runs it, then by the
// site window on the offscreen platform, with a timer on the window's thread that measures how late
// the event loop runs. No socket: the units live inside the scripted link.
//   QT_QPA_PLATFORM=offscreen radojanelasitio [N]
// Prints: site-window: units=N max_stall_ms=M seconds=S cli_seconds=C

#include "enlaceroteirizado.h"

#include "motor/aplicacao.h"
#include "motor/interrupcao.h"
#include "motor/plano.h"
#include "sitio/faltasplanositio.h"
#include "sitio/janelasitio.h"
#include "sitio/modelositio.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The plan's faults in the window's words.
QString Faltas(const QList<FaltaPlano> &faltas)
{
    QStringList textos;
    for (const FaltaPlano &f : faltas)
        textos << TextoFaltaSitioComLugar(f);
    return textos.join(u"; "_s);
}
constexpr int IntervaloRelogioMs = 5;

QStringList Unidades(int n)
{
    QStringList u;
    for (int i = 1; i <= n; ++i)
        u << u"ip=10.38.0.20,serial=%1"_s.arg(i, 5, 10, QLatin1Char('0'));
    return u;
}

QByteArray PlanoDe(int n)
{
    QByteArray csv = "serial,ip,name\n";
    for (int i = 1; i <= n; ++i)
        csv += u"%1,10.38.%2.%3,PORTA %1\n"_s.arg(i).arg(1 + i / 250).arg(1 + i % 250).toUtf8();
    return csv;
}

// The engine alone, as apply runs it: the first search, the check, the run (its own loop, as the
// command line has one).
double SegundosMotor(int n)
{
    EnlaceRoteirizado enlace(Unidades(n), 2);
    QElapsedTimer relogio;
    relogio.start();
    QList<FaltaPlano> erros;
    const std::optional<Plano> plano = LePlano(PlanoDe(n), erros);
    Interrupcao interrupcao;
    PedidoAplicacao pedido;
    pedido.plano = *plano; // apply's defaults otherwise, as the window's
    AplicacaoPlano aplicacao(enlace, interrupcao, pedido);
    QEventLoop laco;
    bool recusado = false;
    bool confirmado = false;
    QObject::connect(&aplicacao, &AplicacaoPlano::terminou, &laco, [&](const ResultadoAplicacao &r) {
        recusado = r.planoRecusado();
        if (recusado)
            std::fprintf(stderr, "radojanelasitio: the plan was refused: %s\n", qPrintable(Faltas(r.faltasPlano)));
        confirmado = TudoConfirmado(r.andamentos);
        laco.quit();
    });
    aplicacao.inicia();
    laco.exec();
    if (recusado)
        return -1;
    if (!confirmado)
        std::fprintf(stderr, "radojanelasitio: the engine alone did not confirm every unit\n");
    return double(relogio.elapsed()) / 1000;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    const double cli = SegundosMotor(n);

    JanelaSitio janela([n](const QString &) {
        AberturaEnlace a;
        a.enlace = std::make_unique<EnlaceRoteirizado>(Unidades(n), 2);
        return a;
    });
    QTemporaryDir dir;
    QFile arquivo(dir.filePath(u"plano.csv"_s));
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(PlanoDe(n)) < 0)
        return 2;
    arquivo.close();
    // How late a 5 ms timer on the window's thread fires: from the click on Search to the end of the
    // commission, and apart from it, the window's start-up.
    QElapsedTimer relogio;
    qint64 anterior = 0;
    qint64 maiorAtraso = 0;
    QTimer batida;
    batida.setInterval(IntervaloRelogioMs);
    QObject::connect(&batida, &QTimer::timeout, &janela, [&] {
        const qint64 agora = relogio.elapsed();
        maiorAtraso = std::max(maiorAtraso, agora - anterior - IntervaloRelogioMs);
        anterior = agora;
    });

    // As the program starts with a plan: opened, then the window shown. The run begins with the
    // click on Search in a window already painted; its start-up (the first paint, the fonts: the
    // same for any site) is radobench partida's to measure, and is only shown here.
    if (!janela.abrePlano(arquivo.fileName()))
        return 1;
    relogio.start();
    batida.start();
    janela.show();
    while (!(janela.windowHandle() && janela.windowHandle()->isExposed()) && relogio.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    const qint64 partidaMs = relogio.elapsed();
    const qint64 atrasoPartida = maiorAtraso;
    qint64 inicio = 0;       // the click on Search
    qint64 comissao = 0;     // the click on Commission
    qint64 atrasoAntes = -1; // the longest before Commission: the search, the plan's check
    bool falhou = false;
    QObject::connect(&janela, &JanelaSitio::procuraTerminou, &janela, [&] {
        auto *comissionar = janela.findChild<QPushButton *>(u"commission"_s);
        // The search ends with its check: Commission at the next turn, as a click would come.
        QTimer::singleShot(0, &janela, [&, comissionar] {
            if (!comissionar->isEnabled()) {
                std::fprintf(stderr, "radojanelasitio: Commission is off: %s\n", qPrintable(comissionar->toolTip()));
                falhou = true;
                aplicacao.quit();
                return;
            }
            atrasoAntes = maiorAtraso;
            comissao = relogio.elapsed();
            comissionar->click();
        });
    });
    QObject::connect(&janela, &JanelaSitio::comissaoTerminou, &aplicacao, &QApplication::quit);
    QTimer::singleShot(0, &janela, [&] {
        maiorAtraso = 0;
        inicio = anterior = relogio.elapsed();
        janela.findChild<QPushButton *>(u"search"_s)->click();
    });
    aplicacao.exec();
    const qint64 fim = relogio.elapsed();
    const double segundos = double(fim - inicio) / 1000;
    if (falhou)
        return 1;
    int confirmadas = 0;
    for (int i = 0; i < janela.modelo().rowCount(); ++i)
        confirmadas += janela.modelo().estado(i) == EstadoLinha::Confirmado;
    if (confirmadas != n)
        std::fprintf(stderr, "radojanelasitio: %d of %d units confirmed in the window\n", confirmadas, n);
    std::fprintf(stderr, "radojanelasitio: start-up (before the run): shown and painted in %lld ms, longest stall %lld ms\n",
                 partidaMs, atrasoPartida);
    std::fprintf(stderr, "radojanelasitio: longest stall before Commission (search and check): %lld ms\n", atrasoAntes);
    std::fprintf(stderr, "radojanelasitio: Search to Commission %.1f s, Commission to the end %.1f s\n",
                 double(comissao - inicio) / 1000, double(fim - comissao) / 1000);
    std::printf("site-window: units=%d max_stall_ms=%lld seconds=%.1f cli_seconds=%.1f\n", n, maiorAtraso, segundos, cli);
    return confirmadas == n ? 0 : 1;
}
