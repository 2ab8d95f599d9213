#include "motor/plano.h"

#include "config/sequenciaconfiguracao.h"

#include "motor/alvos.h"
#include "motor/citacao.h"
#include "motor/colunas.h"
#include "motor/csv.h"
#include "motor/planilha.h"

#include <QHash>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

// The plan's one column that a search does not show (ChaveLeitora): the set-up cannot be read back
// from a unit.
constexpr int IndiceColunaLeitora = -2;
// A heading cell left empty: a spreadsheet's trailing cells, as long as nothing stands under them.
constexpr int IndiceColunaSemNome = -3;
// A column read and left alone: the record's own ("setup", "checked_at"...), and a note ("#...").
constexpr int IndiceColunaIgnorada = -4;

// The plan's column of a key (an index of ColunasUnidade, or the reader's), found while compiling:
// a label of a key the table no longer has does not build, rather than name an unknown column.
consteval int ColunaDaChave(std::u16string_view chave)
{
    if (chave == std::u16string_view(ChaveLeitora))
        return IndiceColunaLeitora;
    for (int i = 0; i < int(std::size(ColunasUnidade)); ++i)
        if (chave == std::u16string_view(ColunasUnidade[i].chave))
            return i;
    throw "no plan column has this key";
}

// The window's labels of a unit's boxes, taken as the columns they show (a sheet made by hand
// after the window), "série" for the serial number and "leitora" for the reader type.
struct Rotulo
{
    const char16_t *rotulo; // as the window writes it
    int coluna;             // the column of "search --csv" it names, by its key
};
constexpr Rotulo Rotulos[] = {
    {u"Nome", ColunaDaChave(u"name")},
    {u"Modelo", ColunaDaChave(u"model")},
    {u"Versão FirmWare", ColunaDaChave(u"firmware")},
    {u"Número Série", ColunaDaChave(u"serial")},
    {u"Série", ColunaDaChave(u"serial")},
    {u"Quantidade Memória", ColunaDaChave(u"memory")},
    {u"Mac Address", ColunaDaChave(u"mac")},
    {u"IP Local", ColunaDaChave(u"ip")},
    {u"IP Servidor", ColunaDaChave(u"server")},
    {u"Roteador", ColunaDaChave(u"gateway")},
    {u"Máscara de Rede", ColunaDaChave(u"mask")},
    {u"Porta Entrada", ColunaDaChave(u"in_port")},
    {u"Porta Saída", ColunaDaChave(u"out_port")},
    {u"Leitora", ColunaDaChave(ChaveLeitora)}, // the window's reader list has no label; the word an installer writes
    // The site window's headings of its plan columns, in English and in its Portuguese: a table
    // copied out of it is a plan.
    {u"New address", ColunaDaChave(u"ip")},
    {u"New name", ColunaDaChave(u"name")},
    {u"New mask", ColunaDaChave(u"mask")},
    {u"New gateway", ColunaDaChave(u"gateway")},
    {u"New server", ColunaDaChave(u"server")},
    {u"New in port", ColunaDaChave(u"in_port")},
    {u"New out port", ColunaDaChave(u"out_port")},
    {u"Novo endereço", ColunaDaChave(u"ip")},
    {u"Novo nome", ColunaDaChave(u"name")},
    {u"Nova máscara", ColunaDaChave(u"mask")},
    {u"Novo gateway", ColunaDaChave(u"gateway")},
    {u"Novo servidor", ColunaDaChave(u"server")},
    {u"Nova porta de entrada", ColunaDaChave(u"in_port")},
    {u"Nova porta de saída", ColunaDaChave(u"out_port")},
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

// Every heading the plan knows, in the form FormaDoTitulo gives it, with its column: an index of
// ColunasUnidade or one of the negative kinds above. Made once, so that a cell is put in that form
// once and looked up, not compared with every label put in that form anew (a file without a
// serial column is searched cell by cell for one, with each delimiter).
const QHash<QString, int> &ColunasPorForma()
{
    static const QHash<QString, int> colunas = [] {
        QHash<QString, int> c;
        for (int i = 0; i < int(std::size(ColunasUnidade)); ++i)
            c.insert(QString::fromUtf16(ColunasUnidade[i].chave), i);
        c.insert(QString::fromUtf16(ChaveLeitora), IndiceColunaLeitora);
        for (const char16_t *chave : ColunasRegistro)
            c.insert(QString::fromUtf16(chave), IndiceColunaIgnorada);
        // How a search reached the unit: a listing's, never a setting.
        c.insert(QString::fromUtf16(ColunaAlcance.chave), IndiceColunaIgnorada);
        // A label names its column before a key of the same form would.
        for (const Rotulo &r : Rotulos)
            c.insert(FormaDoTitulo(QString::fromUtf16(r.rotulo)), r.coluna);
        return c;
    }();
    return colunas;
}

// Which plan column a heading is: an index of ColunasUnidade, or one of the negative kinds above,
// or -1 for an unknown column.
int ColunaDoTitulo(const QString &titulo)
{
    const QString forma = FormaDoTitulo(titulo);
    if (const auto achada = ColunasPorForma().constFind(forma); achada != ColunasPorForma().cend())
        return *achada;
    if (titulo.trimmed().startsWith(u'#'))
        return IndiceColunaIgnorada;
    return forma.isEmpty() ? IndiceColunaSemNome : -1;
}

FaltaPlano Falta(FaltaPlano::Tipo tipo, int linha, ColunaPlano coluna = ColunaPlano::Nenhuma, CampoSet campo = CampoSet::Nome)
{
    FaltaPlano f;
    f.tipo = tipo;
    f.linha = linha;
    f.coluna = coluna;
    f.campo = campo;
    return f;
}

// A fault of a unit against the search, where its row is.
FaltaPlano FaltaDaUnidade(FaltaPlano::Tipo tipo, const LinhaPlano &linha, ColunaPlano coluna = ColunaPlano::Nenhuma,
                          CampoSet campo = CampoSet::Nome)
{
    FaltaPlano f = Falta(tipo, linha.linha, coluna, campo);
    f.serie = linha.serie;
    return f;
}

// Whether `planejado`, all digits, is `atual` without its leading zeros: a spreadsheet read the
// name as a number and dropped them, and no installer renames "0101" to "101".
bool NomeSemZeros(const QString &planejado, const QString &atual)
{
    auto digitos = [](const QString &t) { return !t.isEmpty() && std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }); };
    if (!digitos(planejado) || !digitos(atual) || !atual.startsWith(u'0'))
        return false;
    qsizetype zeros = 0;
    while (zeros < atual.size() - 1 && atual.at(zeros) == u'0')
        ++zeros;
    return atual.sliced(zeros) == planejado;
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

