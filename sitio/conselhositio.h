#pragma once

#include "relato/textofalhas.h"

// The site window's own advice in the texts of the link's failures: its name for setcap, the
// programs that may hold port 38; it names its adapter in its own field, so no option is said.
ConselhoFalhas ConselhoSitio();
