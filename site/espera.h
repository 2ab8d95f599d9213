#pragma once

#include "link/datagrama.h"

#include <functional>

class Enlace;

// Hands the datagrams that reach port 38 to `trata` for at most `ms` milliseconds, until `trata`
// says it has what it waited for (true), or the work is interrupted. Returns whether it did; false
// after the time ran out or an interruption. Raises ErroLocal when the listener failed during the
// wait and nothing has arrived since: the silence would say nothing of the units.
bool AguardaDatagramas(Enlace &enlace, int ms, const std::function<bool(const Datagrama &)> &trata);
