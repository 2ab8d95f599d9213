/*
 * Shows modal boxes with one OK button and plain text; validation and error boxes carry the
 * application title.
 */
#include "ui/caixasmensagem.h"

#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace {

void Mostra(const QString &titulo, const QString &texto, QMessageBox::Icon icone)
{
    // No parent: modal for the whole program and centred on the screen.
    QMessageBox caixa(icone, titulo, texto, QMessageBox::Ok);
    caixa.setTextFormat(Qt::PlainText);
    caixa.exec();
}

} // namespace

QString TextoComPonto(const QString &texto)
{
    // E.g. "Falhou" ends in 'u' (117 > 46) and gets ".", as does a text ending in a digit; one
    // ending in "." or "!" stays as it is.
    if (!texto.isEmpty() && texto.back().unicode() > u'.')
        return texto + u'.';
    return texto;
}

void MostraValidacao(const QString &texto)
{
    Mostra(QString::fromUtf16(TituloAplicacao), texto, QMessageBox::NoIcon);
}

void MostraErro(const QString &texto)
{
    Mostra(QString::fromUtf16(TituloAplicacao), TextoComPonto(texto), QMessageBox::Critical);
}

void MostraErroAplicacao(const QString &texto)
{
    Mostra(u"Application Error"_s, texto, QMessageBox::Critical);
}
