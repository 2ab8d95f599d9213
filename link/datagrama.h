#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

// One received datagram as the dispatch sees it.
struct Datagrama
{
    QByteArray dados;       // 0 to 8192 bytes, exactly as received
    QString remetente;      // the sender's IPv4 address, dotted, without leading zeros
    quint16 portaLocal = 0; // the listening socket's port (38)
    qint64 chegada = 0;     // when the system received it: CLOCK_REALTIME nanoseconds; 0 if not from a socket
};
Q_DECLARE_METATYPE(Datagrama)

inline constexpr int TamanhoMaximoDatagrama = 8192;
inline constexpr quint16 PortaEscuta = 38;
inline constexpr quint16 PortaUnidade = 68;
inline constexpr auto EnderecoBroadcast = "255.255.255.255";