// The "# range" lines among the first `acima` records (those above the header), taken out of them.
QList<FaixaPlano> TiraFaixas(QList<RegistroCsv> &registros, qsizetype &acima)
{
    static const QRegularExpression Faixa(u"^#\\s*range\\s+(.*)$"_s, QRegularExpression::CaseInsensitiveOption);
    QList<FaixaPlano> faixas;
    for (qsizetype r = 0; r < acima;) {
        QStringList campos = registros.at(r).campos;
        while (!campos.isEmpty() && campos.last().trimmed().isEmpty())
            campos.removeLast();
        // A list's commas split it into cells when the plan's delimiter is a comma.
        const QRegularExpressionMatch m = Faixa.match(campos.join(u',').trimmed());
        if (!m.hasMatch()) {
            ++r;
            continue;
        }
        faixas.append({registros.at(r).linha, m.captured(1).trimmed()});
        registros.removeAt(r);
        --acima;
    }
    return faixas;
}

} // namespace

std::optional<FaltaFaixa> JuntaFaixasPlano(FaixaEnderecos &faixa, const QList<FaixaPlano> &faixas)
{
    FaixaEnderecos juntas = faixa;
    for (const FaixaPlano &f : faixas)
        if (std::optional<FaltaFaixa> falta = AcrescentaFaixa(juntas, f.texto, f.linha))
            return falta;
    if (std::optional<FaltaFaixa> falta = VerificaTamanho(juntas))
        return falta;
    faixa = std::move(juntas);
    return std::nullopt;
}

