/*
 * Turns each planned unit's changes into steps and runs every unit at once over one link, then
 * checks the taken steps against a final search and renders the outcome as text lines or JSON.
 * Replies are matched to a unit only by the sender's address, so each address has at most one unit
 * listening on it (m_ouvinte), and other units that send from that address wait in m_fila in
 * arrival order. Each unit has its own single-shot timer for re-sends. The expected order is:
 * construct, executa, ConfereComProcura with a fresh search, then LinhasRelatorio or
 * JsonRelatorio.
 */
#include "cli/aplicacao.h"

#include "cli/enlace.h"
#include "cli/respostas.h"
#include "cli/sinais.h"
#include "config/comandoconfiguracao.h"
#include "link/ascii.h"

#include <QJsonObject>
#include <QTimer>

using namespace Qt::StringLiterals;

std::vector<PassoPlano> PassosDe(const UnidadePlano &u)
{
    std::vector<PassoPlano> passos;
    if (!u.achada)
        return passos;
    QString endereco = u.achada->IPLocal;
    for (const Mudanca &m : u.mudancas) {
        PassoPlano p;
        p.mudanca = m;
        p.comando = ComandoSet(m.valor, *u.achada);
        p.origem = endereco;
        if (m.campo == CampoSet::IP) {
            // Only the unit with the serial number in the command takes it: a broadcast reaches the
            // one unit of a shared address that it is meant for.
            p.broadcast = u.partilhada;
            endereco = u.ipFinal;
        }
        passos.push_back(p);
    }
    return passos;
}

AplicacaoParalela::AplicacaoParalela(Enlace &enlace, const QList<UnidadePlano> &unidades, int esperaMs, int tentativas,
                                     QObject *parent)
    : QObject(parent), m_enlace(enlace), m_esperaMs(esperaMs), m_tentativas(tentativas)
{
    // Units missing from the search are marked failed here with the reason the report prints for
    // them.
    for (const UnidadePlano &u : unidades) {
        ExecucaoPlano e;
        e.unidade = u;
        e.passos = PassosDe(u);
        if (!u.achada) {
            e.falhou = true;
            e.motivo = u"did not answer the search"_s;
        }
        m_execucoes.push_back(e);
    }
    // One timer per unit, its index captured, so that expira knows whose wait ran out.
    for (qsizetype i = 0; i < qsizetype(m_execucoes.size()); ++i) {
        auto *prazo = new QTimer(this);
        prazo->setSingleShot(true);
        connect(prazo, &QTimer::timeout, this, [this, i] { expira(i); });
        m_prazos.push_back(prazo);
    }
    connect(&m_enlace, &Enlace::recebido, this, &AplicacaoParalela::recebe);
}

void AplicacaoParalela::executa()
{
    for (qsizetype i = 0; i < qsizetype(m_execucoes.size()); ++i)
        if (!m_execucoes[size_t(i)].terminou())
            comeca(i);
    // A termination notice quits the loop, and a signal that has already arrived skips the wait
    // entirely.
    if (AvisoTermino *aviso = AvisoGlobal())
        connect(aviso, &AvisoTermino::terminar, &m_laco, &QEventLoop::quit);
    const bool ativas = std::any_of(m_execucoes.cbegin(), m_execucoes.cend(), [](const ExecucaoPlano &e) { return !e.terminou(); });
    if (ativas && SinalRecebido() == 0)
        m_laco.exec();
    // Disconnecting and stopping every timer here keeps late replies and timeouts from touching
    // the runs once the report is being built.
    disconnect(&m_enlace, &Enlace::recebido, this, &AplicacaoParalela::recebe);
    for (QTimer *t : m_prazos)
        t->stop();
}

void AplicacaoParalela::comeca(qsizetype i)
{
    ExecucaoPlano &e = m_execucoes[size_t(i)];
    const QString &origem = e.passos[size_t(e.atual)].origem;
    if (m_ouvinte.contains(origem)) {
        m_fila[origem].push_back(i);
        return;
    }
    m_ouvinte.insert(origem, i);
    e.reenvios = 0;
    envia(i);
}

// A failed send fails the whole unit and frees its address so that the next unit in line can
// start.
void AplicacaoParalela::envia(qsizetype i)
{
    ExecucaoPlano &e = m_execucoes[size_t(i)];
    PassoPlano &p = e.passos[size_t(e.atual)];
    try {
        if (p.broadcast)
            m_enlace.enviaATodas(p.comando);
        else
            m_enlace.envia(p.origem, p.comando);
    } catch (const Erro &erro) {
        p.estado = PassoPlano::Estado::Falhou;
        p.motivo = u"cannot send %1: %2"_s.arg(p.comando, erro.texto());
        e.falhou = true;
        libera(p.origem, i);
        confereFim();
        return;
    }
    p.estado = PassoPlano::Estado::Aguardando;
    // The timer restarts on each send, so the wait counts from the latest re-send.
    m_prazos[size_t(i)]->start(m_esperaMs);
}

// Datagrams from an address that no unit is listening on are dropped; a reply judged unrelated
// leaves the timer running.
void AplicacaoParalela::recebe(const Datagrama &datagrama)
{
    const auto ouvinte = m_ouvinte.constFind(datagrama.remetente);
    if (ouvinte == m_ouvinte.cend())
        return;
    const qsizetype i = *ouvinte;
    ExecucaoPlano &e = m_execucoes[size_t(i)];
    if (e.terminou())
        return;
    PassoPlano &p = e.passos[size_t(e.atual)];
    if (p.estado != PassoPlano::Estado::Aguardando)
        return;
    const QString texto = BytesParaTexto(datagrama.dados);
    switch (JulgaResposta(p.comando, texto)) {
    case Julgamento::Alheia:
        return;
    case Julgamento::Recusa:
        p.estado = PassoPlano::Estado::Recusado;
        p.motivo = u"refused: the unit answered %1"_s.arg(CitaResposta(texto));
        e.falhou = true;
        m_prazos[size_t(i)]->stop();
        libera(p.origem, i);
        confereFim();
        return;
    case Julgamento::Responde:
        p.estado = PassoPlano::Estado::Respondido;
        m_prazos[size_t(i)]->stop();
        avanca(i);
        return;
    }
}

