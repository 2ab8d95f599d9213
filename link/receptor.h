#pragma once

#include "link/datagrama.h"

#include <QHostAddress>
#include <QObject>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/types.h>

// The receive buffer the listener asks the system for. Without CAP_NET_ADMIN the system grants at
// most twice net.core.rmem_max (212992 by default on Debian and Ubuntu: 416 KiB).
inline constexpr int BufferRecepcaoPedido = 8 * 1024 * 1024;
// What a search of a thousand units needs of the granted buffer: 1000 replies of 496 bytes, each
// counted by the system with its bookkeeping, at worst a page per frame (about 1.3 KiB in the lab,
// up to 4 KiB with some network drivers). ./run and radozodiri-cli warn below it.
inline constexpr int BufferParaMilUnidades = 4 * 1024 * 1024;
// The bound of the in-process queue, in bytes of datagrams each counted with its bookkeeping: room
// for a thousand replies of the largest size twice over, and a flood cannot grow memory past it.
inline constexpr qsizetype LimiteFilaPadrao = 16 * 1024 * 1024;
// The name of the listener's receive thread (at most 15 characters, as the system keeps them).
inline constexpr char NomeFioRecepcao[] = "ReceptorUdp";
// What a queued datagram of `bytes` counts against the bound: its bytes, the entry, the array's
// header and the allocator's share.
inline constexpr qsizetype CustoNaFila(qsizetype bytes)
{
    return bytes + qsizetype(sizeof(Datagrama)) + 64;
}

// The UDP listener. A receive thread of its own drains the socket as soon as datagrams arrive
// into an in-process queue, so a burst of replies is not lost in the socket's receive queue; the
// datagrams are handed to the thread that owns this object one at a time, in arrival order, by
// the signal `datagramaRecebido`. A datagram longer than 8192 bytes is dropped without a trace.
//
// The queue is bounded. Once a datagram does not fit, every datagram is dropped until the owner has
// emptied the queue down to half the bound; `descartados` tells how many, in the place of the gap
// (after the datagrams queued before it, before the first one after it), once per run of drops. A receive error is reported once by `falhou`, and the listener goes
// on, with a new socket on the same address and port when the old one is gone or hung up.
//
// The system's own drops (its count for the socket: the receive buffer was full before the thread
// read it) are said by `descartadosPeloSistema`, once per run: where the receive thread is when the
// socket has been drained again (or a second into a run that keeps it from draining), in arrival
// order with the datagrams around it.
//
// The listener knows its socket by identity (device and inode), not only by number: a number closed
// under it and given to a pipe or to another socket would otherwise leave it deaf, spinning, or
// reading another port's traffic as its own. The identity is checked before every read, on every
// wait that ends without a datagram, and a mismatch counts as a lost socket.
class ReceptorUdp : public QObject
{
    Q_OBJECT

public:
    // Binds at once; raises ErroSocket ("Could not bind socket. ...") when the port cannot be had.
    explicit ReceptorUdp(quint16 porta, const QHostAddress &endereco = QHostAddress::AnyIPv4,
                         QObject *parent = nullptr);
    ~ReceptorUdp() override;

    quint16 porta() const { return m_porta; }
    // The receive buffer the system granted, in bytes as the system counts them (getsockopt).
    int bufferConcedido() const { return m_bufferConcedido; }
    // Bytes; a datagram always fits an empty queue. Any thread.
    void setLimiteFila(qsizetype bytes) { m_limiteFila = bytes; }
    // Datagrams dropped by the bound since the start. Any thread.
    qint64 totalDescartados() const { return m_totalDescartados; }
    // True while a run of hand-overs is under way: a handler may gather what it shows until
    // `loteEntregue`, which follows before the thread serves its other events.
    bool entregando() const { return m_entregando; }
    // What the listener leaves unsaid when it stops.
    struct Resto
    {
        qint64 descartados = 0;   // dropped by the bound in runs not said yet
        qint64 perdasSistema = 0; // dropped by the system and not said yet
        qint64 naoEntregues = 0;  // received (queued, or still in the socket) and not handed over
    };

    // Stops the receive thread; what it had queued stays, for `entregaFila`. The owner's thread.
    void paraLeitura();
    // After `paraLeitura`: hands over at once, in order and with their lines, all that was queued.
    void entregaFila();
    // Stops the receive thread and drops what it had queued; nothing is handed over after this.
    // Returns what was left unsaid (zero after the first call).
    Resto para();

signals:
    void datagramaRecebido(const Datagrama &datagrama);
    void loteEntregue();
    // A run of `quantidade` datagrams dropped by the bound ended here, in arrival order.
    void descartados(qint64 quantidade);
    // A run of `quantidade` datagrams dropped by the system (the socket's receive buffer was full)
    // ended here, in arrival order.
    void descartadosPeloSistema(qint64 quantidade);
    // The socket failed (`texto`: "Socket Error # ..."); the listener keeps or restores it.
    void falhou(const QString &texto);
    // After `falhou`: a new socket listens on the same address and port.
    void restaurado();

private:
    struct Entrada
    {
        Datagrama datagrama;
        qsizetype custo = 0;
        qint64 descartadosAntes = 0; // the run of drops that ended just before this datagram
        qint64 perdasSistema = 0;    // > 0: no datagram, a run of the system's drops said here
    };

    // The socket bound and set up, its identity kept, or -1 with errno (and *naLigacao set when the
    // bind failed).
    int abreSocket(bool *naLigacao = nullptr);
    // 0 while m_socket still names the socket this listener opened; otherwise the error to report.
    int erroIdentidade() const;
    void recebe();
    // The system's drops of this socket to be said now (0: none); `drenado`: the socket is empty.
    qint64 perdasSistemaADizer(bool drenado);
    // Queues what was read, and the system's drops after it; false when the thread must end.
    bool enfileira(std::vector<Entrada> &lote, qint64 perdasSistema);
    bool trataFalha(int erro, bool desligado = false);
    bool aguardaParada(int ms);
    void entrega();
    void entregaLote(bool comPausa);

    int m_socket = -1;
    dev_t m_dispositivo = 0; // m_socket's identity when it was opened
    ino_t m_inode = 0;
    int m_despertador = -1;
    quint32 m_endereco = 0; // host order
    quint16 m_porta = 0;
    std::atomic<int> m_bufferConcedido = 0; // made again by the receive thread after a failure
    std::thread m_thread;
    std::mutex m_mutex;
    std::deque<Entrada> m_fila;
    std::deque<Entrada> m_emMaos; // taken from m_fila, not yet handed over; the owner's thread only
    bool m_entregaPendente = false;
    bool m_parado = false;             // nothing is handed over any more; with m_mutex
    bool m_semLeitura = false;         // the receive thread ends; with m_mutex
    bool m_descartando = false;        // a run of drops is under way; with m_mutex
    qint64 m_descartadosNaCorrida = 0; // with m_mutex
    std::atomic<qsizetype> m_limiteFila = LimiteFilaPadrao;
    std::atomic<qsizetype> m_ocupado = 0; // m_fila and m_emMaos together
    std::atomic<qint64> m_totalDescartados = 0;
    bool m_falhaRelatada = false; // the receive thread only
    quint32 m_perdasSocket = 0;   // the receive thread only: the system's own drop count
    qint64 m_perdasDitas = 0;     // the receive thread only: how much of it is queued to be said
    qint64 m_perdasDesde = 0;     // the receive thread only: when a run not yet said was seen (ms)
    bool m_entregando = false;    // the owner's thread only
};
