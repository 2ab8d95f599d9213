#pragma once

#include "motor/procura.h"

#include "motor/interrupcao.h"

#include <QObject>
#include <QPointer>

class Enlace;

// The window's one call of the engine's search, kept here alone so that it can follow the engine:
// started from a slot, it runs on the window's event loop and its result comes by a signal.
class ProcuraSitio : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // One search through `enlace` for `esperaMs`, also sweeping `faixa` (none: the broadcast
    // alone); `enlace` must outlive it.
    void inicia(Enlace &enlace, int esperaMs, const FaixaEnderecos &faixa = {});
    bool emCurso() const { return m_emCurso; }
    // Ends the search under way at once; it then says `parou`, not `terminou`.
    void para();

signals:
    void terminou(const QList<UnidadeAchada> &unidades);
    void falhou(const QString &texto); // the discovery could not be sent, or the listener failed
    void parou();

private:
    bool m_emCurso = false;
    // The search under way and its own interruption, let go when it ends.
    QPointer<ProcuraUnidades> m_procura;
    QPointer<Interrupcao> m_interrupcao;
};
