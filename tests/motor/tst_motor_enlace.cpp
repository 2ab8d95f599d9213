// The real link on a loopback port, nothing sent: a listener that fails under a wait leaves the
// failure standing for the wait's end (where every run of the engine looks) unless it listens again
// first, and datagrams dropped by its bounded queue are said.

#include "comum/portalocal.h"
#include "comum/socketdaporta.h"
#include "link/receptor.h"
#include "motor/enlaceudp.h"
#include "relato/registro.h"
#include "relato/textofalhas.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The listener's socket kept alive under another number, and its own number given to a pipe: the
// listener sees a socket that is not its own, and cannot have its port back while this holds it.
class SocketRetido
{
public:
    explicit SocketRetido(quint16 porta) : m_fd(SocketDaPorta(porta))
    {
        int pipe[2];
        if (m_fd < 0 || ::pipe2(pipe, O_CLOEXEC) != 0)
            return;
        m_retido = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
        m_pipe[0] = pipe[0];
        m_pipe[1] = pipe[1];
        m_feito = m_retido >= 0 && ::dup2(m_pipe[0], m_fd) == m_fd;
    }
    ~SocketRetido()
    {
        if (m_feito)
            ::close(m_fd);
        for (int fd : {m_retido, m_pipe[0], m_pipe[1]})
            if (fd >= 0)
                ::close(fd);
    }
    bool feito() const { return m_feito; }

private:
    int m_fd;
    int m_retido = -1;
    int m_pipe[2] = {-1, -1};
    bool m_feito = false;
};

} // namespace

class TstSiteEnlace : public QObject
{
    Q_OBJECT

private slots:
    void falhaNaEspera_data();
    void falhaNaEspera();
    void descartesDitos();
};

void TstSiteEnlace::falhaNaEspera_data()
{
    QTest::addColumn<bool>("portaTomada");
    // Its port taken by another socket: it cannot listen again, and the wait ends with the failure.
    QTest::newRow("cannot listen again") << true;
    // It makes its socket again: a warning, and the wait ends as any other.
    QTest::newRow("listens again") << false;
}

void TstSiteEnlace::falhaNaEspera()
{
    QFETCH(bool, portaTomada);
    const quint16 porta = PortaLivre();
    EnlaceUdp enlace({}, nullptr, porta);
    QSignalSpy falhas(&enlace, &Enlace::falhou);
    QSignalSpy restauros(&enlace, &Enlace::restaurado);
    std::unique_ptr<SocketPerdido> perdido;
    std::unique_ptr<SocketRetido> retido;
    QTimer::singleShot(100, &enlace, [&] {
        if (portaTomada)
            retido = std::make_unique<SocketRetido>(porta);
        else
            perdido = std::make_unique<SocketPerdido>(porta, ModoPerda::Fechado);
    });
    // A wait of the engine's length; at its end it asks the link for a failure that still stands.
    QTest::qWait(2500);
    const std::optional<FalhaLocal> falha = enlace.falhaEscuta();
    const QString erro = falha ? TextoFalhaLocal(*falha, ConselhoRegistro()) : QString();
    QCOMPARE(falhas.size(), 1);
    if (portaTomada) {
        QVERIFY(retido && retido->feito());
        QVERIFY2(erro.startsWith(u"the listener on UDP port %1 failed and has not recovered: Socket Error # "_s.arg(porta)),
                 qPrintable(erro));
        QCOMPARE(restauros.size(), 0);
        return;
    }
    QVERIFY(perdido && perdido->feito());
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QCOMPARE(restauros.size(), 1);
    QCOMPARE(enlace.falhaPendente(), QString());
    // And it hears the port again.
    QSignalSpy recebidos(&enlace, &Enlace::recebido);
    EnviaLocal(porta, "@TIPOK");
    QTRY_COMPARE(recebidos.size(), 1);
}

void TstSiteEnlace::descartesDitos()
{
    // A queue of a few datagrams, and a burst while nothing reads it: what did not fit is said, in
    // one or more runs, and every datagram is either handed over or counted as dropped.
    const quint16 porta = PortaLivre();
    EnlaceUdp enlace({}, nullptr, porta, 4 * CustoNaFila(100));
    QSignalSpy recebidos(&enlace, &Enlace::recebido);
    QSignalSpy descartes(&enlace, &Enlace::descartados);
    constexpr int Enviados = 200;
    EnviaLocal(porta, QByteArray(100, 'x'), Enviados);
    auto descartados = [&] { return SomaDescartados(descartes); };
    QTRY_COMPARE(recebidos.size() + descartados(), qint64(Enviados));
    QVERIFY(descartes.size() >= 1);
    QVERIFY(descartados() > 0);
}

QTEST_GUILESS_MAIN(TstSiteEnlace)
#include "tst_motor_enlace.moc"
