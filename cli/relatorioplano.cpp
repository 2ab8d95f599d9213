/*
 * Turns the progress of an "apply" run into text. Each unit gets lines naming each planned change
 * and its result, plus an optional set-up line. The JSON form has the same content per unit, using
 * fixed English keywords. Resultado decides each change's keyword and fills in its reason, and
 * both reports map it the same way. LinhasRelatorio uses ConselhoCli for its reasons and
 * JsonRelatorio uses ConselhoRegistro. LinhaProgressoPlano and LinhaTotaisPlano give the live
 * display's line per unit and its single line of totals.
 */
#include "cli/relatorioplano.h"

#include "cli/conselho.h"
#include "config/sequenciaconfiguracao.h"
#include "motor/colunas.h"
#include "relato/csvunidade.h"
#include "relato/palavras.h"
#include "relato/registro.h"
#include "relato/textodesfecho.h"

#include <QCoreApplication>
#include <QJsonObject>

using namespace Qt::StringLiterals;

// The context of this file's texts for translation; the JSON report keeps its keys and its results
// ("planned", "confirmed", "ok", "failed") in English.
struct RelatorioPlano
{
    Q_DECLARE_TR_FUNCTIONS(RelatorioPlano)
};

namespace {

// The report's words are the user's; its JSON's, like the record's, English for the scripts that read it.
QString Resultado(const PassoPlano &p, bool simulacao, bool interrompido, Idioma idioma, QString &motivo)
{
    // A dry run is "planned" whatever the step's state. `motivo` is written only for a failure, so
    // an empty `motivo` afterwards means there is no reason to add.
    if (simulacao)
        return u"planned"_s;
    if (p.confirmado)
        return u"confirmed"_s;
    motivo = TextoDesfechoPasso(DesfechoDoPasso(p, interrompido), ConselhoCli(), idioma);
    return u"failed"_s;
}

// Resultado's keyword in the report's lines, in the user's language.
QString TextoResultado(const QString &resultado)
{
    // Any keyword other than planned or confirmed is shown as failed.
    if (resultado == u"planned")
        return RelatorioPlano::tr("planned");
    if (resultado == u"confirmed")
        return RelatorioPlano::tr("confirmed");
    return RelatorioPlano::tr("failed");
}

QString Identidade(const AndamentoUnidade &e)
{
    // A unit that was never found shows "-" in place of its address.
    return u"SN:%1  %2"_s.arg(e.unidade.linha.serie, e.unidade.achada ? e.unidade.achada->IPLocal : u"-"_s);
}

// The unit and how the first search reached it, when a range was swept: "SN:00201  10.39.0.10 (by address)".
QString Identidade(const AndamentoUnidade &e, bool comAlcance)
{
    // How the unit was reached: "by address" when it was reached by address, "broadcast" when no
    // adapter is recorded, and otherwise the adapter's name.
    if (!comAlcance || !e.unidade.achada)
        return Identidade(e);
    const UnidadeAchada &a = *e.unidade.achada;
    const QString alcance = a.porEndereco           ? RelatorioPlano::tr("by address")
                            : a.adaptador.isEmpty() ? RelatorioPlano::tr("broadcast")
                                                    : a.adaptador;
    return u"%1 (%2)"_s.arg(Identidade(e), alcance);
}

QString NomeLeitora(const ProvisionamentoPlano &c)
{
    // value() gives an empty name for an index outside the reader list.
    return NomesLeitoras().value(c.leitora).trimmed();
}

// "Wiegand, 14/14 answered", or why it did not complete; empty when there is no set-up.
QString ResultadoConfiguracao(const AndamentoUnidade &e, bool simulacao)
{
    const ProvisionamentoPlano &c = e.provisionamento;
    using Estado = ProvisionamentoPlano::Estado;
    if (c.estado == Estado::Nenhuma)
        return {};
    // In a dry run, any state except Nenhuma reads as planned, without counts.
    if (simulacao)
        return RelatorioPlano::tr("%1  planned").arg(NomeLeitora(c));
    switch (c.estado) {
    case Estado::Concluida: return RelatorioPlano::tr("%1, %2/%3 answered").arg(NomeLeitora(c)).arg(c.respondidos).arg(c.comandos);
    case Estado::Falhou: {
        // When no outcome can be found, the text after "failed: " is left empty.
        const std::optional<DesfechoProvisionamento> desfecho = DesfechoDoProvisionamento(e);
        return RelatorioPlano::tr("%1, failed: %2")
            .arg(NomeLeitora(c), desfecho ? TextoDesfechoProvisionamento(*desfecho, ConselhoCli(), Idioma::Usuario) : QString());
    }
    case Estado::Interrompida:
        return RelatorioPlano::tr("%1, failed: interrupted after %2/%3 answered").arg(NomeLeitora(c)).arg(c.respondidos).arg(c.comandos);
    // Outside a dry run, a set-up still only planned means the run stopped before it began.
    case Estado::Planejada: return RelatorioPlano::tr("%1, failed: not run: interrupted").arg(NomeLeitora(c));
    case Estado::Nenhuma: break;
    }
    return {};
}

} // namespace

