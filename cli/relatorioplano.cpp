#include "cli/relatorioplano.h"

#include "cli/conselho.h"
#include "config/sequenciaconfiguracao.h"
#include "relato/registro.h"
#include "relato/textodesfecho.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

// The report's words are the user's; its JSON's, like the record's, English for the scripts that read it.
QString Resultado(const PassoPlano &p, bool simulacao, bool interrompido, Idioma idioma, QString &motivo)
{
    if (simulacao)
        return u"planned"_s;
    if (p.confirmado)
        return u"confirmed"_s;
    motivo = TextoDesfechoPasso(DesfechoDoPasso(p, interrompido), ConselhoCli(), idioma);
    return u"failed"_s;
}

QString Identidade(const AndamentoUnidade &e)
{
    return u"SN:%1  %2"_s.arg(e.unidade.linha.serie, e.unidade.achada ? e.unidade.achada->IPLocal : u"-"_s);
}

QString NomeLeitora(const ProvisionamentoPlano &c)
{
    return NomesLeitoras().value(c.leitora).trimmed();
}

// "Wiegand, 14/14 answered", or why it did not complete; empty when there is no set-up.
QString ResultadoConfiguracao(const AndamentoUnidade &e, bool simulacao)
{
    const ProvisionamentoPlano &c = e.provisionamento;
    using Estado = ProvisionamentoPlano::Estado;
    if (c.estado == Estado::Nenhuma)
        return {};
    if (simulacao)
        return u"%1  planned"_s.arg(NomeLeitora(c));
    switch (c.estado) {
    case Estado::Concluida: return u"%1, %2/%3 answered"_s.arg(NomeLeitora(c)).arg(c.respondidos).arg(c.comandos);
    case Estado::Falhou: {
        const std::optional<DesfechoProvisionamento> desfecho = DesfechoDoProvisionamento(e);
        return u"%1, failed: %2"_s.arg(NomeLeitora(c), desfecho ? TextoDesfechoProvisionamento(*desfecho, ConselhoCli(), Idioma::Usuario)
                                                                : QString());
    }
    case Estado::Interrompida:
        return u"%1, failed: interrupted after %2/%3 answered"_s.arg(NomeLeitora(c)).arg(c.respondidos).arg(c.comandos);
    case Estado::Planejada: return u"%1, failed: not run: interrupted"_s.arg(NomeLeitora(c));
    case Estado::Nenhuma: break;
    }
    return {};
}

} // namespace

QStringList LinhasRelatorio(const std::vector<AndamentoUnidade> &andamentos, bool simulacao, bool interrompido)
{
    QStringList linhas;
    for (const AndamentoUnidade &e : andamentos) {
        if (!e.unidade.achada) {
            linhas << u"%1  failed: %2"_s.arg(Identidade(e), TextoDesfecho(DesfechoDe(e, interrompido), NomeCampo, ConselhoCli(), Idioma::Usuario));
            continue;
        }
        if (e.passos.empty())
            linhas << u"%1  nothing to change"_s.arg(Identidade(e));
        for (const PassoPlano &p : e.passos) {
            QString motivo;
            const QString resultado = Resultado(p, simulacao, interrompido, Idioma::Usuario, motivo);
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
