// What the command line says of its link, on a loopback port, nothing sent: every run of datagrams
// its bounded queue dropped, every run the system dropped, and as the link goes what was left (a
// run of drops still open, datagrams received and not handled), each as a line on stderr.

#include "cli/avisosrede.h"
#include "comum/fioretido.h"
#include "comum/portalocal.h"
#include "comum/socketdaporta.h"
#include "link/receptor.h"

#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>

#include <QRegularExpression>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// stderr into a file while this lives; put back however the test ends.
class ErroCapturado
{
public:
    ErroCapturado()
    {
        if (!m_arquivo.open())
            return;
        std::fflush(stderr);
        m_original = ::dup(STDERR_FILENO);
        m_ativo = m_original >= 0 && ::dup2(m_arquivo.handle(), STDERR_FILENO) == STDERR_FILENO;
    }
    ~ErroCapturado() { devolve(); }
    bool ativo() const { return m_ativo; }
    QString texto()
    {
        devolve();
        m_arquivo.seek(0);
        return QString::fromUtf8(m_arquivo.readAll());
    }

private:
    void devolve()
    {
        if (m_original < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_original, STDERR_FILENO);
        ::close(m_original);
        m_original = -1;
    }
    QTemporaryFile m_arquivo;
    int m_original = -1;
    bool m_ativo = false;
};

// The counts of the lines of stderr that match `padrao` (its first group), added up.
qint64 SomaDasLinhas(const QString &texto, const QString &padrao, int *linhas = nullptr)
{
    const QRegularExpression expressao(u"^radozodiri-cli: "_s + padrao + u"$"_s, QRegularExpression::MultilineOption);
    qint64 soma = 0;
    int n = 0;
    for (auto achado = expressao.globalMatch(texto); achado.hasNext(); ++n)
        soma += achado.next().captured(1).toLongLong();
    if (linhas)
        *linhas = n;
    return soma;
}

} // namespace

class TstCliAvisos : public QObject
{
    Q_OBJECT

private slots:
    void descartesNoStderr();
    void sistemaCheioNoStderr();
    void restoAoEncerrar_data();
    void restoAoEncerrar();
    void copiasTardiasAoEncerrar_data();
    void copiasTardiasAoEncerrar();
};

void TstCliAvisos::descartesNoStderr()
{
    const quint16 porta = PortaLivre();
    ErroCapturado erro;
    QVERIFY(erro.ativo());
    const std::unique_ptr<EnlaceUdp> enlace = AbreEnlace({}, porta, 4 * CustoNaFila(100));
    QSignalSpy recebidos(enlace.get(), &Enlace::recebido);
    QSignalSpy descartes(enlace.get(), &Enlace::descartados);

    // A burst while nothing reads the queue.
    constexpr int Enviados = 200;
    EnviaLocal(porta, QByteArray(100, 'x'), Enviados);
    auto descartados = [&] { return SomaDescartados(descartes); };
    QTRY_COMPARE(recebidos.size() + descartados(), qint64(Enviados));

    // One line per run of drops, each with its count, and the counts add up.
    const QString texto = erro.texto();
    qint64 nasLinhas = 0;
    int linhas = 0;
    for (const QString &linha : texto.split(u'\n', Qt::SkipEmptyParts)) {
        if (!linha.startsWith(u"radozodiri-cli: receive queue full: "_s))
            continue;
        ++linhas;
        nasLinhas += linha.section(u' ', 4, 4).toLongLong();
        QVERIFY2(linha.endsWith(u" datagrams dropped"_s), qPrintable(linha));
    }
    QVERIFY2(linhas >= 1, qPrintable(texto));
    QCOMPARE(linhas, int(descartes.size()));
    QCOMPARE(nasLinhas, descartados());
    QCOMPARE(DatagramasDescartados(), descartados());
}

void TstCliAvisos::sistemaCheioNoStderr()
{
    // The smallest receive buffer, and a burst while the receive thread is held: the system drops
    // what does not fit, and the line says how many, with the buffer the listener was granted.
    const quint16 porta = PortaLivre();
    ErroCapturado erro;
    QVERIFY(erro.ativo());
    const std::unique_ptr<EnlaceUdp> enlace = AbreEnlace({}, porta);
    QSignalSpy recebidos(enlace.get(), &Enlace::recebido);
    QSignalSpy doSistema(enlace.get(), &Enlace::descartadosPeloSistema);
    const int socket = SocketDaPorta(porta);
    QVERIFY(socket >= 0);
    const int pequeno = 1;
    QVERIFY2(::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &pequeno, sizeof pequeno) == 0, std::strerror(errno));
    constexpr int Enviados = 200;
    {
        FioRetido retido;
        QVERIFY(retido.feito());
        EnviaLocal(porta, QByteArray(100, 'x'), Enviados);
    }
    QTRY_COMPARE(recebidos.size() + SomaDescartados(doSistema), qint64(Enviados));
    QCOMPARE(doSistema.size(), 1);

    const QString texto = erro.texto();
    int linhas = 0;
    const QString linha = u"the system dropped (\\d+) datagrams: the socket's receive buffer was full \\(granted %1 "
                          u"bytes\\); .*see the README's Troubleshooting\\)?"_s.arg(enlace->bufferConcedido());
    QCOMPARE(SomaDasLinhas(texto, linha, &linhas), SomaDescartados(doSistema));
    QVERIFY2(linhas == 1, qPrintable(texto));
}

