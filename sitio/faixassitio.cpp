/*
 * Reads the search ranges, from the window's field or a plan's "# range" lines, into both the
 * typed items and the engine's FaixaEnderecos, and writes them back as those lines. It also keeps
 * the last list in QSettings between runs. LeFaixasSitio turns the field into one line for
 * LeFaixasPlano, which does the reading.
 */
#include "sitio/faixassitio.h"

#include "relato/textofaixa.h"

#include <QCoreApplication>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace {

constexpr auto ChaveFaixas = "search/ranges";

QSettings Configuracao()
{
    return QSettings(u"radozodiri"_s, u"radozodiri-site"_s);
}

} // namespace

std::optional<FaixasSitio> LeFaixasSitio(const QString &texto, QString &erro)
{
    // Lines as commas: a pasted column of ranges reads as a list.
    const QString lista = QString(texto).replace(u'\n', u',').trimmed();
    if (lista.isEmpty())
        return FaixasSitio();
    // As one line of no number: a fault names the field alone.
    return LeFaixasPlano({{0, lista}}, QCoreApplication::translate("JanelaSitio", "Search addresses"), erro);
}

std::optional<FaixasSitio> LeFaixasPlano(const QList<FaixaPlano> &linhas, const QString &arquivo, QString &erro)
{
    FaixasSitio lidas;
    if (const std::optional<FaltaFaixa> f = JuntaFaixasPlano(lidas.faixa, linhas)) {
        erro = TextoFaltaFaixa(*f, arquivo);
        return std::nullopt;
    }
    for (const FaixaPlano &l : linhas)
        for (const QString &item : l.texto.split(u','))
            lidas.itens << item.trimmed();
    return lidas;
}

QByteArray LinhasFaixas(const QStringList &itens)
{
    QByteArray linhas;
    for (const QString &item : itens)
        linhas += "# range " + item.toUtf8() + '\n';
    return linhas;
}

FaixasSitio FaixasDaUltimaVez()
{
    QString erro;
    // If any stored item no longer reads, the whole list is dropped: the error is discarded and no
    // ranges are used.
    return LeFaixasSitio(Configuracao().value(QLatin1StringView(ChaveFaixas)).toStringList().join(u", "_s), erro)
        .value_or(FaixasSitio());
}

void LembraFaixas(const QStringList &itens)
{
    QSettings configuracao = Configuracao();
    configuracao.setValue(QLatin1StringView(ChaveFaixas), itens);
}
