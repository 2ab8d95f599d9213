#pragma once

#include "link/datagrama.h"

#include <QHostAddress>
#include <QObject>

#include <deque>
#include <mutex>
#include <thread>

// The UDP listener. A receive thread of its own drains the socket as soon as datagrams arrive
// into an in-process queue, so a burst of replies is not lost in the socket's receive queue; the
// datagrams are handed to the thread that owns this object one at a time, in arrival order, by
// the signal `datagramaRecebido`. A datagram longer than 8192 bytes is dropped without a trace.
class ReceptorUdp : public QObject
{
    Q_OBJECT

public:
    // Binds at once; raises ErroSocket ("Could not bind socket. ...") when the port cannot be had.
    explicit ReceptorUdp(quint16 porta, const QHostAddress &endereco = QHostAddress::AnyIPv4,
                         QObject *parent = nullptr);
    ~ReceptorUdp() override;

    quint16 porta() const { return m_porta; }
    // True while a run of hand-overs is under way: a handler may gather what it shows until
    // `loteEntregue`, which follows before the thread serves its other events.
    bool entregando() const { return m_entregando; }
    // Stops the receive thread and drops what it had queued; nothing is handed over after this.
    void para();

signals:
    void datagramaRecebido(const Datagrama &datagrama);
    void loteEntregue();

private:
    void recebe();
    void entrega();

    int m_socket = -1;
    int m_despertador = -1;
    quint16 m_porta = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::deque<Datagrama> m_fila;
    std::deque<Datagrama> m_emMaos; // taken from m_fila, not yet handed over; the owner's thread only
    bool m_entregaPendente = false;
    bool m_parado = false;
    bool m_entregando = false; // the owner's thread only
};
