/*
 * Parses address text (single addresses, prefix blocks, dash ranges, comma lists, whole files)
 * into FaixaEnderecos intervals, and serves them back by position. A file line goes to
 * AcrescentaFaixa, then to AcrescentaItem, then to Endereco and Octeto; each level works on a
 * copy, so a fault leaves the caller's ranges untouched. junta only appends; arruma sorts and
 * merges later, and every reader calls it first.
 */
#include "motor/faixaenderecos.h"

#include "motor/plano.h"

#include <QList>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

FaltaFaixa Falta(FaltaFaixa::Tipo tipo, const QString &texto, int linha)
{
    FaltaFaixa f;
    f.tipo = tipo;
    f.texto = texto;
    f.linha = linha;
    return f;
}

// One octet, 0 to 255, in decimal digits only (no sign, no blank, no hexadecimal).
std::optional<quint32> Octeto(QStringView texto)
{
    // Length over three is refused before the loop, so the value stays below 1000; leading zeros
    // pass ("007" gives 7), while "256" fails the last check.
    if (texto.isEmpty() || texto.size() > 3)
        return std::nullopt;
    quint32 valor = 0;
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        valor = valor * 10 + quint32(c.unicode() - u'0');
    }
    return valor <= 255 ? std::optional<quint32>(valor) : std::nullopt;
}

// A dotted IPv4 address of four octets.
std::optional<quint32> Endereco(QStringView texto)
{
    const QList<QStringView> partes = texto.split(u'.');
    if (partes.size() != 4)
        return std::nullopt;
    quint32 ip = 0;
    for (const QStringView p : partes) {
        const std::optional<quint32> o = Octeto(p);
        if (!o)
            return std::nullopt;
        ip = ip << 8 | *o;
    }
    return ip;
}

std::optional<FaltaFaixa> AcrescentaItem(FaixaEnderecos &faixa, const QString &item, int linha)
{
    using Tipo = FaltaFaixa::Tipo;
    // A slash is tested before a dash, so an item holding both is read as a block.
    const qsizetype barra = item.indexOf(u'/');
    if (barra >= 0) {
        const std::optional<quint32> ip = Endereco(QStringView(item).left(barra).trimmed());
        if (!ip)
            return Falta(Tipo::EnderecoInvalido, item, linha);
        const QStringView textoPrefixo = QStringView(item).mid(barra + 1).trimmed();
        bool ok = false;
        const int prefixo = textoPrefixo.toInt(&ok);
        // ok is tested first, so front() never runs on an empty prefix; the digit test also
        // refuses a leading sign.
        if (!ok || prefixo < 0 || prefixo > 32 || !textoPrefixo.front().isDigit())
            return Falta(Tipo::PrefixoInvalido, item, linha);
        // Host bits given are the block that holds the address, as ip(8) and nmap take them.
        const quint32 mascara = prefixo == 0 ? 0 : ~quint32(0) << (32 - prefixo);
        FaixaEnderecos::Intervalo bloco{*ip & mascara, (*ip & mascara) | ~mascara};
        if (TemEnderecosEspeciais(mascara)) {
            ++bloco.primeiro;
            --bloco.ultimo;
        }
        faixa.junta(bloco);
        return std::nullopt;
    }
    const qsizetype traco = item.indexOf(u'-');
    if (traco >= 0) {
        const std::optional<quint32> primeiro = Endereco(QStringView(item).left(traco).trimmed());
        const QStringView fim = QStringView(item).mid(traco + 1).trimmed();
        // "10.20.0.10-200": the end's last octet, the rest as the start's.
        std::optional<quint32> ultimo = Endereco(fim);
        if (!ultimo && primeiro && !fim.contains(u'.')) {
            if (const std::optional<quint32> o = Octeto(fim))
                ultimo = (*primeiro & 0xFFFFFF00u) | *o;
        }
        if (!primeiro || !ultimo)
            return Falta(Tipo::EnderecoInvalido, item, linha);
        if (*ultimo < *primeiro)
            return Falta(Tipo::FaixaInvertida, item, linha);
        faixa.junta({*primeiro, *ultimo});
        return std::nullopt;
    }
    const std::optional<quint32> ip = Endereco(item);
    if (!ip)
        return Falta(Tipo::EnderecoInvalido, item, linha);
    faixa.junta({*ip, *ip});
    return std::nullopt;
}

} // namespace

void FaixaEnderecos::junta(Intervalo novo)
{
    // A merge runs only once the unmerged tail outgrows both 1024 and the merged count, so merges
    // come further apart as the list grows.
    m_intervalos.push_back(novo);
    // Merged now and then while many are added, so that a long file's items do not pile up.
    if (m_intervalos.size() - m_arrumados > std::max<size_t>(1024, m_arrumados))
        arruma();
}

