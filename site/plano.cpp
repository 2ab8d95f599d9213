#include "site/plano.h"

#include "config/sequenciaconfiguracao.h"

#include "site/alvos.h"
#include "site/citacao.h"
#include "site/colunas.h"
#include "site/csv.h"
#include "site/planilha.h"

#include <QHash>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// The plan's one column that a search does not show: the set-up cannot be read back from a unit.
constexpr auto ColunaLeitora = u"reader";
constexpr int IndiceColunaLeitora = -2;
// A heading cell left empty: a spreadsheet's trailing cells, as long as nothing stands under them.
constexpr int IndiceColunaSemNome = -3;
// A column read and left alone: the record's own ("setup", "checked_at"...), and a note ("#...").
constexpr int IndiceColunaIgnorada = -4;

// The columns a site's record adds to those of "search --csv": a record read back is a plan.
constexpr const char16_t *ColunasRegistro[] = {u"result", u"setup", u"checked_at", u"utc_offset"};

// The window's labels of a unit's boxes, taken as the columns they show (a sheet made by hand
// after the window), "série" for the serial number and "leitora" for the reader type.
struct Rotulo
{
    const char16_t *rotulo; // as the window writes it
    const char16_t *chave;  // the column of "search --csv"
};
constexpr Rotulo Rotulos[] = {
    {u"Nome", u"name"},
    {u"Modelo", u"model"},
    {u"Versão FirmWare", u"firmware"},
    {u"Número Série", u"serial"},
    {u"Série", u"serial"},
    {u"Quantidade Memória", u"memory"},
    {u"Mac Address", u"mac"},
    {u"IP Local", u"ip"},
    {u"IP Servidor", u"server"},
    {u"Roteador", u"gateway"},
    {u"Máscara de Rede", u"mask"},
    {u"Porta Entrada", u"in_port"},
    {u"Porta Saída", u"out_port"},
    {u"Leitora", u"reader"}, // the window's reader list has no label; the word an installer writes
};

quint32 Numero(const QString &ip)
{
    return QHostAddress(ip).toIPv4Address();
}

