#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The send buffer the sender asks the system for: room for the datagrams of a few seconds of a sweep
// of the PC's own segment at its default pace, each held (about 900 bytes as the system counts it)
// until its address is resolved or given up, 3 s for an empty one. Without CAP_NET_ADMIN the system
// grants at most twice net.core.wmem_max (212992 by default on Debian and Ubuntu: 416 KiB).
inline constexpr int BufferEnvioPedido = 8 * 1024 * 1024;

// The way out for every command: one datagram to one address.
class Emissor
{
public:
    virtual ~Emissor() = default;
    // Sends `dados` as one datagram to host:porta, host being a dotted IPv4 address used unchanged.
    // Raises ErroSocket with the text the operator must see when the system refuses the send.
    virtual void envia(const QString &host, quint16 porta, const QByteArray &dados) = 0;
};

// The UDP sender: one socket bound to any local address on a port the system chooses, with the
// broadcast option set. A datagram to 255.255.255.255 leaves once through every IPv4 adapter that is
// up, is not loopback and has an address, from a socket bound to its first address that takes it: on Linux the one
// socket would follow the routing table and reach one adapter at most, none without a default route.
class EmissorUdp : public Emissor
{
public:
    EmissorUdp(); // raises ErroSocket
    ~EmissorUdp() override;
    EmissorUdp(const EmissorUdp &) = delete;
    EmissorUdp &operator=(const EmissorUdp &) = delete;

    void envia(const QString &host, quint16 porta, const QByteArray &dados) override;
    // As `envia` to one address, without waiting for room in the socket's send buffer: false, and
    // nothing sent, when the system has none now. A datagram to an address of the PC's own segment
    // holds its room until the address is resolved, seconds when nobody has it, so a sender of many
    // such must be able to go on meanwhile.
    // When the socket has no room, the datagram may leave through one of up to SocketsExtras others,
    // from a port of its own (a unit answers to port 38 whatever the port it was sent from).
    // 255.255.255.255 is refused (ErroSocket), never broadcast.
    bool enviaSeCouber(const QString &host, quint16 porta, const QByteArray &dados);
    static constexpr size_t SocketsExtras = 15;
    quint16 portaLocal() const;
    // The send buffer the system granted, in bytes as the system counts them (getsockopt).
    int bufferEnvioConcedido() const;
    // Broadcasts through the adapter of that name only, each socket bound to the device as well as
    // to the address, so the datagram cannot take another route; empty: every adapter again.
    void limitaAoAdaptador(const QString &nome) { m_adaptador = nome; }

private:
    void enviaBroadcast(quint16 porta, const QByteArray &dados);
    int m_socket = -1;
    std::vector<int> m_extras; // for `enviaSeCouber`, opened as they are needed
    QString m_adaptador;
};

// The operator's text for a system error number: "Socket Error # " number, line break, description.
QString TextoErroSocket(int codigo);