std::optional<TabelaPlano> LeTabelaPlano(const QByteArray &csv, QList<FaltaPlano> &erros, QList<FaltaPlano> *avisos)
{
    // A workbook or UTF-16 text would read as one unknown column of its bytes.
    using Tipo = FaltaPlano::Tipo;
    if (const TipoArquivo tipo = IdentificaArquivo(csv); tipo != TipoArquivo::Texto) {
        FaltaPlano f = Falta(Tipo::ArquivoNaoTexto, 0);
        f.arquivo = tipo;
        erros << f;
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
        erros << Falta(Tipo::PlanoVazio, 0);
        return std::nullopt;
    }
    QList<FaixaPlano> faixas = cabecalho > 0 ? TiraFaixas(registros, cabecalho) : QList<FaixaPlano>();
    if (cabecalho > 0) {
        if (avisos) {
            FaltaPlano nota = Falta(Tipo::LinhasAcima, registros.first().linha);
            nota.ultimaLinha = registros.at(cabecalho - 1).linha;
            nota.outraLinha = registros.at(cabecalho).linha;
            *avisos << nota;
        }
        registros.remove(0, cabecalho);
    }
    if (tabela.linhaAspasAbertas > 0)
        erros << Falta(Tipo::AspasAbertas, tabela.linhaAspasAbertas);
    TabelaPlano lida;
    lida.faixas = std::move(faixas);
    lida.linhaCabecalho = registros.first().linha;
    QList<int> achadas;
    int colunaSerie = -1;
    for (const QString &titulo : registros.first().campos) {
        const int achada = ColunaDoTitulo(titulo);
        if (achada == -1 || (achada != IndiceColunaSemNome && achada != IndiceColunaIgnorada && achadas.contains(achada))) {
            FaltaPlano f = Falta(achada == -1 ? Tipo::ColunaDesconhecida : Tipo::ColunaRepetida, registros.first().linha);
            f.texto = titulo;
            erros << f;
        }
        if (achada == ColunaSerie)
            colunaSerie = int(achadas.size());
        achadas << achada;
        ColunaLida c;
        c.titulo = titulo;
        if (achada == ColunaSerie)
            c.tipo = ColunaLida::Tipo::Serie;
        else if (achada == IndiceColunaLeitora)
            c.tipo = ColunaLida::Tipo::Leitora;
        else if (achada == IndiceColunaSemNome)
            c.tipo = ColunaLida::Tipo::SemTitulo;
        else if (achada == -1)
            c.tipo = ColunaLida::Tipo::Desconhecida;
        else if (achada < 0 || !ColunasUnidade[achada].campo)
            c.tipo = ColunaLida::Tipo::Ignorada;
        else {
            c.tipo = ColunaLida::Tipo::Campo;
            c.campo = *ColunasUnidade[achada].campo;
        }
        lida.colunas << c;
    }
    // Without serial numbers no row can be read; otherwise every row is checked, so that every
    // fault of the plan is listed at once.
    if (colunaSerie < 0) {
        erros << Falta(Tipo::SemColunaSerie, registros.first().linha);
        return std::nullopt;
    }
    lida.colunaSerie = colunaSerie;
    registros.removeFirst();
    lida.linhas = std::move(registros);
    return lida;
}