// A heading compared as people type it: no accents, any case, blanks and "-" as "_".
QString FormaDoTitulo(const QString &titulo)
{
    QString simples;
    for (const QChar c : titulo.trimmed().normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            simples += c.toLower();
    static const QRegularExpression separacao(u"[\\s_-]+"_s);
    return simples.replace(separacao, u"_"_s);
}

// Which plan column a heading is: an index of ColunasUnidade, or one of the negative kinds above,
// or -1 for an unknown column.
int ColunaDoTitulo(const QString &titulo)
{
    const QString forma = FormaDoTitulo(titulo);
    QString chave = forma;
    for (const Rotulo &r : Rotulos)
        if (forma == FormaDoTitulo(QString::fromUtf16(r.rotulo)))
            chave = QString::fromUtf16(r.chave);
    for (int i = 0; i < int(std::size(ColunasUnidade)); ++i)
        if (chave == QString::fromUtf16(ColunasUnidade[i].chave))
            return i;
    if (chave == QStringView(ColunaLeitora))
        return IndiceColunaLeitora;
    for (const char16_t *c : ColunasRegistro)
        if (chave == QStringView(c))
            return IndiceColunaIgnorada;
    if (titulo.trimmed().startsWith(u'#'))
        return IndiceColunaIgnorada;
    return chave.isEmpty() ? IndiceColunaSemNome : -1;
}

// The plan reader's words for what a spreadsheet did to the file, each in one place with the data
// it quotes.

QString FalhaArquivo(TipoArquivo tipo)
{
    switch (tipo) {
    case TipoArquivo::Xlsx:
        return u"this is an .xlsx workbook, not CSV text: save it as CSV (Excel: Save As, \"CSV UTF-8\"; LibreOffice: "
               u"Save As, \"Text CSV\")"_s;
    case TipoArquivo::Ods: return u"this is an .ods spreadsheet, not CSV text: save it as CSV (LibreOffice: Save As, \"Text CSV\")"_s;
    case TipoArquivo::Xls: return u"this is an .xls workbook, not CSV text: save it as CSV (Excel: Save As, \"CSV UTF-8\")"_s;
    case TipoArquivo::Zip: return u"this is a ZIP archive, not CSV text: save the plan as CSV"_s;
    case TipoArquivo::Utf16:
        return u"this is UTF-16 text (Excel's \"Unicode text\"), not CSV: save it as CSV (Excel: Save As, \"CSV UTF-8\")"_s;
    case TipoArquivo::Binario: return u"this file holds NUL bytes, which no CSV text has: save the plan as CSV"_s;
    case TipoArquivo::Texto: break;
    }
    return {};
}

QString NotaLinhasAcima(int primeira, int ultima, int cabecalho)
{
    const QString linhas = primeira == ultima ? u"line %1"_s.arg(primeira) : u"lines %1 to %2"_s.arg(primeira).arg(ultima);
    return u"%1 skipped: the header is line %2, the first with a \"serial\" column"_s.arg(linhas).arg(cabecalho);
}

QString FalhaColunaDesconhecida(int linha, const QString &titulo)
{
    return u"line %1: unknown column \"%2\" (the columns are serial, ip, name, server, gateway, mask, in_port, out_port "
           u"and reader, or the window's labels, such as \"IP Local\", and \"Leitora\"; model, firmware, mac, memory and a record's "
           u"result, setup, checked_at and utc_offset are ignored, and so is a column headed \"#...\")"_s.arg(linha)
               .arg(SemControles(titulo));
}

QString FalhaErroDePlanilha(int linha, const QString &coluna, const QString &celula)
{
    return u"line %1, %2: \"%3\" is a spreadsheet's error (a formula that failed), not a value"_s.arg(linha).arg(
        coluna, SemControles(celula.trimmed()));
}

QString NotaRestaurado(int linha, const QString &coluna, const QString &celula, const QString &valor)
{
    return u"line %1, %2: %3 read as %4"_s.arg(linha).arg(coluna, SemControles(celula.trimmed()), valor);
}

bool EhEndereco(std::optional<CampoSet> campo)
{
    return campo == CampoSet::IP || campo == CampoSet::Servidor || campo == CampoSet::Roteador || campo == CampoSet::Mascara;
}

// The index of the first record with a serial column, or -1.
qsizetype IndiceCabecalho(const TabelaCsv &tabela)
{
    for (qsizetype r = 0; r < tabela.registros.size(); ++r)
        for (const QString &titulo : tabela.registros.at(r).campos)
            if (ColunaDoTitulo(titulo) == ColunaSerie)
                return r;
    return -1;
}

} // namespace

