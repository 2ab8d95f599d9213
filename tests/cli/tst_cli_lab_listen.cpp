// "listen": every datagram that reaches port 38, from a unit or from anyone, as the window's log
// line, until SIGINT or SIGTERM ends it with exit code 130 or 143; and when a burst meets a reader
// that stalls, or a program that is stopped, every datagram is printed or counted on stderr.

#include "programacli.h"

#include <QRegularExpression>
#include <QUdpSocket>

#include <csignal>

namespace {

// The counts in the lines of stderr that match `padrao` (its first group), added up.
qint64 Soma(const QString &texto, const QString &padrao)
{
    const QRegularExpression expressao(QStringLiteral("^radozodiri-cli: ") + padrao + QStringLiteral("$"),
                                       QRegularExpression::MultilineOption);
    qint64 soma = 0;
    for (auto achado = expressao.globalMatch(texto); achado.hasNext();)
        soma += achado.next().captured(1).toLongLong();
    return soma;
}

// radozodiri-cli listen, for one test; killed when this goes (woken first, should the test have
// stopped it).
class Escuta
{
public:
    Escuta() = default;
    ~Escuta()
    {
        if (processo.state() != QProcess::NotRunning) {
            ::kill(processo.processId(), SIGCONT);
            processo.kill();
            processo.waitForFinished(5000);
        }
    }
    Escuta(const Escuta &) = delete;
    Escuta &operator=(const Escuta &) = delete;

    // Starts it and waits for its line saying it listens; false, with why in `erro`, when it does
    // not come.
    bool inicia()
    {
        processo.start(QStringLiteral(RADOZODIRI_CLI_PATH), {QStringLiteral("listen")});
        if (!processo.waitForStarted()) {
            erro = processo.errorString();
            return false;
        }
        return QTest::qWaitFor([this] { return (erro += leErro()).contains(QStringLiteral("listening on UDP port 38")); }, 10000);
    }
    QString leErro() { return QString::fromUtf8(processo.readAllStandardError()); }
    QString leSaida() { return QString::fromUtf8(processo.readAllStandardOutput()); }

    QProcess processo;
    QString erro; // what it wrote on stderr, as far as read
};

} // namespace

using namespace Qt::StringLiterals;

class TstCliLabListen : public QObject
{
    Q_OBJECT

private slots:
    void init() { EXIGE_LABORATORIO(); }
    void ateSerInterrompido_data();
    void ateSerInterrompido();
    void nadaPerdidoSemSeDizer_data();
    void nadaPerdidoSemSeDizer();
};

void TstCliLabListen::ateSerInterrompido_data()
{
    QTest::addColumn<int>("sinal");
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
}

