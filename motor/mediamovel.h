#pragma once

#include <QtGlobal>

#include <algorithm>

// A share of outcomes (losses among answers, say) over about the last `memoria` of them: the plain
// mean of the first `memoria`, so that a few already say something, then a moving average of that
// memory, so that it follows the link.
class MediaMovel
{
public:
    explicit constexpr MediaMovel(int memoria) : m_memoria(memoria) {}

    void soma(double amostra)
    {
        ++m_amostras;
        m_valor += std::max(1.0 / m_memoria, 1.0 / double(m_amostras)) * (amostra - m_valor);
    }
    double valor() const { return m_valor; }
    qint64 amostras() const { return m_amostras; }

private:
    int m_memoria;
    double m_valor = 0;
    qint64 m_amostras = 0;
};
