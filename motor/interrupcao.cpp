/*
 * Keeps only the first nonzero code, and emits `pedida` once.
 */
#include "motor/interrupcao.h"

void Interrupcao::interrompe(int codigo)
{
    if (m_codigo != 0 || codigo == 0)
        return;
    m_codigo = codigo;
    emit pedida(codigo);
}
