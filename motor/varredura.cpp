#include "motor/varredura.h"

#include "link/comandos.h"
#include "link/datagrama.h"
#include "link/emissor.h"
#include "link/erro.h"
#include "motor/enlace.h"
#include "motor/procura.h"

#include <QHostAddress>

#include <cerrno>
#include <cmath>

namespace {

// How often the pace is kept; each turn sends what the rate allows since the sweep began.
constexpr int PassoMs = 5;
// A sweep whose sends the system refused this many times, and none taken, will not send at all
// (no route to the ranges): it ends rather than go through them all.
constexpr int RecusasSemEnvio = 64;
// More sends while the units likely to have missed every one are this many or more.
constexpr double FaltantesAceitos = 0.01;
// How long the system may have no room for a send before each send it has no room for is refused:
// a full neighbour table answers ENOBUFS for as long as it stays full, and the sweep must end.
constexpr qint64 SemEspacoAteRecusaMs = 1000;

quint32 Numero(const QString &ip)
{
    bool ok = false;
    const quint32 n = QHostAddress(ip).toIPv4Address(&ok);
    return ok ? n : 0;
}

} // namespace

Varredura::Varredura(Enlace &enlace, FaixaEnderecos faixa, int taxa, QObject *parent)
    : QObject(parent), m_enlace(enlace), m_faixa(std::move(faixa)), m_ritmo(taxa),
      m_atraso(std::max<qint64>(1, qint64(m_ritmo.porSegundo()) * IntervaloReenvioMs / 1000)),
      m_respondidos(size_t((m_faixa.tamanho() + 63) / 64), 0), m_silenciosos(m_faixa.tamanho())
{
    m_passo.setTimerType(Qt::PreciseTimer);
    connect(&m_passo, &QTimer::timeout, this, &Varredura::envia);
}

bool Varredura::respondeu(quint32 ip) const
{
    const qint64 i = m_faixa.indice(ip);
    return i >= 0 && !silencioso(i);
}

void Varredura::inicia()
{
    m_ativa = true;
    m_redes = m_enlace.redesProprias();
    m_proprios = m_enlace.enderecosProprios();
    // The PC's own addresses are no unit's.
    for (const QString &proprio : std::as_const(m_proprios)) {
        const qint64 i = m_faixa.indice(Numero(proprio));
        if (i >= 0 && silencioso(i)) {
            m_respondidos[size_t(i / 64)] |= quint64(1) << (i % 64);
            --m_silenciosos;
        }
    }
    m_conexao = connect(&m_enlace, &Enlace::recebido, this, &Varredura::recebe);
    QTimer::singleShot(0, this, [this] {
        if (!m_ativa)
            return;
        m_ritmo.inicia();
        m_passo.start(PassoMs);
        envia();
    });
}

void Varredura::para()
{
    m_ativa = false;
    m_passo.stop();
    QObject::disconnect(m_conexao);
}

void Varredura::recebe(const Datagrama &datagrama)
{
    if (!datagrama.dados.startsWith(PrefixoDescoberta))
        return;
    const qint64 i = m_faixa.indice(Numero(datagrama.remetente));
    if (i < 0 || !silencioso(i))
        return;
    m_respondidos[size_t(i / 64)] |= quint64(1) << (i % 64);
    --m_silenciosos;
    ++m_achados;
    // Sent to again before it answered: the first send (or its reply) was lost, most likely.
    if (m_cursor[1] > i)
        ++m_tardios;
}

Varredura::Envio Varredura::enviaA(qint64 indice)
{
    const QString destino = QHostAddress(m_faixa.endereco(indice)).toString();
    // A broadcast, multicast or reserved address, or a network's own or broadcast address of the PC's
    // adapters, is no unit's: never sent to, and not waited for.
    if (!PodePerguntarA(destino, 0, m_redes, m_proprios)) {
        m_respondidos[size_t(indice / 64)] |= quint64(1) << (indice % 64);
        --m_silenciosos;
        ++m_pulados;
        return Envio::Pulado;
    }
    try {
        if (!m_enlace.enviaSeCouber(destino, QString::fromUtf16(ComandoDescoberta))) {
            if (!m_semEspaco.isValid())
                m_semEspaco.start();
            if (!m_semEspaco.hasExpired(SemEspacoAteRecusaMs))
                return Envio::SemEspaco;
            // No room for a second now: this address is given up, as if refused.
            ++m_recusados;
            if (m_enviados == 0)
                m_falha = FalhaLocal{FalhaLocal::Tipo::EnvioRecusado, 0, {}, {}, destino, TextoErroSocket(ENOBUFS)};
            return Envio::Recusado;
        }
        m_semEspaco.invalidate();
        ++m_enviados;
        return Envio::Feito;
    } catch (const ErroSocket &erro) {
        // No route to this address, say: the others may still be reached.
        ++m_recusados;
        if (m_enviados == 0) {
            m_falha = FalhaLocal{FalhaLocal::Tipo::EnvioRecusado, 0, {}, {}, destino, erro.texto()};
        }
        return Envio::Recusado;
    }
}

void Varredura::envia()
{
    if (!m_ativa)
        return;
    const qint64 tamanho = m_faixa.tamanho();
    for (qint64 devidos = m_ritmo.devidos(); devidos > 0; --devidos) {
        // One step of the stream: the first send to the next address, and each later send to the
        // address its interval behind.
        const qint64 posicao = m_posicao + 1;
        for (int vez = 0; vez < MaisEnvios; ++vez) {
            const qint64 ate = std::clamp<qint64>(posicao - vez * m_atraso, 0, tamanho);
            qint64 &cursor = m_cursor[size_t(vez)];
            const bool manda = cursor < ate && precisa(vez);
            for (; cursor < ate; ++cursor) {
                if (!manda || !silencioso(cursor))
                    continue;
                const Envio envio = enviaA(cursor);
                if (envio == Envio::SemEspaco)
                    return; // the same send, on a later turn
                if (envio == Envio::Pulado)
                    continue;
                m_maisEnvios = std::max(m_maisEnvios, vez + 1);
                if (m_enviados == 0 && m_recusados >= RecusasSemEnvio)
                    return termina();
            }
        }
        m_posicao = posicao;
        m_ritmo.conta();
        if (acabou()) {
            if (m_enviados > 0)
                m_falha.reset();
            return termina();
        }
    }
}

bool Varredura::precisa(int vez) const
{
    if (vez < MenosEnvios)
        return true;
    if (m_achados == 0)
        return false;
    // The units of the whole ranges, by those among the addresses sent to first so far.
    const double unidades = double(m_achados) * double(m_faixa.tamanho()) / double(std::max<qint64>(1, m_cursor[0]));
    // Half a late unit more than seen, so that a few units all found at once do not prove a clean link.
    const double perdida = (double(m_tardios) + 0.5) / (double(m_achados) + 1.0);
    const double todasPerdidas = std::pow(perdida, vez);
    return unidades * todasPerdidas / (1.0 - todasPerdidas) >= FaltantesAceitos;
}

bool Varredura::acabou() const
{
    if (m_silenciosos == 0)
        return true;
    for (int vez = 0; vez < MaisEnvios; ++vez)
        if (m_cursor[size_t(vez)] < m_faixa.tamanho() && precisa(vez))
            return false;
    return true;
}

void Varredura::termina()
{
    if (!m_ativa)
        return;
    para();
    emit enviada();
}
