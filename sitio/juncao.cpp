#include "sitio/juncao.h"

#include "sitio/faltasplanositio.h"

#include "motor/alvos.h"
#include "motor/csv.h"
#include "motor/plano.h"

#include <QCoreApplication>
#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// The serial number as a unit sends it, or as typed when it is not one.
QString Serie(const QString &texto)
{
    return NormalizaSerie(texto.trimmed()).value_or(texto.trimmed());
}

} // namespace

void MarcaPartilhas(QList<LinhaSitio> &linhas)
{
    QHash<QString, int> porEndereco;
    for (const LinhaSitio &l : std::as_const(linhas))
        if (l.achada)
            ++porEndereco[l.achada->IPLocal];
    for (LinhaSitio &l : linhas)
        l.partilham = l.achada ? porEndereco.value(l.achada->IPLocal) : 0;
}

QList<LinhaSitio> JuntaProcura(const QList<LinhaSitio> &antes, const QList<UnidadeAchada> &procura)
{
    // The plan's rows by serial; a unit that reports one takes its cells (the first such unit: a
    // second one reporting it is a fault the check names).
    QHash<QString, qsizetype> doPlano;
    for (qsizetype i = 0; i < antes.size(); ++i)
        if (antes.at(i).noPlano() && !doPlano.contains(antes.at(i).serie))
            doPlano.insert(antes.at(i).serie, i);
    QList<LinhaSitio> linhas;
    QSet<qsizetype> usadas;
    for (const UnidadeAchada &u : procura) {
        LinhaSitio l;
        const qsizetype i = doPlano.value(u.NumeroSerie, -1);
        if (i >= 0 && !usadas.contains(i)) {
            l = antes.at(i);
            usadas.insert(i);
        }
        l.serie = u.NumeroSerie;
        l.achada = u;
        l.naExecucao = false;
        linhas << l;
    }
    for (qsizetype i = 0; i < antes.size(); ++i) {
        if (!antes.at(i).noPlano() || usadas.contains(i))
            continue;
        LinhaSitio l = antes.at(i);
        l.achada.reset();
        l.naExecucao = false;
        linhas << l;
    }
    MarcaPartilhas(linhas);
    return linhas;
}

std::optional<QList<LinhaSitio>> JuntaPlano(const QList<LinhaSitio> &antes, const QByteArray &csv, QStringList &avisos,
                                            QString &erro, QList<FaixaPlano> *faixas)
{
    // The engine's reader finds the header and names each column, as apply's does; the values are
    // judged later, by the check, on the cells as typed.
    QList<FaltaPlano> faltas;
    const std::optional<TabelaPlano> tabela = LeTabelaPlano(csv, faltas);
    if (!tabela) {
        const FaltaPlano &f = faltas.last();
        if (f.tipo == FaltaPlano::Tipo::PlanoVazio)
            erro = QCoreApplication::translate("Juncao", "the plan is empty: it needs a header line with a \"serial\" column");
        else if (f.tipo == FaltaPlano::Tipo::SemColunaSerie)
            erro = QCoreApplication::translate("Juncao", "the plan has no \"serial\" column");
        else
            erro = TextoFaltaSitio(f);
        return std::nullopt;
    }
    // Which cell of the table each column of the file is: -1 none (the serial, or a column the
    // plan reads and leaves alone).
    QList<int> colunas;
    for (const ColunaLida &coluna : tabela->colunas) {
        int c = -1;
        for (int i = 0; i < QtdCelulasPlano; ++i) {
            const CelulaNoPlano &celula = CelulasNoPlano[i];
            if ((coluna.tipo == ColunaLida::Tipo::Leitora && celula.coluna == ColunaPlano::Leitora)
                || (coluna.tipo == ColunaLida::Tipo::Campo && celula.coluna == ColunaPlano::Campo && celula.campo == coluna.campo))
                c = i;
        }
        if (coluna.tipo == ColunaLida::Tipo::Desconhecida)
            avisos << QCoreApplication::translate("Juncao", "the column \"%1\" is not one of the plan's: it was left out").arg(coluna.titulo);
        colunas << c;
    }
    const int colunaSerie = tabela->colunaSerie;
    if (faixas)
        *faixas = tabela->faixas;

    // The rows of an earlier plan go; the units found stay, with nothing to change.
    QList<LinhaSitio> linhas;
    for (LinhaSitio l : antes) {
        if (!l.achada)
            continue;
        l.plano = {};
        l.doPlano = false;
        linhas << l;
    }
    QHash<QString, qsizetype> porSerie;
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (!porSerie.contains(linhas.at(i).serie))
            porSerie.insert(linhas.at(i).serie, i);
    for (const RegistroCsv &registro : tabela->linhas) {
        const QStringList &campos = registro.campos;
        const QString serie = Serie(campos.value(colunaSerie));
        qsizetype i = porSerie.value(serie, -1);
        if (i < 0 || linhas.at(i).doPlano) {
            // Not found yet, or a second row for one serial: a row of its own, which the check marks.
            LinhaSitio nova;
            nova.serie = serie;
            linhas << nova;
            i = linhas.size() - 1;
            if (!porSerie.contains(serie))
                porSerie.insert(serie, i);
        }
        LinhaSitio &l = linhas[i];
        l.doPlano = true;
        for (qsizetype c = 0; c < colunas.size() && c < campos.size(); ++c)
            if (colunas.at(c) >= 0)
                l.plano[size_t(colunas.at(c))] = campos.at(c);
        if (campos.size() > colunas.size() && !CamposAlemVazios(campos, colunas.size()))
            avisos << QCoreApplication::translate("Juncao", "line %1 has more cells than the header: the ones beyond it were left out").arg(registro.linha);
    }
    MarcaPartilhas(linhas);
    return linhas;
}
