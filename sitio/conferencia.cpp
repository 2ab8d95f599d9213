#include "sitio/conferencia.h"

#include "sitio/modelositio.h"

#include "site/valorset.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// The column of the table that a field named in a fault is in.
int ColunaDoCampo(const QString &campo)
{
    if (campo == u"serial")
        return ModeloSitio::Serie;
    for (int i = 0; i < QtdCelulasPlano; ++i)
        if (campo == QStringView(ChavesPlano[i]))
            return ModeloSitio::ColunaDe(CelulaPlano(i));
    return -1;
}

struct Localizada
{
    int linha = 0;   // the file's line, 0 when it names none
    int coluna = -1; // the table's column, -1 for the row as a whole
    QString texto;   // what is wrong, without where
};

// Where a fault of the engine's plan check is: it begins "line N", then maybe "serial S" and the
// field's name, then ": " and what is wrong.
Localizada Localiza(const QString &falta)
{
    Localizada l;
    l.texto = falta;
    if (!falta.startsWith(u"line "_s))
        return l;
    const qsizetype fim = falta.indexOf(u": "_s);
    if (fim < 0)
        return l;
    const QStringList partes = falta.left(fim).split(u", "_s);
    bool ok = false;
    l.linha = partes.first().mid(5).toInt(&ok);
    if (!ok) {
        l.linha = 0;
        return l;
    }
    for (qsizetype i = 1; i < partes.size(); ++i)
        if (const int c = ColunaDoCampo(partes.at(i)); c >= 0)
            l.coluna = c;
    l.texto = falta.mid(fim + 2);
    return l;
}

QString TextoMudancas(const UnidadePlano &u)
{
    QStringList partes;
    for (const Mudanca &m : u.mudancas)
        partes << u"%1 %2 → %3"_s.arg(NomeCampo(m.campo), m.antigo, m.novo);
    if (partes.isEmpty() && u.achada)
        return QCoreApplication::translate("Conferencia", "nothing to change");
    return partes.join(u"; "_s);
}

} // namespace

QString CelulaCsv(const QString &texto)
{
    if (!texto.contains(u',') && !texto.contains(u'"') && !texto.contains(u'\n') && !texto.contains(u'\r')
        && !texto.contains(u';') && !texto.contains(u'\t'))
        return texto;
    return u'"' + QString(texto).replace(u"\""_s, u"\"\""_s) + u'"';
}

QByteArray CsvDoPlano(const QList<LinhaSitio> &linhas, QList<int> *linhaDe)
{
    QStringList cabecalho{u"serial"_s};
    for (const char16_t *chave : ChavesPlano)
        cabecalho << QString::fromUtf16(chave);
    QString texto = cabecalho.join(u',') + u'\n';
    int linha = 2;
    if (linhaDe)
        linhaDe->clear();
    for (const LinhaSitio &l : linhas) {
        if (!l.noPlano()) {
            if (linhaDe)
                *linhaDe << -1;
            continue;
        }
        QStringList campos{CelulaCsv(l.serie)};
        for (const QString &c : l.plano)
            campos << CelulaCsv(c);
        const QString registro = campos.join(u',');
        if (linhaDe)
            *linhaDe << linha;
        linha += 1 + int(registro.count(u'\n'));
        texto += registro + u'\n';
    }
    return texto.toUtf8();
}

