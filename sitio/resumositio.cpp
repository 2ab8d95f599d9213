/*
 * Builds the status texts the site window shows: the rows' summary with a run's progress, Check's
 * summary, and the reason Commission is off. Each one reads counts from the model's rows and
 * states or from the Conferencia and returns only words; the session decides when to show them.
 */
#include "sitio/resumositio.h"

#include "relato/palavras.h"
#include "sitio/modelositio.h"

#include <QCoreApplication>

#include <algorithm>

using namespace Qt::StringLiterals;

// The words are the window's, and keep its translation context.

ResumoSitio ResumoDasLinhas(const ModeloSitio &modelo, const Conferencia &conferencia)
{
    const QList<LinhaSitio> &linhas = modelo.linhas();
    // emRun counts rows with any run state, and terminadas counts those confirmed, failed or
    // interrupted; the rest are still under way.
    int achadas = 0, plano = 0, confirmadas = 0, falhas = 0, terminadas = 0, emRun = 0;
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaSitio &l = linhas.at(i);
        const EstadoLinha estado = modelo.estado(i);
        achadas += l.achada.has_value();
        plano += l.noPlano();
        if (estado != EstadoLinha::Nenhum)
            ++emRun;
        confirmadas += estado == EstadoLinha::Confirmado;
        falhas += estado == EstadoLinha::Falhou;
        terminadas += estado == EstadoLinha::Confirmado || estado == EstadoLinha::Falhou || estado == EstadoLinha::Interrompido;
    }
    // While a run has rows, the text is the run's. Example: 10 rows in the run, 6 confirmed, 1
    // failed and 1 interrupted give "6 of 10 units confirmed, 1 failed, 2 under way", with the bar
    // at 8 of 10.
    if (emRun > 0)
        return {QCoreApplication::translate("JanelaSitio", "%1 of %2 units confirmed, %3 failed, %4 under way")
                    .arg(confirmadas)
                    .arg(emRun)
                    .arg(falhas)
                    .arg(emRun - terminadas),
                ProgressoSitio{terminadas, std::max(1, emRun)}};
    // Only before any search and with no rows does it prompt for the first step. In this branch
    // and the next, no progress is returned, so the bar keeps its value.
    if (!modelo.houveProcura() && linhas.isEmpty())
        return {QCoreApplication::translate("JanelaSitio", "Press Search to find the units, or open a plan."), {}};
    // "No units found" has its own words, for the same reason as in Check's summary below.
    QString texto = (achadas == 0 ? QCoreApplication::translate("JanelaSitio", "no units found")
                                  : Palavras("JanelaSitio", QT_TRANSLATE_N_NOOP("JanelaSitio", "%n unit(s) found"), Idioma::Usuario, achadas))
                    + u"; "_s + QCoreApplication::translate("JanelaSitio", "%n in the plan", nullptr, plano);
    if (conferencia.faltas > 0)
        texto += u"; "_s + Palavras("JanelaSitio", QT_TRANSLATE_N_NOOP("JanelaSitio", "%n fault(s)"), Idioma::Usuario, conferencia.faltas);
    return {texto, {}};
}

QString ResumoDaVerificacao(int achadas, const Conferencia &conferencia)
{
    const int mudam = conferencia.mudam;
    const int ausentes = conferencia.ausentes;
    // Each count that can be nought has its own words for it: Portuguese reads 0 as singular.
    return (achadas == 0 ? QCoreApplication::translate("JanelaSitio", "Check: no units found")
                         : Palavras("JanelaSitio", QT_TRANSLATE_N_NOOP("JanelaSitio", "Check: %n unit(s) found"), Idioma::Usuario, achadas))
           + u"; "_s
           + (mudam == 0 ? QCoreApplication::translate("JanelaSitio", "nothing would change")
                         : QCoreApplication::translate("JanelaSitio", "%n would change", nullptr, mudam))
           + u"; "_s
           + (ausentes == 0 ? QCoreApplication::translate("JanelaSitio", "every planned unit found")
                            : Palavras("JanelaSitio", QT_TRANSLATE_N_NOOP("JanelaSitio", "%n planned unit(s) not found"), Idioma::Usuario, ausentes))
           + u"; "_s + QCoreApplication::translate("JanelaSitio", "nothing was sent but the search");
}

// The checks run in order and the first that holds gives the reason. A missing link is reported
// even while a run is under way; after that come no plan, faults, no search and no check. The
// fault count is followed by the plan's general faults, one per line.
QString MotivoSemComissao(bool enlace, bool emCurso, bool houveProcura, const Conferencia &conferencia)
{
    // Nothing to say while a run is under way: Stop is the control then.
    if (!enlace)
        return QCoreApplication::translate("JanelaSitio", "Commission is off: the link is not open (see above).");
    if (emCurso)
        return {};
    if (conferencia.linhasPlano == 0)
        return QCoreApplication::translate("JanelaSitio", "Commission is off: there is no plan. Open one, or type the new values in the table.");
    if (conferencia.faltas > 0)
        return Palavras("JanelaSitio",
                        QT_TRANSLATE_N_NOOP("JanelaSitio", "Commission is off: the plan has %n fault(s); the marked cells say what is wrong."),
                        Idioma::Usuario, conferencia.faltas)
               + (conferencia.gerais.isEmpty() ? QString() : u"\n"_s + conferencia.gerais.join(u'\n'));
    if (!houveProcura)
        return QCoreApplication::translate("JanelaSitio", "Commission is off: search first, so that the plan can be checked against the units.");
    // A search has happened, but the Conferencia holds no units yet.
    if (!conferencia.unidades)
        return QCoreApplication::translate("JanelaSitio", "Commission is off: the plan is not checked yet.");
    return {};
}
