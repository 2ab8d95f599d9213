/*
 * Judges a unit's reply against the command that was sent, by the three-character code after "$",
 * and quotes replies briefly for messages.
 */
#include "cli/respostas.h"

#include "link/despacho.h"
#include "link/linhalog.h"

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype MaiorCitacao = 40;

bool Letra(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

} // namespace

QString CodigoResposta(const QString &comando)
{
    if (!comando.startsWith(u'$'))
        return {};
    // "$TIP" is matched on its own, before the general rule for codes.
    if (comando.startsWith(u"$TIP"))
        return u"TIP"_s;
    // Three letters: "$TNP" is followed by the name, which may begin with letters too.
    const QString codigo = comando.mid(1, 3);
    // A code is three characters, each A to Z or 0 to 9. For example, "$TNPABC" gives "TNP", and
    // "$x" gives no code, so any reply to it is Recusa.
    if (codigo.size() != 3 || !std::all_of(codigo.cbegin(), codigo.cend(), Letra))
        return {};
    return codigo;
}

Julgamento JulgaResposta(const QString &comando, const QString &resposta)
{
    const QString codigo = CodigoResposta(comando);
    // A discovery reply that arrives while waiting for any command other than VVC belongs to
    // someone else.
    if (resposta.startsWith(QString::fromLatin1(PrefixoDescoberta)) && codigo != u"VVC")
        return Julgamento::Alheia;
    if (!codigo.isEmpty() && resposta.startsWith(u'@' + codigo))
        return Julgamento::Responde;
    return Julgamento::Recusa;
}

QString CitaResposta(const QString &resposta)
{
    // The quote keeps at most the first 40 characters, shows control characters visibly, and adds
    // "..." when the reply is longer.
    const QString texto = ControlesVisiveis(resposta.left(MaiorCitacao));
    return u'"' + texto + (resposta.size() > MaiorCitacao ? u"...\""_s : u"\""_s);
}
