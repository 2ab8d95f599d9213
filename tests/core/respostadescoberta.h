#pragma once

#include <QString>

// Builds a discovery reply ("@VVCOK...") from its fields, in the 137, 486 or 496 character form.
// The parts that are not read are filled with '*', which is neither a digit nor a blank, so a
// field read from the wrong place shows up as a wrong value or a failed conversion.
struct CamposResposta
{
    QChar modelo = u'D';
    QString firmware = QStringLiteral("0183");
    QString serie = QStringLiteral("12345");
    QString ipServidor = QStringLiteral("192168000001");
    QString roteador = QStringLiteral("192168000254");
    QString mascara = QStringLiteral("255255255000");
    QString memoria = QStringLiteral("001");
    QString nome = QStringLiteral("PORTARIA");
    QString portaEntrada = QStringLiteral("03000");
    QString portaSaida = QStringLiteral("03001");
};

inline void PoeCampo(QString &resposta, int posicao, int largura, const QString &valor)
{
    // A value shorter than its field leaves the filler after it; a longer one is cut.
    resposta.replace(posicao - 1, qMin<qsizetype>(largura, valor.size()), valor.left(largura));
}

inline QString MontaResposta(const CamposResposta &c, int tamanho)
{
    const bool curta = tamanho == 137;
    QString r(curta ? 137 : 496, u'*');
    PoeCampo(r, 1, 6, QStringLiteral("@VVCOK"));
    PoeCampo(r, 7, 1, QString(c.modelo));
    PoeCampo(r, 8, 4, c.firmware);
    PoeCampo(r, 12, 5, c.serie);
    PoeCampo(r, 29, 12, c.ipServidor);
    PoeCampo(r, 41, 12, c.roteador);
    PoeCampo(r, 53, 12, c.mascara);
    const QString nome = c.nome.leftJustified(15, u' ');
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
    return r.left(tamanho);
}
