#include "link/filarecepcao.h"

#include <utility>

FilaRecepcao::Apos FilaRecepcao::enfileira(std::vector<Datagrama> &&lote, qint64 perdasSistema)
{
    if (lote.empty() && perdasSistema == 0)
        return Apos::Segue;
    std::lock_guard trava(m_mutex);
    const qsizetype limite = m_limite;
    for (Datagrama &d : lote) {
        const qsizetype custo = CustoNaFila(d.dados.size());
        Entrada e{std::move(d), custo};
        // A datagram always fits an empty queue. Once one does not fit, the run of drops lasts
        // until the owner has emptied the queue down to half the bound: a run is long enough
        // to be worth a line, and short enough to lose little more than the overflow.
        const qsizetype ocupado = m_ocupado;
        if (m_descartando && ocupado <= limite / 2) {
            m_descartando = false;
            e.descartadosAntes = std::exchange(m_descartadosNaCorrida, 0);
        } else if (m_descartando || (ocupado > 0 && ocupado + e.custo > limite)) {
            m_descartando = true;
            ++m_descartadosNaCorrida;
            ++m_totalDescartados;
            continue;
        }
        m_ocupado += e.custo;
        m_fila.push_back(std::move(e));
    }
    if (perdasSistema > 0) {
        // A line, not a datagram: never dropped by the bound.
        Entrada linha;
        linha.custo = CustoNaFila(0);
        linha.perdasSistema = perdasSistema;
        m_ocupado += linha.custo;
        m_fila.push_back(std::move(linha));
    }
    // Queued all the same when the producer is to end, so that what it read is counted.
    if (m_semEntrada)
        return Apos::Encerra;
    if (m_fila.empty())
        return Apos::Segue;
    return std::exchange(m_entregaPendente, true) ? Apos::Segue : Apos::AvisaDono;
}

bool FilaRecepcao::temAEntregar(qint64 &corrida)
{
    corrida = 0;
    if (!m_emMaos.empty())
        return true;
    std::lock_guard trava(m_mutex);
    if (m_parado || m_fila.empty()) {
        m_entregaPendente = false;
        // A run of drops that nothing has followed yet: everything queued before it has been
        // handed over, so the gap is here.
        if (m_descartando && !m_parado) {
            corrida = std::exchange(m_descartadosNaCorrida, 0);
            m_descartando = false;
        }
        return false;
    }
    m_emMaos.swap(m_fila);
    return true;
}

FilaRecepcao::Entrada FilaRecepcao::retira()
{
    Entrada e = std::move(m_emMaos.front());
    m_emMaos.pop_front();
    m_ocupado -= e.custo;
    return e;
}

void FilaRecepcao::fechaEntrada()
{
    std::lock_guard trava(m_mutex);
    m_semEntrada = true;
}

bool FilaRecepcao::entradaFechada() const
{
    std::lock_guard trava(m_mutex);
    return m_semEntrada;
}

void FilaRecepcao::para()
{
    std::lock_guard trava(m_mutex);
    m_parado = true;
}

bool FilaRecepcao::parada() const
{
    std::lock_guard trava(m_mutex);
    return m_parado;
}

FilaRecepcao::Resto FilaRecepcao::esvazia(const Tratado &tratado)
{
    std::lock_guard trava(m_mutex);
    // A run of drops is unsaid when no datagram after it was handed over.
    Resto resto;
    for (const std::deque<Entrada> *fila : {&m_fila, &m_emMaos}) {
        for (const Entrada &e : *fila) {
            resto.descartados += e.descartadosAntes;
            if (e.perdasSistema > 0)
                resto.perdasSistema += e.perdasSistema;
            else if (tratado && tratado(e.datagrama))
                ++resto.copias;
            else
                ++resto.naoEntregues;
        }
    }
    if (m_descartando)
        resto.descartados += m_descartadosNaCorrida;
    m_descartando = false;
    m_descartadosNaCorrida = 0;
    m_fila.clear();
    m_emMaos.clear();
    m_ocupado = 0;
    return resto;
}
