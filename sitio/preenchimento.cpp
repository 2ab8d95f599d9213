/*
 * Computes fill values for the selected table rows: consecutive IPv4 addresses within one network,
 * or numbered names from a pattern, each skipping values that other rows already use. EmUsoForaDe
 * gathers the found and planned values of the rows outside the selection. EnderecosParaLinhas adds
 * the PC's own addresses and picks the mask, and then PreencheEnderecos or PreencheNomes builds
 * the list, whose k-th value belongs to the k-th selected row.
 */
#include "sitio/preenchimento.h"

#include "motor/plano.h"

#include <QCoreApplication>
#include <QHostAddress>

using namespace Qt::StringLiterals;

namespace {

// Parses trimmed text into a 32-bit IPv4 value; IPv6 or malformed text gives nothing, so starts
// and masks are read alike.
std::optional<quint32> Numero(const QString &texto)
{
    QHostAddress endereco;
    if (!endereco.setAddress(texto.trimmed()) || endereco.protocol() != QAbstractSocket::IPv4Protocol)
        return std::nullopt;
    return endereco.toIPv4Address();
}

} // namespace

std::optional<QStringList> PreencheEnderecos(const QString &primeiro, const QString &mascara, int quantidade,
                                             const QSet<QString> &emUso, QString &erro)
{
    const std::optional<quint32> inicio = Numero(primeiro);
    if (!inicio) {
        erro = QCoreApplication::translate("Preenchimento", "\"%1\" is not an IPv4 address").arg(primeiro);
        return std::nullopt;
    }
    const std::optional<quint32> m = Numero(mascara);
    // A mask must parse as an address and also pass MascaraContigua.
    if (!m || !MascaraContigua(mascara.trimmed())) {
        erro = QCoreApplication::translate("Preenchimento", "\"%1\" is not a network mask").arg(mascara);
        return std::nullopt;
    }
    const quint32 rede = *inicio & *m;
    const quint32 broadcast = rede | ~*m;
    const bool semEspeciais = !TemEnderecosEspeciais(*m);
    QStringList enderecos;
    // The counter is 64-bit so that n <= broadcast still ends when broadcast is 255.255.255.255.
    // The walk starts at primeiro and never goes below it, so in the example only 250 to 255 are
    // tried, and 255 is skipped when the mask has special addresses.
    for (quint64 n = *inicio; n <= broadcast && enderecos.size() < quantidade; ++n) {
        const quint32 e = quint32(n);
        if (!semEspeciais && (e == rede || e == broadcast))
            continue;
        const QString texto = QHostAddress(e).toString();
        if (!emUso.contains(texto))
            enderecos << texto;
    }
    // Running out is an error rather than a short list, because the caller assigns one value to
    // each selected row.
    if (enderecos.size() < quantidade) {
        erro = QCoreApplication::translate("Preenchimento", "the network of %1 with mask %2 has only %3 free addresses from %1 on, and %4 rows are selected")
                   .arg(primeiro.trimmed(), mascara.trimmed())
                   .arg(enderecos.size())
                   .arg(quantidade);
        return std::nullopt;
    }
    return enderecos;
}

std::optional<QStringList> PreencheNomes(const QString &padrao, int primeiro, int quantidade, const QSet<QString> &emUso,
                                         QString &erro)
{
    if (!padrao.contains(u"{n}"_s)) {
        erro = QCoreApplication::translate("Preenchimento", "the pattern \"%1\" has no {n} for the number").arg(padrao);
        return std::nullopt;
    }
    QStringList nomes;
    // Numbers go up from primeiro and skip taken names: with "PORTA {n}" from 1 and "PORTA 2" in
    // use, three rows get PORTA 1, PORTA 3 and PORTA 4.
    for (qint64 n = primeiro; nomes.size() < quantidade; ++n) {
        const QString nome = QString(padrao).replace(u"{n}"_s, QString::number(n));
        if (!emUso.contains(nome))
            nomes << nome;
    }
    return nomes;
}

namespace {

// Collects the values of `celula` held by rows outside the selection, both the one a search found
// and the planned one. A fill therefore never repeats them, while the selected rows' own old
// values may be reused.
QSet<QString> EmUsoForaDe(const QList<LinhaSitio> &linhas, const QList<int> &selecionadas, CelulaPlano celula)
{
    const QSet<int> dentro(selecionadas.cbegin(), selecionadas.cend());
    QSet<QString> emUso;
    for (int i = 0; i < linhas.size(); ++i) {
        if (dentro.contains(i))
            continue;
        const LinhaSitio &l = linhas.at(i);
        if (l.achada)
            emUso.insert(celula == CelulaPlano::IP ? l.achada->IPLocal : l.achada->Nome);
        // An address as the plan reader reads it, trimmed; a name as it stands.
        const QString planejado = celula == CelulaPlano::IP ? l.plano[size_t(celula)].trimmed() : l.plano[size_t(celula)];
        if (!planejado.isEmpty())
            emUso.insert(planejado);
    }
    return emUso;
}

} // namespace

std::optional<QStringList> EnderecosParaLinhas(const QList<LinhaSitio> &linhas, const QList<int> &selecionadas,
                                               const QString &primeiro, const QStringList &proprios, QString &erro)
{
    QSet<QString> emUso = EmUsoForaDe(linhas, selecionadas, CelulaPlano::IP);
    for (const QString &e : proprios)
        emUso.insert(e);
    // `selecionadas` must not be empty. The mask is the first selected row's planned one, else the
    // one its unit reported, else a /24.
    const LinhaSitio &primeira = linhas.at(selecionadas.first());
    QString mascara = primeira.plano[size_t(CelulaPlano::Mascara)].trimmed();
    if (mascara.isEmpty() && primeira.achada)
        mascara = primeira.achada->Mascara;
    if (mascara.isEmpty())
        mascara = u"255.255.255.0"_s;
    return PreencheEnderecos(primeiro, mascara, int(selecionadas.size()), emUso, erro);
}

std::optional<QStringList> NomesParaLinhas(const QList<LinhaSitio> &linhas, const QList<int> &selecionadas,
                                           const QString &padrao, int primeiro, QString &erro)
{
    return PreencheNomes(padrao, primeiro, int(selecionadas.size()), EmUsoForaDe(linhas, selecionadas, CelulaPlano::Nome), erro);
}
