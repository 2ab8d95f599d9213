#include "cli/relatorioplano.h"

#include "cli/falhas.h"
#include "cli/listaunidades.h"
#include "config/sequenciaconfiguracao.h"
#include "link/linhalog.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

// What the last search shows of a setting it does not show taken; empty when none judged it.
QString NaProcura(const PassoPlano &p)
{
    switch (p.naProcura) {
    case PassoPlano::NaProcura::Nada: return {};
    case PassoPlano::NaProcura::UnidadeAusente: return u"the unit did not answer the final search"_s;
    case PassoPlano::NaProcura::PortasInvisiveis: return u"no acknowledgement, and no search shows this unit's ports"_s;
    case PassoPlano::NaProcura::OutroValor: return u"the final search shows %1"_s.arg(p.valorVisto);
    }
    return {};
}

QString Resultado(const PassoPlano &p, bool simulacao, bool interrompido, QString &motivo)
{
    if (simulacao)
        return u"planned"_s;
    if (p.confirmado)
        return u"confirmed"_s;
    switch (p.passo.estado) {
    case Passo::Estado::NaoEnviado:
        motivo = interrompido ? u"not sent: interrupted"_s : u"not sent: an earlier setting failed"_s;
        return u"failed"_s;
    case Passo::Estado::Aguardando:
        motivo = p.mudanca.campo == CampoSet::IP ? u"interrupted while waiting for the answer: the address may already have changed"_s
                                                 : u"interrupted while waiting for the answer"_s;
        return u"failed"_s;
    case Passo::Estado::Respondido:
    case Passo::Estado::SemResposta:
        motivo = interrompido && p.naProcura == PassoPlano::NaProcura::Nada ? u"taken, not confirmed: interrupted"_s : NaProcura(p);
        return u"failed"_s;
    case Passo::Estado::Recusado:
        motivo = u"refused: the unit answered %1"_s.arg(CitaResposta(p.passo.resposta));
        return u"failed"_s;
    case Passo::Estado::Falhou:
        motivo = TextoFalhaConversa(p.falha, QString());
        return u"failed"_s;
    }
    return u"failed"_s;
}

// Why a unit's set-up failed or was not run.
QString MotivoConfiguracao(const AndamentoUnidade &e)
{
    if (e.configuracao.motivo.tipo == FalhaConversa::Tipo::EnderecoPartilhado)
        return u"not run: it shares %1 with other units; give it an ip of its own in the plan"_s.arg(
            e.vista ? e.vista->IPLocal : QString());
    return TextoFalhaConversa(e.configuracao.motivo, e.unidade.linha.serie);
}

QString Identidade(const AndamentoUnidade &e)
{
    return u"SN:%1  %2"_s.arg(e.unidade.linha.serie, e.unidade.achada ? e.unidade.achada->IPLocal : u"-"_s);
}

QString NomeLeitora(const ConfiguracaoPlano &c)
{
    return NomesLeitoras().value(c.leitora).trimmed();
}

// "Wiegand, 14/14 answered", or why it did not complete; empty when there is no set-up.
QString ResultadoConfiguracao(const AndamentoUnidade &e, bool simulacao)
{
    const ConfiguracaoPlano &c = e.configuracao;
    using Estado = ConfiguracaoPlano::Estado;
    if (c.estado == Estado::Nenhuma)
        return {};
    if (simulacao)
        return u"%1  planned"_s.arg(NomeLeitora(c));
    switch (c.estado) {
    case Estado::Concluida: return u"%1, %2/%3 answered"_s.arg(NomeLeitora(c)).arg(c.respondidos).arg(c.comandos);
    case Estado::Falhou: return u"%1, failed: %2"_s.arg(NomeLeitora(c), MotivoConfiguracao(e));
    case Estado::Interrompida:
        return u"%1, failed: interrupted after %2/%3 answered"_s.arg(NomeLeitora(c)).arg(c.respondidos).arg(c.comandos);
    case Estado::Planejada: return u"%1, failed: not run: interrupted"_s.arg(NomeLeitora(c));
    case Estado::Nenhuma: break;
    }
    return {};
}

} // namespace

