#pragma once

#include <QString>

// A discovery reply ("@VVCOK...") assembled from its fields, the other way round from the decoder:
// what the unit simulator answers, and what the tests and the benchmark feed the window. Every field
// is text, so a damaged reply (a letter in a port, say) is as easy to make as a good one.
struct CamposDescoberta
{
    QChar modelo = u'D';
    QString firmware = QStringLiteral("0183");
    QString serie = QStringLiteral("01234");
    QString servidor = QStringLiteral("192168000001"); // IP12
    QString roteador = QStringLiteral("192168000254"); // IP12
    QString mascara = QStringLiteral("255255255000");  // IP12
    QString memoria = QStringLiteral("001");           // the indicator at position 458
    QString nome = QStringLiteral("PORTARIA");         // filled with spaces to fifteen characters
    QString portaEntrada = QStringLiteral("03000");
    QString portaSaida = QStringLiteral("03001");
};

// The reply in 496, 486 or 137 characters; the parts the window does not read hold `enchimento`.
// A field longer than its width is cut to it. The 486 form is the 496 form cut short.
QString MontaRespostaDescoberta(const CamposDescoberta &campos, int forma, QChar enchimento = u'0');