std::optional<Plano> LePlano(const QByteArray &csv, QList<FaltaPlano> &erros, QList<FaltaPlano> *avisos, Plano *lido)
{
    using Tipo = FaltaPlano::Tipo;
    const std::optional<TabelaPlano> tabela = LeTabelaPlano(csv, erros, avisos);
    if (!tabela)
        return std::nullopt;
    const QList<ColunaLida> &colunas = tabela->colunas;
    const int colunaSerie = tabela->colunaSerie;

    Plano plano;
    plano.faixas = tabela->faixas;
    QMap<QString, int> series;
    for (const RegistroCsv &registro : tabela->linhas) {
        const QStringList &campos = registro.campos;
        LinhaPlano linha;
        linha.linha = registro.linha;
        QString serie = campos.value(colunaSerie).trimmed();
        if (ErroDePlanilha(serie)) {
            FaltaPlano f = Falta(Tipo::ErroDePlanilha, linha.linha, ColunaPlano::Serie);
            f.texto = serie;
            erros << f;
            continue;
        }
        const std::optional<QString> semMilhar = SerieSemMilhar(serie);
        const std::optional<QString> normalizada = NormalizaSerie(semMilhar.value_or(serie));
        // A control character would reach every report that names the unit.
        if (!normalizada || SemControles(serie) != serie) {
            FaltaPlano f = Falta(Tipo::SerieInvalida, linha.linha, ColunaPlano::Serie);
            f.texto = serie;
            erros << f;
            continue;
        }
        linha.serie = *normalizada;
        if (!semMilhar && linha.serie != serie)
            linha.serieLida = serie;
        if (semMilhar && avisos) {
            FaltaPlano nota = Falta(Tipo::ValorRestaurado, linha.linha, ColunaPlano::Serie);
            nota.texto = serie;
            nota.valor = linha.serie;
            *avisos << nota;
        }
        if (series.contains(linha.serie)) {
            FaltaPlano f = Falta(Tipo::SerieRepetida, linha.linha, ColunaPlano::Serie);
            f.serie = linha.serie;
            f.outraLinha = series.value(linha.serie);
            erros << f;
        } else {
            series.insert(linha.serie, linha.linha);
        }
        if (campos.size() > colunas.size() && !CamposAlemVazios(campos, colunas.size())) {
            FaltaPlano f = Falta(Tipo::CamposDemais, linha.linha);
            f.quantidade = int(campos.size());
            f.total = int(colunas.size());
            erros << f;
        }
        for (qsizetype c = 0; c < colunas.size() && c < campos.size(); ++c) {
            const ColunaLida &coluna = colunas.at(c);
            if (coluna.tipo == ColunaLida::Tipo::Leitora) {
                const QString nome = campos.at(c).trimmed();
                if (nome.isEmpty())
                    continue; // no set-up for this unit
                if (ErroDePlanilha(nome)) {
                    FaltaPlano f = Falta(Tipo::ErroDePlanilha, linha.linha, ColunaPlano::Leitora);
                    f.texto = nome;
                    erros << f;
                    continue;
                }
                linha.leitora = IndiceLeitora(nome);
                if (!linha.leitora) {
                    FaltaPlano f = Falta(Tipo::LeitoraDesconhecida, linha.linha, ColunaPlano::Leitora);
                    f.texto = campos.at(c);
                    erros << f;
                }
                continue;
            }
            if (coluna.tipo == ColunaLida::Tipo::SemTitulo && !campos.at(c).trimmed().isEmpty()) {
                FaltaPlano f = Falta(Tipo::CelulaSemTitulo, linha.linha);
                f.texto = campos.at(c);
                f.posicao = int(c + 1);
                erros << f;
                continue;
            }
            if (coluna.tipo != ColunaLida::Tipo::Campo)
                continue; // the serial, an unknown column (already reported), or one of nothing
            // A name keeps its blanks; elsewhere blanks around a value are the spreadsheet's.
            QString texto = coluna.campo == CampoSet::Nome ? campos.at(c) : campos.at(c).trimmed();
            if (texto.isEmpty())
                continue;
            if (ErroDePlanilha(texto)) {
                FaltaPlano f = Falta(Tipo::ErroDePlanilha, linha.linha, ColunaPlano::Campo, coluna.campo);
                f.texto = texto.trimmed();
                erros << f;
                continue;
            }
            if (const std::optional<QString> endereco = EhEndereco(coluna.campo) ? EnderecoDeNumero(texto) : std::nullopt) {
                if (avisos) {
                    FaltaPlano nota = Falta(Tipo::ValorRestaurado, linha.linha, ColunaPlano::Campo, coluna.campo);
                    nota.texto = texto;
                    nota.valor = *endereco;
                    *avisos << nota;
                }
                texto = *endereco;
            }
            FaltaPlano f = Falta(Tipo::ValorInvalido, linha.linha, ColunaPlano::Campo, coluna.campo);
            const std::optional<ValorSet> valor = VerificaValor(coluna.campo, texto, f.recusa);
            if (!valor) {
                erros << f;
                continue;
            }
            if (std::optional<FaltaPlano> nota = NotaNomeArmazenado(*valor); nota && avisos) {
                nota->linha = linha.linha;
                *avisos << *nota;
            }
            linha.valores.insert(coluna.campo, *valor);
        }
        plano.linhas << linha;
    }
    if (lido)
        *lido = plano;
    if (!erros.isEmpty())
        return std::nullopt;
    return plano;
}

