#pragma once

#include "sitio/linhasitio.h"

#include <QHash>
#include <QIcon>
#include <QVariant>

class QStyle;

// How a row's state looks in the table: its words, whether it needs the installer's attention, the
// colour and the icon of its state cell. The words are the table's (the model's translation
// context); the colours are light, for black text on any theme.

// The state cell's text: the run's state when the row is in one, else what the plan and the search
// say of the row (its faults, not found, nothing to change).
QString TextoEstado(const LinhaSitio &linha, const SituacaoLinha &situacao, bool houveProcura);
// A fault, a failure, a stop, a planned unit not found, or an address shared by several units.
bool PrecisaAtencao(const LinhaSitio &linha, EstadoLinha estado, bool houveProcura);
// The state cell's background for a run's state; none outside a run.
QVariant FundoEstado(EstadoLinha estado);

// The state cell's icons, each made once for the style in use: the style makes a new icon at every
// call (its files read again), and a repaint asks for one per visible row.
class IconesEstado
{
public:
    QVariant de(EstadoLinha estado, bool atencao) const;

private:
    QVariant icone(int padrao) const; // a QStyle::StandardPixmap's

    mutable QHash<int, QIcon> m_icones;
    mutable const QStyle *m_estilo = nullptr;
};
