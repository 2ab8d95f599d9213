/*
 * Runs every simulated unit on one UDP socket bound to all addresses. `le` drains incoming
 * datagrams, recovering each one's destination from IP_PKTINFO. `trata` finds the units a datagram
 * is for through Destinatarios, draws their losses, has Atende build each reply, and queues it at
 * once or after the unit's delay. `despacha` sends the queue in order, each reply from its unit's
 * own address. When the socket is full it waits for the write notifier, or for a 1 ms timer on
 * ENOBUFS. `abre` connects the notifiers that drive the rest, and `criaEnderecos` adds every
 * unit's address to the device.
 */
#include "tools/unitsim/simulador.h"

#include "link/ascii.h"
#include "link/datagrama.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Room for a thousand replies queued at once on their way out, and for bursts coming in.
constexpr int BufferSocket = 8 * 1024 * 1024;
// Room for the largest UDP payload, so recvmsg never truncates a datagram.
constexpr int MaiorDatagrama = 65536;
// Failures reported one by one before only the count is kept.
constexpr qint64 FalhasMostradas = 5;

} // namespace

// These initialisers read m_unidades, which works only while it is declared before m_estados and
// m_destinatarios.
Simulador::Simulador(std::vector<UnidadeSimulada> unidades, QString dispositivo, quint32 semente, QObject *parent)
    : QObject(parent), m_unidades(std::move(unidades)), m_estados(m_unidades.size()), m_destinatarios(m_unidades),
      m_dispositivo(std::move(dispositivo))
{
    for (size_t i = 0; i < m_unidades.size(); ++i) {
        // A unit with no loss gets no generator. It draws nothing, and its datagrams are never
        // dropped.
        if (m_unidades[i].perda > 0)
            m_estados[i].perdas = std::make_unique<Perdas>(m_unidades[i].perda, semente, static_cast<quint32>(i));
    }

    // The device's queue was full: try again shortly rather than drop the reply.
    m_novaTentativa.setSingleShot(true);
    m_novaTentativa.setInterval(1);
    connect(&m_novaTentativa, &QTimer::timeout, this, &Simulador::despacha);
}

Simulador::~Simulador()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

bool Simulador::abre(quint16 porta, QString &erro)
{
    m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_socket < 0) {
        erro = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const int sim = 1;
    ::setsockopt(m_socket, SOL_SOCKET, SO_BROADCAST, &sim, sizeof sim);
    ::setsockopt(m_socket, IPPROTO_IP, IP_PKTINFO, &sim, sizeof sim);
    // The FORCE options go past the system's buffer limit but need CAP_NET_ADMIN. Their failure is
    // ignored, and the default sizes stay.
    for (int opcao : {SO_RCVBUFFORCE, SO_SNDBUFFORCE})
        ::setsockopt(m_socket, SOL_SOCKET, opcao, &BufferSocket, sizeof BufferSocket);

    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(porta);
    // Bound to every address, so one socket hears all units, the addresses added later, and the
    // broadcasts.
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(m_socket, reinterpret_cast<const sockaddr *>(&local), sizeof local) != 0) {
        erro = u"cannot bind 0.0.0.0:%1: %2"_s.arg(porta).arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }

    // The write notifier starts disabled and is enabled only while despacha waits for room. An
    // idle UDP socket is always writable and would fire without pause.
    m_leitura = new QSocketNotifier(m_socket, QSocketNotifier::Read, this);
    connect(m_leitura, &QSocketNotifier::activated, this, &Simulador::le);
    m_escrita = new QSocketNotifier(m_socket, QSocketNotifier::Write, this);
    m_escrita->setEnabled(false);
    connect(m_escrita, &QSocketNotifier::activated, this, &Simulador::despacha);
    return true;
}

bool Simulador::criaEnderecos(QString &erro)
{
    if (!m_enderecos.abre(m_dispositivo, erro))
        return false;
    QList<quint32> ips;
    // There is one entry per unit even when units share an address. adiciona sends each address
    // once.
    for (const UnidadeSimulada &u : m_unidades)
        ips << u.ip;
    return m_enderecos.adiciona(ips, erro);
}