QStringList LinhasRelatorio(const std::vector<AndamentoUnidade> &andamentos, bool simulacao, bool interrompido, bool comAlcance)
{
    QStringList linhas;
    for (const AndamentoUnidade &e : andamentos) {
        const QString identidade = Identidade(e, comAlcance);
        // A unit that was never found gets a single failure line, and no change or set-up lines.
        if (!e.unidade.achada) {
            linhas << RelatorioPlano::tr("%1  failed: %2")
                          .arg(identidade, TextoDesfecho(DesfechoDe(e, interrompido), NomeCampo, ConselhoCli(), Idioma::Usuario));
            continue;
        }
        // A found unit with no steps still gets one line, so every unit appears in the report.
        if (e.passos.empty())
            linhas << RelatorioPlano::tr("%1  nothing to change").arg(identidade);
        for (const PassoPlano &p : e.passos) {
            QString motivo;
            const QString resultado = Resultado(p, simulacao, interrompido, Idioma::Usuario, motivo);
            QString linha = u"%1  %2: %3 -> %4  %5"_s.arg(identidade, NomeCampo(p.mudanca.campo), p.mudanca.antigo,
                                                          p.mudanca.novo, TextoResultado(resultado));
            if (!motivo.isEmpty())
                linha += u": "_s + motivo;
            linhas << linha;
        }
        if (const QString c = ResultadoConfiguracao(e, simulacao); !c.isEmpty())
            linhas << RelatorioPlano::tr("%1  set-up: %2").arg(identidade, c);
    }
    return linhas;
}

QJsonArray JsonRelatorio(const std::vector<AndamentoUnidade> &andamentos, bool simulacao, bool interrompido, bool comAlcance)
{
    QJsonArray lista;
    for (const AndamentoUnidade &e : andamentos) {
        QJsonArray mudancas;
        // `ok` starts false for a unit that was never found, and a single unconfirmed step turns
        // it false outside a dry run.
        bool ok = e.unidade.achada.has_value();
        for (const PassoPlano &p : e.passos) {
            QString motivo;
            const QString resultado = Resultado(p, simulacao, interrompido, Idioma::Arquivo, motivo);
            ok = ok && (simulacao || p.confirmado);
            QJsonObject m{{u"setting"_s, NomeCampo(p.mudanca.campo)},
                          {u"old"_s, p.mudanca.antigo},
                          {u"new"_s, p.mudanca.novo},
                          {u"result"_s, resultado}};
            if (!motivo.isEmpty())
                m.insert(u"reason"_s, motivo);
            mudancas.append(m);
        }
        QJsonObject u{{u"serial"_s, e.unidade.linha.serie},
                      {u"ip"_s, e.unidade.achada ? QJsonValue(e.unidade.achada->IPLocal) : QJsonValue(QJsonValue::Null)},
                      {u"final_ip"_s, e.unidade.ipFinal},
                      {u"changes"_s, mudancas},
                      {u"result"_s, simulacao ? u"planned"_s : (ok ? u"ok"_s : u"failed"_s)}};
        // The "reached" key is added only in a run that swept ranges. It is null for a unit that
        // was never found.
        if (comAlcance)
            u.insert(QString::fromUtf16(ColunaAlcance.chave),
                     e.unidade.achada ? QJsonValue(TextoAlcance(*e.unidade.achada)) : QJsonValue(QJsonValue::Null));
        if (!e.unidade.achada)
            u.insert(u"reason"_s, TextoDesfecho(DesfechoDe(e, interrompido), NomeCampo, ConselhoRegistro(), Idioma::Arquivo));
        if (e.provisionamento.estado != ProvisionamentoPlano::Estado::Nenhuma) {
            const bool concluida = e.provisionamento.estado == ProvisionamentoPlano::Estado::Concluida;
            QJsonObject c{{u"reader"_s, NomeLeitora(e.provisionamento)},
                          {u"commands"_s, e.provisionamento.comandos},
                          {u"answered"_s, e.provisionamento.respondidos},
                          {u"result"_s, simulacao ? u"planned"_s : (concluida ? u"ok"_s : u"failed"_s)}};
            if (!simulacao && !concluida)
                if (const std::optional<DesfechoProvisionamento> desfecho = DesfechoDoProvisionamento(e))
                    c.insert(u"reason"_s, TextoDesfechoProvisionamento(*desfecho, ConselhoRegistro(), Idioma::Arquivo));
            u.insert(u"setup"_s, c);
            // A set-up that did not complete overrides the unit's result to "failed", even when
            // every change was confirmed.
            if (!simulacao && !concluida)
                u.insert(u"result"_s, u"failed"_s);
        }
        lista.append(u);
    }
    return lista;
}

