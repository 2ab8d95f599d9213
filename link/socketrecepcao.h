#pragma once

#include "link/datagrama.h"

#include <array>
#include <atomic>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <time.h>

// The receive buffer the listener asks the system for. Without CAP_NET_ADMIN the system grants at
// most twice net.core.rmem_max (212992 by default on Debian and Ubuntu: 416 KiB).
inline constexpr int BufferRecepcaoPedido = 8 * 1024 * 1024;

// The listener's socket: bound and set up, known by identity, read a batch at a time, with the
// system's count of what it dropped for want of buffer room. Used by one thread at a time: the
// receive thread while it runs, the owner before and after; only `bufferConcedido` is read from any.
//
// The socket is known by identity (device and inode), not only by number: a number closed under it
// and given to a pipe or to another socket would otherwise leave the listener deaf, spinning, or
// reading another port's traffic as its own.
class SocketRecepcao
{
public:
    // How many datagrams one read takes with one system call.
    static constexpr size_t LeiturasPorChamada = 32;

    // `endereco` in host order; `porta` 0 lets the system choose at the first `abre`.
    SocketRecepcao(quint32 endereco, quint16 porta);
    ~SocketRecepcao();
    SocketRecepcao(const SocketRecepcao &) = delete;
    SocketRecepcao &operator=(const SocketRecepcao &) = delete;

    // A new socket bound and set up, its identity kept and the system's count from zero; false with
    // errno (and *naLigacao set when the bind failed). Only when none is open.
    bool abre(bool *naLigacao = nullptr);
    // Closes the socket (when it is still ours to close).
    void fecha();
    // Gives the number up without closing it: it names something that is not ours any more.
    void abandona() { m_socket = -1; }

    int descritor() const { return m_socket; }
    bool aberto() const { return m_socket >= 0; }
    // The port bound; after a first `abre` with port 0, the one the system chose.
    quint16 porta() const { return m_porta; }
    // The receive buffer the system granted, in bytes as the system counts them (getsockopt).
    int bufferConcedido() const { return m_bufferConcedido; }

    // 0 while the number still names the socket this object opened; otherwise the error to report.
    int erroIdentidade() const;
    // The socket's pending error (SO_ERROR), EIO when it names none.
    int erroPendente() const;

    // One read without waiting, of up to `LeiturasPorChamada` datagrams, appended to `lote` with
    // their senders and arrival stamps; one longer than TamanhoMaximoDatagrama is dropped. Returns
    // how many the call read (those dropped too), or -1 with errno.
    int le(std::vector<Datagrama> &lote);
    // The system's drops of this socket to be said now (0: none); `drenado`: the socket is empty.
    qint64 perdasADizer(bool drenado);
    // Reads what the socket still holds, without waiting, and counts the datagrams the listener
    // would have delivered; stops when the socket is empty, or after `limiteMs` of a flood.
    qint64 drena(int limiteMs);
    // The system's drops not said yet, also those no datagram has followed; they count as said.
    qint64 perdasNaoDitas();

private:
    // One datagram's buffer, its sender and its control messages, for recvmmsg.
    struct Leitura
    {
        sockaddr_in origem;
        iovec parte;
        alignas(cmsghdr) char controle[CMSG_SPACE(sizeof(timespec)) + CMSG_SPACE(sizeof(quint32))];
    };

    int m_socket = -1;
    dev_t m_dispositivo = 0; // m_socket's identity when it was opened
    ino_t m_inode = 0;
    quint32 m_endereco = 0; // host order
    quint16 m_porta = 0;
    std::atomic<int> m_bufferConcedido = 0; // made again by the receive thread after a failure
    quint32 m_perdasSocket = 0;             // the system's own drop count, as the last datagram carried it
    qint64 m_perdasDitas = 0;               // how much of it has been given to be said
    qint64 m_perdasDesde = 0;               // when a run not yet said was seen (ms)
    std::vector<char> m_buffers;
    std::array<Leitura, LeiturasPorChamada> m_leituras{};
    std::array<mmsghdr, LeiturasPorChamada> m_mensagens{};
    // A flood comes from few senders: the text of the last one is reused rather than made again.
    in_addr_t m_ultimoIp = 0;
    QString m_ultimoRemetente;
};
