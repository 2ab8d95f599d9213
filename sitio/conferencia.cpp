#include "sitio/conferencia.h"

#include "sitio/faltasplanositio.h"
#include "sitio/modelositio.h"

#include "motor/csv.h"
#include "motor/valorset.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// The table's column of a setting's cell.
CelulaPlano CelulaDoCampo(CampoSet campo)
{
    switch (campo) {
    case CampoSet::IP: return CelulaPlano::IP;
    case CampoSet::Nome: return CelulaPlano::Nome;
    case CampoSet::Mascara: return CelulaPlano::Mascara;
    case CampoSet::Roteador: return CelulaPlano::Gateway;
    case CampoSet::Servidor: return CelulaPlano::Servidor;
    case CampoSet::PortaEntrada:
    case CampoSet::Portas: return CelulaPlano::PortaEntrada;
    case CampoSet::PortaSaida: return CelulaPlano::PortaSaida;
    }
    return CelulaPlano::IP;
}

// The table's column a fault is in: its cell's, or for the row as a whole the serial's; a fault
// about the address the unit ends on is the planned address's cell, when the plan gives one.
int ColunaDaFalta(const FaltaPlano &f, const LinhaSitio &linha)
{
    using Tipo = FaltaPlano::Tipo;
    switch (f.coluna) {
    case ColunaPlano::Serie: return ModeloSitio::Serie;
    case ColunaPlano::Leitora: return ModeloSitio::ColunaDe(CelulaPlano::Leitora);
    case ColunaPlano::Campo: return ModeloSitio::ColunaDe(CelulaDoCampo(f.campo));
    case ColunaPlano::Nenhuma: break;
    }
    const bool doEnderecoFinal = f.tipo == Tipo::EnderecoRepetido || f.tipo == Tipo::EnderecoDeForaDoPlano
                                 || f.tipo == Tipo::EnderecoDeUnidadeDoPlano || f.tipo == Tipo::EnderecoPartilhado;
    if (doEnderecoFinal && !linha.plano[size_t(CelulaPlano::IP)].trimmed().isEmpty())
        return ModeloSitio::ColunaDe(CelulaPlano::IP);
    return ModeloSitio::Serie;
}

QString TextoMudancas(const UnidadePlano &u)
{
    QStringList partes;
    for (const Mudanca &m : u.mudancas)
        partes << u"%1 %2 → %3"_s.arg(NomeCampoSitio(m.campo), m.antigo, m.novo);
    if (partes.isEmpty() && u.achada)
        return QCoreApplication::translate("Conferencia", "nothing to change");
    return partes.join(u"; "_s);
}

} // namespace

QByteArray CsvDoPlano(const QList<LinhaSitio> &linhas, QList<int> *linhaDe)
{
    QStringList cabecalho{ChaveDaColuna(ColunaPlano::Serie, CampoSet::Nome)};
    for (const CelulaNoPlano &c : CelulasNoPlano)
        cabecalho << ChaveDaColuna(c.coluna, c.campo);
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
    // The byte-order mark, as the record has it: without it a spreadsheet takes UTF-8 for the
    // system's code page and the names' accents come back garbled.
    return u"\uFEFF"_s.toUtf8() + texto.toUtf8();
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
        ValorRecusado recusa;
        if (!nome.isEmpty())
            if (const std::optional<ValorSet> v = VerificaValor(CampoSet::Nome, nome, recusa); v && v->texto != v->digitado)
                l.avisoNome = QCoreApplication::translate("Conferencia", "%1 will be stored as %2").arg(v->digitado, v->texto);
    }
    if (c.linhasPlano == 0)
        return c;

    // Marks the faults of one reading; false when a fault names no row of the table.
    auto marca = [&](const QList<FaltaPlano> &erros, const QList<int> &linhaDe, const QList<int> &filas) {
        QHash<int, int> filaDaLinha; // the file's line -> the table's row
        for (qsizetype k = 0; k < linhaDe.size(); ++k)
            if (linhaDe.at(k) > 0)
                filaDaLinha.insert(linhaDe.at(k), filas.at(k));
        for (const FaltaPlano &erro : erros) {
            const int fila = erro.linha > 0 ? filaDaLinha.value(erro.linha, -1) : -1;
            if (fila < 0) {
                c.gerais << TextoFaltaSitioComLugar(erro);
                ++c.faltas;
                continue;
            }
            LinhaSitio &linha = linhas[fila];
            const QString texto = TextoFaltaSitio(erro);
            QString &falta = linha.faltas[ColunaDaFalta(erro, linha)];
            falta = falta.isEmpty() ? texto : falta + u'\n' + texto;
            ++c.faltas;
        }
    };

    // First the plan alone, by the engine's reader, as apply reads a file.
    QList<int> filas;
    for (int i = 0; i < int(linhas.size()); ++i)
        filas << i;
    QList<int> linhaDe;
    QList<FaltaPlano> erros;
    QList<FaltaPlano> notas;
    c.plano = LePlano(CsvDoPlano(linhas, &linhaDe), erros, &notas);
    marca(erros, linhaDe, filas);
    // A value the reader restored (an address a spreadsheet saved as a number) is shown and saved
    // as it was read, its note kept in its cell until the cell is typed again.
    for (const FaltaPlano &nota : std::as_const(notas)) {
        const int fila = nota.tipo == FaltaPlano::Tipo::ValorRestaurado && nota.coluna == ColunaPlano::Campo ? linhaDe.indexOf(nota.linha) : -1;
        if (fila < 0)
            continue;
        LinhaSitio &l = linhas[fila];
        l.plano[size_t(CelulaDoCampo(nota.campo))] = nota.valor;
        l.notas.insert(ModeloSitio::ColunaDe(CelulaDoCampo(nota.campo)), TextoFaltaSitio(nota));
    }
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
        QList<FaltaPlano> ignorados;
        lido = LePlano(CsvDoPlano(sem, &linhaDeLida), ignorados);
    }
    if (lido) {
        QList<FaltaPlano> errosProcura;
        QList<FaltaPlano> notasProcura;
        c.unidades = ConfrontaPlano(*lido, procura, proprios, errosProcura, &notasProcura);
        // A name the check keeps (its leading zeros lost to a spreadsheet) is said in its cell.
        for (const FaltaPlano &nota : std::as_const(notasProcura))
            if (const qsizetype k = linhaDeLida.indexOf(nota.linha); k >= 0 && nota.linha > 0) {
                QString &aviso = linhas[filasLidas.at(k)].avisoNome;
                aviso = aviso.isEmpty() ? TextoFaltaSitio(nota) : aviso + u'\n' + TextoFaltaSitio(nota);
            }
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
            QList<FaltaPlano> daProcura;
            for (const FaltaPlano &erro : std::as_const(errosProcura)) {
                const bool refusada = erro.linha > 0 && linhaDeLida.contains(erro.linha) && !linhaDeOutras.contains(erro.linha);
                if (!refusada || erro.coluna != ColunaPlano::Nenhuma)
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