Conferencia ConfereLinhas(QList<LinhaSitio> &linhas, bool houveProcura, const QList<UnidadeAchada> &procura,
                          const QStringList &proprios)
{
    Conferencia c;
    for (LinhaSitio &l : linhas) {
        l.faltas.clear();
        l.avisoNome.clear();
        l.mudancas.clear();
        c.linhasPlano += l.noPlano();
        // The name's accents, by the engine's rule for a name.
        const QString nome = l.plano[size_t(CelulaPlano::Nome)];
        QString erro;
        if (!nome.isEmpty())
            if (const std::optional<ValorSet> v = VerificaValor(CampoSet::Nome, nome, erro); v && v->texto != v->digitado)
                l.avisoNome = QCoreApplication::translate("Conferencia", "%1 will be stored as %2").arg(v->digitado, v->texto);
    }
    if (c.linhasPlano == 0)
        return c;

    // Marks the faults of one reading; false when a fault names no row of the table.
    auto marca = [&](const QStringList &erros, const QList<int> &linhaDe, const QList<int> &filas) {
        QHash<int, int> filaDaLinha; // the file's line -> the table's row
        for (qsizetype k = 0; k < linhaDe.size(); ++k)
            if (linhaDe.at(k) > 0)
                filaDaLinha.insert(linhaDe.at(k), filas.at(k));
        for (const QString &erro : erros) {
            const Localizada l = Localiza(erro);
            const int fila = filaDaLinha.value(l.linha, -1);
            if (fila < 0) {
                c.gerais << erro;
                ++c.faltas;
                continue;
            }
            LinhaSitio &linha = linhas[fila];
            int coluna = l.coluna < 0 ? int(ModeloSitio::Serie) : l.coluna;
            // A fault of the unit as a whole that quotes its planned address is that cell's (two
            // units ending on one address, an address another unit holds).
            const QString ip = linha.plano[size_t(CelulaPlano::IP)].trimmed();
            if (l.coluna < 0 && !ip.isEmpty() && l.texto.contains(ip))
                coluna = ModeloSitio::ColunaDe(CelulaPlano::IP);
            QString &falta = linha.faltas[coluna];
            falta = falta.isEmpty() ? l.texto : falta + u'\n' + l.texto;
            ++c.faltas;
        }
    };

    // First the plan alone, by the engine's reader, as apply reads a file.
    QList<int> filas;
    for (int i = 0; i < int(linhas.size()); ++i)
        filas << i;
    QList<int> linhaDe;
    QStringList erros;
    c.plano = LePlano(CsvDoPlano(linhas, &linhaDe), erros);
    marca(erros, linhaDe, filas);
    if (!houveProcura) {
        if (c.faltas > 0)
            c.plano.reset();
        return c;
    }

    // Then against the search: the reader stops at its own faults, so the search is set against
    // what it did read, the cells it refused left empty and the rows it refused left out, so that
    // every fault shows while the installer types rather than one kind at a time.
    std::optional<Plano> lido = c.plano;
    QList<int> filasLidas = filas;
    QList<int> linhaDeLida = linhaDe;
    if (!lido) {
        QList<LinhaSitio> sem;
        filasLidas.clear();
        for (int i = 0; i < int(linhas.size()); ++i) {
            const LinhaSitio &l = linhas.at(i);
            if (!l.noPlano() || l.faltas.contains(ModeloSitio::Serie))
                continue;
            LinhaSitio limpa = l;
            for (int k = 0; k < QtdCelulasPlano; ++k)
                if (l.faltas.contains(ModeloSitio::ColunaDe(CelulaPlano(k))))
                    limpa.plano[size_t(k)].clear();
            limpa.doPlano = true;
            sem << limpa;
            filasLidas << i;
        }
        QStringList ignorados;
        lido = LePlano(CsvDoPlano(sem, &linhaDeLida), ignorados);
    }
    if (lido) {
        QStringList errosProcura;
        c.unidades = ConfrontaPlano(*lido, procura, proprios, errosProcura);
        if (!c.plano) {
            // A row the reader refused shows that fault alone: what follows from its emptied cells
            // (its settings then going to an address it shares, say) is not the installer's.
            QSet<int> comFalta;
            for (int i = 0; i < int(linhas.size()); ++i)
                if (!linhas.at(i).faltas.isEmpty())
                    comFalta.insert(i);
            QList<int> linhaDeOutras = linhaDeLida;
            for (qsizetype k = 0; k < filasLidas.size(); ++k)
                if (comFalta.contains(filasLidas.at(k)))
                    linhaDeOutras[k] = -1;
            QStringList daProcura;
            for (const QString &erro : std::as_const(errosProcura)) {
                const Localizada l = Localiza(erro);
                const bool refusada = l.linha > 0 && linhaDeLida.contains(l.linha) && !linhaDeOutras.contains(l.linha);
                if (!refusada || l.coluna >= 0)
                    daProcura << erro;
            }
            marca(daProcura, linhaDeLida, filasLidas);
        } else {
            marca(errosProcura, linhaDeLida, filasLidas);
        }
    }
    if (c.faltas > 0) {
        c.plano.reset();
        c.unidades.reset();
        return c;
    }
    if (c.unidades) {
        QHash<int, const UnidadePlano *> porLinha;
        for (const UnidadePlano &u : std::as_const(*c.unidades))
            porLinha.insert(u.linha.linha, &u);
        for (qsizetype i = 0; i < linhas.size(); ++i)
            if (const UnidadePlano *u = porLinha.value(linhaDe.at(i))) {
                linhas[i].mudancas = TextoMudancas(*u);
                c.mudam += u->achada && !u->mudancas.isEmpty();
                c.ausentes += !u->achada;
            }
    }
    return c;
}
