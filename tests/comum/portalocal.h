#pragma once

// A loopback port for a test's own listener, and datagrams sent to it: nothing leaves the machine.

#include <QByteArray>
#include <QSignalSpy>
#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A UDP port free now on every address, for the listener under test to take.
inline quint16 PortaLivre()
{
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    socklen_t tamanho = sizeof local;
    ::bind(s, reinterpret_cast<sockaddr *>(&local), sizeof local);
    ::getsockname(s, reinterpret_cast<sockaddr *>(&local), &tamanho);
    ::close(s);
    return ntohs(local.sin_port);
}

// `dados` sent `vezes` times to 127.0.0.1:`porta`, as fast as the system takes them.
inline void EnviaLocal(quint16 porta, const QByteArray &dados, int vezes = 1)
{
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in destino{};
    destino.sin_family = AF_INET;
    destino.sin_port = htons(porta);
    destino.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int i = 0; i < vezes; ++i)
        ::sendto(s, dados.constData(), size_t(dados.size()), 0, reinterpret_cast<sockaddr *>(&destino), sizeof destino);
    ::close(s);
}

// The datagrams dropped, added up over the runs a spy on a `descartados(qint64)` signal saw.
inline qint64 SomaDescartados(const QSignalSpy &descartes)
{
    qint64 n = 0;
    for (const QList<QVariant> &d : descartes)
        n += d.at(0).toLongLong();
    return n;
}
