#pragma once

#include "motor/faltaplano.h"

#include <QString>

// The site window's words for the plan's faults and notes (the engine gives kinds, each front end
// words them), through tr() in the "FaltasSitio" context.

// What is wrong, for the cell the fault is in: "\"10.38.1.300\" is not a dotted IPv4 address (...)".
QString TextoFaltaSitio(const FaltaPlano &falta);
// The same after where it is ("line 3, serial 00002: ..."), for a fault shown outside the table.
QString TextoFaltaSitioComLugar(const FaltaPlano &falta);

// A setting's name as the change list and a run's reasons give it ("ip", "in-port"; in pt_BR
// "endereço", "porta de entrada"), in place of the command line's NomeCampo.
QString NomeCampoSitio(CampoSet campo);
