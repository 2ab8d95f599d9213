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

// The two ways a listener's socket is lost under it, as a test's rows: closed (the next wait fails
// with EBADF), or another file put in its number (ENOTSOCK).
inline void CasosSocketPerdido()
{
    QTest::addColumn<bool>("substitui");
    QTest::addColumn<int>("erro");

    QTest::newRow("fechado") << false << EBADF;
    QTest::newRow("outro arquivo no seu numero") << true << ENOTSOCK;
}

// Takes the socket bound to a port away from its listener for one of those rows; what it put in the
// socket's number is released when the test ends, whether it passed or not.
class SocketPerdido
{
public:
    SocketPerdido(quint16 porta, bool substitui) : m_fd(SocketDaPorta(porta))
    {
        if (m_fd < 0)
            return;
        if (!substitui) {
            ::close(m_fd);
            m_feito = true;
            return;
        }
        m_nulo = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        m_feito = m_nulo >= 0 && ::dup2(m_nulo, m_fd) == m_fd;
    }
    ~SocketPerdido()
    {
        if (m_nulo >= 0) {
            ::close(m_fd);
            ::close(m_nulo);
        }
    }
    SocketPerdido(const SocketPerdido &) = delete;
    SocketPerdido &operator=(const SocketPerdido &) = delete;

    bool feito() const { return m_feito; }

private:
    int m_fd;
    int m_nulo = -1;
    bool m_feito = false;
};