std::optional<Plano> LePlano(const QByteArray &csv, QStringList &erros, QStringList *avisos)
{
    // A workbook or UTF-16 text would read as one unknown column of its bytes.
    if (const TipoArquivo tipo = IdentificaArquivo(csv); tipo != TipoArquivo::Texto) {
        erros << FalhaArquivo(tipo);
        return std::nullopt;
    }
    // As a spreadsheet saves it: the delimiter from the header, UTF-8 or Windows-1252. The header is
    // the first line with a serial column, and a title line above it may have another delimiter or
    // none: then each delimiter is tried for the header.
    TabelaCsv tabela = LeTabelaCsv(csv);
    qsizetype cabecalho = IndiceCabecalho(tabela);
    for (const QChar separador : {QChar(u','), QChar(u';'), QChar(u'\t')}) {
        if (cabecalho >= 0)
            break;
        TabelaCsv outra = LeTabelaCsv(csv, separador);
        if (const qsizetype indice = IndiceCabecalho(outra); indice >= 0) {
            tabela = std::move(outra);
            cabecalho = indice;
        }
    }
    QList<RegistroCsv> registros = tabela.registros;
    if (registros.isEmpty()) {
        erros << u"the plan is empty: it needs a header line with a \"serial\" column"_s;
        return std::nullopt;
    }
    if (cabecalho > 0) {
        if (avisos)
            *avisos << NotaLinhasAcima(registros.first().linha, registros.at(cabecalho - 1).linha, registros.at(cabecalho).linha);
        registros.remove(0, cabecalho);
    }
    if (tabela.linhaAspasAbertas > 0)
        erros << u"line %1: a quote (\") opens a cell that never closes"_s.arg(tabela.linhaAspasAbertas);
    // Which plan column each CSV column is, -1 for none.
    QList<int> colunas;
    int colunaSerie = -1;
    for (const QString &titulo : registros.first().campos) {
        const int achada = ColunaDoTitulo(titulo);
        if (achada == -1)
            erros << FalhaColunaDesconhecida(registros.first().linha, titulo);
        else if (achada != IndiceColunaSemNome && achada != IndiceColunaIgnorada && colunas.contains(achada))
            erros << u"line %1: column \"%2\" appears twice"_s.arg(registros.first().linha).arg(SemControles(titulo));
        if (achada == ColunaSerie)
            colunaSerie = int(colunas.size());
        colunas << achada;
    }
    // Without serial numbers no row can be read; otherwise every row is checked, so that every
    // fault of the plan is listed at once.
    if (colunaSerie < 0) {
        erros << u"line %1: the plan needs a \"serial\" column"_s.arg(registros.first().linha);
        return std::nullopt;
    }

    Plano plano;
    QMap<QString, int> series;
    for (qsizetype r = 1; r < registros.size(); ++r) {
        const QStringList &campos = registros.at(r).campos;
        LinhaPlano linha;
        linha.linha = registros.at(r).linha;
        QString serie = campos.value(colunaSerie).trimmed();
        if (ErroDePlanilha(serie)) {
            erros << FalhaErroDePlanilha(linha.linha, u"serial"_s, serie);
            continue;
        }
        const std::optional<QString> semMilhar = SerieSemMilhar(serie);
        const std::optional<QString> normalizada = NormalizaSerie(semMilhar.value_or(serie));
        // A control character would reach every report that names the unit.
        if (!normalizada || SemControles(serie) != serie) {
            erros << u"line %1, serial: \"%2\" is not a serial number (one to five characters)"_s.arg(linha.linha).arg(SemControles(serie));
            continue;
        }
        linha.serie = *normalizada;
        if (semMilhar && avisos)
            *avisos << NotaRestaurado(linha.linha, u"serial"_s, serie, linha.serie);
        if (series.contains(linha.serie))
            erros << u"line %1, serial: %2 is already on line %3"_s.arg(linha.linha).arg(linha.serie).arg(series.value(linha.serie));
        else
            series.insert(linha.serie, linha.linha);
        if (campos.size() > colunas.size() && !CamposAlemVazios(campos, colunas.size()))
            erros << u"line %1: %2 fields, the header has %3"_s.arg(linha.linha).arg(campos.size()).arg(colunas.size());
        for (qsizetype c = 0; c < colunas.size() && c < campos.size(); ++c) {
            if (colunas.at(c) == IndiceColunaLeitora) {
                const QString nome = campos.at(c).trimmed();
                if (nome.isEmpty())
                    continue; // no set-up for this unit
                if (ErroDePlanilha(nome)) {
                    erros << FalhaErroDePlanilha(linha.linha, QString::fromUtf16(ColunaLeitora), nome);
                    continue;
                }
                linha.leitora = IndiceLeitora(nome);
                if (!linha.leitora) {
                    QStringList nomes;
                    for (const QString &n : NomesLeitoras())
                        nomes << u"\"%1\""_s.arg(n.trimmed());
                    erros << u"line %1, reader: \"%2\" is not a reader type (the types are %3)"_s.arg(linha.linha).arg(SemControles(campos.at(c)), nomes.join(u", "_s));
                }
                continue;
            }
            if (colunas.at(c) == IndiceColunaSemNome && !campos.at(c).trimmed().isEmpty()) {
                erros << u"line %1: \"%2\" stands in column %3, which has no name in the header"_s.arg(linha.linha).arg(SemControles(campos.at(c)), QString::number(c + 1));
                continue;
            }
            if (colunas.at(c) < 0)
                continue; // an unknown column, already reported, or one of nothing
            const ColunaUnidade &coluna = ColunasUnidade[colunas.at(c)];
            // A name keeps its blanks; elsewhere blanks around a value are the spreadsheet's.
            QString texto = coluna.campo == CampoSet::Nome ? campos.at(c) : campos.at(c).trimmed();
            if (!coluna.campo || texto.isEmpty())
                continue;
            const QString chave = QString::fromUtf16(coluna.chave);
            if (ErroDePlanilha(texto)) {
                erros << FalhaErroDePlanilha(linha.linha, chave, texto);
                continue;
            }
            if (const std::optional<QString> endereco = EhEndereco(coluna.campo) ? EnderecoDeNumero(texto) : std::nullopt) {
                if (avisos)
                    *avisos << NotaRestaurado(linha.linha, chave, texto, *endereco);
                texto = *endereco;
            }
            QString erro;
            const std::optional<ValorSet> valor = VerificaValor(*coluna.campo, chave, texto, erro, {});
            if (!valor) {
                erros << u"line %1, %2"_s.arg(linha.linha).arg(erro);
                continue;
            }
            if (const QString aviso = AvisoNomeArmazenado(*valor); avisos && !aviso.isEmpty())
                *avisos << u"line %1, %2"_s.arg(linha.linha).arg(aviso);
            linha.valores.insert(*coluna.campo, *valor);
        }
        plano.linhas << linha;
    }
    if (!erros.isEmpty())
        return std::nullopt;
    return plano;
}