// A step is sent at most m_tentativas + 1 times: with 2 re-sends it goes out three times, and then
// fails with "after 2 re-sends".
void AplicacaoParalela::expira(qsizetype i)
{
    ExecucaoPlano &e = m_execucoes[size_t(i)];
    if (e.terminou())
        return;
    PassoPlano &p = e.passos[size_t(e.atual)];
    if (e.reenvios < m_tentativas) {
        ++e.reenvios;
        envia(i);
        return;
    }
    if (p.mudanca.campo == CampoSet::Nome) {
        // The window expects no answer to a name: the final search decides.
        p.estado = PassoPlano::Estado::SemResposta;
        avanca(i);
        return;
    }
    p.estado = PassoPlano::Estado::Falhou;
    p.motivo = m_tentativas == 0 ? u"no answer to %1"_s.arg(p.comando)
                                 : u"no answer to %1 after %2 re-send%3"_s.arg(p.comando, QString::number(m_tentativas),
                                                                               m_tentativas == 1 ? QString() : u"s"_s);
    e.falhou = true;
    libera(p.origem, i);
    confereFim();
}

// The origin is copied before the step index moves on. The next step from the same address is sent
// at once while the unit keeps that address; a step from a new address, after an address change,
// frees the old one for the next queued unit and queues this unit on the new one.
void AplicacaoParalela::avanca(qsizetype i)
{
    ExecucaoPlano &e = m_execucoes[size_t(i)];
    const QString origem = e.passos[size_t(e.atual)].origem;
    ++e.atual;
    if (e.terminou() || e.passos[size_t(e.atual)].origem != origem) {
        libera(origem, i);
        if (!e.terminou())
            comeca(i);
    } else {
        e.reenvios = 0;
        envia(i);
    }
    confereFim();
}

// Only the unit holding the address may free it, and the first unit queued on that address then
// starts.
void AplicacaoParalela::libera(const QString &endereco, qsizetype i)
{
    if (m_ouvinte.value(endereco, -1) != i)
        return;
    m_ouvinte.remove(endereco);
    auto fila = m_fila.find(endereco);
    if (fila == m_fila.end() || fila->empty())
        return;
    const qsizetype proximo = fila->front();
    fila->pop_front();
    comeca(proximo);
}

// Called after every failure and every advance, so the loop quits as soon as the last unit ends.
void AplicacaoParalela::confereFim()
{
    if (std::all_of(m_execucoes.cbegin(), m_execucoes.cend(), [](const ExecucaoPlano &e) { return e.terminou(); }))
        m_laco.quit();
}

// Of the replies that carry the unit's serial number, the one at the planned final address wins;
// if none is there, the first is used.
void ConfereComProcura(std::vector<ExecucaoPlano> &execucoes, const QList<UnidadeAchada> &procura)
{
    for (ExecucaoPlano &e : execucoes) {
        // The unit by its serial number, where the plan put it if it answers there.
        const UnidadeAchada *achada = nullptr;
        for (const UnidadeAchada &u : procura) {
            if (u.NumeroSerie != e.unidade.linha.serie)
                continue;
            if (!achada || u.IPLocal == e.unidade.ipFinal)
                achada = &u;
        }
        // Only steps the unit took, whether acknowledged or sent without an answer, are checked;
        // the others keep their state for the report.
        for (PassoPlano &p : e.passos) {
            const bool tomado = p.estado == PassoPlano::Estado::Respondido || p.estado == PassoPlano::Estado::SemResposta;
            if (!tomado)
                continue;
            if (!achada) {
                p.naProcura = u"the unit did not answer the final search"_s;
                continue;
            }
            if (p.mudanca.campo == CampoSet::Portas && !achada->portas) {
                // No search shows these ports: the acknowledgement is all there is.
                p.confirmado = p.estado == PassoPlano::Estado::Respondido;
                if (!p.confirmado)
                    p.naProcura = u"no acknowledgement, and no search shows this unit's ports"_s;
                continue;
            }
            // A step is confirmed only when the final search reports the value it set; otherwise
            // the reason quotes what the search showed.
            p.confirmado = ReportaValor(p.mudanca.valor, *achada);
            if (!p.confirmado)
                p.naProcura = u"the final search shows %1"_s.arg(ValorReportado(p.mudanca.campo, *achada));
        }
    }
}

// A unit that has not failed and has no steps counts as confirmed.
bool TudoConfirmado(const std::vector<ExecucaoPlano> &execucoes)
{
    return std::all_of(execucoes.cbegin(), execucoes.cend(), [](const ExecucaoPlano &e) {
        return !e.falhou && std::all_of(e.passos.cbegin(), e.passos.cend(), [](const PassoPlano &p) { return p.confirmado; });
    });
}

namespace {

// Gives the result word and fills motivo with the reason. In a simulation every step is "planned";
// otherwise the step's state chooses the reason, and an interruption accounts for steps that were
// never sent or never checked.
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
        // A unit is "ok" only when it answered the search and every one of its steps was
        // confirmed.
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