void FaixaEnderecos::arruma() const
{
    if (m_arrumados == m_intervalos.size())
        return;
    std::sort(m_intervalos.begin(), m_intervalos.end(),
              [](const Intervalo &a, const Intervalo &b) { return a.primeiro < b.primeiro; });
    std::vector<Intervalo> juntos;
    for (const Intervalo &i : m_intervalos) {
        // Touching intervals merge too: 1..5 then 6..9 become 1..9. The 0xFFFFFFFF test comes
        // first because ultimo + 1 would wrap to 0.
        if (!juntos.empty() && (juntos.back().ultimo == 0xFFFFFFFFu || i.primeiro <= juntos.back().ultimo + 1))
            juntos.back().ultimo = std::max(juntos.back().ultimo, i.ultimo);
        else
            juntos.push_back(i);
    }
    m_intervalos = std::move(juntos);
    m_arrumados = m_intervalos.size();
    // Each interval's starting position: [10..12] and [20..20] give {0, 3} and a size of 4. Sizes
    // are summed in qint64 because up to 2^32 addresses do not fit in 32 bits.
    m_antes.resize(m_intervalos.size());
    m_tamanho = 0;
    for (size_t k = 0; k < m_intervalos.size(); ++k) {
        m_antes[k] = m_tamanho;
        m_tamanho += qint64(m_intervalos[k].ultimo) - m_intervalos[k].primeiro + 1;
    }
}

const std::vector<FaixaEnderecos::Intervalo> &FaixaEnderecos::intervalos() const
{
    arruma();
    return m_intervalos;
}

qint64 FaixaEnderecos::tamanho() const
{
    arruma();
    return m_tamanho;
}

quint32 FaixaEnderecos::endereco(qint64 indice) const
{
    arruma();
    // The last interval whose start position is not above indice holds it: with {0, 3}, indice 3
    // gives 20 and indice 2 gives 12.
    const auto depois = std::upper_bound(m_antes.cbegin(), m_antes.cend(), indice);
    const size_t k = size_t(depois - m_antes.cbegin()) - 1;
    return m_intervalos[k].primeiro + quint32(indice - m_antes[k]);
}

qint64 FaixaEnderecos::indice(quint32 ip) const
{
    arruma();
    // The last interval starting at or below ip: with [10..12] and [20..20], ip 11 gives 1, while
    // ip 15 (in the gap) and ip 5 (before all) both give -1.
    const auto depois = std::upper_bound(m_intervalos.cbegin(), m_intervalos.cend(), ip,
                                         [](quint32 p, const Intervalo &a) { return p < a.primeiro; });
    if (depois == m_intervalos.cbegin())
        return -1;
    const size_t k = size_t(depois - m_intervalos.cbegin()) - 1;
    if (ip > m_intervalos[k].ultimo)
        return -1;
    return m_antes[k] + (ip - m_intervalos[k].primeiro);
}

std::optional<FaltaFaixa> AcrescentaFaixa(FaixaEnderecos &faixa, const QString &texto, int linha)
{
    // Checked whole first, so that a wrong item leaves the ranges as they were.
    FaixaEnderecos nova = faixa;
    const QStringList itens = texto.split(u',');
    for (const QString &item : itens) {
        const QString limpo = item.trimmed();
        if (limpo.isEmpty())
            return Falta(FaltaFaixa::Tipo::Vazia, texto.trimmed(), linha);
        if (std::optional<FaltaFaixa> f = AcrescentaItem(nova, limpo, linha))
            return f;
    }
    faixa = std::move(nova);
    return std::nullopt;
}

std::optional<FaltaFaixa> AcrescentaArquivoFaixa(FaixaEnderecos &faixa, const QByteArray &conteudo)
{
    FaixaEnderecos nova = faixa;
    bool algum = false;
    // Faults carry lines numbered from 1; trimmed drops a CRLF's carriage return.
    const QList<QByteArray> linhas = conteudo.split('\n');
    for (qsizetype n = 0; n < linhas.size(); ++n) {
        QString linha = QString::fromUtf8(linhas[n]);
        if (n == 0 && linha.startsWith(QChar(0xFEFF)))
            linha.remove(0, 1); // a byte-order mark, as editors on Windows write it
        const qsizetype comentario = linha.indexOf(u'#');
        if (comentario >= 0)
            linha.truncate(comentario);
        linha = linha.trimmed();
        if (linha.isEmpty())
            continue;
        if (std::optional<FaltaFaixa> f = AcrescentaFaixa(nova, linha, int(n + 1)))
            return f;
        algum = true;
    }
    if (!algum)
        return FaltaFaixa{};
    faixa = std::move(nova);
    return std::nullopt;
}

std::optional<FaltaFaixa> VerificaTamanho(const FaixaEnderecos &faixa)
{
    // Exactly MaiorFaixa addresses, a whole /16, still pass.
    if (faixa.tamanho() <= MaiorFaixa)
        return std::nullopt;
    FaltaFaixa f;
    f.tipo = FaltaFaixa::Tipo::GrandeDemais;
    f.quantidade = faixa.tamanho();
    return f;
}
