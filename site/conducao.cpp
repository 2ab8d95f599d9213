#include "site/conducao.h"

#include "link/ascii.h"
#include "site/enlace.h"
#include "site/interrupcao.h"

#include <QTimer>

using namespace Qt::StringLiterals;

Conducao::Conducao(Enlace &enlace, std::vector<Conversa> conversas, int esperaMs, QObject *parent)
    : QObject(parent), m_enlace(enlace), m_conversas(std::move(conversas)), m_presas(m_conversas.size()),
      m_esperaMs(esperaMs)
{
    for (qsizetype i = 0; i < qsizetype(m_conversas.size()); ++i) {
        auto *prazo = new QTimer(this);
        prazo->setSingleShot(true);
        connect(prazo, &QTimer::timeout, this, [this, i] { expira(i); });
        m_prazos.push_back(prazo);
    }
    connect(&m_enlace, &Enlace::recebido, this, &Conducao::recebe);
}

void Conducao::executa()
{
    for (qsizetype i = 0; i < qsizetype(m_conversas.size()); ++i) {
        Conversa &c = m_conversas[size_t(i)];
        if (c.terminou()) {
            emit terminou(i);
            continue;
        }
        c.inicia();
        ++m_ativas;
        despacha(i);
    }
    emit mudou();
    connect(&Interrupcoes(), &Interrupcao::interrompida, &m_laco, &QEventLoop::quit);
    if (m_ativas > 0 && Interrupcoes().codigo() == 0)
        m_laco.exec();
    disconnect(&m_enlace, &Enlace::recebido, this, &Conducao::recebe);
    for (QTimer *t : m_prazos)
        t->stop();
    if (Interrupcoes().codigo() == 0)
        m_enlace.confereEscuta();
}

void Conducao::despacha(qsizetype i)
{
    Conversa &c = m_conversas[size_t(i)];
    libera(i);
    const Passo *passo = c.passoAtual();
    if (!passo) {
        m_prazos[size_t(i)]->stop();
        emit terminou(i);
        if (--m_ativas == 0)
            m_laco.quit();
        return;
    }
    for (const QString &origem : passo->origens) {
        const qsizetype ouvinte = m_ouvinte.value(origem, -1);
        if (ouvinte >= 0 && ouvinte != i) {
            m_esperam[origem].push_back(i);
            return;
        }
    }
    for (const QString &origem : passo->origens) {
        m_ouvinte.insert(origem, i);
        if (!m_presas[size_t(i)].contains(origem))
            m_presas[size_t(i)] << origem;
    }
    enviaPasso(i);
}

void Conducao::enviaPasso(qsizetype i)
{
    Conversa &c = m_conversas[size_t(i)];
    const Passo *passo = c.passoAtual();
    try {
        if (passo->destino == QLatin1StringView(EnderecoBroadcast))
            m_enlace.enviaATodas(passo->comando);
        else
            m_enlace.envia(passo->destino, passo->comando);
        m_prazos[size_t(i)]->start(m_esperaMs);
    } catch (const Erro &erro) {
        c.falha(u"cannot send to %1: %2"_s.arg(passo->destino, erro.texto()));
        despacha(i);
    }
}

void Conducao::libera(qsizetype i)
{
    const Passo *passo = m_conversas[size_t(i)].passoAtual();
    const QStringList presas = std::exchange(m_presas[size_t(i)], {});
    QStringList livres;
    for (const QString &endereco : presas) {
        if (passo && passo->origens.contains(endereco)) {
            m_presas[size_t(i)] << endereco;
            continue;
        }
        m_ouvinte.remove(endereco);
        livres << endereco;
    }
    // The next in line at each freed address; it may need others still held, and then waits there.
    for (const QString &endereco : livres) {
        auto fila = m_esperam.find(endereco);
        if (fila == m_esperam.end() || fila->empty())
            continue;
        const qsizetype proximo = fila->front();
        fila->pop_front();
        despacha(proximo);
    }
}

void Conducao::recebe(const Datagrama &datagrama)
{
    const qsizetype i = m_ouvinte.value(datagrama.remetente, -1);
    if (i < 0)
        return; // nobody waits for this address: it advances nothing
    Conversa &c = m_conversas[size_t(i)];
    const int respondidos = c.respondidos();
    c.recebe(datagrama.remetente, BytesParaTexto(datagrama.dados));
    if (!c.terminou() && c.respondidos() == respondidos)
        return; // not an answer: a discovery reply, say
    m_prazos[size_t(i)]->stop();
    despacha(i);
    emit mudou();
}

void Conducao::expira(qsizetype i)
{
    Conversa &c = m_conversas[size_t(i)];
    const Passo *antes = c.passoAtual();
    c.expira();
    if (antes && c.passoAtual() == antes)
        enviaPasso(i); // a re-send of the same command, still holding its addresses
    else
        despacha(i);
    emit mudou();
}
