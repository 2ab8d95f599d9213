/*
 * Puts the link on UDP sockets. The constructor checks any named adapter, binds the listener on
 * the given port, relays its signals through Enlace, and opens a sender held to that adapter,
 * turning each failure into an ErroLocal of its own kind. Sends go to PortaUnidade as the
 * TextoParaBytes of the text. encerra stops the listener, optionally handing its queue on first,
 * and reports what was left.
 */
#include "motor/enlaceudp.h"

#include "link/ascii.h"
#include "link/diagnostico.h"
#include "link/emissor.h"
#include "link/receptor.h"

#include <QHostAddress>
#include <QNetworkInterface>

#include <cerrno>

// True at the first adapter that is up, not loopback and holds an IPv4 entry; enviaATodas asks
// only when no adapter was named.
bool HaAdaptadorIPv4()
{
    const auto adaptadores = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &adaptador : adaptadores) {
        const auto flags = adaptador.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const auto enderecos = adaptador.addressEntries();
        for (const QNetworkAddressEntry &entrada : enderecos)
            if (entrada.ip().protocol() == QAbstractSocket::IPv4Protocol)
                return true;
    }
    return false;
}

namespace {

QList<quint32> EnderecosIPv4(const QNetworkInterface &adaptador)
{
    QList<quint32> ips;
    const auto entradas = adaptador.addressEntries();
    for (const QNetworkAddressEntry &entrada : entradas) {
        bool ok = false;
        const quint32 ip = entrada.ip().toIPv4Address(&ok);
        // Both the conversion and the protocol must say IPv4 for an entry to count.
        if (ok && entrada.ip().protocol() == QAbstractSocket::IPv4Protocol)
            ips << ip;
    }
    return ips;
}

// Names offered when a named adapter does not exist: loopback adapters and those without IPv4 are
// left out, whether up or not.
QStringList NomesAdaptadores()
{
    QStringList nomes;
    const auto adaptadores = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &a : adaptadores)
        if (!a.flags().testFlag(QNetworkInterface::IsLoopBack) && !EnderecosIPv4(a).isEmpty())
            nomes << a.name();
    return nomes;
}

FalhaLocal Falha(FalhaLocal::Tipo tipo, quint16 porta = 0, const QString &texto = {}, const QString &adaptador = {})
{
    FalhaLocal falha;
    falha.tipo = tipo;
    falha.porta = porta;
    falha.textoSistema = texto;
    falha.adaptador = adaptador;
    return falha;
}

} // namespace

EnlaceUdp::EnlaceUdp(const QString &adaptador, QObject *parent, quint16 porta, qsizetype limiteFila)
    : Enlace(parent), m_adaptador(adaptador)
{
    m_portaEscuta = porta;
    // An empty name leaves the link unrestricted, so no adapter is checked.
    if (!m_adaptador.isEmpty()) {
        const QNetworkInterface a = QNetworkInterface::interfaceFromName(m_adaptador);
        if (!a.isValid()) {
            FalhaLocal falha = Falha(FalhaLocal::Tipo::AdaptadorInexistente, 0, {}, m_adaptador);
            falha.adaptadores = NomesAdaptadores();
            throw ErroLocal(falha);
        }
        // A named adapter must be up and hold an IPv4 address.
        if (!a.flags().testFlag(QNetworkInterface::IsUp) || EnderecosIPv4(a).isEmpty())
            throw ErroLocal(Falha(FalhaLocal::Tipo::AdaptadorInativo, 0, {}, m_adaptador));
    }
    try {
        m_receptor = std::make_unique<ReceptorUdp>(porta);
    } catch (const ErroSocket &erro) {
        // The listener's words are the same for every failed bind; its error number tells them apart.
        switch (erro.codigo()) {
        case EADDRINUSE: throw ErroLocal(Falha(FalhaLocal::Tipo::PortaOcupada, porta));
        case EACCES: throw ErroLocal(Falha(FalhaLocal::Tipo::PortaPrivilegiada, porta));
        default: throw ErroLocal(Falha(FalhaLocal::Tipo::EscutaImpossivel, porta, erro.texto()));
        }
    }
    // A limit of zero or less keeps the listener's own queue limit.
    if (limiteFila > 0)
        m_receptor->setLimiteFila(limiteFila);
    // Datagrams pass through entrega, so each one also clears a standing listener failure.
    connect(m_receptor.get(), &ReceptorUdp::datagramaRecebido, this, &EnlaceUdp::entrega);
    connect(m_receptor.get(), &ReceptorUdp::descartados, this, &Enlace::descartados);
    connect(m_receptor.get(), &ReceptorUdp::descartadosPeloSistema, this, &Enlace::descartadosPeloSistema);
    connect(m_receptor.get(), &ReceptorUdp::falhou, this, &EnlaceUdp::relataFalha);
    connect(m_receptor.get(), &ReceptorUdp::restaurado, this, &EnlaceUdp::relataRestauro);
    try {
        m_emissor = std::make_unique<EmissorUdp>();
        m_emissor->limitaAoAdaptador(m_adaptador);
    } catch (const ErroSocket &erro) {
        throw ErroLocal(Falha(FalhaLocal::Tipo::EmissorImpossivel, 0, erro.texto()));
    }
}

