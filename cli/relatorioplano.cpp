#include "cli/relatorioplano.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

QString Resultado(const PassoPlano &p, bool simulacao, bool interrompido, QString &motivo)
{
    if (simulacao)
        return u"planned"_s;
    if (p.confirmado)
        return u"confirmed"_s;
    switch (p.estado) {
    case PassoPlano::Estado::NaoEnviado:
        motivo = interrompido ? u"not sent: interrupted"_s : u"not sent: an earlier setting failed"_s;
        return u"failed"_s;
    case PassoPlano::Estado::Aguardando:
        motivo = p.mudanca.campo == CampoSet::IP ? u"interrupted while waiting for the answer: the address may already have changed"_s
                                                 : u"interrupted while waiting for the answer"_s;
        return u"failed"_s;
    case PassoPlano::Estado::Respondido:
    case PassoPlano::Estado::SemResposta:
        motivo = interrompido && p.naProcura.isEmpty() ? u"taken, not confirmed: interrupted"_s : p.naProcura;
        return u"failed"_s;
    case PassoPlano::Estado::Recusado:
    case PassoPlano::Estado::Falhou:
        motivo = p.motivo;
        return u"failed"_s;
    }
    return u"failed"_s;
}

QString Identidade(const ExecucaoPlano &e)
{
    return u"SN:%1  %2"_s.arg(e.unidade.linha.serie, e.unidade.achada ? e.unidade.achada->IPLocal : u"-"_s);
}

} // namespace

QStringList LinhasRelatorio(const std::vector<ExecucaoPlano> &execucoes, bool simulacao, bool interrompido)
{
    QStringList linhas;
    for (const ExecucaoPlano &e : execucoes) {
        if (!e.unidade.achada) {
            linhas << u"%1  failed: %2"_s.arg(Identidade(e), e.motivo);
            continue;
        }
        if (e.passos.empty()) {
            linhas << u"%1  nothing to change"_s.arg(Identidade(e));
            continue;
        }
        for (const PassoPlano &p : e.passos) {
            QString motivo;
            const QString resultado = Resultado(p, simulacao, interrompido, motivo);
            QString linha = u"%1  %2: %3 -> %4  %5"_s.arg(Identidade(e), NomeCampo(p.mudanca.campo), p.mudanca.antigo,
                                                          p.mudanca.novo, resultado);
            if (!motivo.isEmpty())
                linha += u": "_s + motivo;
            linhas << linha;
        }
    }
    return linhas;
}

QJsonArray JsonRelatorio(const std::vector<ExecucaoPlano> &execucoes, bool simulacao, bool interrompido)
{
    QJsonArray lista;
    for (const ExecucaoPlano &e : execucoes) {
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
        if (!e.motivo.isEmpty())
            u.insert(u"reason"_s, e.motivo);
        lista.append(u);
    }
    return lista;
}

QString LinhaProgressoPlano(const ExecucaoPlano &e)
{
    QString linha = Identidade(e) + u"  "_s;
    if (e.falhou)
        return linha + u"failed"_s;
    switch (e.fase) {
    case ExecucaoPlano::Fase::Procurando: linha += u"searching"_s; break;
    case ExecucaoPlano::Fase::Endereco: linha += u"address"_s; break;
    case ExecucaoPlano::Fase::Configuracoes: linha += u"settings"_s; break;
    case ExecucaoPlano::Fase::Conferindo: linha += u"confirming"_s; break;
    case ExecucaoPlano::Fase::Terminada: linha += u"done"_s; break;
    }
    if (!e.emCurso.isEmpty())
        linha += u" (%1)"_s.arg(e.emCurso);
    if (e.reenvios > 0)
        linha += u", %1 re-send%2"_s.arg(e.reenvios).arg(e.reenvios == 1 ? u""_s : u"s"_s);
    return linha;
}

QString LinhaTotaisPlano(const std::vector<ExecucaoPlano> &execucoes)
{
    int falhas = 0;
    int prontas = 0;
    for (const ExecucaoPlano &e : execucoes) {
        falhas += e.falhou;
        prontas += !e.falhou && std::all_of(e.passos.cbegin(), e.passos.cend(), [](const PassoPlano &p) { return p.confirmado; });
    }
    return u"%1 unit%2: %3 confirmed, %4 failed, %5 going on"_s.arg(execucoes.size())
        .arg(execucoes.size() == 1 ? u""_s : u"s"_s)
        .arg(prontas)
        .arg(falhas)
        .arg(int(execucoes.size()) - prontas - falhas);
}
