#pragma once

// The descriptor of this process's UDP socket bound to a port: how a test reaches under a listener
// to close or replace its socket, without a hook in the listener for it.

#include <QDir>
#include <QTest>
#include <QtGlobal>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

inline int SocketDaPorta(quint16 porta)
{
    const QStringList nomes = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString &nome : nomes) {
        const int fd = nome.toInt();
        int tipo = 0;
        socklen_t t = sizeof tipo;
        sockaddr_in local{};
        socklen_t tl = sizeof local;
        if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &tipo, &t) == 0 && tipo == SOCK_DGRAM
            && ::getsockname(fd, reinterpret_cast<sockaddr *>(&local), &tl) == 0 && local.sin_family == AF_INET
            && ntohs(local.sin_port) == porta)
            return fd;
    }
    return -1;
}

// The ways a listener's socket is lost under it, as a test's rows, each with the error the listener
// reports: its number closed, or closed and given to another file (a pipe whose writer is still
// there polls as never ready, one whose writer went polls as hung up for ever, another UDP socket
// polls as readable with that socket's traffic), or the socket itself shut down.
enum class ModoPerda
{
    Fechado,
    ArquivoNoNumero,
    PipeComEscritor,
    PipeSemEscritor,
    OutroSocketUdp,
    Desligado,
};

inline void CasosSocketPerdido()
{
    QTest::addColumn<ModoPerda>("modo");
    QTest::addColumn<int>("erro");

    QTest::newRow("fechado") << ModoPerda::Fechado << EBADF;
    QTest::newRow("outro arquivo no seu numero") << ModoPerda::ArquivoNoNumero << ENOTSOCK;
    QTest::newRow("pipe com quem escreve no seu numero") << ModoPerda::PipeComEscritor << ENOTSOCK;
    QTest::newRow("pipe sem quem escreve no seu numero") << ModoPerda::PipeSemEscritor << ENOTSOCK;
    QTest::newRow("outro socket UDP no seu numero") << ModoPerda::OutroSocketUdp << EBADFD;
    QTest::newRow("desligado") << ModoPerda::Desligado << ESHUTDOWN;
}

// Takes the socket bound to a port away from its listener for one of those rows; what it put in the
// socket's number is released when the test ends, whether it passed or not. The other UDP socket
// holds a datagram of its own ("intruso"), which the listener must not take for one of its port's.
class SocketPerdido
{
public:
    SocketPerdido(quint16 porta, ModoPerda modo) : m_fd(SocketDaPorta(porta))
    {
        if (m_fd < 0)
            return;
        switch (modo) {
        case ModoPerda::Fechado:
            ::close(m_fd);
            m_feito = true;
            return;
        case ModoPerda::Desligado:
            // An unconnected UDP socket answers ENOTCONN, and is shut down all the same.
            m_feito = ::shutdown(m_fd, SHUT_RDWR) == 0 || errno == ENOTCONN;
            return;
        case ModoPerda::ArquivoNoNumero:
            m_substituto = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            break;
        case ModoPerda::PipeComEscritor:
        case ModoPerda::PipeSemEscritor: {
            int pipe[2];
            if (::pipe2(pipe, O_CLOEXEC) != 0)
                return;
            m_substituto = pipe[0];
            m_escritor = pipe[1];
            if (modo == ModoPerda::PipeSemEscritor) {
                ::close(m_escritor);
                m_escritor = -1;
            }
            break;
        }
        case ModoPerda::OutroSocketUdp: {
            m_substituto = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
            sockaddr_in local{};
            local.sin_family = AF_INET;
            local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t tamanho = sizeof local;
            const char intruso[] = "intruso";
            if (m_substituto < 0 || ::bind(m_substituto, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0
                || ::getsockname(m_substituto, reinterpret_cast<sockaddr *>(&local), &tamanho) != 0
                || ::sendto(m_substituto, intruso, sizeof intruso - 1, 0, reinterpret_cast<sockaddr *>(&local),
                            sizeof local)
                       != sizeof intruso - 1)
                return;
            break;
        }
        }
        m_feito = m_substituto >= 0 && ::dup2(m_substituto, m_fd) == m_fd;
    }
    ~SocketPerdido()
    {
        if (m_substituto >= 0) {
            if (m_feito)
                ::close(m_fd);
            ::close(m_substituto);
        }
        if (m_escritor >= 0)
            ::close(m_escritor);
    }
    SocketPerdido(const SocketPerdido &) = delete;
    SocketPerdido &operator=(const SocketPerdido &) = delete;

    bool feito() const { return m_feito; }

private:
    int m_fd;
    int m_substituto = -1;
    int m_escritor = -1;
    bool m_feito = false;
};
