#include "sitio/arquivoplano.h"

#include "sitio/conferencia.h"
#include "sitio/juncao.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

std::optional<QList<LinhaSitio>> LeArquivoPlano(const QString &caminho, const QList<LinhaSitio> &antes, QStringList &avisos,
                                                QString &erro)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        erro = QCoreApplication::translate("JanelaSitio", "Cannot read the plan %1: %2").arg(caminho, arquivo.errorString());
        return std::nullopt;
    }
    QString falta;
    std::optional<QList<LinhaSitio>> linhas = JuntaPlano(antes, arquivo.readAll(), avisos, falta);
    if (!linhas)
        erro = QCoreApplication::translate("JanelaSitio", "The plan %1 cannot be opened: %2").arg(caminho, falta);
    return linhas;
}

bool GravaArquivoPlano(const QString &caminho, const QList<LinhaSitio> &linhas, QString &erro)
{
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(CsvDoPlano(linhas)) < 0 || !arquivo.commit()) {
        erro = QCoreApplication::translate("JanelaSitio", "Cannot write the plan %1: %2").arg(caminho, arquivo.errorString());
        return false;
    }
    return true;
}