QString SituacaoConfiguracao(const AndamentoUnidade &e)
{
    using Estado = ConfiguracaoPlano::Estado;
    switch (e.configuracao.estado) {
    case Estado::Nenhuma: return {};
    case Estado::Concluida: return u"completed"_s;
    case Estado::Falhou: return u"failed: "_s + MotivoConfiguracao(e);
    case Estado::Interrompida:
    case Estado::Planejada: return u"failed: interrupted"_s;
    }
    return {};
}

QStringList LinhasRelatorio(const std::vector<AndamentoUnidade> &andamentos, bool simulacao, bool interrompido)
{
    QStringList linhas;
    for (const AndamentoUnidade &e : andamentos) {
        if (!e.unidade.achada) {
            linhas << u"%1  failed: %2"_s.arg(Identidade(e), TextoFalhaConversa(FalhaConversa::De(FalhaConversa::Tipo::NaoAchada), {}));
            continue;
        }
        if (e.passos.empty())
            linhas << u"%1  nothing to change"_s.arg(Identidade(e));
        for (const PassoPlano &p : e.passos) {
            QString motivo;
            const QString resultado = Resultado(p, simulacao, interrompido, motivo);
            QString linha = u"%1  %2: %3 -> %4  %5"_s.arg(Identidade(e), NomeCampo(p.mudanca.campo), p.mudanca.antigo,
                                                          p.mudanca.novo, resultado);
            if (!motivo.isEmpty())
                linha += u": "_s + motivo;
            linhas << linha;
        }
        if (const QString c = ResultadoConfiguracao(e, simulacao); !c.isEmpty())
            linhas << u"%1  set-up: %2"_s.arg(Identidade(e), c);
    }
    return linhas;
}

