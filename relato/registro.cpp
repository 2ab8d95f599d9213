#include "relato/registro.h"

#include "config/sequenciaconfiguracao.h"
#include "link/linhalog.h"
#include "motor/csv.h"
#include "relato/csvunidade.h"
#include "relato/textofalhas.h"

#include <QSaveFile>

#include <cstdlib>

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

// "ok", "did not answer the search" for a unit no search found, or "failed: " and the first
// setting (or the set-up) that did not end as planned, with why.
QString ResultadoRegistro(const AndamentoUnidade &e, bool interrompido)
{
    if (!e.unidade.achada)
        return u"did not answer the search"_s;
    for (const PassoPlano &p : e.passos) {
        if (p.confirmado)
            continue;
        const QString motivo = MotivoPasso(p, interrompido);
        return u"failed: %1: %2"_s.arg(NomeCampo(p.mudanca.campo), motivo.isEmpty() ? u"not confirmed"_s : motivo);
    }
    const ProvisionamentoPlano::Estado estado = e.provisionamento.estado;
    if (estado != ProvisionamentoPlano::Estado::Nenhuma && estado != ProvisionamentoPlano::Estado::Concluida)
        return u"failed: set-up: "_s + SituacaoProvisionamento(e).mid(QStringView(u"failed: ").size());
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

QString MotivoPasso(const PassoPlano &p, bool interrompido)
{
    switch (p.passo.estado) {
    case Passo::Estado::NaoEnviado: return interrompido ? u"not sent: interrupted"_s : u"not sent: an earlier setting failed"_s;
    case Passo::Estado::Aguardando:
        return p.mudanca.campo == CampoSet::IP ? u"interrupted while waiting for the answer: the address may already have changed"_s
                                               : u"interrupted while waiting for the answer"_s;
    case Passo::Estado::Respondido:
    case Passo::Estado::SemResposta:
        return interrompido && p.naProcura == PassoPlano::NaProcura::Nada ? u"taken, not confirmed: interrupted"_s : NaProcura(p);
    case Passo::Estado::Recusado: return u"refused: the unit answered %1"_s.arg(CitaResposta(p.passo.resposta));
    case Passo::Estado::Falhou: return TextoFalhaConversa(p.falha, QString());
    }
    return {};
}

QString MotivoConfiguracao(const AndamentoUnidade &e)
{
    if (e.provisionamento.motivo.tipo == FalhaConversa::Tipo::EnderecoPartilhado)
        return u"not run: it shares %1 with other units; give it an ip of its own in the plan"_s.arg(
            e.vista ? e.vista->IPLocal : QString());
    return TextoFalhaConversa(e.provisionamento.motivo, e.unidade.linha.serie);
}

QString SituacaoProvisionamento(const AndamentoUnidade &e)
{
    using Estado = ProvisionamentoPlano::Estado;
    switch (e.provisionamento.estado) {
    case Estado::Nenhuma: return {};
    case Estado::Concluida: return u"completed"_s;
    case Estado::Falhou: return u"failed: "_s + MotivoConfiguracao(e);
    case Estado::Interrompida:
    case Estado::Planejada: return u"failed: interrupted"_s;
    }
    return {};
}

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
            campos[0] = CelulaCsv(e.unidade.linha.serie);
        }
        QString provisionamento = SituacaoProvisionamento(e);
        if (!e.unidade.achada && !provisionamento.isEmpty())
            provisionamento = u"failed: not run: the unit did not answer the search"_s;
        // Local time in the form spreadsheets take for a date and time, its offset beside it.
        const QDateTime local = e.vistaEm.toLocalTime();
        campos << CelulaCsv(e.unidade.linha.leitora ? NomesLeitoras().value(*e.unidade.linha.leitora).trimmed() : QString())
               << CelulaCsv(ResultadoRegistro(e, interrompido)) << CelulaCsv(provisionamento)
               << CelulaCsv(e.vista ? local.toString(u"yyyy-MM-dd HH:mm:ss"_s) : QString())
               << CelulaCsv(e.vista ? DeslocamentoUtc(local.offsetFromUtc()) : QString());
        texto += campos.join(u',') + u'\n';
    }
    return texto;
}

bool GravaRegistro(const QString &caminho, const std::vector<AndamentoUnidade> &andamentos, bool interrompido, QString &erro)
{
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(TextoRegistro(andamentos, interrompido).toUtf8()) < 0
        || !arquivo.commit()) {
        erro = arquivo.errorString();
        return false;
    }
    return true;
}
