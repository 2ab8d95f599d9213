#include "relato/palavras.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

QString Ingles(const char *fonte, int n)
{
    QString texto = QString::fromUtf8(fonte);
    if (n >= 0)
        texto.replace(u"%n"_s, QString::number(n)).replace(u"(s)"_s, n == 1 ? QString() : u"s"_s);
    return texto;
}

} // namespace

QString Palavras(const char *contexto, const char *fonte, Idioma idioma, int n)
{
    if (idioma == Idioma::Arquivo)
        return Ingles(fonte, n);
    const QString traduzido = QCoreApplication::translate(contexto, fonte, nullptr, n);
    // Qt gives the source back, its count put in, when no translation has the text.
    QString fonteComContagem = QString::fromUtf8(fonte);
    if (n >= 0)
        fonteComContagem.replace(u"%n"_s, QString::number(n));
    return traduzido == fonteComContagem ? Ingles(fonte, n) : traduzido;
}
