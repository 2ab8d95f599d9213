#include "link/emissor.h"

#include "link/datagrama.h"
#include "link/erro.h"

#include <QNetworkInterface>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

class SocketUnico
{
public:
    explicit SocketUnico(int fd) : m_fd(fd) {}
    ~SocketUnico()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SocketUnico(const SocketUnico &) = delete;
    SocketUnico &operator=(const SocketUnico &) = delete;
    int fd() const { return m_fd; }
    int solta() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

[[noreturn]] void levantaErroEnvio(int codigo)
{
    if (codigo == EMSGSIZE)
        throw ErroSocket(u"Package Size Too Big."_s, codigo);
    throw ErroSocket(TextoErroSocket(codigo), codigo);
}

sockaddr_in enderecoIPv4(quint32 ipEmOrdemDeRede, quint16 porta)
{
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_port = htons(porta);
    endereco.sin_addr.s_addr = ipEmOrdemDeRede;
    return endereco;
}

// 0 when sent whole, else the system's error number (or -1 for a short send).
int enviaPor(int fd, const sockaddr_in &destino, const QByteArray &dados, int flags = 0)
{
    ssize_t enviados = -1;
    for (int vez = 0; vez < 2 && enviados < 0; ++vez) {
        enviados = ::sendto(fd, dados.constData(), size_t(dados.size()), flags,
                            reinterpret_cast<const sockaddr *>(&destino), sizeof destino);
        // A port-unreachable that a host which is no unit sent for an earlier datagram, reported
        // now if ever: it says nothing of this one, which goes again.
        if (enviados < 0 && errno != ECONNREFUSED)
            return errno;
    }
    if (enviados < 0)
        return errno;
    return enviados == dados.size() ? 0 : -1;
}

void verificaEnvio(int resultado)
{
    if (resultado == -1)
        throw ErroSocket(u"Not all bytes sent."_s);
    if (resultado != 0)
        levantaErroEnvio(resultado);
}

// Above the system's cap only with the right to do so; otherwise as far as the cap allows.
void PedeBufferEnvio(int fd)
{
    if (::setsockopt(fd, SOL_SOCKET, SO_SNDBUFFORCE, &BufferEnvioPedido, sizeof BufferEnvioPedido) != 0)
        ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &BufferEnvioPedido, sizeof BufferEnvioPedido);
}

bool SemEspaco(int resultado)
{
    // ENOBUFS: the device's queue was full, as room goes the same.
    return resultado == EAGAIN || resultado == EWOULDBLOCK || resultado == ENOBUFS;
}

} // namespace

QString TextoErroSocket(int codigo)
{
    return u"Socket Error # %1\n%2"_s.arg(codigo).arg(QString::fromLocal8Bit(std::strerror(codigo)));
}

