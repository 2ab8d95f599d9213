#pragma once

#include <QList>
#include <QString>

// Every simulated unit's address lives on one device of the units' namespace, with this prefix.
inline constexpr int PrefixoUnidades = 16;

// The units' addresses on their device, added by netlink on one socket kept open: the same address
// as `ip addr add IP/16 dev NAME` gives, in tens of microseconds rather than the tens of
// milliseconds of starting `ip`, so that a unit taking a new address holds up no other unit.
class EnderecosDispositivo
{
public:
    EnderecosDispositivo() = default;
    ~EnderecosDispositivo();
    EnderecosDispositivo(const EnderecosDispositivo &) = delete;
    EnderecosDispositivo &operator=(const EnderecosDispositivo &) = delete;

    // False, with the reason, when the device does not exist or netlink cannot be had.
    bool abre(const QString &dispositivo, QString &erro);
    // Adds the addresses as IP/16, in batches, and waits for the kernel's answer to each (which it
    // gives before the request's send returns, so the wait is not one). An address the device holds
    // already is no fault. False, with the reasons, when any other could not be added.
    bool adiciona(const QList<quint32> &ips, QString &erro);

private:
    bool adicionaLote(const QList<quint32> &ips, QStringList &falhas);

    QString m_dispositivo;
    int m_indice = 0;
    int m_socket = -1;
    quint32 m_sequencia = 0;
};
