/*
 * Renders found units as an aligned table, a JSON array or CSV text. Each form takes its values
 * from ValoresUnidade or CamposCsv, in the order of ColunasUnidade, and adds ColunaAlcance at the
 * end when comAlcance is set. Only the table's headings are translated; JSON and CSV keys stay as
 * the column definitions give them.
 */
#include "cli/listaunidades.h"

#include "link/linhalog.h"
#include "motor/colunas.h"
#include "motor/csv.h"
#include "motor/procura.h"
#include "relato/csvunidade.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

// The context of the table's texts for translation. CSV and JSON keep their keys and values in
// English, for scripts; the table is for people.
struct TabelaSearch
{
    Q_DECLARE_TR_FUNCTIONS(TabelaSearch)
};

namespace {

// The table's headings as motor/colunas.h has them, listed for translation.
[[maybe_unused]] constexpr const char *TitulosTraduziveis[] = {
    QT_TRANSLATE_NOOP("TabelaSearch", "IP"),
    QT_TRANSLATE_NOOP("TabelaSearch", "serial"),
    QT_TRANSLATE_NOOP("TabelaSearch", "model"),
    QT_TRANSLATE_NOOP("TabelaSearch", "firmware"),
    QT_TRANSLATE_NOOP("TabelaSearch", "name"),
    QT_TRANSLATE_NOOP("TabelaSearch", "MAC"),
    QT_TRANSLATE_NOOP("TabelaSearch", "server"),
    QT_TRANSLATE_NOOP("TabelaSearch", "gateway"),
    QT_TRANSLATE_NOOP("TabelaSearch", "mask"),
    QT_TRANSLATE_NOOP("TabelaSearch", "in-port"),
    QT_TRANSLATE_NOOP("TabelaSearch", "out-port"),
    QT_TRANSLATE_NOOP("TabelaSearch", "memory"),
    QT_TRANSLATE_NOOP("TabelaSearch", "reached"),
};

QString Titulo(const ColunaUnidade &coluna)
{
    // The heading's own text is the translation key, so it must match one of the listed strings to
    // be translated; otherwise tr returns it unchanged.
    return TabelaSearch::tr(QString::fromUtf16(coluna.titulo).toUtf8().constData());
}

} // namespace

QString TextoTabela(const QList<UnidadeAchada> &unidades, bool comAlcance)
{
    QList<QStringList> linhas;
    QStringList titulos;
    for (const ColunaUnidade &c : ColunasUnidade)
        titulos << Titulo(c);
    if (comAlcance)
        titulos << Titulo(ColunaAlcance);
    linhas << titulos;
    for (const UnidadeAchada &u : unidades) {
        QStringList valores = ValoresUnidade(u);
        if (comAlcance)
            valores << (u.porEndereco ? TabelaSearch::tr("by address") : TextoAlcance(u));
        for (QString &v : valores)
            v = v.isEmpty() ? u"-"_s : ControlesVisiveis(v);
        linhas << valores;
    }

    // Each column's width is the longest of its header and its cells, counted in UTF-16 units.
    QList<qsizetype> larguras(titulos.size(), 0);
    for (const QStringList &linha : linhas)
        for (qsizetype i = 0; i < linha.size(); ++i)
            larguras[i] = std::max(larguras[i], linha.at(i).size());

    QString texto;
    for (const QStringList &linha : linhas) {
        QString l;
        for (qsizetype i = 0; i < linha.size(); ++i)
            l += i + 1 < linha.size() ? linha.at(i).leftJustified(larguras[i] + 2) : linha.at(i);
        texto += l + u'\n';
    }
    return texto;
}

QJsonArray JsonUnidades(const QList<UnidadeAchada> &unidades, bool comAlcance)
{
    QJsonArray lista;
    for (const UnidadeAchada &u : unidades) {
        const QStringList valores = ValoresUnidade(u);
        QJsonObject objeto;
        for (int i = 0; i < int(std::size(ColunasUnidade)); ++i) {
            const QString chave = QString::fromUtf16(ColunasUnidade[i].chave);
            // Ports go in as numbers, or as null when the reply carried none, instead of the text
            // that ValoresUnidade gives for them.
            if (i == ColunaPortaEntrada)
                objeto.insert(chave, u.portas ? QJsonValue(u.PortaEntrada) : QJsonValue(QJsonValue::Null));
            else if (i == ColunaPortaSaida)
                objeto.insert(chave, u.portas ? QJsonValue(u.PortaSaida) : QJsonValue(QJsonValue::Null));
            else
                objeto.insert(chave, valores.at(i));
        }
        // Computed against the whole list, so it is true only when another unit in the same list
        // answers from this address.
        objeto.insert(u"shared_address"_s, EnderecoPartilhado(unidades, u.IPLocal));
        if (comAlcance)
            objeto.insert(QString::fromUtf16(ColunaAlcance.chave), TextoAlcance(u));
        lista.append(objeto);
    }
    return lista;
}

QString TextoJson(const QList<UnidadeAchada> &unidades, bool comAlcance)
{
    return QString::fromUtf8(QJsonDocument(JsonUnidades(unidades, comAlcance)).toJson(QJsonDocument::Indented));
}

QString TextoCsv(const QList<UnidadeAchada> &unidades, bool comAlcance)
{
    QStringList chaves = ChavesUnidade();
    if (comAlcance)
        chaves << QString::fromUtf16(ColunaAlcance.chave);
    QString texto = chaves.join(u',') + u'\n';
    for (const UnidadeAchada &u : unidades) {
        QStringList campos = CamposCsv(u);
        if (comAlcance)
            campos << CelulaCsv(TextoAlcance(u));
        texto += campos.join(u',') + u'\n';
    }
    return texto;
}
