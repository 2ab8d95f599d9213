// The README's picture of radozodiri-site: a run of eight units through the scripted link, one of
// which refuses its mask, drawn once the run has ended. Nothing is sent outside the process.
//   xvfb-run -s '-screen 0 1280x800x24' build/captura_sitio docs/site-window.png

#include "enlaceroteirizado.h"

#include "sitio/janelasitio.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;

// argv[1] is the PNG to write. The program returns 2 when that argument is missing or the plan
// cannot be written, and 1 when the image is not saved.
int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    if (argc < 2)
        return 2;
    const QString destino = QString::fromLocal8Bit(argv[1]);
    QStringList unidades;
    for (int i = 1; i <= 8; ++i)
        unidades << u"ip=10.38.0.20,serial=%1%2"_s.arg(i, 5, 10, QLatin1Char('0')).arg(i == 6 ? u",refuse=$TIPM"_s : QString());
    unidades << u"ip=10.38.1.9,serial=00042,name=ALMOXARIFADO"_s;
    // The factory ignores its argument and opens a fresh scripted link over the same units.
    JanelaSitio janela([unidades](const QString &) {
        AberturaEnlace a;
        a.enlace = std::make_unique<EnlaceRoteirizado>(unidades, 20);
        return a;
    });
    janela.findChild<QSpinBox *>(u"wait"_s)->setValue(300);
    janela.resize(1500, 440);
    janela.show();

    QTemporaryDir dir;
    QFile plano(dir.filePath(u"plano.csv"_s));
    if (!plano.open(QIODevice::WriteOnly))
        return 2;
    // The plan uses semicolons and leaves the reader column empty.
    QByteArray csv = "serial;ip;name;mask;reader\n";
    const char *nomes[] = {"RECEPÇÃO", "PORTA 2", "PORTA 3", "CATRACA 1", "CATRACA 2", "GARAGEM", "PORTÃO", "DIRETORIA"};
    for (int i = 1; i <= 8; ++i)
        csv += QByteArray::number(i) + ";10.38.1." + QByteArray::number(i) + ";" + nomes[i - 1] + ";255.255.255.0;\n";
    plano.write(csv);
    plano.close();

    // Commission starts on the next event loop turn after the search ends.
    QObject::connect(&janela, &JanelaSitio::procuraTerminou, &janela, [&] {
        QTimer::singleShot(0, &janela, [&] { janela.findChild<QPushButton *>(u"commission"_s)->click(); });
    });
    QObject::connect(&janela, &JanelaSitio::comissaoTerminou, &janela, [&] {
        // The window is grabbed 300 ms after commission ends, and the exit status reports whether
        // the save worked.
        QTimer::singleShot(300, &janela, [&] {
            const bool salvo = janela.grab().save(destino);
            aplicacao.exit(salvo ? 0 : 1);
        });
    });
    // The plan is opened and the search started 200 ms after the window is shown.
    QTimer::singleShot(200, &janela, [&] {
        janela.abrePlano(plano.fileName());
        janela.findChild<QPushButton *>(u"search"_s)->click();
    });
    return aplicacao.exec();
}
