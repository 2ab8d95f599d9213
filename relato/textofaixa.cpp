/*
 * Puts a range's fault into words in the user's language only, through QCoreApplication::translate
 * under "TextoFaixa", since no file records it. The place comes first: `origem` alone, or `origem`
 * with the fault's line.
 */
#include "relato/textofaixa.h"

#include "motor/citacao.h"

#include <QCoreApplication>

QString TextoFaltaFaixa(const FaltaFaixa &falta, const QString &origem)
{
    using Tipo = FaltaFaixa::Tipo;
    const QString onde = falta.linha > 0 ? QCoreApplication::translate("TextoFaixa", "%1, line %2").arg(origem).arg(falta.linha) : origem;
    const QString item = SemControles(falta.texto);
    switch (falta.tipo) {
    case Tipo::Vazia:
        // An empty item text means nothing was given at all; otherwise the item is shown as
        // written.
        return item.isEmpty() ? QCoreApplication::translate("TextoFaixa", "%1: no address given").arg(onde)
                              : QCoreApplication::translate("TextoFaixa", "%1: an empty item in \"%2\"").arg(onde, item);
    case Tipo::EnderecoInvalido:
        return QCoreApplication::translate("TextoFaixa", "%1: \"%2\" is not an address, a block (10.20.0.0/22) or a range "
                                                         "(10.20.0.10-200) of dotted IPv4 addresses")
            .arg(onde, item);
    case Tipo::PrefixoInvalido:
        return QCoreApplication::translate("TextoFaixa", "%1: \"%2\": the prefix after / must be a number from 0 to 32").arg(onde, item);
    case Tipo::FaixaInvertida:
        return QCoreApplication::translate("TextoFaixa", "%1: \"%2\" ends before it starts").arg(onde, item);
    case Tipo::GrandeDemais:
        // The sum of all the ranges is checked against MaiorFaixa, so this fault has no item and
        // no single place of its own.
        return QCoreApplication::translate("TextoFaixa", "the ranges hold %1 addresses; one search sweeps at most %2 (a /16): split "
                                                         "them into several searches")
            .arg(QString::number(falta.quantidade), QString::number(MaiorFaixa));
    }
    return {};
}
