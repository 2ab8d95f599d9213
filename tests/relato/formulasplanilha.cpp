// The CSV files the installer opens in a spreadsheet, with names a spreadsheet would run, for
// tst_relato_planilha.sh to open in LibreOffice:
//   formulasplanilha escreve DIR   writes DIR/procura.csv ("search --csv") and DIR/registro.csv (the
//                                  site's record) of units with such names, and DIR/controle.csv,
//                                  one formula written without the writer, which must be computed;
//   formulasplanilha confere DIR   reads LibreOffice's CSV of them back: every name as it was, and
//                                  the control computed (else formulas were not evaluated at all).

#include "cli/listaunidades.h"
#include "comum/unidadeexemplo.h"
#include "motor/csv.h"
#include "relato/registro.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Each name with what LibreOffice or Excel would compute from it.
const QStringList Nomes{u"=2+3"_s, u"@SUM(1)"_s, u"+1+1"_s, u"-2+3"_s, u"\t=2+3"_s, u"\r=2+3"_s,
                        u"'=2+3"_s, u"'PORTA"_s, u"PORTA 1"_s};

// The serial of the unit named Nomes[i].
QString Serie(qsizetype i)
{
    return u"%1"_s.arg(i + 1, 5, 10, QChar(u'0'));
}

bool Grava(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray Le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int Escreve(const QDir &dir)
{
    QList<UnidadeAchada> unidades;
    std::vector<AndamentoUnidade> andamentos;
    for (qsizetype i = 0; i < Nomes.size(); ++i) {
        const UnidadeAchada u(UnidadeExemplo(u"10.38.1.%1"_s.arg(i + 1), Serie(i), Nomes.at(i)));
        unidades << u;
        AndamentoUnidade a;
        a.unidade.linha.serie = u.NumeroSerie;
        a.unidade.achada = u;
        a.vista = u;
        a.vistaEm = QDateTime(QDate(2026, 12, 15), QTime(13, 53, 55));
        andamentos.push_back(a);
    }
    return Grava(dir.filePath(u"procura.csv"_s), TextoCsv(unidades).toUtf8())
                   && Grava(dir.filePath(u"registro.csv"_s), TextoRegistro(andamentos).toUtf8())
                   && Grava(dir.filePath(u"controle.csv"_s), "serial,name\n00001,=2+3\n")
               ? 0
               : 1;
}

// The name of each row of a file LibreOffice saved, by its serial (a number there now).
QMap<int, QString> NomesDe(const QByteArray &csv)
{
    QMap<int, QString> nomes;
    const TabelaCsv tabela = LeTabelaCsv(csv);
    if (tabela.registros.isEmpty())
        return nomes;
    const QStringList cabecalho = tabela.registros.first().campos;
    const qsizetype serie = cabecalho.indexOf(u"serial"_s);
    const qsizetype nome = cabecalho.indexOf(u"name"_s);
    for (qsizetype r = 1; r < tabela.registros.size(); ++r) {
        const QStringList &campos = tabela.registros.at(r).campos;
        nomes.insert(campos.value(serie).toInt(), campos.value(nome));
    }
    return nomes;
}

int Confere(const QDir &dir)
{
    QTextStream erro(stderr);
    int falhas = 0;
    const QMap<int, QString> controle = NomesDe(Le(dir.filePath(u"controle.csv"_s)));
    if (controle.value(1) != u"5") {
        erro << "FAIL: the control \"=2+3\" came back as \"" << controle.value(1)
             << "\": formulas were not evaluated, so the test proves nothing\n";
        ++falhas;
    }
    for (const QString &arquivo : {u"procura.csv"_s, u"registro.csv"_s}) {
        const QMap<int, QString> nomes = NomesDe(Le(dir.filePath(arquivo)));
        for (qsizetype i = 0; i < Nomes.size(); ++i) {
            // LibreOffice saves a carriage return inside a cell as a line feed.
            QString esperado = Nomes.at(i);
            esperado.replace(u'\r', u'\n');
            const QString visto = nomes.value(int(i + 1));
            if (visto != esperado && visto != u'\'' + esperado) {
                erro << "FAIL: " << arquivo << ": the name \"" << Nomes.at(i) << "\" came back as \"" << visto << "\"\n";
                ++falhas;
            }
        }
    }
    return falhas == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    const QString acao = argc == 3 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QDir dir(argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString());
    if (acao == u"escreve")
        return Escreve(dir);
    if (acao == u"confere")
        return Confere(dir);
    std::fputs("usage: formulasplanilha escreve|confere DIR\n", stderr);
    return 2;
}
