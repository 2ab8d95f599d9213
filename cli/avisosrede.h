#pragma once

#include "site/enlaceudp.h"

#include <memory>

// The link as the command line opens it: on port 38, through `adaptador` when one is named, with
// what the link reports said on stderr: a receive buffer too small for a large site, every run of
// datagrams dropped ("receive queue full: N datagrams dropped"), a listener failure.
std::unique_ptr<EnlaceUdp> AbreEnlace(const QString &adaptador = {});

// Datagrams dropped by the listener's queue since the link was opened, for a JSON summary.
qint64 DatagramasDescartados();
