/*
 * Reads and writes a site plan as CSV. Reading merges the file's rows into the rows already shown
 * through JuntaPlano and parses any range lines it hands back; writing puts those range lines back
 * after the byte-order mark and saves through QSaveFile.
 */
#include "sitio/arquivoplano.h"

#include "sitio/conferencia.h"
#include "sitio/faixassitio.h"
#include "sitio/juncao.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

std::optional<QList<LinhaSitio>> LeArquivoPlano(const QString &caminho, const QList<LinhaSitio> &antes, QStringList &avisos,
                                                QString &erro, std::optional<FaixasSitio> &faixas)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        erro = QCoreApplication::translate("JanelaSitio", "Cannot read the plan %1: %2").arg(caminho, arquivo.errorString());
        return std::nullopt;
    }
    QString falta;
    QList<FaixaPlano> linhasFaixas;
    // `falta` holds JuntaPlano's reason when it returns no rows.
    std::optional<QList<LinhaSitio>> linhas = JuntaPlano(antes, arquivo.readAll(), avisos, falta, &linhasFaixas);
    if (!linhas) {
        erro = QCoreApplication::translate("JanelaSitio", "The plan %1 cannot be opened: %2").arg(caminho, falta);
        return linhas;
    }
    // Cleared first so a plan without range lines drops the ranges of an earlier plan; a range
    // that cannot be read is only a warning, and the rows are still returned.
    faixas.reset();
    if (!linhasFaixas.isEmpty()) {
        faixas = LeFaixasPlano(linhasFaixas, QFileInfo(caminho).fileName(), falta);
        if (!faixas)
            avisos << falta;
    }
    return linhas;
}

bool GravaArquivoPlano(const QString &caminho, const QList<LinhaSitio> &linhas, const QStringList &faixas, QString &erro)
{
    QByteArray csv = CsvDoPlano(linhas);
    // After the byte-order mark, above the header: the reader takes them back, and skips nothing.
    const QByteArray marca = u"\uFEFF"_s.toUtf8();
    // If the CSV starts with the mark (3 bytes in UTF-8), the range lines go in at offset 3,
    // otherwise at 0.
    csv.insert(csv.startsWith(marca) ? marca.size() : 0, LinhasFaixas(faixas));
    QSaveFile arquivo(caminho);
    // QSaveFile replaces the file only on commit, so any failed step leaves the old plan in place.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(csv) < 0 || !arquivo.commit()) {
        erro = QCoreApplication::translate("JanelaSitio", "Cannot write the plan %1: %2").arg(caminho, arquivo.errorString());
        return false;
    }
    return true;
}
