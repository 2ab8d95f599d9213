/*
 * Keeps the listener's failure text from relataFalha until a delivered datagram or a restoration
 * clears it. It also remembers judged datagrams against the link's own clock, started in the
 * constructor, so that late copies can be told apart.
 */
#include "motor/enlace.h"

std::optional<FalhaLocal> Enlace::falhaEscuta() const
{
    if (m_falha.isEmpty())
        return std::nullopt;
    FalhaLocal falha;
    falha.tipo = FalhaLocal::Tipo::EscutaPerdida;
    falha.porta = m_portaEscuta;
    falha.textoSistema = m_falha;
    return falha;
}

void Enlace::entrega(const Datagrama &datagrama)
{
    m_falha.clear();
    emit recebido(datagrama);
}

void Enlace::relataFalha(const QString &texto)
{
    m_falha = texto;
    emit falhou(texto);
}

void Enlace::relataRestauro()
{
    m_falha.clear();
    emit restaurado();
}

void Enlace::julgou(const Datagrama &datagrama)
{
    m_julgadas.lembra(datagrama, m_relogio.elapsed());
}

bool Enlace::copiaDeJulgado(const Datagrama &datagrama) const
{
    return m_julgadas.copia(datagrama, m_relogio.elapsed());
}
