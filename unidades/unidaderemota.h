#pragma once

#include <QString>

// One discovered unit, as its discovery reply and the datagram's sender gave it.
struct UnidadeRemota
{
    QString Nome;
    QString Modelo;
    QString VersaoFirmware;
    QString NumeroSerie;
    QString Memoria;
    QString MacAddress;
    QString IPLocal;
    QString IPServidor;
    QString Roteador;
    QString Mascara;
    qint32 PortaEntrada = 0;
    qint32 PortaSaida = 0;

    friend bool operator==(const UnidadeRemota &, const UnidadeRemota &) = default;
};
