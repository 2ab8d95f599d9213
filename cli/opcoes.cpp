#include "cli/opcoes.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

bool PareceNumeroNegativo(const QString &argumento)
{
    return argumento.size() >= 2 && argumento.at(0) == u'-' && argumento.at(1).isDigit();
}

} // namespace

const Opcao *Opcoes::procura(const QString &nome) const
{
    for (const Opcao &o : m_conhecidas)
        if (o.nome == nome)
            return &o;
    return nullptr;
}

bool Opcoes::le(const QStringList &argumentos, QString &erro)
{
    // Help wins over anything else on the line, mistakes included.
    for (const QString &a : argumentos) {
        if (a == u"--")
            break;
        if (a == u"-h" || a == u"--help") {
            m_ajuda = true;
            return true;
        }
    }
    bool soArgumentos = false;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString &a = argumentos.at(i);
        if (soArgumentos || a == u"-" || PareceNumeroNegativo(a) || !a.startsWith(u'-')) {
            m_argumentos << a;
            continue;
        }
        if (a == u"--") {
            soArgumentos = true;
            continue;
        }
        if (!a.startsWith(u"--")) {
            erro = u"unknown option %1"_s.arg(a);
            return false;
        }
        const qsizetype igual = a.indexOf(u'=');
        const QString nome = a.mid(2, igual < 0 ? -1 : igual - 2);
        const Opcao *opcao = procura(nome);
        if (!opcao) {
            erro = u"unknown option --%1"_s.arg(nome);
            return false;
        }
        if (opcao->valor.isEmpty()) {
            if (igual >= 0) {
                erro = u"--%1 takes no value"_s.arg(nome);
                return false;
            }
            m_valores[nome]; // present, without a value
            continue;
        }
        if (igual >= 0) {
            m_valores[nome] << a.mid(igual + 1);
            continue;
        }
        if (i + 1 >= argumentos.size()) {
            erro = u"--%1 needs a value (%2)"_s.arg(nome, opcao->valor);
            return false;
        }
        m_valores[nome] << argumentos.at(++i);
    }
    return true;
}

std::optional<QString> Opcoes::valor(const QString &nome) const
{
    const QStringList v = m_valores.value(nome);
    if (v.isEmpty())
        return std::nullopt;
    return v.last();
}

QString Opcoes::ajudaOpcoes() const
{
    QStringList esquerdas;
    for (const Opcao &o : m_conhecidas)
        esquerdas << (o.valor.isEmpty() ? u"--%1"_s.arg(o.nome) : u"--%1 %2"_s.arg(o.nome, o.valor));
    esquerdas << u"-h, --help"_s;
    qsizetype largura = 0;
    for (const QString &e : esquerdas)
        largura = std::max(largura, e.size());
    QString texto;
    for (qsizetype i = 0; i < esquerdas.size(); ++i) {
        const QString descricao = i < m_conhecidas.size() ? m_conhecidas.at(i).descricao : u"show this help"_s;
        texto += u"  "_s + esquerdas.at(i).leftJustified(largura + 2) + descricao + u'\n';
    }
    return texto;
}

std::optional<int> LeInteiro(const QString &texto, int minimo, int maximo)
{
    static const QRegularExpression decimal(u"^[0-9]{1,9}$"_s);
    if (!decimal.match(texto).hasMatch())
        return std::nullopt;
    const int n = texto.toInt();
    if (n < minimo || n > maximo)
        return std::nullopt;
    return n;
}

QStringList ItensLista(const QStringList &valores)
{
    QStringList itens;
    for (const QString &v : valores)
        for (const QString &item : v.split(u','))
            itens << item.trimmed();
    return itens;
}