EnlaceUdp::~EnlaceUdp()
{
    // Nothing is handed over once this object starts going away; what is left is said.
    encerra();
}

void EnlaceUdp::encerra(bool entregaRecebidos)
{
    if (!m_receptor)
        return;
    // Reading stops first so nothing new joins the queue, then what was queued is handed on as
    // received, before para counts what remains.
    if (entregaRecebidos) {
        m_receptor->paraLeitura();
        m_receptor->entregaFila();
    }
    // Late copies of what the engine judged were handled with their first; only the rest is unsaid.
    const ReceptorUdp::Resto resto = m_receptor->para([this](const Datagrama &d) { return copiaDeJulgado(d); });
    // Such copies are only logged; each of the other counts becomes its signal, emitted only when
    // nonzero.
    if (resto.copias > 0)
        qCInfo(Diagnostico, "link on port %u: %lld late copies of datagrams already judged were left when it stopped",
               unsigned(m_portaEscuta), resto.copias);
    if (resto.descartados > 0)
        emit descartados(resto.descartados);
    if (resto.perdasSistema > 0)
        emit descartadosPeloSistema(resto.perdasSistema);
    if (resto.naoEntregues > 0)
        emit naoEntregues(resto.naoEntregues);
}

void EnlaceUdp::envia(const QString &host, const QString &texto)
{
    // A refusal from the sender is not caught here, so it leaves as ErroSocket.
    m_emissor->envia(host, PortaUnidade, TextoParaBytes(texto));
}

bool EnlaceUdp::enviaSeCouber(const QString &host, const QString &texto)
{
    return m_emissor->enviaSeCouber(host, PortaUnidade, TextoParaBytes(texto));
}

QStringList EnlaceUdp::enderecosProprios() const
{
    QStringList ips;
    const auto adaptadores = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &a : adaptadores) {
        // With an adapter named, only its addresses count; loopback addresses are kept here,
        // unlike in redesProprias.
        if (!m_adaptador.isEmpty() && a.name() != m_adaptador)
            continue;
        for (quint32 ip : EnderecosIPv4(a))
            ips << QHostAddress(ip).toString();
    }
    return ips;
}

QList<RedePropria> EnlaceUdp::redesProprias() const
{
    QList<RedePropria> redes;
    const auto adaptadores = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &a : adaptadores) {
        if ((!m_adaptador.isEmpty() && a.name() != m_adaptador) || a.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const auto entradas = a.addressEntries();
        for (const QNetworkAddressEntry &e : entradas) {
            bool ok = false;
            const quint32 ip = e.ip().toIPv4Address(&ok);
            // Each IPv4 entry pairs the adapter's name with its address and mask, so a caller can
            // tell which network a broadcast reaches.
            if (ok && e.ip().protocol() == QAbstractSocket::IPv4Protocol)
                redes.append({a.name(), ip, e.netmask().toIPv4Address()});
        }
    }
    return redes;
}

void EnlaceUdp::enviaATodas(const QString &texto)
{
    // A named adapter was checked when the link was built; without one, an IPv4 adapter must exist
    // at the time of sending.
    if (m_adaptador.isEmpty() && !HaAdaptadorIPv4())
        throw ErroLocal(Falha(FalhaLocal::Tipo::SemAdaptadorIPv4));
    try {
        m_emissor->envia(QString::fromLatin1(EnderecoBroadcast), PortaUnidade, TextoParaBytes(texto));
    } catch (const ErroSocket &erro) {
        // The socket error becomes BroadcastRecusado, with the system's text and the adapter's
        // name, if any.
        throw ErroLocal(Falha(FalhaLocal::Tipo::BroadcastRecusado, 0, erro.texto(), m_adaptador));
    }
}

int EnlaceUdp::bufferConcedido() const
{
    return m_receptor->bufferConcedido();
}
