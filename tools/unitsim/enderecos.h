#pragma once

#include <QList>
#include <QString>

// Every simulated unit's address lives on one device of the units' namespace, with this prefix.
inline constexpr int PrefixoUnidades = 16;

// Adds the addresses to the device in one batch of `ip`, skipping those it already holds, so that
// a thousand units are ready in a fraction of a second. False, with the reason, when `ip` fails.
bool AdicionaEnderecos(const QString &dispositivo, const QList<quint32> &ips, QString &erro);
