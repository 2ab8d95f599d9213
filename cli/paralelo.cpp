/*
 * Runs every unit's provisioning at once over one Enlace. The constructor gives each run a
 * single-shot timer and maps each non-empty unit address to its run's index. executa sends each
 * unfinished run's first command, then blocks in a local event loop. A datagram from a mapped
 * address feeds that run's recebe, and a time-out feeds its expira. Whatever command either
 * returns goes out through envia, which restarts that run's timer. A finished run stops its timer
 * and emits terminou, and the loop quits when no run is left active.
 */
#include "cli/paralelo.h"

#include "cli/enlace.h"
#include "cli/sinais.h"
#include "link/ascii.h"

#include <QTimer>

using namespace Qt::StringLiterals;

ProvisionamentoParalelo::ProvisionamentoParalelo(Enlace &enlace, std::vector<ExecucaoUnidade> execucoes, int esperaMs,
                                                 QObject *parent)
    : QObject(parent), m_enlace(enlace), m_execucoes(std::move(execucoes)), m_esperaMs(esperaMs)
{
    for (qsizetype i = 0; i < qsizetype(m_execucoes.size()); ++i) {
        auto *prazo = new QTimer(this);
        prazo->setSingleShot(true);
        connect(prazo, &QTimer::timeout, this, [this, i] { expira(i); });
        m_prazos.push_back(prazo);
        // A run with an empty address gets no entry, so no datagram can advance it. When two runs
        // share an address, insert keeps only the later index.
        if (!m_execucoes[size_t(i)].ip().isEmpty())
            m_porEndereco.insert(m_execucoes[size_t(i)].ip(), i);
    }
    connect(&m_enlace, &Enlace::recebido, this, &ProvisionamentoParalelo::recebe);
}

void ProvisionamentoParalelo::executa()
{
    for (qsizetype i = 0; i < qsizetype(m_execucoes.size()); ++i) {
        if (m_execucoes[size_t(i)].terminou()) {
            emit terminou(i);
            continue;
        }
        ++m_ativas;
        envia(i, m_execucoes[size_t(i)].inicia());
    }
    emit mudou();
    if (AvisoTermino *aviso = AvisoGlobal())
        connect(aviso, &AvisoTermino::terminar, &m_laco, &QEventLoop::quit);
    // With nothing active, or a signal already recorded, executa returns without entering the
    // loop.
    if (m_ativas > 0 && SinalRecebido() == 0)
        m_laco.exec();
    disconnect(&m_enlace, &Enlace::recebido, this, &ProvisionamentoParalelo::recebe);
}

void ProvisionamentoParalelo::recebe(const Datagrama &datagrama)
{
    const auto encontrada = m_porEndereco.constFind(datagrama.remetente);
    if (encontrada == m_porEndereco.cend())
        return; // not one of the units being provisioned: it advances nothing
    const qsizetype i = *encontrada;
    ExecucaoUnidade &execucao = m_execucoes[size_t(i)];
    if (execucao.terminou())
        return;
    envia(i, execucao.recebe(datagrama.remetente, BytesParaTexto(datagrama.dados)));
    emit mudou();
}

void ProvisionamentoParalelo::expira(qsizetype i)
{
    envia(i, m_execucoes[size_t(i)].expira());
    emit mudou();
}

void ProvisionamentoParalelo::envia(qsizetype i, const std::optional<QString> &comando)
{
    ExecucaoUnidade &execucao = m_execucoes[size_t(i)];
    if (comando) {
        try {
            m_enlace.envia(execucao.ip(), *comando);
            m_prazos[size_t(i)]->start(m_esperaMs);
        } catch (const ErroSocket &erro) {
            // A failed send starts no timer; encerraSeTerminou below decides from falha's effect
            // whether the run is over.
            execucao.falha(u"cannot send to %1: %2"_s.arg(execucao.ip(), erro.texto()));
        }
    }
    encerraSeTerminou(i);
}

void ProvisionamentoParalelo::encerraSeTerminou(qsizetype i)
{
    if (!m_execucoes[size_t(i)].terminou())
        return;
    m_prazos[size_t(i)]->stop();
    emit terminou(i);
    // m_ativas counts only the runs unfinished when executa began, and each one reaches here once,
    // because finished runs return early in recebe.
    if (--m_ativas == 0)
        m_laco.quit();
}
