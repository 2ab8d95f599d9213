/*
 * Ambiente::Padrao builds the window's real environment: a new UDP sender for each call,
 * PortaEscuta as the listening port, and the local clock.
 */
#include "ui/ambiente.h"

#include "link/datagrama.h"

Ambiente Ambiente::Padrao()
{
    Ambiente ambiente;
    ambiente.criaEmissor = [] { return std::make_unique<EmissorUdp>(); };
    ambiente.portaEscuta = PortaEscuta;
    ambiente.relogio = [] { return QDateTime::currentDateTime(); };
    return ambiente;
}
