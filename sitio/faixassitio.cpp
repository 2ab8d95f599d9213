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
    FaixasSitio lidas;
    // Lines as commas: a pasted column of ranges reads as a list.
    const QString lista = QString(texto).replace(u'\n', u',').trimmed();
    if (lista.isEmpty())
        return lidas;
    const QString origem = QCoreApplication::translate("JanelaSitio", "Search addresses");
    std::optional<FaltaFaixa> falta = AcrescentaFaixa(lidas.faixa, lista);
    if (!falta)
        falta = VerificaTamanho(lidas.faixa);
    if (falta) {
        erro = TextoFaltaFaixa(*falta, origem);
        return std::nullopt;
    }
    for (const QString &item : lista.split(u','))
        lidas.itens << item.trimmed();
    return lidas;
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
    return LeFaixasSitio(Configuracao().value(QLatin1StringView(ChaveFaixas)).toStringList().join(u", "_s), erro)
        .value_or(FaixasSitio());
}

void LembraFaixas(const QStringList &itens)
{
    QSettings configuracao = Configuracao();
    configuracao.setValue(QLatin1StringView(ChaveFaixas), itens);
}