EmissorUdp::EmissorUdp()
{
    SocketUnico s(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (s.fd() < 0)
        throw ErroSocket(TextoErroSocket(errno), errno);
    const sockaddr_in local = enderecoIPv4(htonl(INADDR_ANY), 0);
    if (::bind(s.fd(), reinterpret_cast<const sockaddr *>(&local), sizeof local) != 0)
        throw ErroSocket(u"Could not bind socket. Address and port are already in use."_s, errno);
    const int sim = 1;
    ::setsockopt(s.fd(), SOL_SOCKET, SO_BROADCAST, &sim, sizeof sim);
    PedeBufferEnvio(s.fd());
    m_socket = s.solta();
}

EmissorUdp::~EmissorUdp()
{
    if (m_socket >= 0)
        ::close(m_socket);
    for (int extra : m_extras)
        ::close(extra);
}

quint16 EmissorUdp::portaLocal() const
{
    sockaddr_in local{};
    socklen_t tamanho = sizeof local;
    if (::getsockname(m_socket, reinterpret_cast<sockaddr *>(&local), &tamanho) != 0)
        return 0;
    return ntohs(local.sin_port);
}

void EmissorUdp::envia(const QString &host, quint16 porta, const QByteArray &dados)
{
    in_addr ip{};
    if (::inet_pton(AF_INET, host.toLatin1().constData(), &ip) != 1)
        levantaErroEnvio(EDESTADDRREQ);
    if (ip.s_addr == htonl(INADDR_BROADCAST)) {
        enviaBroadcast(porta, dados);
        return;
    }
    verificaEnvio(enviaPor(m_socket, enderecoIPv4(ip.s_addr, porta), dados));
}

bool EmissorUdp::enviaSeCouber(const QString &host, quint16 porta, const QByteArray &dados)
{
    in_addr ip{};
    if (::inet_pton(AF_INET, host.toLatin1().constData(), &ip) != 1)
        levantaErroEnvio(EDESTADDRREQ);
    // One address's send, for a sweep of many: never the broadcast, which only `envia` makes.
    if (ip.s_addr == htonl(INADDR_BROADCAST))
        levantaErroEnvio(EACCES);
    const sockaddr_in destino = enderecoIPv4(ip.s_addr, porta);
    int resultado = enviaPor(m_socket, destino, dados, MSG_DONTWAIT);
    // The socket's buffer full: through the first other socket with room, one more opened while
    // there are fewer than allowed. Each has a buffer of its own, which the system caps for a user
    // without CAP_NET_ADMIN at 416 KiB by default: a few seconds of a sweep of the PC's own segment
    // need several.
    for (size_t i = 0; SemEspaco(resultado) && i <= m_extras.size() && i < SocketsExtras; ++i) {
        if (i == m_extras.size()) {
            const int extra = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
            if (extra < 0)
                break;
            PedeBufferEnvio(extra);
            m_extras.push_back(extra);
        }
        resultado = enviaPor(m_extras[i], destino, dados, MSG_DONTWAIT);
    }
    if (SemEspaco(resultado))
        return false;
    verificaEnvio(resultado);
    return true;
}

int EmissorUdp::bufferEnvioConcedido() const
{
    int concedido = 0;
    socklen_t t = sizeof concedido;
    ::getsockopt(m_socket, SOL_SOCKET, SO_SNDBUF, &concedido, &t);
    return concedido;
}

void EmissorUdp::enviaBroadcast(quint16 porta, const QByteArray &dados)
{
    const sockaddr_in destino = enderecoIPv4(htonl(INADDR_BROADCAST), porta);
    int ultimoErro = ENETUNREACH; // what the system says when no adapter can carry it
    bool algumEnviou = false;
    // Read afresh at every broadcast, so an adapter plugged in after start is used.
    const auto adaptadores = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &adaptador : adaptadores) {
        const auto flags = adaptador.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        if (!m_adaptador.isEmpty() && adaptador.name() != m_adaptador)
            continue;
        const auto enderecos = adaptador.addressEntries();
        for (const QNetworkAddressEntry &entrada : enderecos) {
            bool ok = false;
            const quint32 ip = entrada.ip().toIPv4Address(&ok);
            if (!ok || entrada.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            SocketUnico s(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
            if (s.fd() < 0) {
                ultimoErro = errno;
                continue;
            }
            const int sim = 1;
            ::setsockopt(s.fd(), SOL_SOCKET, SO_BROADCAST, &sim, sizeof sim);
            if (!m_adaptador.isEmpty()) {
                // Without the right to do so, the address alone picks the adapter, as for every broadcast.
                const QByteArray nome = m_adaptador.toLocal8Bit();
                ::setsockopt(s.fd(), SOL_SOCKET, SO_BINDTODEVICE, nome.constData(), socklen_t(nome.size()));
            }
            const sockaddr_in local = enderecoIPv4(htonl(ip), 0);
            if (::bind(s.fd(), reinterpret_cast<const sockaddr *>(&local), sizeof local) != 0) {
                ultimoErro = errno;
                continue;
            }
            const int resultado = enviaPor(s.fd(), destino, dados);
            if (resultado == 0) {
                // Once per adapter: a second address of it would put the same datagram on the same
                // wire again, and every unit would answer it twice.
                algumEnviou = true;
                break;
            }
            ultimoErro = resultado;
        }
    }
    if (!algumEnviou)
        verificaEnvio(ultimoErro);
}
