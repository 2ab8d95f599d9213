#include "site/plano.h"

#include "config/sequenciaconfiguracao.h"

#include "site/alvos.h"
#include "site/colunas.h"
#include "site/csv.h"

#include <QHash>
#include <QHostAddress>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// The plan's one column that a search does not show: the set-up cannot be read back from a unit.
constexpr auto ColunaLeitora = u"reader";
constexpr int IndiceColunaLeitora = -2;
// A heading cell left empty: a spreadsheet's trailing cells, as long as nothing stands under them.
constexpr int IndiceColunaSemNome = -3;

quint32 Numero(const QString &ip)
{
    return QHostAddress(ip).toIPv4Address();
}

} // namespace

std::optional<Plano> LePlano(const QByteArray &csv, QStringList &erros, QStringList *avisos)
{
    // As a spreadsheet saves it: the delimiter from the header, UTF-8 or Windows-1252.
    const TabelaCsv tabela = LeTabelaCsv(csv);
    const QList<RegistroCsv> &registros = tabela.registros;
    if (registros.isEmpty()) {
        erros << u"the plan is empty: it needs a header line with a \"serial\" column"_s;
        return std::nullopt;
    }
    if (tabela.linhaAspasAbertas > 0)
        erros << u"line %1: a quote (\") opens a cell that never closes"_s.arg(tabela.linhaAspasAbertas);
    // Which plan column each CSV column is, -1 for none.
    QList<int> colunas;
    int colunaSerie = -1;
    for (const QString &titulo : registros.first().campos) {
        const QString nome = titulo.trimmed().toLower().replace(u'-', u'_');
        int achada = -1;
        for (int i = 0; i < int(std::size(ColunasUnidade)); ++i)
            if (nome == QString::fromUtf16(ColunasUnidade[i].chave))
                achada = i;
        if (nome == QStringView(ColunaLeitora))
            achada = IndiceColunaLeitora;
        if (achada == -1 && nome.isEmpty())
            achada = IndiceColunaSemNome;
        else if (achada == -1)
            erros << u"line %1: unknown column \"%2\" (the columns are those of search --csv)"_s.arg(registros.first().linha).arg(titulo);
        else if (colunas.contains(achada))
            erros << u"line %1: column \"%2\" appears twice"_s.arg(registros.first().linha).arg(titulo);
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
        const QString serie = campos.value(colunaSerie).trimmed();
        const std::optional<QString> normalizada = NormalizaSerie(serie);
        if (!normalizada) {
            erros << u"line %1, serial: \"%2\" is not a serial number (one to five characters)"_s.arg(linha.linha).arg(serie);
            continue;
        }
        linha.serie = *normalizada;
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
                linha.leitora = IndiceLeitora(nome);
                if (!linha.leitora) {
                    QStringList nomes;
                    for (const QString &n : NomesLeitoras())
                        nomes << u"\"%1\""_s.arg(n.trimmed());
                    erros << u"line %1, reader: \"%2\" is not a reader type (the types are %3)"_s.arg(linha.linha).arg(campos.at(c), nomes.join(u", "_s));
                }
                continue;
            }
            if (colunas.at(c) == IndiceColunaSemNome && !campos.at(c).trimmed().isEmpty()) {
                erros << u"line %1: \"%2\" stands in column %3, which has no name in the header"_s.arg(linha.linha).arg(campos.at(c), QString::number(c + 1));
                continue;
            }
            if (colunas.at(c) < 0)
                continue; // an unknown column, already reported, or one of nothing
            const ColunaUnidade &coluna = ColunasUnidade[colunas.at(c)];
            // A name keeps its blanks; elsewhere blanks around a value are the spreadsheet's.
            const QString texto = coluna.campo == CampoSet::Nome ? campos.at(c) : campos.at(c).trimmed();
            if (!coluna.campo || texto.isEmpty())
                continue;
            QString erro;
            const std::optional<ValorSet> valor = VerificaValor(*coluna.campo, QString::fromUtf16(coluna.chave), texto, erro, {});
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
