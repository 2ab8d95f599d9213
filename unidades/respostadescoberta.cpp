/*
 * Builds a discovery reply by laying each field over a text filled with enchimento, at the
 * one-based positions the decoder reads.
 */
#include "unidades/respostadescoberta.h"

#include "link/campos.h"

using namespace Qt::StringLiterals;

namespace {

void PoeCampo(QString &resposta, int posicao, int largura, const QString &valor)
{
    // Replaces only as many characters as the value has, so the length never changes and a short
    // value leaves filler after it: "30" in the five-wide port slot overwrites two characters, and
    // three fillers remain.
    resposta.replace(posicao - 1, qMin<qsizetype>(largura, valor.size()), valor.left(largura));
}

} // namespace

QString MontaRespostaDescoberta(const CamposDescoberta &c, int forma, QChar enchimento)
{
    const bool curta = forma == 137;
    QString r(curta ? 137 : 496, enchimento);
    PoeCampo(r, 1, 6, u"@VVCOK"_s);
    PoeCampo(r, 7, 1, QString(c.modelo));
    PoeCampo(r, 8, 4, c.firmware);
    PoeCampo(r, 12, 5, c.serie);
    PoeCampo(r, 29, 12, c.servidor);
    PoeCampo(r, 41, 12, c.roteador);
    PoeCampo(r, 53, 12, c.mascara);
    const QString nome = CampoNome(c.nome.left(LarguraNome));
    if (curta) {
        PoeCampo(r, 112, 15, nome);
        PoeCampo(r, 127, 5, c.portaEntrada);
        PoeCampo(r, 132, 5, c.portaSaida);
    } else {
        PoeCampo(r, 458, 3, c.memoria);
        PoeCampo(r, 471, 15, nome);
        PoeCampo(r, 486, 5, c.portaEntrada);
        PoeCampo(r, 491, 5, c.portaSaida);
    }
    return r.left(forma);
}
