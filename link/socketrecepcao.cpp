#include "link/socketrecepcao.h"

#include "link/diagnostico.h"

#include <algorithm>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <linux/sock_diag.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The arrival time the system stamped on a datagram, or now when it gave none; and the system's
// count of datagrams this socket dropped for want of buffer room (SO_RXQ_OVFL), when it gave one.
qint64 Chegada(msghdr &mensagem, quint32 &perdasSocket)
{
    timespec quando{};
    for (cmsghdr *c = CMSG_FIRSTHDR(&mensagem); c; c = CMSG_NXTHDR(&mensagem, c)) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS)
            std::memcpy(&quando, CMSG_DATA(c), sizeof quando);
        else if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SO_RXQ_OVFL)
            std::memcpy(&perdasSocket, CMSG_DATA(c), sizeof perdasSocket);
    }
    if (quando.tv_sec == 0)
        ::clock_gettime(CLOCK_REALTIME, &quando);
    return qint64(quando.tv_sec) * 1000000000 + quando.tv_nsec;
}

// The system's count of what this socket dropped, also drops no datagram has followed yet (which
// SO_RXQ_OVFL cannot tell); -1 where the system does not give it.
qint64 PerdasDoSocket(int s)
{
    quint32 memoria[SK_MEMINFO_VARS] = {};
    socklen_t tamanho = sizeof memoria;
    if (::getsockopt(s, SOL_SOCKET, SO_MEMINFO, memoria, &tamanho) != 0 || tamanho <= SK_MEMINFO_DROPS * sizeof(quint32))
        return -1;
    return memoria[SK_MEMINFO_DROPS];
}

qint64 AgoraMs()
{
    timespec agora{};
    ::clock_gettime(CLOCK_MONOTONIC, &agora);
    return qint64(agora.tv_sec) * 1000 + agora.tv_nsec / 1000000;
}

// How long a flood that keeps the socket full may hold back a run of the system's drops.
constexpr int PerdasRetidasMs = 1000;

} // namespace

SocketRecepcao::SocketRecepcao(quint32 endereco, quint16 porta)
    : m_endereco(endereco), m_porta(porta), m_buffers(size_t(TamanhoMaximoDatagrama) * LeiturasPorChamada)
{
}

SocketRecepcao::~SocketRecepcao()
{
    fecha();
}

bool SocketRecepcao::abre(bool *naLigacao)
{
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return false;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(m_porta);
    local.sin_addr.s_addr = htonl(m_endereco);
    if (::bind(s, reinterpret_cast<const sockaddr *>(&local), sizeof local) != 0) {
        const int erro = errno;
        ::close(s);
        errno = erro;
        if (naLigacao)
            *naLigacao = true;
        return false;
    }
    if (m_porta == 0) { // the port the system chose; a socket made again takes the same
        socklen_t tamanho = sizeof local;
        ::getsockname(s, reinterpret_cast<sockaddr *>(&local), &tamanho);
        m_porta = ntohs(local.sin_port);
    }

    auto opcao = [&](int nome, const char *texto, int valor) {
        if (::setsockopt(s, SOL_SOCKET, nome, &valor, sizeof valor) != 0)
            qCWarning(Diagnostico, "listener on port %u: setting %s failed: %s", unsigned(m_porta), texto,
                      std::strerror(errno));
    };
    opcao(SO_BROADCAST, "SO_BROADCAST", 1);
    // The system's own arrival time of each datagram, for the figures of the benchmark.
    opcao(SO_TIMESTAMPNS, "SO_TIMESTAMPNS", 1);
    // The system's count of what this socket dropped, for the diagnosis.
    opcao(SO_RXQ_OVFL, "SO_RXQ_OVFL", 1);
    // Above the system's cap only with the right to do so; otherwise as far as the cap allows.
    if (::setsockopt(s, SOL_SOCKET, SO_RCVBUFFORCE, &BufferRecepcaoPedido, sizeof BufferRecepcaoPedido) != 0)
        opcao(SO_RCVBUF, "SO_RCVBUF", BufferRecepcaoPedido);
    int concedido = 0;
    socklen_t t = sizeof concedido;
    if (::getsockopt(s, SOL_SOCKET, SO_RCVBUF, &concedido, &t) != 0)
        qCWarning(Diagnostico, "listener on port %u: reading SO_RCVBUF failed: %s", unsigned(m_porta),
                  std::strerror(errno));
    m_bufferConcedido = concedido;
    m_perdasSocket = 0; // a new socket counts from zero
    m_perdasDitas = 0;
    m_perdasDesde = 0;
    struct stat identidade = {};
    if (::fstat(s, &identidade) == 0) {
        m_dispositivo = identidade.st_dev;
        m_inode = identidade.st_ino;
    }
    m_socket = s;
    return true;
}

void SocketRecepcao::fecha()
{
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
}

int SocketRecepcao::erroIdentidade() const
{
    struct stat agora = {};
    if (::fstat(m_socket, &agora) != 0)
        return errno; // the number was closed
    if (agora.st_dev == m_dispositivo && agora.st_ino == m_inode)
        return 0;
    // The number was closed and given to another file: a pipe or a file, or a socket not ours.
    return S_ISSOCK(agora.st_mode) ? EBADFD : ENOTSOCK;
}

