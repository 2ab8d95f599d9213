/*
 * Keeps the listener's last failure text: set by relataFalha, cleared by relataRestauro or by any
 * delivered datagram, and turned into an ErroLocal naming the port by confereEscuta.
 */
#include "site/enlace.h"

using namespace Qt::StringLiterals;

void Enlace::confereEscuta() const
{
    if (!m_falha.isEmpty())
        throw ErroLocal(u"the listener on UDP port %1 failed and has not recovered: %2"_s.arg(m_portaEscuta).arg(m_falha));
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