QJsonArray JsonRelatorio(const std::vector<AndamentoUnidade> &andamentos, bool simulacao, bool interrompido)
{
    QJsonArray lista;
    for (const AndamentoUnidade &e : andamentos) {
        QJsonArray mudancas;
        bool ok = e.unidade.achada.has_value();
        for (const PassoPlano &p : e.passos) {
            QString motivo;
            const QString resultado = Resultado(p, simulacao, interrompido, motivo);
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
        if (!e.unidade.achada)
            u.insert(u"reason"_s, TextoFalhaConversa(FalhaConversa::De(FalhaConversa::Tipo::NaoAchada), {}));
        if (e.configuracao.estado != ConfiguracaoPlano::Estado::Nenhuma) {
            const bool concluida = e.configuracao.estado == ConfiguracaoPlano::Estado::Concluida;
            QJsonObject c{{u"reader"_s, NomeLeitora(e.configuracao)},
                          {u"commands"_s, e.configuracao.comandos},
                          {u"answered"_s, e.configuracao.respondidos},
                          {u"result"_s, simulacao ? u"planned"_s : (concluida ? u"ok"_s : u"failed"_s)}};
            if (!simulacao && !concluida)
                c.insert(u"reason"_s, SituacaoConfiguracao(e).mid(QStringView(u"failed: ").size()));
            u.insert(u"setup"_s, c);
            if (!simulacao && !concluida)
                u.insert(u"result"_s, u"failed"_s);
        }
        lista.append(u);
    }
    return lista;
}

QString LinhaProgressoPlano(const AndamentoUnidade &e)
{
    QString linha = Identidade(e) + u"  "_s;
    if (e.falhou)
        return linha + u"failed"_s;
    switch (e.fase) {
    case AndamentoUnidade::Fase::Procurando: linha += u"searching"_s; break;
    case AndamentoUnidade::Fase::Endereco: linha += u"address"_s; break;
    case AndamentoUnidade::Fase::Configuracoes: linha += u"settings"_s; break;
    case AndamentoUnidade::Fase::Conferindo: linha += u"confirming"_s; break;
    case AndamentoUnidade::Fase::Terminada: linha += u"done"_s; break;
    case AndamentoUnidade::Fase::Provisionando: linha += u"settings (set-up)"_s; break;
    }
    if (e.emCurso)
        linha += u" (%1)"_s.arg(NomeCampo(*e.emCurso));
    if (e.reenvios > 0)
        linha += u", %1 re-send%2"_s.arg(e.reenvios).arg(e.reenvios == 1 ? u""_s : u"s"_s);
    return linha;
}

QString LinhaTotaisPlano(const std::vector<AndamentoUnidade> &andamentos)
{
    int falhas = 0;
    int prontas = 0;
    for (const AndamentoUnidade &e : andamentos) {
        falhas += e.falhou;
        // A unit with nothing to change is done only once the plan is.
        const bool todos = std::all_of(e.passos.cbegin(), e.passos.cend(), [](const PassoPlano &p) { return p.confirmado; });
        prontas += !e.falhou && todos && (!e.passos.empty() || e.fase == AndamentoUnidade::Fase::Terminada);
    }
    return u"%1 unit%2: %3 confirmed, %4 failed, %5 going on"_s.arg(andamentos.size())
        .arg(andamentos.size() == 1 ? u""_s : u"s"_s)
        .arg(prontas)
        .arg(falhas)
        .arg(int(andamentos.size()) - prontas - falhas);
}

namespace {

// "ok", "did not answer the search" for a unit no search found, or "failed: " and the first
// setting (or the set-up) that did not end as planned, with why.
QString ResultadoRegistro(const AndamentoUnidade &e, bool interrompido)
{
    if (!e.unidade.achada)
        return u"did not answer the search"_s;
    for (const PassoPlano &p : e.passos) {
        QString motivo;
        if (p.confirmado)
            continue;
        Resultado(p, false, interrompido, motivo);
        return u"failed: %1: %2"_s.arg(NomeCampo(p.mudanca.campo), motivo.isEmpty() ? u"not confirmed"_s : motivo);
    }
    const ConfiguracaoPlano::Estado estado = e.configuracao.estado;
    if (estado != ConfiguracaoPlano::Estado::Nenhuma && estado != ConfiguracaoPlano::Estado::Concluida)
        return u"failed: set-up: "_s + SituacaoConfiguracao(e).mid(QStringView(u"failed: ").size());
    if (e.falhou)
        return u"failed: "_s; // a found unit fails by one of its settings, said above
    return u"ok"_s;
}

// "UTC-03:00": a text no spreadsheet takes for a time of day.
QString DeslocamentoUtc(int segundos)
{
    const int minutos = std::abs(segundos) / 60;
    return u"UTC%1%2:%3"_s.arg(QChar(segundos < 0 ? u'-' : u'+'))
        .arg(minutos / 60, 2, 10, QChar(u'0'))
        .arg(minutos % 60, 2, 10, QChar(u'0'));
}

} // namespace

QStringList ChavesRegistro()
{
    QStringList chaves = ChavesUnidade();
    chaves.swapItemsAt(0, 1); // the serial number first: it is what picks the unit
    return chaves << u"reader"_s << u"result"_s << u"setup"_s << u"checked_at"_s << u"utc_offset"_s;
}

QString TextoRegistro(const std::vector<AndamentoUnidade> &andamentos, bool interrompido)
{
    // The byte-order mark: without it Excel, and often LibreOffice, take UTF-8 for the system's
    // eight-bit code page and show "CÃ³digo".
    QString texto = u"\uFEFF"_s + ChavesRegistro().join(u',') + u'\n';
    for (const AndamentoUnidade &e : andamentos) {
        QStringList campos;
        if (e.vista) {
            campos = CamposCsv(*e.vista);
            campos.swapItemsAt(0, 1);
        } else {
            // Never seen: the plan's serial number alone says which unit the line is.
            campos = QStringList(ChavesUnidade().size(), QString());
            campos[0] = CampoCsv(e.unidade.linha.serie);
        }
        QString configuracao = SituacaoConfiguracao(e);
        if (!e.unidade.achada && !configuracao.isEmpty())
            configuracao = u"failed: not run: the unit did not answer the search"_s;
        // Local time in the form spreadsheets take for a date and time, its offset beside it.
        const QDateTime local = e.vistaEm.toLocalTime();
        campos << CampoCsv(e.unidade.linha.leitora ? NomesLeitoras().value(*e.unidade.linha.leitora).trimmed() : QString())
               << CampoCsv(ResultadoRegistro(e, interrompido)) << CampoCsv(configuracao)
               << (e.vista ? local.toString(u"yyyy-MM-dd HH:mm:ss"_s) : QString())
               << (e.vista ? DeslocamentoUtc(local.offsetFromUtc()) : QString());
        texto += campos.join(u',') + u'\n';
    }
    return texto;
}
