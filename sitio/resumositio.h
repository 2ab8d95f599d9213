#pragma once

#include "sitio/conferencia.h"

#include <QString>

#include <optional>

class ModeloSitio;

// The window's status in its words: the line under the table and its progress bar (what the rows
// hold, how a commission stands, or what Check found), and why Commission is off.

// The progress bar: `maximo` 0 is a busy bar with no measure.
struct ProgressoSitio
{
    int valor = 0;
    int maximo = 1;
};

struct ResumoSitio
{
    QString texto;
    std::optional<ProgressoSitio> progresso; // a run's, when a run has rows; else the bar stays as it is
};

// The rows' summary: a run's count while its rows have states, else the units found, the plan's rows
// and its faults (or what to press first).
ResumoSitio ResumoDasLinhas(const ModeloSitio &modelo, const Conferencia &conferencia);
// Check's summary: what its search found and what the plan would change.
QString ResumoDaVerificacao(int achadas, const Conferencia &conferencia);
// Why Commission is off: no link, no plan, its faults, no search yet or no check yet; empty when it
// is not, or while a run is under way (Stop is the control then).
QString MotivoSemComissao(bool enlace, bool emCurso, bool houveProcura, const Conferencia &conferencia);
