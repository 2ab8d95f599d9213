#pragma once

// Discovery replies for the tests, assembled field by field.

#include "link/campos.h"

#include <QString>

struct DadosResposta
{
    QChar modelo = u'D';
    QString firmware = QStringLiteral("0183");
    QString serie = QStringLiteral("01234");
    QString servidor = QStringLiteral("192168000001");
    QString roteador = QStringLiteral("192168000254");
    QString mascara = QStringLiteral("255255255000");
    QString memoria = QStringLiteral("001");
    QString nome = QStringLiteral("PORTARIA");
    QString portaEntrada = QStringLiteral("03000");
    QString portaSaida = QStringLiteral("03001");
};

// 496, 486 or 137 characters.
inline QString RespostaDescoberta(const DadosResposta &d, int forma = 496)
{
    QString r = QStringLiteral("@VVCOK") + d.modelo + d.firmware + d.serie;
    r = r.leftJustified(28, u'0') + d.servidor + d.roteador + d.mascara;
    if (forma == 137) {
        r = r.leftJustified(111, u'0') + CampoNome(d.nome) + d.portaEntrada + d.portaSaida;
        return r.leftJustified(137, u'0');
    }
    r = r.leftJustified(457, u'0') + d.memoria;
    r = r.leftJustified(470, u'0') + CampoNome(d.nome) + d.portaEntrada + d.portaSaida;
    r = r.leftJustified(496, u'0');
    return r.left(forma);
}

inline QString RespostaSerie(const QString &serie, int forma = 496)
{
    DadosResposta d;
    d.serie = serie;
    return RespostaDescoberta(d, forma);
}