void TstCliAvisos::restoAoEncerrar_data()
{
    QTest::addColumn<bool>("porErro");
    QTest::newRow("comando feito") << false;
    QTest::newRow("comando falhou") << true;
}

void TstCliAvisos::restoAoEncerrar()
{
    // A burst that nobody takes from a queue of four: the link goes with four datagrams queued (or
    // still in the socket) and a run of drops that nothing followed. Both are said as it goes.
    QFETCH(bool, porErro);
    const quint16 porta = PortaLivre();
    ErroCapturado erro;
    QVERIFY(erro.ativo());
    constexpr int Enviados = 200;
    try {
        const std::unique_ptr<EnlaceUdp> enlace = AbreEnlace({}, porta, 4 * CustoNaFila(100));
        EnviaLocal(porta, QByteArray(100, 'x'), Enviados);
        // Until the receive thread has read them all (without the event loop, nothing is handed over).
        const int socket = SocketDaPorta(porta);
        int naFila = 1;
        for (int i = 0; i < 10000 && socket >= 0 && ::ioctl(socket, FIONREAD, &naFila) == 0 && naFila > 0; ++i)
            QThread::msleep(1);
        if (porErro)
            throw ErroLocal(FalhaLocal{});
    } catch (const ErroLocal &) {
    }

    const QString texto = erro.texto();
    int linhasDescarte = 0;
    int linhasResto = 0;
    const qint64 descartados = SomaDasLinhas(texto, u"receive queue full: (\\d+) datagrams dropped"_s, &linhasDescarte);
    const QString porque = porErro ? u"the command failed"_s : u"the command ended first"_s;
    const qint64 restantes = SomaDasLinhas(texto, u"(\\d+) datagrams received and not handled: "_s + porque, &linhasResto);
    QVERIFY2(linhasDescarte == 1 && linhasResto == 1, qPrintable(texto));
    QCOMPARE(restantes, qint64(4));
    QCOMPARE(descartados, qint64(Enviados - 4));
}

void TstCliAvisos::copiasTardiasAoEncerrar_data()
{
    QTest::addColumn<int>("copias");
    QTest::addColumn<int>("estranhos");
    QTest::newRow("late copies only: nothing said") << 3 << 0;
    QTest::newRow("late copies and strangers: the strangers said") << 3 << 2;
    QTest::newRow("strangers only") << 0 << 2;
}

void TstCliAvisos::copiasTardiasAoEncerrar()
{
    // The engine judged an answer; copies of it, and datagrams nothing judged, come after the
    // command's end and are still queued when the link goes: only the latter are "not handled".
    QFETCH(int, copias);
    QFETCH(int, estranhos);
    const quint16 porta = PortaLivre();
    ErroCapturado erro;
    QVERIFY(erro.ativo());
    {
        const std::unique_ptr<EnlaceUdp> enlace = AbreEnlace({}, porta);
        enlace->julgou(Datagrama{"@TNPOK", u"127.0.0.1"_s, porta, 0});
        EnviaLocal(porta, "@TNPOK", copias);
        EnviaLocal(porta, "@TNPOK#", estranhos); // a byte more: no copy
        const int socket = SocketDaPorta(porta);
        int naFila = 1;
        for (int i = 0; i < 10000 && socket >= 0 && ::ioctl(socket, FIONREAD, &naFila) == 0 && naFila > 0; ++i)
            QThread::msleep(1);
    }
    const QString texto = erro.texto();
    int linhas = 0;
    const qint64 restantes =
        SomaDasLinhas(texto, u"(\\d+) datagrams received and not handled: the command ended first"_s, &linhas);
    QCOMPARE(linhas, estranhos > 0 ? 1 : 0);
    QCOMPARE(restantes, qint64(estranhos));
}

QTEST_GUILESS_MAIN(TstCliAvisos)
#include "tst_cli_avisos.moc"
