#include "motor/janelacongestionamento.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Ganho = 1.0 / JanelaCongestionamento::MemoriaPerdas;

} // namespace

void JanelaCongestionamento::contaNoPiso(double perda)
{
    if (m_janela < 2 * Minima)
        m_perdasPiso.soma(perda);
}

double JanelaCongestionamento::limiteAleatorio() const
{
    const std::optional<double> piso = perdasNoPiso();
    return piso ? std::max(PerdaAleatoria, *piso + MargemPerda) : PerdaAleatoria;
}

void JanelaCongestionamento::respondido(qsizetype emCurso)
{
    contaNoPiso(0);
    m_perdas -= Ganho * m_perdas;
    if (emCurso < tamanho())
        return; // not limited by the window: nothing learnt of a larger one
    m_janela += arrancando() ? 1.0 : 1.0 / m_janela;
    m_janela = std::min(m_janela, double(Maxima));
}

void JanelaCongestionamento::perdido(qint64 envio, bool semFila)
{
    contaNoPiso(1);
    m_perdas += Ganho * (1 - m_perdas);
    // A share of losses the link's own: not the units outrun.
    if (semFila && m_perdas <= limiteAleatorio())
        return;
    // The other losses of the window already cut are the same congestion, said once.
    if (envio < m_recuperaAte)
        return;
    m_limiar = std::max(m_janela / 2, double(Minima));
    m_janela = m_limiar;
    m_recuperaAte = m_enviados;
}

int JanelaCongestionamento::intervaloMs(double idaEVoltaMs) const
{
    return std::max(PisoIntervaloMs, int(std::lround(idaEVoltaMs / m_janela)));
}