int SocketRecepcao::erroPendente() const
{
    int erro = 0;
    socklen_t t = sizeof erro;
    ::getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &erro, &t);
    return erro != 0 ? erro : EIO;
}

int SocketRecepcao::le(std::vector<Datagrama> &lote)
{
    // Each into a buffer as large as the largest datagram delivered, with its sender and its
    // arrival stamp.
    for (size_t i = 0; i < LeiturasPorChamada; ++i) {
        Leitura &l = m_leituras[i];
        l.parte = {m_buffers.data() + i * TamanhoMaximoDatagrama, size_t(TamanhoMaximoDatagrama)};
        m_mensagens[i].msg_hdr = {};
        m_mensagens[i].msg_hdr.msg_name = &l.origem;
        m_mensagens[i].msg_hdr.msg_namelen = sizeof l.origem;
        m_mensagens[i].msg_hdr.msg_iov = &l.parte;
        m_mensagens[i].msg_hdr.msg_iovlen = 1;
        m_mensagens[i].msg_hdr.msg_control = l.controle;
        m_mensagens[i].msg_hdr.msg_controllen = sizeof l.controle;
    }
    // MSG_TRUNC: each length is the datagram's own, so one longer than the buffer is known.
    const int lidas = ::recvmmsg(m_socket, m_mensagens.data(), LeiturasPorChamada, MSG_DONTWAIT | MSG_TRUNC, nullptr);
    if (lidas < 0)
        return -1;

    lote.reserve(lote.size() + size_t(lidas));
    const quint32 perdasAntes = m_perdasSocket;
    for (int i = 0; i < lidas; ++i) {
        const Leitura &l = m_leituras[size_t(i)];
        const qint64 chegada = Chegada(m_mensagens[size_t(i)].msg_hdr, m_perdasSocket);
        const unsigned lidos = m_mensagens[size_t(i)].msg_len;
        if (lidos > unsigned(TamanhoMaximoDatagrama))
            continue; // longer than the buffer: lost, as the receive rules say
        if (m_ultimoRemetente.isNull() || l.origem.sin_addr.s_addr != m_ultimoIp) {
            char texto[INET_ADDRSTRLEN] = {};
            ::inet_ntop(AF_INET, &l.origem.sin_addr, texto, sizeof texto);
            m_ultimoRemetente = QString::fromLatin1(texto);
            m_ultimoIp = l.origem.sin_addr.s_addr;
        }
        lote.push_back({QByteArray(static_cast<const char *>(l.parte.iov_base), qsizetype(lidos)), m_ultimoRemetente,
                        m_porta, chegada});
    }
    if (m_perdasSocket != perdasAntes)
        qCInfo(Diagnostico, "listener on port %u: the socket's receive buffer (%d bytes) overflowed: %u "
                            "datagrams lost by the system so far",
               unsigned(m_porta), int(m_bufferConcedido), m_perdasSocket);
    return lidas;
}

qint64 SocketRecepcao::perdasADizer(bool drenado)
{
    qint64 perdas = m_perdasSocket;
    if (drenado) {
        // The run is over: there is room again. The socket's own count also knows the drops at the
        // end of a burst, which no datagram has followed.
        perdas = std::max(perdas, PerdasDoSocket(m_socket));
    } else if (perdas > m_perdasDitas) {
        // A flood that keeps the socket full: said after a second all the same.
        const qint64 agora = AgoraMs();
        if (m_perdasDesde == 0)
            m_perdasDesde = agora;
        if (agora - m_perdasDesde < PerdasRetidasMs)
            return 0;
    }
    if (perdas <= m_perdasDitas)
        return 0;
    m_perdasDesde = 0;
    return perdas - std::exchange(m_perdasDitas, perdas);
}

qint64 SocketRecepcao::drena(int limiteMs)
{
    constexpr unsigned Lote = 32;
    std::vector<char> buffer(TamanhoMaximoDatagrama);
    std::array<iovec, Lote> partes{};
    std::array<mmsghdr, Lote> mensagens{};
    for (unsigned i = 0; i < Lote; ++i) { // the same buffer for all: only the lengths count
        partes[i] = {buffer.data(), buffer.size()};
        mensagens[i].msg_hdr.msg_iov = &partes[i];
        mensagens[i].msg_hdr.msg_iovlen = 1;
    }
    qint64 contados = 0;
    const qint64 ate = AgoraMs() + limiteMs;
    for (;;) {
        const int lidas = ::recvmmsg(m_socket, mensagens.data(), Lote, MSG_DONTWAIT | MSG_TRUNC, nullptr);
        if (lidas <= 0)
            break;
        for (int i = 0; i < lidas; ++i)
            if (mensagens[size_t(i)].msg_len <= unsigned(TamanhoMaximoDatagrama))
                ++contados;
        if (unsigned(lidas) < Lote || AgoraMs() >= ate)
            break;
    }
    return contados;
}

qint64 SocketRecepcao::perdasNaoDitas()
{
    const qint64 perdas = std::max(PerdasDoSocket(m_socket), qint64(m_perdasSocket));
    const qint64 novas = perdas > m_perdasDitas ? perdas - m_perdasDitas : 0;
    m_perdasDitas = perdas;
    return novas;
}
