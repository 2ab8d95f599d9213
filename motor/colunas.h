#pragma once

#include "motor/valorset.h"

#include <optional>

// The columns of a unit, as "search --csv" writes them and a plan reads them: one table for both,
// so that a search's CSV is a plan's starting point.
struct ColunaUnidade
{
    const char16_t *titulo;        // the table's header
    const char16_t *chave;         // CSV header and JSON key
    std::optional<CampoSet> campo; // what a plan's cell sets; none: read-only, ignored in a plan
};

inline constexpr ColunaUnidade ColunasUnidade[] = {
    {u"IP", u"ip", CampoSet::IP},
    {u"serial", u"serial", std::nullopt},
    {u"model", u"model", std::nullopt},
    {u"firmware", u"firmware", std::nullopt},
    {u"name", u"name", CampoSet::Nome},
    {u"MAC", u"mac", std::nullopt},
    {u"server", u"server", CampoSet::Servidor},
    {u"gateway", u"gateway", CampoSet::Roteador},
    {u"mask", u"mask", CampoSet::Mascara},
    {u"in-port", u"in_port", CampoSet::PortaEntrada},
    {u"out-port", u"out_port", CampoSet::PortaSaida},
    {u"memory", u"memory", std::nullopt},
};
inline constexpr int ColunaSerie = 1;
inline constexpr int ColunaPortaEntrada = 9;
inline constexpr int ColunaPortaSaida = 10;
// The plan's one column that a search does not show: the reader type of the default set-up.
inline constexpr auto ChaveLeitora = u"reader";
// The columns a site's record adds after the reader's, in its order: a plan reads them and leaves
// them alone, so that a record read back is a plan.
inline constexpr const char16_t *ColunasRegistro[] = {u"result", u"setup", u"checked_at", u"utc_offset"};
// How a search that swept addresses reached each unit (an adapter's broadcast, or its own address):
// "search" adds it as the last column when a range was given. A plan reads it and leaves it alone,
// as it does model and firmware.
inline constexpr ColunaUnidade ColunaAlcance = {u"reached", u"reached", std::nullopt};
