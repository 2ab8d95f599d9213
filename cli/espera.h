#pragma once

#include "link/datagrama.h"

#include <functional>

class Enlace;

// Hands the datagrams that reach port 38 to `trata` for at most `ms` milliseconds, until `trata`
// says it has what it waited for (true), or SIGINT or SIGTERM arrives. Returns whether it did; false
// after the time ran out or a signal.
bool AguardaDatagramas(Enlace &enlace, int ms, const std::function<bool(const Datagrama &)> &trata);