bool Simulador::registraEm(const QString &arquivo, QString &erro)
{
    m_registro.setFileName(arquivo);
    if (!m_registro.open(QIODevice::WriteOnly | QIODevice::Append)) {
        erro = arquivo + u": "_s + m_registro.errorString();
        return false;
    }
    return true;
}

void Simulador::le()
{
    QByteArray buffer(MaiorDatagrama, Qt::Uninitialized);
    for (;;) {
        sockaddr_in remetente{};
        iovec parte{buffer.data(), static_cast<size_t>(buffer.size())};
        alignas(cmsghdr) char controle[CMSG_SPACE(sizeof(in_pktinfo))];
        msghdr mensagem{};
        mensagem.msg_name = &remetente;
        mensagem.msg_namelen = sizeof remetente;
        mensagem.msg_iov = &parte;
        mensagem.msg_iovlen = 1;
        mensagem.msg_control = controle;
        mensagem.msg_controllen = sizeof controle;
        // The socket is nonblocking, so the loop reads until recvmsg fails with EAGAIN, handling
        // every waiting datagram on one notification.
        const ssize_t lidos = ::recvmsg(m_socket, &mensagem, 0);
        if (lidos < 0)
            break; // drained (or a transient error, which the next notification retries)

        // Stays 0 when no IP_PKTINFO arrives.
        quint32 destino = 0;
        for (cmsghdr *c = CMSG_FIRSTHDR(&mensagem); c; c = CMSG_NXTHDR(&mensagem, c)) {
            if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
                in_pktinfo info;
                std::memcpy(&info, CMSG_DATA(c), sizeof info);
                // ipi_addr is the header's destination, either a unit's address or a broadcast,
                // and it decides which units are targets.
                destino = ntohl(info.ipi_addr.s_addr);
            }
        }
        trata(buffer.left(lidos), ntohl(remetente.sin_addr.s_addr), destino);
    }
    // Sends the replies queued without delay for the datagrams just read, together.
    despacha();
}

void Simulador::trata(const QByteArray &dados, quint32 origem, quint32 destino)
{
    ++m_recebidos;
    const Destinatarios::Alvos paraQuem = m_destinatarios.para(destino);
    const std::vector<size_t> &alvos = paraQuem.indices;
    const bool porBroadcast = paraQuem.porBroadcast;

    // Which of them hear it. The draw comes first, for every unit it was for, so that the losses
    // repeat whatever the timing of a restart.
    struct Ouvinte
    {
        size_t indice;
        bool respostaPerdida;
    };
    std::vector<Ouvinte> ouvintes;
    // Every target draws, even one that is restarting, so each unit's draws depend only on the
    // sequence of its own datagrams.
    for (size_t i : alvos) {
        Estado &e = m_estados[i];
        const Perdas::Sorteio sorteio = e.perdas ? e.perdas->sorteia() : Perdas::Sorteio{};
        if (sorteio.entrada)
            ++m_perdidos;
        else if (!e.reinicio.hasExpired())
            ++m_ignorados;
        else
            ouvintes.push_back({i, sorteio.saida});
    }
    // Logged when the datagram reached no unit at all, or when at least one heard it. A datagram
    // that every target lost or ignored is not logged.
    if (alvos.empty() || !ouvintes.empty())
        registra(origem, destino, porBroadcast ? u"*"_s : (alvos.empty() ? u"-"_s : TextoIP(destino)), dados);

    const QString comando = BytesParaTexto(dados);
    // A "$TIPL" broadcast is read by every unit but taken by one: the others let it pass unread.
    const std::optional<QString> serieTipl = SerieDoTipl(comando);
    for (const Ouvinte &o : ouvintes) {
        UnidadeSimulada &u = m_unidades[o.indice];
        if (u.silenciosa || PassaAoLado(u, comando, serieTipl))
            continue;
        // The old address and mask are kept for updating Destinatarios and as the reply's source.
        // So the reply to an address change still comes from the address the PC wrote to.
        const quint32 ipAntigo = u.ip;
        const quint32 mascaraAntiga = u.mascara;
        const Atendimento a = Atende(u, comando);
        if (a.ipNovo) {
            // The new address must exist before the PC can hear of it; the old one stays, since the
            // unit answers from there before it restarts.
            QString erro;
            // A failure only warns, and the unit takes the new address anyway.
            if (!m_enderecos.adiciona({*a.ipNovo}, erro))
                qWarning("unitsim: %s", qPrintable(erro));
            u.ip = *a.ipNovo;
            // Until this deadline passes, hasExpired is false and trata counts the unit's
            // datagrams as ignored.
            if (u.reinicioMs > 0)
                m_estados[o.indice].reinicio.setRemainingTime(u.reinicioMs, Qt::PreciseTimer);
        }
        // A command can change the mask without changing the address, so both are compared.
        if (u.ip != ipAntigo || u.mascara != mascaraAntiga)
            m_destinatarios.atualiza(o.indice, ipAntigo, mascaraAntiga, u);
        if (!a.responde)
            continue;
        if (o.respostaPerdida)
            ++m_respostasPerdidas;
        else
            agenda({ipAntigo, origem, a.resposta}, u.atrasoMs);
    }
}

