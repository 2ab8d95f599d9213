#include "motor/varredura.h"

#include "link/comandos.h"
#include "link/datagrama.h"
#include "link/erro.h"
#include "motor/enlace.h"

#include <QHostAddress>

#include <cmath>

namespace {

// How often the pace is kept; each turn sends what the rate allows since the pass began.
constexpr int PassoMs = 5;
// A sweep whose sends the system refused this many times, and none taken, will not send at all
// (no route to the ranges): it ends rather than go through them all.
constexpr int RecusasSemEnvio = 64;
// More passes while the units likely to have missed every one are this many or more.
constexpr double FaltantesAceitos = 0.01;

quint32 Numero(const QString &ip)
{
    bool ok = false;
    const quint32 n = QHostAddress(ip).toIPv4Address(&ok);
    return ok ? n : 0;
}

} // namespace

Varredura::Varredura(Enlace &enlace, FaixaEnderecos faixa, int taxa, QObject *parent)
    : QObject(parent), m_enlace(enlace), m_faixa(std::move(faixa)), m_taxa(std::max(1, taxa)),
      m_respondidos(size_t((m_faixa.tamanho() + 63) / 64), 0), m_achadosNaPassada(MaisPassadas + 1, 0)
{
    m_passo.setTimerType(Qt::PreciseTimer);
    connect(&m_passo, &QTimer::timeout, this, &Varredura::envia);
}

bool Varredura::respondeu(quint32 ip) const
{
    const qint64 i = m_faixa.indice(ip);
    return i >= 0 && (m_respondidos[size_t(i / 64)] >> (i % 64) & 1);
}

void Varredura::inicia()
{
    m_ativa = true;
    // The PC's own addresses are no unit's.
    for (const QString &proprio : m_enlace.enderecosProprios()) {
        const qint64 i = m_faixa.indice(Numero(proprio));
        if (i >= 0)
            m_respondidos[size_t(i / 64)] |= quint64(1) << (i % 64);
    }
    m_conexao = connect(&m_enlace, &Enlace::recebido, this, &Varredura::recebe);
    QTimer::singleShot(0, this, [this] {
        if (!m_ativa)
            return;
        m_passada = 1;
        m_relogio.start();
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
    if (i < 0)
        return;
    quint64 &palavra = m_respondidos[size_t(i / 64)];
    const quint64 bit = quint64(1) << (i % 64);
    if (palavra & bit)
        return;
    palavra |= bit;
    ++m_achadosNaPassada[size_t(m_passada)];
}

void Varredura::envia()
{
    if (!m_ativa)
        return;
    // What the rate allows since the pass began, the first at once; after a stall no more than a
    // twentieth of a second's worth, so that the pace never turns into a burst.
    const qint64 devidos = m_relogio.elapsed() * m_taxa / 1000 + 1 - m_enviadosNaPassada;
    qint64 agora = std::min<qint64>(devidos, std::max(1, m_taxa / 20));
    const QString comando = QString::fromUtf16(ComandoDescoberta);
    while (agora > 0 && m_proximo < m_faixa.tamanho()) {
        const qint64 i = m_proximo++;
        if (m_respondidos[size_t(i / 64)] >> (i % 64) & 1)
            continue;
        const QString destino = QHostAddress(m_faixa.endereco(i)).toString();
        ++m_enviadosNaPassada;
        --agora;
        try {
            m_enlace.envia(destino, comando);
            ++m_enviados;
        } catch (const ErroSocket &erro) {
            // No route to this address, say: the others may still be reached.
            if (m_enviados == 0 && ++m_recusados >= RecusasSemEnvio) {
                m_falha = FalhaLocal{FalhaLocal::Tipo::EnvioRecusado, 0, {}, {}, destino, erro.texto()};
                return termina();
            }
            if (m_enviados == 0 && !m_falha)
                m_falha = FalhaLocal{FalhaLocal::Tipo::EnvioRecusado, 0, {}, {}, destino, erro.texto()};
        }
    }
    if (m_proximo < m_faixa.tamanho())
        return;
    m_passo.stop();
    if (m_enviados > 0)
        m_falha.reset();
    if (m_falha || !outraPassada())
        return termina();
    const qint64 espera = std::max<qint64>(0, IntervaloPassadasMs - m_relogio.elapsed());
    QTimer::singleShot(espera, this, [this] {
        if (!m_ativa)
            return;
        ++m_passada;
        m_proximo = 0;
        m_enviadosNaPassada = 0;
        m_relogio.restart();
        m_passo.start(PassoMs);
        envia();
    });
}

bool Varredura::outraPassada() const
{
    if (m_passada >= MaisPassadas)
        return false;
    bool resta = false;
    for (qint64 i = 0; i < m_faixa.tamanho() && !resta; i += 64) {
        const qint64 bits = std::min<qint64>(64, m_faixa.tamanho() - i);
        const quint64 cheia = bits == 64 ? ~quint64(0) : (quint64(1) << bits) - 1;
        resta = m_respondidos[size_t(i / 64)] != cheia;
    }
    if (!resta)
        return false;
    if (m_passada < MenosPassadas)
        return true;
    qint64 achados = 0;
    qint64 tardios = 0;
    for (int k = 1; k <= m_passada; ++k) {
        achados += m_achadosNaPassada[size_t(k)];
        if (k > 1)
            tardios += m_achadosNaPassada[size_t(k)];
    }
    // Half a late unit more than seen, so that a few units all found at once do not prove a clean link.
    const double perdida = (double(tardios) + 0.5) / (double(achados) + 1.0);
    const double todasPerdidas = std::pow(perdida, m_passada);
    return double(achados) * todasPerdidas / (1.0 - todasPerdidas) >= FaltantesAceitos;
}

void Varredura::termina()
{
    if (!m_ativa)
        return;
    para();
    emit enviada();
}
