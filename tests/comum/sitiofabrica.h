#pragma once

// The site most of apply's tests start from: four fresh units that all answer from the factory
// address (as unitsim and the scripted link describe units), and the plan that gives each its own
// address and name.

#include <QByteArray>
#include <QString>
#include <QStringList>

inline const QStringList UnidadesFabrica{QStringLiteral("ip=10.38.0.20,serial=00001"),
                                         QStringLiteral("ip=10.38.0.20,serial=00002"),
                                         QStringLiteral("ip=10.38.0.20,serial=00003"),
                                         QStringLiteral("ip=10.38.0.20,serial=00004")};

inline const QByteArray PlanoFabrica = "serial,ip,name\n"
                                       "1,10.38.1.1,PORTA 1\n"
                                       "2,10.38.1.2,PORTA 2\n"
                                       "3,10.38.1.3,PORTA 3\n"
                                       "4,10.38.1.4,CATRACA\n";
