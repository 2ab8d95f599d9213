#include "sitio/procurasitio.h"

#include "sitio/conselhositio.h"

#include "motor/enlace.h"

void ProcuraSitio::inicia(Enlace &enlace, int esperaMs, const FaixaEnderecos &faixa)
{
    if (m_emCurso)
        return;
    m_emCurso = true;
    m_interrupcao = new Interrupcao(this);
    PedidoProcura pedido;
    pedido.esperaMs = esperaMs;
    pedido.faixa = faixa; // at the engine's own pace, as search --range without --rate
    m_procura = new ProcuraUnidades(enlace, *m_interrupcao, pedido, this);
    connect(m_procura, &ProcuraUnidades::terminou, this, [this](const ResultadoProcura &resultado) {
        m_emCurso = false;
        // Let go after this signal: the engine is still inside it.
        m_procura->deleteLater();
        m_interrupcao->deleteLater();
        if (resultado.falha)
            emit falhou(TextoFalhaLocal(*resultado.falha, ConselhoSitio()));
        else if (resultado.interrompida)
            emit parou();
        else
            emit terminou(resultado.unidades);
    });
    m_procura->inicia();
}

void ProcuraSitio::para()
{
    if (m_emCurso && m_interrupcao)
        m_interrupcao->interrompe(1);
}
