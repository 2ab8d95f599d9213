/*
 * Builds the text and JSON that report units by reading each Conversa's address, serial number,
 * counts and state. LinhaProgresso draws the live line, with a 20-cell bar and the command
 * awaited, while a unit runs. Once the unit has ended it gives the same line as LinhaFinal, padded
 * so that the addresses line up in a column. JsonResumo and LinhaTotais read the whole list at the
 * end. The fixed texts go through the Resumo translation context, while the JSON keys stay fixed.
 */
#include "cli/resumo.h"

#include "cli/conselho.h"
#include "relato/palavras.h"
#include "relato/textofalhas.h"

#include <QCoreApplication>
#include <QJsonObject>

using namespace Qt::StringLiterals;

// The context of this file's texts for translation; the JSON summary keeps its keys and its
// results ("ok", "failed") in English.
struct Resumo
{
    Q_DECLARE_TR_FUNCTIONS(Resumo)
};

namespace {

constexpr int LarguraBarra = 20;

// The address filled to its longest form where lines are read as columns.
QString Identidade(const Conversa &e, qsizetype largura = 0)
{
    // An empty address shows as "-". leftJustified pads a shorter address with spaces but does not
    // cut a longer one, and a width of 0 leaves it as it is.
    return u"%1  SN:%2"_s.arg((e.ip().isEmpty() ? u"-"_s : e.ip()).leftJustified(largura), e.serie());
}

constexpr qsizetype LarguraIP = 15;

QString Contagem(const Conversa &e)
{
    return Resumo::tr("%1/%2 answered, %3 sent").arg(e.respondidos()).arg(e.comandos()).arg(e.enviados());
}

// The command's code is enough to tell where a run is: "$LAA" rather than all of its 65 characters.
QString Codigo(const QString &comando)
{
    return comando.left(4);
}

// Shared by LinhaFinal (width 0) and LinhaProgresso (LarguraIP); only a failure adds the reason
// after a colon.
QString Final(const Conversa &e, qsizetype largura)
{
    switch (e.estado()) {
    case Conversa::Estado::Concluida:
        return Resumo::tr("%1  ok  %2").arg(Identidade(e, largura), Contagem(e));
    case Conversa::Estado::Falhou:
        return Resumo::tr("%1  failed  %2: %3").arg(Identidade(e, largura), Contagem(e), TextoFalhaConversa(e.motivo(), e.serie(), ConselhoCli()));
    case Conversa::Estado::Aguardando:
        break;
    }
    // Aguardando breaks out of the switch to reach this line, which also serves any state the
    // switch does not name.
    return Resumo::tr("%1  running  %2").arg(Identidade(e, largura), Contagem(e));
}

} // namespace

QString LinhaFinal(const Conversa &e)
{
    return Final(e, 0);
}

QString LinhaProgresso(const Conversa &e)
{
    // A unit that has ended shows its final line, padded, in place of the bar.
    if (e.terminou())
        return Final(e, LarguraIP);
    // Integer division rounds down. For example, 7 of 14 answered gives 7*20/14 = 10 '#' and 10
    // '.', and 13 of 14 gives 18. A unit with no commands gets an empty bar rather than a division
    // by zero.
    const int cheios = e.comandos() > 0 ? e.respondidos() * LarguraBarra / e.comandos() : 0;
    QString linha = Resumo::tr("%1  [%2%3] %4/%5  waiting for %6").arg(Identidade(e, LarguraIP), QString(cheios, u'#'), QString(LarguraBarra - cheios, u'.'), QString::number(e.respondidos()), QString::number(e.comandos()), Codigo(e.comandoAtual()));
    // The re-send count of the command now awaited is shown only when it is above zero.
    if (e.reenviosDoComando() > 0)
        linha += Resumo::tr(" (re-sent %1)").arg(e.reenviosDoComando());
    return linha;
}

QJsonArray JsonResumo(const std::vector<Conversa> &conversas)
{
    QJsonArray lista;
    for (const Conversa &e : conversas) {
        // "result" is "ok" only for Concluida, so a unit still Aguardando is reported as "failed".
        QJsonObject objeto{{u"ip"_s, e.ip()},
                           {u"serial"_s, e.serie()},
                           {u"commands"_s, e.comandos()},
                           {u"sent"_s, e.enviados()},
                           {u"answered"_s, e.respondidos()},
                           {u"result"_s, e.estado() == Conversa::Estado::Concluida ? u"ok"_s : u"failed"_s}};
        // "reason" is present only for Falhou and is written in the Idioma::Arquivo language
        // rather than the user's.
        if (e.estado() == Conversa::Estado::Falhou)
            objeto.insert(u"reason"_s, TextoFalhaConversa(e.motivo(), e.serie(), ConselhoCli(), Idioma::Arquivo));
        lista.append(objeto);
    }
    return lista;
}

QString LinhaTotais(const std::vector<Conversa> &conversas)
{
    int ok = 0;
    int falhas = 0;
    for (const Conversa &e : conversas) {
        // Each comparison adds 1 or 0, so each unit is counted in at most one of the two totals.
        ok += e.estado() == Conversa::Estado::Concluida;
        falhas += e.estado() == Conversa::Estado::Falhou;
    }
    const int rodando = int(conversas.size()) - ok - falhas;
    // The unit count fills %n and picks the plural form. For example, 20 units with 19 ok and 1
    // failed leave rodando at 0, so no ", running" part is added.
    QString linha = Palavras("Resumo", QT_TRANSLATE_N_NOOP("Resumo", "%n unit(s): %1 ok, %2 failed"), Idioma::Usuario, int(conversas.size()))
                        .arg(ok)
                        .arg(falhas);
    if (rodando > 0)
        linha += Resumo::tr(", %1 running").arg(rodando);
    return linha;
}
