/*
 * Looks up command texts in the Comandos table and judges a unit's datagram against the command
 * sent. CodigoResposta gives the answer code expected, and JulgaResposta compares the reply's
 * start with it.
 */
#include "link/comandos.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool LetraDeCodigo(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

} // namespace

const CodigoComando *ComandoDoTexto(const QString &comando)
{
    // The first entry, in table order, whose command the text begins with wins.
    for (const CodigoComando &c : Comandos)
        if (comando.startsWith(QStringView(c.comando)))
            return &c;
    return nullptr;
}

QString CodigoResposta(const QString &comando)
{
    if (!comando.startsWith(u'$'))
        return {};
    if (const CodigoComando *c = ComandoDoTexto(comando))
        return QStringView(c->resposta).mid(1).toString();
    // Three letters: "$TNP" is followed by the name, which may begin with letters too.
    const QString codigo = comando.mid(1, 3);
    // "$ab#" gives empty, because lower-case letters are not code letters.
    if (codigo.size() != 3 || !std::all_of(codigo.cbegin(), codigo.cend(), LetraDeCodigo))
        return {};
    return codigo;
}

QString CodigoDoComando(const QString &comando)
{
    // "$TIP" followed by anything keeps five characters, so "$TIPX" gives "$TIPX".
    return comando.startsWith(u"$TIP") ? comando.left(5) : comando.left(4);
}

Julgamento JulgaResposta(const QString &comando, const QString &resposta)
{
    const QString codigo = CodigoResposta(comando);
    // A discovery reply is foreign unless the command was itself a discovery, whose code is
    // "VVCOK".
    if (resposta.startsWith(QLatin1StringView(PrefixoDescoberta)) && codigo != u"VVCOK")
        return Julgamento::Alheia;
    // An empty code, for a text that is not a command, makes every reply a refusal.
    if (!codigo.isEmpty() && resposta.startsWith(u'@' + codigo))
        return Julgamento::Responde;
    return Julgamento::Recusa;
}
