#pragma once

#include "motor/enlaceudp.h"

#include <memory>

// The link as the command line opens it: on port 38, through `adaptador` when one is named, with
// what the link reports said on stderr: a receive buffer too small for a large site, every run of
// datagrams dropped ("receive queue full: N datagrams dropped"), every run the system dropped, a
// listener failure, and when the link goes (whether the command is done, failed or was interrupted)
// what was left: a run of drops still open, the datagrams received and not handled.
// `porta` and `limiteFila` (bytes of the listener's queue, 0: the default) are the tests' to change.
std::unique_ptr<EnlaceUdp> AbreEnlace(const QString &adaptador = {}, quint16 porta = PortaEscuta, qsizetype limiteFila = 0);

// Datagrams dropped by the listener's queue since the link was opened. Only the tests read it
// (cli.avisos), to check that every run of drops was said on stderr.
qint64 DatagramasDescartados();

// "the system dropped N datagrams: the socket's receive buffer was full (granted B bytes)".
QString TextoDescartadosPeloSistema(qint64 quantidade, int buffer);
