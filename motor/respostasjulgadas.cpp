#include "motor/respostasjulgadas.h"

QByteArray RespostasJulgadas::Chave(const Datagrama &datagrama)
{
    // No address holds a NUL: the sender and the bytes cannot run into each other.
    return datagrama.remetente.toLatin1() + '\0' + datagrama.dados;
}

void RespostasJulgadas::lembra(const Datagrama &datagrama, qint64 agoraMs)
{
    esquece(agoraMs);
    QByteArray chave = Chave(datagrama);
    m_quando.insert(chave, agoraMs);
    m_ordem.emplace_back(agoraMs, std::move(chave));
}

bool RespostasJulgadas::copia(const Datagrama &datagrama, qint64 agoraMs) const
{
    const auto quando = m_quando.constFind(Chave(datagrama));
    return quando != m_quando.cend() && agoraMs - *quando <= LembrancaMs;
}

void RespostasJulgadas::esquece(qint64 agoraMs)
{
    while (!m_ordem.empty() && agoraMs - m_ordem.front().first > LembrancaMs) {
        const auto quando = m_quando.constFind(m_ordem.front().second);
        // Judged again since, it stays.
        if (quando != m_quando.cend() && *quando == m_ordem.front().first)
            m_quando.erase(quando);
        m_ordem.pop_front();
    }
}