std::optional<Plano> ConferePlano(const QByteArray &csv, QList<FaltaPlano> &erros, QList<FaltaPlano> *avisos)
{
    Plano lido;
    std::optional<Plano> plano = LePlano(csv, erros, avisos, &lido);
    // Against no search every unit is one it did not find: what remains is what the rows say
    // among themselves.
    if (!plano)
        ConfrontaPlano(lido, {}, {}, erros);
    return plano;
}

bool MascaraContigua(const QString &mascara)
{
    const quint32 m = Numero(mascara);
    return (~m & (~m + 1)) == 0; // the zeros, plus one, are a power of two (or none)
}

bool TemEnderecosEspeciais(quint32 mascara)
{
    return ~mascara > 1;
}

namespace {

// What would cut off a unit that a sweep reached through a router, whose changes are `u.mudancas`
// and whose mask ends as `mascara`. Its router stays its way back to the PC, so it keeps its gateway,
// and its address and gateway stay on one network: a new address within the network it has now, by
// its mask now and by the one it ends with, and a new mask that still holds its gateway.
QList<FaltaPlano> FaltasDaRota(const UnidadePlano &u, const QString &mascara)
{
    const UnidadeAchada &a = *u.achada;
    const quint32 agora = Numero(a.IPLocal);
    const quint32 final = Numero(u.ipFinal);
    const quint32 mascaraAgora = Numero(a.Mascara);
    const quint32 mascaraFinal = Numero(mascara);
    const quint32 roteador = Numero(a.Roteador);
    auto mesmaRede = [](quint32 x, quint32 y, quint32 m) { return (x & m) == (y & m); };
    QList<FaltaPlano> faltas;
    for (const Mudanca &m : u.mudancas) {
        bool corta = false;
        switch (m.campo) {
        case CampoSet::IP: corta = !mesmaRede(agora, final, mascaraAgora) || !mesmaRede(agora, final, mascaraFinal); break;
        case CampoSet::Roteador: corta = true; break;
        case CampoSet::Mascara: corta = !mesmaRede(final, roteador, mascaraFinal); break;
        default: break;
        }
        if (!corta)
            continue;
        FaltaPlano f = FaltaDaUnidade(FaltaPlano::Tipo::CortaRota, u.linha, ColunaPlano::Campo, m.campo);
        f.endereco = a.IPLocal;
        f.valor = m.novo;
        f.mascara = mascara;
        faltas << f;
    }
    return faltas;
}

} // namespace

