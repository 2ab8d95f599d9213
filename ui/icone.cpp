#include "ui/icone.h"

using namespace Qt::StringLiterals;

static void CarregaRecursos()
{
    // The images live in a static library: nothing would pull them in without this.
    Q_INIT_RESOURCE(resources);
}

QIcon IconeAplicacao()
{
    CarregaRecursos();
    QIcon icone;
    for (int tamanho : {16, 32, 48, 128})
        icone.addFile(u":/icons/radozodiri-%1.png"_s.arg(tamanho), QSize(tamanho, tamanho));
    return icone;
}
