#pragma once

// Running radozodiri-cli, the program built beside the tests (RADOZODIRI_CLI_PATH), to its end.

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace cli {

struct Resultado
{
    int codigo = -1; // -1: it crashed or did not end in time
    QString saida;
    QString erro;
};

// Runs the program with these arguments to its end, keeping the event loop turning meanwhile;
// `antes` is a command that runs the program (unshare -n, say), `ambiente` its environment.
inline Resultado Roda(const QStringList &argumentos, int limiteMs = 60000, const QStringList &antes = {},
                      const QProcessEnvironment &ambiente = QProcessEnvironment::systemEnvironment())
{
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    QEventLoop laco;
    QObject::connect(&processo, &QProcess::finished, &laco, &QEventLoop::quit);
    QObject::connect(&processo, &QProcess::errorOccurred, &laco, &QEventLoop::quit);
    QTimer::singleShot(limiteMs, &laco, &QEventLoop::quit);
    if (antes.isEmpty())
        processo.start(QStringLiteral(RADOZODIRI_CLI_PATH), argumentos);
    else
        processo.start(antes.first(), antes.mid(1) + QStringList{QStringLiteral(RADOZODIRI_CLI_PATH)} + argumentos);
    if (processo.state() != QProcess::NotRunning)
        laco.exec();
    Resultado r;
    if (processo.state() != QProcess::NotRunning) {
        processo.kill();
        processo.waitForFinished(5000);
    } else if (processo.exitStatus() == QProcess::NormalExit && processo.error() != QProcess::FailedToStart) {
        r.codigo = processo.exitCode();
    }
    r.saida = QString::fromUtf8(processo.readAllStandardOutput());
    r.erro = QString::fromUtf8(processo.readAllStandardError());
    return r;
}

// For QVERIFY2: what the program said, when a check on it fails.
inline QByteArray Relato(const Resultado &r)
{
    return QStringLiteral("exit %1\n--- stdout\n%2--- stderr\n%3").arg(QString::number(r.codigo), r.saida, r.erro).toUtf8();
}

} // namespace cli
