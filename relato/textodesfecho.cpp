/*
 * Turns a unit's outcome from a plan's run into one line of words, either in the record's English
 * or in the user's language, as `idioma` asks. TextoDesfecho is the entry. It names the setting
 * and adds its step's reason through TextoDesfechoPasso, or it prefixes a set-up's reason from
 * TextoDesfechoProvisionamento. A conversation that failed is worded by TextoFalhaConversa, with
 * an empty serial number. Every text is looked up through T under the one context.
 */
#include "relato/textodesfecho.h"

#include "link/linhalog.h"

using namespace Qt::StringLiterals;

namespace {

// Each QT_TRANSLATE_NOOP below must name this same context as its first argument, or the
// translation marked there is never looked up.
constexpr char Contexto[] = "TextoDesfecho";

// No count is passed, so none of the texts here may use %n.
QString T(const char *fonte, Idioma idioma)
{
    return Palavras(Contexto, fonte, idioma);
}

} // namespace

QString TextoDesfechoPasso(const DesfechoPasso &d, const ConselhoFalhas &conselho, Idioma idioma)
{
    using Tipo = DesfechoPasso::Tipo;
    switch (d.tipo) {
    // Empty, since nothing more is known; TextoDesfecho then puts "not confirmed" in its place.
    case Tipo::NaoConfirmado: return {};
    case Tipo::NaoEnviadoInterrompido: return T(QT_TRANSLATE_NOOP("TextoDesfecho", "not sent: interrupted"), idioma);
    case Tipo::NaoEnviadoFalhaAnterior: return T(QT_TRANSLATE_NOOP("TextoDesfecho", "not sent: an earlier setting failed"), idioma);
    case Tipo::AguardandoInterrompido:
        // An address change cut off while waiting may already have been taken, so the text warns
        // that the unit may answer elsewhere.
        if (d.campo == CampoSet::IP)
            return T(QT_TRANSLATE_NOOP("TextoDesfecho",
                                       "interrupted while waiting for the answer: the address may already have changed"),
                     idioma);
        return T(QT_TRANSLATE_NOOP("TextoDesfecho", "interrupted while waiting for the answer"), idioma);
    case Tipo::TomadoInterrompido: return T(QT_TRANSLATE_NOOP("TextoDesfecho", "taken, not confirmed: interrupted"), idioma);
    case Tipo::AusenteNaProcura: return T(QT_TRANSLATE_NOOP("TextoDesfecho", "the unit did not answer the final search"), idioma);
    case Tipo::PortasInvisiveis:
        return T(QT_TRANSLATE_NOOP("TextoDesfecho", "no acknowledgement, and no search shows this unit's ports"), idioma);
    case Tipo::OutroValor: return T(QT_TRANSLATE_NOOP("TextoDesfecho", "the final search shows %1"), idioma).arg(d.valorVisto);
    case Tipo::Recusado:
        return T(QT_TRANSLATE_NOOP("TextoDesfecho", "refused: the unit answered %1"), idioma).arg(CitaResposta(d.resposta));
    // A conversation's failure gets the same words as anywhere else, with no serial number.
    case Tipo::Falhou: return TextoFalhaConversa(d.falha, QString(), conselho, idioma);
    }
    // Reached only by a value outside the enumeration, which gets an empty text.
    return {};
}

QString TextoDesfechoProvisionamento(const DesfechoProvisionamento &d, const ConselhoFalhas &conselho, Idioma idioma)
{
    using Tipo = DesfechoProvisionamento::Tipo;
    switch (d.tipo) {
    case Tipo::Interrompido: return T(QT_TRANSLATE_NOOP("TextoDesfecho", "interrupted"), idioma);
    case Tipo::NaoAchada: return T(QT_TRANSLATE_NOOP("TextoDesfecho", "not run: the unit did not answer the search"), idioma);
    case Tipo::EnderecoPartilhado:
        return T(QT_TRANSLATE_NOOP("TextoDesfecho", "not run: it shares %1 with other units; give it an ip of its own in the plan"),
                 idioma)
            .arg(d.ip);
    case Tipo::Falhou: return TextoFalhaConversa(d.falha, QString(), conselho, idioma);
    }
    return {};
}

QString TextoDesfecho(const DesfechoUnidade &d, NomeDoCampo nomeCampo, const ConselhoFalhas &conselho, Idioma idioma)
{
    using Tipo = DesfechoUnidade::Tipo;
    switch (d.tipo) {
    // Neither a unit that ended as planned nor a Falhou outcome gets words here.
    case Tipo::Ok:
    case Tipo::Falhou: return {};
    // A unit that no search found is worded as the conversation failure of the same kind, "did not
    // answer the search".
    case Tipo::NaoAchada: return TextoFalhaConversa(FalhaConversa::De(FalhaConversa::Tipo::NaoAchada), QString(), conselho, idioma);
    case Tipo::Passo: {
        const QString motivo = TextoDesfechoPasso(*d.passo, conselho, idioma);
        // The caller's `nomeCampo` words the setting, a keyword in a file or a label in the
        // window. An empty step reason becomes "not confirmed", e.g. "ip: not confirmed".
        return u"%1: %2"_s.arg(nomeCampo(d.passo->campo),
                               motivo.isEmpty() ? T(QT_TRANSLATE_NOOP("TextoDesfecho", "not confirmed"), idioma) : motivo);
    }
    case Tipo::Provisionamento:
        // For example, "set-up: interrupted".
        return T(QT_TRANSLATE_NOOP("TextoDesfecho", "set-up: %1"), idioma)
            .arg(TextoDesfechoProvisionamento(*d.provisionamento, conselho, idioma));
    }
    return {};
}