void Simulador::agenda(const Saida &saida, int atrasoMs)
{
    // With no delay the reply is only queued. The despacha at the end of le sends it along with
    // the rest of the drain.
    if (atrasoMs <= 0) {
        m_fila.push_back(saida);
        return;
    }
    // A delayed reply joins the end of the queue when its timer fires, so replies leave in the
    // order their delays end, not in the order the datagrams came.
    QTimer::singleShot(atrasoMs, this, [this, saida] {
        m_fila.push_back(saida);
        despacha();
    });
}

void Simulador::despacha()
{
    while (!m_fila.empty()) {
        // The front entry stays queued until it is sent or given up, so a retry resends the same
        // reply.
        const Saida &s = m_fila.front();
        sockaddr_in pc{};
        pc.sin_family = AF_INET;
        pc.sin_port = htons(PortaEscuta);
        pc.sin_addr.s_addr = htonl(s.destino);
        iovec parte{const_cast<char *>(s.dados.constData()), static_cast<size_t>(s.dados.size())};
        // The reply leaves from the unit's own address although the socket is bound to all of them.
        alignas(cmsghdr) char controle[CMSG_SPACE(sizeof(in_pktinfo))] = {};
        msghdr mensagem{};
        mensagem.msg_name = &pc;
        mensagem.msg_namelen = sizeof pc;
        mensagem.msg_iov = &parte;
        mensagem.msg_iovlen = 1;
        mensagem.msg_control = controle;
        mensagem.msg_controllen = sizeof controle;
        // The control buffer holds exactly one IP_PKTINFO. ipi_spec_dst chooses the source
        // address, and an ipi_ifindex of 0 leaves the interface to routing.
        cmsghdr *c = CMSG_FIRSTHDR(&mensagem);
        c->cmsg_level = IPPROTO_IP;
        c->cmsg_type = IP_PKTINFO;
        c->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
        in_pktinfo info{};
        info.ipi_spec_dst.s_addr = htonl(s.origem);
        std::memcpy(CMSG_DATA(c), &info, sizeof info);

        if (::sendmsg(m_socket, &mensagem, 0) < 0) {
            // The socket buffer is full. The reply stays at the front until the write notifier
            // fires.
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                m_escrita->setEnabled(true);
                return;
            }
            if (errno == ENOBUFS) {
                m_novaTentativa.start();
                return;
            }
            // Any other error drops the reply. Only the first five are printed, while the count
            // keeps growing.
            if (++m_falhas <= FalhasMostradas)
                qWarning("unitsim: reply from %s to %s failed: %s", qPrintable(TextoIP(s.origem)),
                         qPrintable(TextoIP(s.destino)), std::strerror(errno));
        } else {
            ++m_enviados;
        }
        m_fila.pop_front();
    }
    // m_escrita exists only once abre has run.
    if (m_escrita)
        m_escrita->setEnabled(false);
}

void Simulador::registra(quint32 origem, quint32 destino, const QString &marca, const QByteArray &dados)
{
    if (!m_registro.isOpen())
        return;
    const QString linha = TextoIP(origem) + u'\t' + TextoIP(destino) + u'\t' + marca + u'\t' + EscapaBytes(dados) + u'\n';
    m_registro.write(linha.toLatin1());
    // Flushed after every line, so the log is complete up to the last datagram even if the process
    // is killed.
    m_registro.flush();
}