// A failed unit shows only "failed", without its phase, setting or re-sends.
QString LinhaProgressoPlano(const AndamentoUnidade &e)
{
    QString linha = Identidade(e) + u"  "_s;
    if (e.falhou)
        return linha + RelatorioPlano::tr("failed");
    switch (e.fase) {
    case AndamentoUnidade::Fase::Procurando: linha += RelatorioPlano::tr("searching"); break;
    case AndamentoUnidade::Fase::Endereco: linha += RelatorioPlano::tr("address"); break;
    case AndamentoUnidade::Fase::Configuracoes: linha += RelatorioPlano::tr("settings"); break;
    case AndamentoUnidade::Fase::Conferindo: linha += RelatorioPlano::tr("confirming"); break;
    case AndamentoUnidade::Fase::Terminada: linha += RelatorioPlano::tr("done"); break;
    case AndamentoUnidade::Fase::Provisionando: linha += RelatorioPlano::tr("settings (set-up)"); break;
    }
    if (e.emCurso)
        linha += u" (%1)"_s.arg(NomeCampo(*e.emCurso));
    // The re-send count is pluralized by Palavras and appears only once there has been at least
    // one re-send.
    if (e.reenvios > 0)
        linha += Palavras("RelatorioPlano", QT_TRANSLATE_N_NOOP("RelatorioPlano", ", %n re-send(s)"), Idioma::Usuario, e.reenvios);
    return linha;
}

QString LinhaTotaisPlano(const std::vector<AndamentoUnidade> &andamentos)
{
    int falhas = 0;
    int prontas = 0;
    for (const AndamentoUnidade &e : andamentos) {
        // `falhou` adds 1 or 0, and `prontas` excludes failed units, so no unit is counted twice.
        falhas += e.falhou;
        // A unit with nothing to change is done only once the plan is.
        const bool todos = std::all_of(e.passos.cbegin(), e.passos.cend(), [](const PassoPlano &p) { return p.confirmado; });
        // A unit with no steps counts as confirmed only when its phase is Terminada. For example,
        // 4 units with 1 failed, 2 fully confirmed and 1 stepless unit still searching give "2
        // confirmed, 1 failed, 1 going on".
        prontas += !e.falhou && todos && (!e.passos.empty() || e.fase == AndamentoUnidade::Fase::Terminada);
    }
    const int n = int(andamentos.size());
    return Palavras("RelatorioPlano", QT_TRANSLATE_N_NOOP("RelatorioPlano", "%n unit(s): %1 confirmed, %2 failed, %3 going on"),
                    Idioma::Usuario, n)
        .arg(prontas)
        .arg(falhas)
        .arg(int(andamentos.size()) - prontas - falhas);
}
