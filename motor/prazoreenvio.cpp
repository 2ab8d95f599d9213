#include "motor/prazoreenvio.h"

#include <algorithm>
#include <cmath>

namespace {

// RFC 6298's gains: 1/8 for the round trip, 1/4 for its variation, and K = 4.
constexpr double Alfa = 1.0 / 8;
constexpr double Beta = 1.0 / 4;
constexpr double K = 4;
constexpr double Granularidade = 1; // ms

} // namespace

double PrazoReenvio::Estimativa::rto() const
{
    return srtt + std::max(Granularidade, K * rttvar);
}

void PrazoReenvio::Estimativa::mede(double ms)
{
    if (!medida) {
        srtt = ms;
        rttvar = ms / 2;
        medida = true;
        return;
    }
    // The variation first, against the old smoothed value.
    rttvar = (1 - Beta) * rttvar + Beta * std::abs(srtt - ms);
    srtt = (1 - Alfa) * srtt + Alfa * ms;
}

PrazoReenvio::PrazoReenvio(int tetoMs) : m_tetoMs(std::max(1, tetoMs)), m_pisoMs(std::min(PisoMs, m_tetoMs))
{
}

int PrazoReenvio::prazo(const QString &chave, int reenvios, int pisoMs) const
{
    const auto propria = m_unidades.constFind(chave);
    double base = InicialMs;
    if (propria != m_unidades.cend())
        base = propria->rto();
    else if (m_enlace.medida)
        base = m_enlace.rto();
    base = std::clamp(std::ceil(base), double(std::min(pisoMs, m_tetoMs)), double(m_tetoMs));
    // Doubled on each re-send; past the ceiling after at most 31 doublings of 1 ms.
    const double recuado = base * std::ldexp(1.0, std::clamp(reenvios, 0, 31));
    return int(std::min(recuado, double(m_tetoMs)));
}

void PrazoReenvio::mede(const QString &chave, qint64 ms, int reenvios)
{
    if (reenvios > 0 || ms < 0)
        return;
    m_unidades[chave].mede(double(ms));
    m_menorMs = m_enlace.medida ? std::min(m_menorMs, double(ms)) : double(ms);
    m_recentes[size_t(m_medidas++ % Recentes)] = double(ms);
    m_enlace.mede(double(ms));
}

void PrazoReenvio::conta(bool perdido)
{
    m_perdas.soma(perdido ? 1 : 0);
}

std::optional<double> PrazoReenvio::perdas() const
{
    return m_perdas.amostras() >= AmostrasPerdas ? std::optional(m_perdas.valor()) : std::nullopt;
}

int PrazoReenvio::reenviosSemRecuo() const
{
    const std::optional<double> p = perdas();
    if (!p || *p <= 0)
        return ReenviosSemRecuo;
    if (*p >= 1)
        return ReenviosSemRecuoMaximo;
    // k losses in a row, p^k, as likely as UmEmMil: the k-th re-send then still follows the link.
    const double seguidas = std::ceil(std::log(UmEmMil) / std::log(*p));
    return int(std::clamp(seguidas, double(ReenviosSemRecuo), double(ReenviosSemRecuoMaximo)));
}

double PrazoReenvio::menorRecente() const
{
    const auto fim = m_recentes.cbegin() + std::min<qsizetype>(m_medidas, Recentes);
    return m_medidas == 0 ? 0 : *std::min_element(m_recentes.cbegin(), fim);
}

std::optional<PrazoReenvio::Estimativa> PrazoReenvio::estimativa(const QString &chave) const
{
    const auto propria = m_unidades.constFind(chave);
    if (propria == m_unidades.cend())
        return std::nullopt;
    return *propria;
}
