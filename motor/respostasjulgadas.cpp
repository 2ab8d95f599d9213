#include "motor/respostasjulgadas.h"

QByteArray RespostasJulgadas::chave(const Datagrama &datagrama)
{
    // No address holds a NUL: the sender and the bytes cannot run into each other.
    return datagrama.remetente.toLatin1() + '\0' + datagrama.dados;
}

void RespostasJulgadas::lembra(const Datagrama &datagrama, qint64 agoraMs)
{
    esquece(agoraMs);
    QByteArray c = chave(datagrama);
    if (const auto conhecida = m_quando.find(c); conhecida != m_quando.end()) {
        *conhecida = agoraMs; // its entry in the order moves on when it comes up (esquece)
        return;
    }
    while (m_quando.size() >= MaisLembradas && !m_ordem.empty()) {
        m_quando.remove(m_ordem.front().second);
        m_ordem.pop_front();
    }
    m_quando.insert(c, agoraMs);
    m_ordem.emplace_back(agoraMs, std::move(c));
}

bool RespostasJulgadas::copia(const Datagrama &datagrama, qint64 agoraMs) const
{
    const auto quando = m_quando.constFind(chave(datagrama));
    return quando != m_quando.cend() && agoraMs - *quando <= LembrancaMs;
}

void RespostasJulgadas::esquece(qint64 agoraMs)
{
    while (!m_ordem.empty() && agoraMs - m_ordem.front().first > LembrancaMs) {
        auto entrada = std::move(m_ordem.front());
        m_ordem.pop_front();
        const auto quando = m_quando.constFind(entrada.second);
        // Judged again since, it stays, at the time it was last judged.
        if (quando != m_quando.cend() && *quando != entrada.first)
            m_ordem.emplace_back(*quando, std::move(entrada.second));
        else if (quando != m_quando.cend())
            m_quando.erase(quando);
    }
}
