#pragma once

#include "site/procura.h"

#include <QObject>

class Enlace;

// The window's one call of the engine's search, kept here alone so that it can follow the engine:
// started from a slot, its result comes by a signal on a later turn of the event loop.
class ProcuraSitio : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // One search through `enlace` for `esperaMs`; `enlace` must outlive it.
    void inicia(Enlace &enlace, int esperaMs);
    bool emCurso() const { return m_emCurso; }

signals:
    void terminou(const QList<UnidadeAchada> &unidades);
    void falhou(const QString &texto); // the discovery could not be sent, or the listener failed

private:
    bool m_emCurso = false;
};
