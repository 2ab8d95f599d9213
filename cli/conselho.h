#pragma once

#include "relato/textofalhas.h"

// The command line's own advice in the texts of the link's failures: its name for setcap, the
// programs that may hold port 38, its option for the adapter.
ConselhoFalhas ConselhoCli();