bool MascaraContigua(const QString &mascara)
{
    const quint32 m = Numero(mascara);
    return (~m & (~m + 1)) == 0; // the zeros, plus one, are a power of two (or none)
}

std::optional<QList<UnidadePlano>> ConfrontaPlano(const Plano &plano, const QList<UnidadeAchada> &procura,
                                                  const QStringList &proprios, QStringList &erros)
{
    QList<UnidadePlano> unidades;
    QSet<QString> seriesPlano;
    for (const LinhaPlano &l : plano.linhas)
        seriesPlano.insert(l.serie);
    // The search by serial number and by address, in its order, so that a plan of a thousand units
    // is checked in a moment.
    QHash<QString, QList<qsizetype>> porSerie;
    QHash<QString, QList<qsizetype>> porEndereco;
    for (qsizetype i = 0; i < procura.size(); ++i) {
        porSerie[procura[i].NumeroSerie] << i;
        porEndereco[procura[i].IPLocal] << i;
    }

    for (const LinhaPlano &linha : plano.linhas) {
        UnidadePlano u;
        u.linha = linha;
        const QString onde = u"line %1, serial %2"_s.arg(linha.linha).arg(linha.serie);
        QList<UnidadeAchada> com;
        for (qsizetype i : porSerie.value(linha.serie))
            com << procura[i];
        if (com.size() > 1) {
            QStringList ips;
            for (const UnidadeAchada &a : com)
                ips << a.IPLocal;
            erros << u"%1: %2 units report this serial number (%3)"_s.arg(onde).arg(com.size()).arg(ips.join(u", "_s));
            continue;
        }
        if (!com.isEmpty())
            u.achada = com.first();
        const auto ip = linha.valores.constFind(CampoSet::IP);
        u.ipFinal = ip != linha.valores.cend() ? ValorPedido(*ip) : (u.achada ? u.achada->IPLocal : QString());
        if (!u.achada) {
            unidades << u; // it fails when the plan runs; the others go on
            continue;
        }
        const UnidadeAchada &a = *u.achada;
        u.partilhada = porEndereco.value(a.IPLocal).size() > 1;

        // The changes, the address first: the others go to the new address.
        const CampoSet ordem[] = {CampoSet::IP, CampoSet::Nome, CampoSet::Servidor, CampoSet::Roteador, CampoSet::Mascara};
        for (CampoSet campo : ordem) {
            const auto v = linha.valores.constFind(campo);
            if (v == linha.valores.cend() || ReportaValor(*v, a))
                continue;
            u.mudancas << Mudanca{campo, ValorReportado(campo, a), ValorPedido(*v), *v};
        }
        const auto entrada = linha.valores.constFind(CampoSet::PortaEntrada);
        const auto saida = linha.valores.constFind(CampoSet::PortaSaida);
        const bool temEntrada = entrada != linha.valores.cend();
        const bool temSaida = saida != linha.valores.cend();
        if (temEntrada || temSaida) {
            if (!a.portas && temEntrada != temSaida) {
                erros << u"%1: its discovery reply does not carry its ports, and the port command sets both: give "
                         u"both in_port and out_port"_s.arg(onde);
            } else {
                ValorSet portas;
                portas.campo = CampoSet::Portas;
                portas.porta = temEntrada ? entrada->porta : a.PortaEntrada;
                portas.portaSaida = temSaida ? saida->porta : a.PortaSaida;
                if (!a.portas || !JaConfigurado(portas, a))
                    u.mudancas << Mudanca{CampoSet::Portas, a.portas ? ValorReportado(CampoSet::Portas, a) : u"unknown"_s,
                                          ValorPedido(portas), portas};
            }
        }

        // Its other settings go to the address it ends on: while that is shared, they would reach
        // every unit there.
        const bool mudaIp = !u.mudancas.isEmpty() && u.mudancas.first().campo == CampoSet::IP;
        if (u.partilhada && !mudaIp && !u.mudancas.isEmpty())
            erros << u"%1: it shares %2 with other units, and its settings sent there would reach them all: give it an "
                     u"ip of its own in the plan"_s.arg(onde, a.IPLocal);

        // The address it ends on, checked by the mask it ends with.
        const auto mascaraPlano = linha.valores.constFind(CampoSet::Mascara);
        const QString mascara = mascaraPlano != linha.valores.cend() ? ValorPedido(*mascaraPlano) : a.Mascara;
        if (mascaraPlano != linha.valores.cend() && !MascaraContigua(mascara))
            erros << u"%1, mask: %2 is not contiguous ones followed by zeros"_s.arg(onde, mascara);
        if (ip != linha.valores.cend()) {
            const quint32 n = Numero(u.ipFinal);
            const quint32 m = Numero(mascara);
            if (proprios.contains(u.ipFinal))
                erros << u"%1, ip: %2 is this PC's own address"_s.arg(onde, u.ipFinal);
            if (MascaraContigua(mascara) && m != 0 && ~m > 1) { // a /31 or /32 has no such addresses
                if ((n & m) == n)
                    erros << u"%1, ip: %2 is the network address of mask %3"_s.arg(onde, u.ipFinal, mascara);
                else if ((n | ~m) == n)
                    erros << u"%1, ip: %2 is the broadcast address of mask %3"_s.arg(onde, u.ipFinal, mascara);
            }
        }
        unidades << u;
    }

    // Where every unit ends: two on one address, or one on the address of a unit outside the plan.
    QMap<QString, QString> finais;                                // address -> serial number
    QHash<QString, QList<const UnidadePlano *>> planoPorEndereco; // where the plan's units answer now, in its order
    for (const UnidadePlano &u : unidades)
        if (u.achada)
            planoPorEndereco[u.achada->IPLocal] << &u;
    for (const UnidadePlano &u : unidades) {
        if (u.ipFinal.isEmpty())
            continue;
        if (finais.contains(u.ipFinal))
            erros << u"line %1, serial %2: it would end on %3, as %4 would"_s.arg(u.linha.linha).arg(u.linha.serie, u.ipFinal, finais.value(u.ipFinal));
        else
            finais.insert(u.ipFinal, u.linha.serie);
        for (qsizetype i : porEndereco.value(u.ipFinal)) {
            const UnidadeAchada &fora = procura[i];
            if (!seriesPlano.contains(fora.NumeroSerie)) {
                erros << u"line %1, serial %2: %3 is held by the unit with serial number %4, which is not in the plan"_s.arg(
                                                                                                                            u.linha.linha)
                             .arg(u.linha.serie, u.ipFinal, fora.NumeroSerie);
                break;
            }
        }
        // Onto the address another unit of the plan answers from now: until that one has moved, the
        // two would answer from one address, and the settings that follow could reach either. Units
        // of one plan neither chain nor trade addresses; the later move goes in a plan of its own.
        if (!u.achada || u.ipFinal == u.achada->IPLocal)
            continue;
        for (const UnidadePlano *o : planoPorEndereco.value(u.ipFinal)) {
            const UnidadePlano &outra = *o;
            if (&outra != &u) {
                erros << u"line %1, serial %2: it would move to %3, where the unit of line %4 (serial %5) answers now; give it "
                         u"another address, or move that unit first in a plan of its own"_s.arg(u.linha.linha)
                             .arg(u.linha.serie, u.ipFinal)
                             .arg(outra.linha.linha)
                             .arg(outra.linha.serie);
                break;
            }
        }
    }
    if (!erros.isEmpty())
        return std::nullopt;
    return unidades;
}
