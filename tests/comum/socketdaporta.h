#pragma once

// The descriptor of this process's UDP socket bound to a port: how a test reaches under a listener
// to close or replace its socket, without a hook in the listener for it.

#include <QDir>
#include <QtGlobal>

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
