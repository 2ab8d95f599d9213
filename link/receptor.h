#pragma once

#include "link/datagrama.h"
#include "link/filarecepcao.h"
#include "link/socketrecepcao.h"

#include <QHostAddress>
#include <QObject>

#include <thread>

// What a search of a thousand units needs of the granted buffer: 1000 replies of 496 bytes, each
// counted by the system with its bookkeeping, at worst a page per frame (about 1.3 KiB in the lab,
// up to 4 KiB with some network drivers). ./run and radozodiri-cli warn below it.
inline constexpr int BufferParaMilUnidades = 4 * 1024 * 1024;
// The name of the listener's receive thread (at most 15 characters, as the system keeps them).
inline constexpr char NomeFioRecepcao[] = "ReceptorUdp";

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
//
// Three parts: the socket (link/socketrecepcao.h), the bounded queue with its runs of drops
// (link/filarecepcao.h), and here the receive thread that fills the queue and the hand-over that
// empties it on the owner's thread.
class ReceptorUdp : public QObject
{
    Q_OBJECT

public:
    // Binds at once; raises ErroSocket ("Could not bind socket. ...") when the port cannot be had.
    explicit ReceptorUdp(quint16 porta, const QHostAddress &endereco = QHostAddress::AnyIPv4,
                         QObject *parent = nullptr);
    ~ReceptorUdp() override;

    quint16 porta() const { return m_socket.porta(); }
    // The receive buffer the system granted, in bytes as the system counts them (getsockopt).
    int bufferConcedido() const { return m_socket.bufferConcedido(); }
    // Bytes; a datagram always fits an empty queue. Any thread.
    void setLimiteFila(qsizetype bytes) { m_fila.setLimite(bytes); }
    // Datagrams dropped by the bound since the start. Any thread.
    qint64 totalDescartados() const { return m_fila.totalDescartados(); }
    // True while a run of hand-overs is under way: a handler may gather what it shows until
    // `loteEntregue`, which follows before the thread serves its other events.
    bool entregando() const { return m_entregando; }
    // What the listener leaves unsaid when it stops.
    using Resto = FilaRecepcao::Resto;

    // Stops the receive thread; what it had queued stays, for `entregaFila`. The owner's thread.
    void paraLeitura();
    // After `paraLeitura`: hands over at once, in order and with their lines, all that was queued.
    void entregaFila();
    // Stops the receive thread and drops what it had queued; nothing is handed over after this.
    // Returns what was left unsaid (zero after the first call); what was left that `tratado` says
    // the owner had handled (copies of datagrams it was given) is counted apart, read from the
    // socket too.
    Resto para(const FilaRecepcao::Tratado &tratado = {});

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
    void recebe();
    // Queues what was read, and the system's drops after it; false when the thread must end.
    bool enfileira(std::vector<Datagrama> &&lote, qint64 perdasSistema);
    bool trataFalha(int erro, bool desligado = false);
    bool aguardaParada(int ms);
    void leResto(const FilaRecepcao::Tratado &tratado, Resto &resto);
    void entrega();
    void entregaLote(bool comPausa);

    SocketRecepcao m_socket; // the receive thread's while it runs
    FilaRecepcao m_fila;
    int m_despertador = -1;
    std::thread m_thread;
    bool m_falhaRelatada = false; // the receive thread only
    bool m_entregando = false;    // the owner's thread only
};
