#include "sitio/procurasitio.h"

#include "link/erro.h"
#include "site/enlace.h"

#include <QPointer>
#include <QTimer>

void ProcuraSitio::inicia(Enlace &enlace, int esperaMs)
{
    if (m_emCurso)
        return;
    m_emCurso = true;
    QPointer<Enlace> vivo(&enlace);
    // The engine's search waits inside its call; it runs from the event loop, after the slot that
    // asked for it has returned and the window has shown that a search is under way.
    QTimer::singleShot(0, this, [this, vivo, esperaMs] {
        QList<UnidadeAchada> unidades;
        QString falha;
        try {
            if (vivo)
                unidades = Procura(*vivo, esperaMs);
        } catch (const Erro &erro) {
            falha = erro.texto();
        }
        m_emCurso = false;
        if (falha.isEmpty())
            emit terminou(unidades);
        else
            emit falhou(falha);
    });
}
