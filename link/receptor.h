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
    // Stops the receive thread and drops what it had queued; nothing is handed over after this.
    void para();

signals:
    void datagramaRecebido(const Datagrama &datagrama);

private:
    void recebe();
    void entrega();

    int m_socket = -1;
    int m_despertador = -1;
    quint16 m_porta = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::deque<Datagrama> m_fila;
    bool m_entregaPendente = false;
    bool m_parado = false;
};
