/*
 * Records the first interruption's code and announces it once; later calls change nothing.
 */
#include "site/interrupcao.h"

void Interrupcao::interrompe(int codigo)
{
    if (m_codigo != 0)
        return;
    m_codigo = codigo;
    emit interrompida(codigo);
}

Interrupcao &Interrupcoes()
{
    static Interrupcao interrupcao;
    return interrupcao;
}
