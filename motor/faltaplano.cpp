/*
 * Maps a plan column to its header key, and builds the note for a name stored differently from how
 * it was typed. Both read the shared column table, ColunasUnidade.
 */
#include "motor/faltaplano.h"

#include "motor/colunas.h"
#include "motor/nomeascii.h"

QString ChaveDaColuna(ColunaPlano coluna, CampoSet campo)
{
    switch (coluna) {
    case ColunaPlano::Nenhuma: return {};
    case ColunaPlano::Serie: return QString::fromUtf16(ColunasUnidade[ColunaSerie].chave);
    case ColunaPlano::Leitora: return QString::fromUtf16(ChaveLeitora);
    case ColunaPlano::Campo:
        // The first table entry for the setting gives the key; a setting with no entry falls
        // through to an empty key.
        for (const ColunaUnidade &c : ColunasUnidade)
            if (c.campo == campo)
                return QString::fromUtf16(c.chave);
        break;
    }
    return {};
}

std::optional<FaltaPlano> NotaNomeArmazenado(const ValorSet &valor)
{
    // Only names raise it, and only when the stored text differs from the typed one.
    if (valor.campo != CampoSet::Nome || valor.texto == valor.digitado)
        return std::nullopt;
    FaltaPlano nota;
    nota.tipo = FaltaPlano::Tipo::NomeArmazenado;
    nota.coluna = ColunaPlano::Campo;
    nota.campo = CampoSet::Nome;
    nota.texto = valor.digitado;
    nota.valor = valor.texto;
    nota.trocas = TrocasTipograficas(valor.digitado);
    return nota;
}
