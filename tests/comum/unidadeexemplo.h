#pragma once

// A unit as a search sees it, every field filled: what the tests of the printed lists and of the
// site's record build their units from.

#include "unidades/unidaderemota.h"

#include <QString>

inline UnidadeRemota UnidadeExemplo(const QString &ip, const QString &serie, const QString &nome)
{
    UnidadeRemota u;
    u.Nome = nome;
    u.Modelo = QStringLiteral("DOVOVO Door");
    u.VersaoFirmware = QStringLiteral("0183");
    u.NumeroSerie = serie;
    u.Memoria = QStringLiteral("512 Kbytes");
    u.MacAddress = QStringLiteral("5A 55 56 4F 00 07");
    u.IPLocal = ip;
    u.IPServidor = QStringLiteral("10.38.0.1");
    u.Roteador = QStringLiteral("10.38.0.254");
    u.Mascara = QStringLiteral("255.255.0.0");
    u.PortaEntrada = 3000;
    u.PortaSaida = 3001;
    return u;
}