std::optional<QList<UnidadePlano>> ConfrontaPlano(const Plano &plano, const QList<UnidadeAchada> &procura,
                                                  const QStringList &proprios, QList<FaltaPlano> &erros, QList<FaltaPlano> *notas)
{
    using Tipo = FaltaPlano::Tipo;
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
        QList<UnidadeAchada> com;
        for (qsizetype i : porSerie.value(linha.serie))
            com << procura[i];
        if (com.size() > 1) {
            FaltaPlano f = FaltaDaUnidade(Tipo::SerieEmVarias, linha);
            f.quantidade = int(com.size());
            for (const UnidadeAchada &a : com)
                f.enderecos << a.IPLocal;
            erros << f;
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
            if (campo == CampoSet::Nome && NomeSemZeros(ValorPedido(*v), a.Nome)) {
                if (notas) {
                    FaltaPlano nota = FaltaDaUnidade(Tipo::NomeSemZeros, linha, ColunaPlano::Campo, CampoSet::Nome);
                    nota.texto = ValorPedido(*v);
                    nota.valor = a.Nome;
                    *notas << nota;
                }
                continue;
            }
            u.mudancas << Mudanca{campo, ValorReportado(campo, a), ValorPedido(*v), *v};
        }
        const auto entrada = linha.valores.constFind(CampoSet::PortaEntrada);
        const auto saida = linha.valores.constFind(CampoSet::PortaSaida);
        const bool temEntrada = entrada != linha.valores.cend();
        const bool temSaida = saida != linha.valores.cend();
        if (temEntrada || temSaida) {
            if (!a.portas && temEntrada != temSaida) {
                erros << FaltaDaUnidade(Tipo::PortasDesconhecidas, linha);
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
        if (u.partilhada && !mudaIp && !u.mudancas.isEmpty()) {
            FaltaPlano f = FaltaDaUnidade(Tipo::EnderecoPartilhado, linha);
            f.endereco = a.IPLocal;
            erros << f;
        }
        if (u.partilhada && mudaIp && a.porEndereco) {
            FaltaPlano f = FaltaDaUnidade(Tipo::PartilhadoAlemDoRoteador, linha, ColunaPlano::Campo, CampoSet::IP);
            f.endereco = a.IPLocal;
            erros << f;
        }

        // The address it ends on, checked by the mask it ends with.
        const auto mascaraPlano = linha.valores.constFind(CampoSet::Mascara);
        const QString mascara = mascaraPlano != linha.valores.cend() ? ValorPedido(*mascaraPlano) : a.Mascara;
        if (mascaraPlano != linha.valores.cend() && !MascaraContigua(mascara)) {
            FaltaPlano f = FaltaDaUnidade(Tipo::MascaraDescontigua, linha, ColunaPlano::Campo, CampoSet::Mascara);
            f.mascara = mascara;
            erros << f;
        }
        if (a.porEndereco)
            erros << FaltasDaRota(u, mascara);
        if (ip != linha.valores.cend()) {
            const quint32 n = Numero(u.ipFinal);
            const quint32 m = Numero(mascara);
            auto doEndereco = [&](Tipo tipo) {
                FaltaPlano f = FaltaDaUnidade(tipo, linha, ColunaPlano::Campo, CampoSet::IP);
                f.endereco = u.ipFinal;
                f.mascara = mascara;
                erros << f;
            };
            if (proprios.contains(u.ipFinal))
                doEndereco(Tipo::EnderecoDoPc);
            if (MascaraContigua(mascara) && m != 0 && TemEnderecosEspeciais(m)) {
                if ((n & m) == n)
                    doEndereco(Tipo::EnderecoDeRede);
                else if ((n | ~m) == n)
                    doEndereco(Tipo::EnderecoDeBroadcast);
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
        auto comOutra = [&](Tipo tipo, const QString &serie) {
            FaltaPlano f = FaltaDaUnidade(tipo, u.linha);
            f.endereco = u.ipFinal;
            f.outraSerie = serie;
            return f;
        };
        if (finais.contains(u.ipFinal))
            erros << comOutra(Tipo::EnderecoRepetido, finais.value(u.ipFinal));
        else
            finais.insert(u.ipFinal, u.linha.serie);
        for (qsizetype i : porEndereco.value(u.ipFinal)) {
            const UnidadeAchada &fora = procura[i];
            if (!seriesPlano.contains(fora.NumeroSerie)) {
                erros << comOutra(Tipo::EnderecoDeForaDoPlano, fora.NumeroSerie);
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
                FaltaPlano f = comOutra(Tipo::EnderecoDeUnidadeDoPlano, outra.linha.serie);
                f.outraLinha = outra.linha.linha;
                erros << f;
                break;
            }
        }
    }
    if (!erros.isEmpty())
        return std::nullopt;
    return unidades;
}

std::optional<FaltaPlano> NotaSeriesCompletadas(const Plano &plano)
{
    // Every spreadsheet drops them: once for the plan, not a line per unit.
    std::optional<FaltaPlano> nota;
    for (const LinhaPlano &l : plano.linhas) {
        if (l.serieLida.isEmpty())
            continue;
        if (!nota) {
            nota = FaltaDaUnidade(FaltaPlano::Tipo::SeriesCompletadas, l, ColunaPlano::Serie);
            nota->texto = l.serieLida;
            nota->valor = l.serie;
        }
        ++nota->quantidade;
    }
    return nota;
}