void TstCliLabListen::ateSerInterrompido()
{
    QFETCH(int, sinal);

    const QString unidade = lab::Prefixo() + u".1.7"_s;
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=%1"_s.arg(unidade)});
    QVERIFY(unidades.aguardaPronto());

    Escuta escuta;
    QVERIFY2(escuta.inicia(), qPrintable(escuta.erro));

    // A unit's answer to a command the test sends from the PC's address: it comes to port 38.
    QUdpSocket pc;
    QVERIFY2(pc.bind(QHostAddress(lab::Variavel("LAB_PC_ADDR_1")), 0), qPrintable(pc.errorString()));
    QCOMPARE(pc.writeDatagram("$RSD1#", QHostAddress(unidade), 68), qint64(6));
    // And a datagram from nobody in particular, with a control character in it.
    QUdpSocket local;
    QVERIFY2(local.bind(QHostAddress::LocalHost, 0), qPrintable(local.errorString()));
    QString saida;
    QTRY_VERIFY_WITH_TIMEOUT((saida += escuta.leSaida()).contains(u"@RSDOK"_s), 10000);
    QCOMPARE(local.writeDatagram("oi\x01", QHostAddress::LocalHost, 38), qint64(3));
    QTRY_VERIFY_WITH_TIMEOUT((saida += escuta.leSaida()).count(u'\n') == 2, 10000);
    QCOMPARE(saida, u"%1:38: @RSDOK\n127.0.0.1:38: oi\u2401\n"_s.arg(unidade));

    ::kill(escuta.processo.processId(), sinal);
    QVERIFY(escuta.processo.waitForFinished(10000));
    QCOMPARE(escuta.processo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(escuta.processo.exitCode(), 128 + sinal);
    // Listening sends nothing.
    QCOMPARE(unidades.recebidos().size(), 1);
}

void TstCliLabListen::nadaPerdidoSemSeDizer_data()
{
    QTest::addColumn<int>("sinal");
    QTest::addColumn<bool>("suspenso");
    QTest::addColumn<int>("enviados");

    // A reader that stalls (its pipe full) while a burst larger than the program's queue arrives:
    // the queue drops the rest. SIGINT prints what the queue holds; SIGTERM only counts it.
    QTest::newRow("leitor parado, SIGINT") << int(SIGINT) << false << 150000;
    QTest::newRow("leitor parado, SIGTERM") << int(SIGTERM) << false << 150000;
    // The program stopped (SIGSTOP, as a laptop that freezes) while a burst larger than its socket's
    // receive buffer arrives: the system drops the rest.
    QTest::newRow("programa suspenso, SIGINT") << int(SIGINT) << true << 60000;
}

void TstCliLabListen::nadaPerdidoSemSeDizer()
{
    QFETCH(int, sinal);
    QFETCH(bool, suspenso);
    QFETCH(int, enviados);

    Escuta escuta;
    QVERIFY2(escuta.inicia(), qPrintable(escuta.erro));

    // From here until the signal the test runs no event loop, so nothing reads the program's output:
    // its pipe fills and the program stalls writing, as under a pager left on its first page.
    if (suspenso)
        QCOMPARE(::kill(escuta.processo.processId(), SIGSTOP), 0);
    QUdpSocket local;
    QVERIFY2(local.bind(QHostAddress::LocalHost, 0), qPrintable(local.errorString()));
    for (int i = 0; i < enviados; ++i)
        QCOMPARE(local.writeDatagram(QByteArray::number(i).leftJustified(100, '.'), QHostAddress::LocalHost, 38), qint64(100));
    if (suspenso) {
        QCOMPARE(::kill(escuta.processo.processId(), SIGCONT), 0);
        // The program drains its socket once it runs again; the line says what the system dropped.
        QTRY_VERIFY_WITH_TIMEOUT((escuta.erro += escuta.leErro()).contains(u"the system dropped"_s), 10000);
    }
    QCOMPARE(::kill(escuta.processo.processId(), sinal), 0);
    QVERIFY(escuta.processo.waitForFinished(60000));
    QCOMPARE(escuta.processo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(escuta.processo.exitCode(), 128 + sinal);
    escuta.erro += escuta.leErro();
    const QStringList saida = escuta.leSaida().split(u'\n', Qt::SkipEmptyParts);

    // The datagram lines, in the order sent; then what stderr counts.
    qint64 impressos = 0;
    qint64 anterior = -1;
    for (const QString &linha : saida) {
        if (!linha.startsWith(u"127.0.0.1:38: "_s))
            continue;
        const qint64 numero = linha.mid(14).section(u'.', 0, 0).toLongLong();
        QVERIFY2(numero > anterior, qPrintable(linha));
        anterior = numero;
        ++impressos;
    }
    const qint64 fila = Soma(escuta.erro, u"receive queue full: (\\d+) datagrams dropped"_s);
    const qint64 sistema =
        Soma(escuta.erro, u"the system dropped (\\d+) datagrams: the socket's receive buffer was full \\(granted \\d+ bytes\\); .*"_s);
    const qint64 restantes = Soma(escuta.erro, u"(\\d+) datagrams received and not handled: interrupted"_s);
    const QByteArray relato = QStringLiteral("printed %1, queue %2, system %3, not handled %4\n%5")
                                  .arg(impressos)
                                  .arg(fila)
                                  .arg(sistema)
                                  .arg(restantes)
                                  .arg(escuta.erro)
                                  .toUtf8();
    QVERIFY2(impressos + fila + sistema + restantes == enviados, relato.constData());
    qInfo("%s", relato.left(relato.indexOf('\n')).constData());
    if (suspenso) {
        QVERIFY2(sistema > 0, relato.constData());
    } else {
        QVERIFY2(fila > 0, relato.constData());
        // Far more than the pipe holds: Ctrl+C printed the queue; SIGTERM did not.
        if (sinal == SIGINT)
            QVERIFY2(impressos > 10000, relato.constData());
        else
            QVERIFY2(restantes > 10000, relato.constData());
    }
}

QTEST_GUILESS_MAIN(TstCliLabListen)
#include "tst_cli_lab_listen.moc"
