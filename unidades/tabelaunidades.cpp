#include "unidades/tabelaunidades.h"

#include "unidades/decodificador.h"

TabelaUnidades::TabelaUnidades()
    : m_unidades(std::make_unique<std::array<UnidadeRemota, Capacidade>>())
{
}

void TabelaUnidades::IniciaProcura()
{
    m_qtdUnidades = 0;
    m_selecaoFixada = 0;
    m_cheiaAvisada = false;
}

TabelaUnidades::Registro TabelaUnidades::AddUR(const QString &remetente, const QString &texto)
{
    Registro registro;
    // Once full, only the first refused reply of a search sets avisaCheia; m_cheiaAvisada stays
    // set until IniciaProcura.
    if (m_qtdUnidades >= Capacidade) {
        registro.avisaCheia = !std::exchange(m_cheiaAvisada, true);
        return registro;
    }

    const int n = ++m_qtdUnidades;
    UnidadeRemota &unidade = (*m_unidades)[size_t(n - 1)];
    DecodificaResposta(unidade, remetente, texto);

    registro.listado = true;
    registro.entrada = EntradaLista(unidade);
    // A reply from the remembered serial wins and fixes the selection; until then each reply
    // selects entry 0. Remembered 01234, replies A, B=01234, C: 0, then 1, then -1.
    if (m_serieSelecionada == unidade.NumeroSerie) {
        registro.selecionar = n - 1;
        m_selecaoFixada = 1;
    } else if (m_selecaoFixada == 0) {
        registro.selecionar = 0;
    }
    return registro;
}
