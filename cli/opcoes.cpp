/*
 * Parses a subcommand's arguments against its known options and builds its usage and help text.
 * Opcoes::le sorts each argument into positionals or option values, storing every value given so
 * that valor can return the last. LeOpcoes runs le, always builds the help text, and tells the
 * caller whether to go on; LeNumero, LeAdaptador and SemArgumentos then check single values,
 * writing the first problem into leitura.erro.
 */
#include "cli/opcoes.h"

#include "cli/saida.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// "-5" is taken as a positional argument, not an unknown option named 5.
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

const Opcao *Opcoes::procuraCurta(QChar curta) const
{
    for (const Opcao &o : m_conhecidas)
        if (!o.curta.isNull() && o.curta == curta)
            return &o;
    return nullptr;
}

bool Opcoes::le(const QStringList &argumentos, QString &erro)
{
    // Help wins over anything else on the line, mistakes included.
    for (const QString &a : argumentos) {
        // Options after "--" are positional, so a "--help" there does not ask for help.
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
        // A lone "-" and anything not starting with '-' are positional; so is everything once "--"
        // has been seen.
        if (soArgumentos || a == u"-" || PareceNumeroNegativo(a) || !a.startsWith(u'-')) {
            m_argumentos << a;
            continue;
        }
        if (a == u"--") {
            soArgumentos = true;
            continue;
        }
        if (!a.startsWith(u"--")) {
            // "-i NAME" or "-iNAME": the short name of an option that takes a value.
            const Opcao *curta = procuraCurta(a.at(1));
            if (!curta) {
                erro = tr("unknown option %1").arg(a);
                return false;
            }
            if (curta->valor.isEmpty()) {
                // Short flags are not bundled: "-iv" with a flag -i is an unknown option.
                if (a.size() > 2) {
                    erro = tr("unknown option %1").arg(a);
                    return false;
                }
                // operator[] inserts an empty list, which marks the option as present with no
                // value.
                m_valores[curta->nome];
                continue;
            }
            if (a.size() > 2) {
                m_valores[curta->nome] << a.mid(2);
                continue;
            }
            if (i + 1 >= argumentos.size()) {
                erro = tr("-%1 needs a value (%2)").arg(curta->curta).arg(curta->valor);
                return false;
            }
            m_valores[curta->nome] << argumentos.at(++i);
            continue;
        }
        const qsizetype igual = a.indexOf(u'=');
        // Takes the name up to '=': "--wait=500" has igual 6, so the name is mid(2, 4), "wait",
        // and the value is "500".
        const QString nome = a.mid(2, igual < 0 ? -1 : igual - 2);
        const Opcao *opcao = procura(nome);
        if (!opcao) {
            erro = tr("unknown option --%1").arg(nome);
            return false;
        }
        if (opcao->valor.isEmpty()) {
            if (igual >= 0) {
                erro = tr("--%1 takes no value").arg(nome);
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
            erro = tr("--%1 needs a value (%2)").arg(nome, opcao->valor);
            return false;
        }
        m_valores[nome] << argumentos.at(++i);
    }
    return true;
}

// The last value wins when an option is given several times; a flag, stored with an empty list,
// also yields nullopt here.
std::optional<QString> Opcoes::valor(const QString &nome) const
{
    const QStringList v = m_valores.value(nome);
    if (v.isEmpty())
        return std::nullopt;
    return v.last();
}

namespace {

QString FormaNoUso(const Opcao &o)
{
    if (o.valor.isEmpty())
        return u"--"_s + o.nome;
    return u"--%1 %2%3"_s.arg(o.nome, o.valor, o.repetivel ? u"..."_s : QString());
}

// Items joined by blanks, broken before an item that would pass the width; the lines after the
// first start under the first item.
QString Quebra(const QString &inicio, const QStringList &itens)
{
    QString texto = inicio;
    const QString recuo(inicio.size(), u' ');
    qsizetype coluna = inicio.size();
    bool primeiro = true;
    for (const QString &item : itens) {
        // The first item is never moved to a new line, even when it alone passes the width.
        if (!primeiro && coluna + 1 + item.size() > LarguraAjuda) {
            texto += u'\n' + recuo + item;
            coluna = recuo.size() + item.size();
        } else {
            texto += (primeiro ? QString() : u" "_s) + item;
            coluna += (primeiro ? 0 : 1) + item.size();
        }
        primeiro = false;
    }
    return texto;
}

} // namespace

QString Opcoes::uso(const QString &comando, const QString &posicionais) const
{
    // Each group once, where its first member stands; required ones ahead of the rest.
    QStringList obrigatorios;
    QStringList opcionais;
    QList<int> vistos;
    for (const Opcao &o : m_conhecidas) {
        // A group is emitted once, where its first member appears in the list; later members are
        // skipped because their group is already in vistos.
        if (o.grupo != 0 && vistos.contains(o.grupo))
            continue;
        QStringList membros;
        bool obrigatorio = o.obrigatoria;
        if (o.grupo == 0) {
            membros << FormaNoUso(o);
        } else {
            vistos << o.grupo;
            for (const Opcao &m : m_conhecidas) {
                if (m.grupo == o.grupo) {
                    membros << FormaNoUso(m);
                    obrigatorio = obrigatorio || m.obrigatoria;
                }
            }
        }
        const QString junto = membros.join(u" | "_s);
        if (obrigatorio)
            obrigatorios << (membros.size() > 1 ? u"("_s + junto + u")"_s : junto);
        else
            opcionais << u"["_s + junto + u"]"_s;
    }
    QStringList itens = obrigatorios;
    if (!posicionais.isEmpty())
        itens << posicionais;
    itens << opcionais;
    // The trailing blank after "Usage: cmd" is added only when items follow, and Quebra indents
    // continuation lines to that width.
    return Quebra(tr("Usage: %1").arg(comando) + (itens.isEmpty() ? QString() : u" "_s), itens);
}

QString Opcoes::ajudaOpcoes() const
{
    QStringList esquerdas;
    for (const Opcao &o : m_conhecidas) {
        const QString longa = o.valor.isEmpty() ? u"--%1"_s.arg(o.nome) : u"--%1 %2"_s.arg(o.nome, o.valor);
        esquerdas << (o.curta.isNull() ? u"    "_s : u"-%1, "_s.arg(o.curta)) + longa;
    }
    esquerdas << u"-h, --help"_s;
    qsizetype largura = 0;
    for (const QString &e : esquerdas)
        largura = std::max(largura, e.size());
    QString texto;
    for (qsizetype i = 0; i < esquerdas.size(); ++i) {
        // The extra last entry, past m_conhecidas, is the help option appended above.
        const QString descricao = i < m_conhecidas.size() ? m_conhecidas.at(i).descricao : tr("show this help");
        texto += u"  "_s + esquerdas.at(i).leftJustified(largura + 2) + descricao + u'\n';
    }
    return texto;
}

std::optional<int> LeInteiro(const QString &texto, int minimo, int maximo)
{
    // At most nine digits, so toInt cannot overflow an int; signs, blanks and an empty text are
    // rejected.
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

bool LeOpcoes(Opcoes &opcoes, const QStringList &argumentos, LeituraComum &leitura, const QString &subcomando,
              const QString &posicionais, const QString &descricao)
{
    QString erro;
    const bool lidas = opcoes.le(argumentos, erro);
    // The help text is built before any early return, so it is available when reading fails as
    // well as when help was asked for.
    leitura.textoAjuda = opcoes.uso(QString::fromUtf16(NomePrograma) + u' ' + subcomando, posicionais) + u"\n\n"_s
                         + descricao + u"\n\n"_s + Opcoes::tr("Options:") + u'\n' + opcoes.ajudaOpcoes();
    if (!lidas) {
        leitura.erro = erro;
        return false;
    }
    if (opcoes.ajuda()) {
        leitura.ajuda = true;
        return false;
    }
    return true;
}

bool LeNumero(const Opcoes &opcoes, const QString &nome, int minimo, int maximo, int &destino, LeituraComum &leitura)
{
    const std::optional<QString> texto = opcoes.valor(nome);
    // An absent option leaves destino at whatever default the caller gave it.
    if (!texto)
        return true;
    const std::optional<int> n = LeInteiro(*texto, minimo, maximo);
    if (!n) {
        leitura.erro = Opcoes::tr("--%1 needs a whole number from %2 to %3, not \"%4\"").arg(nome, QString::number(minimo), QString::number(maximo), *texto);
        return false;
    }
    destino = *n;
    return true;
}

Opcao OpcaoEspera(const QString &descricao)
{
    return {u"wait"_s, u"MS"_s, descricao};
}

Opcao OpcaoTentativas(const QString &descricao)
{
    return {u"retries"_s, u"N"_s, descricao};
}

Opcao OpcaoAdaptador()
{
    return {u"interface"_s, u"NAME"_s, Opcoes::tr("search and broadcast through this network adapter only"), u'i'};
}

bool SemArgumentos(const Opcoes &opcoes, LeituraComum &leitura)
{
    if (opcoes.argumentos().isEmpty())
        return true;
    leitura.erro = Opcoes::tr("unexpected argument \"%1\"").arg(opcoes.argumentos().first());
    return false;
}

bool LeAdaptador(const Opcoes &opcoes, QString &destino, LeituraComum &leitura)
{
    const std::optional<QString> nome = opcoes.valor(u"interface"_s);
    if (!nome)
        return true;
    // "--interface=" with nothing after it is refused rather than taken as "no adapter".
    if (nome->isEmpty()) {
        leitura.erro = Opcoes::tr("--interface needs the name of a network adapter");
        return false;
    }
    destino = *nome;
    return true;
}
