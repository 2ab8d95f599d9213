#include "link/receptor.h"

#include "link/emissor.h"
#include "link/erro.h"

#include <QElapsedTimer>
#include <QMetaObject>

#include <array>
#include <vector>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Room for a burst of replies from a thousand units while the receive thread is scheduled out.
constexpr int BufferRecepcao = 8 * 1024 * 1024;
// The longest the window's thread stays in one hand-over batch, so it keeps painting during a flood.
constexpr int LoteMs = 15;
// The longest single wait, so a stop is noticed even if the wake-up were lost.
constexpr int EsperaMs = 1000;
// How many datagrams the receive thread reads with one system call before it hands them on.
constexpr size_t LeiturasPorChamada = 32;

// The arrival time the system stamped on a datagram, or now when it gave none.
qint64 Chegada(msghdr &mensagem)
{
    timespec quando{};
    for (cmsghdr *c = CMSG_FIRSTHDR(&mensagem); c; c = CMSG_NXTHDR(&mensagem, c)) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS)
            std::memcpy(&quando, CMSG_DATA(c), sizeof quando);
    }
    if (quando.tv_sec == 0)
        ::clock_gettime(CLOCK_REALTIME, &quando);
    return qint64(quando.tv_sec) * 1000000000 + quando.tv_nsec;
}

} // namespace

ReceptorUdp::ReceptorUdp(quint16 porta, const QHostAddress &endereco, QObject *parent)
    : QObject(parent)
{
    m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        throw ErroSocket(TextoErroSocket(errno));

    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(porta);
    local.sin_addr.s_addr = htonl(endereco.toIPv4Address());
    if (::bind(m_socket, reinterpret_cast<const sockaddr *>(&local), sizeof local) != 0) {
        ::close(m_socket);
        m_socket = -1;
        throw ErroSocket(u"Could not bind socket. Address and port are already in use."_s);
    }
    socklen_t tamanho = sizeof local;
    ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&local), &tamanho);
    m_porta = ntohs(local.sin_port);

    const int sim = 1;
    ::setsockopt(m_socket, SOL_SOCKET, SO_BROADCAST, &sim, sizeof sim);
    // The system's own arrival time of each datagram, for the figures of the benchmark.
    ::setsockopt(m_socket, SOL_SOCKET, SO_TIMESTAMPNS, &sim, sizeof sim);
    // Above the system's cap only with the right to do so; otherwise as far as the cap allows.
    if (::setsockopt(m_socket, SOL_SOCKET, SO_RCVBUFFORCE, &BufferRecepcao, sizeof BufferRecepcao) != 0)
        ::setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &BufferRecepcao, sizeof BufferRecepcao);

    m_despertador = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    m_thread = std::thread([this] { recebe(); });
}

ReceptorUdp::~ReceptorUdp()
{
    para();
}

void ReceptorUdp::para()
{
    {
        std::lock_guard trava(m_mutex);
        m_parado = true;
        m_fila.clear();
    }
    m_emMaos.clear();
    if (m_despertador >= 0) {
        const quint64 um = 1;
        [[maybe_unused]] auto escrito = ::write(m_despertador, &um, sizeof um);
    }
    if (m_thread.joinable())
        m_thread.join();
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
    if (m_despertador >= 0) {
        ::close(m_despertador);
        m_despertador = -1;
    }
}

void ReceptorUdp::recebe()
{
    // Up to `LeiturasPorChamada` datagrams per system call, each into a buffer as large as the
    // largest datagram delivered, with its sender and its arrival stamp.
    struct Leitura
    {
        sockaddr_in origem;
        iovec parte;
        alignas(cmsghdr) char controle[CMSG_SPACE(sizeof(timespec))];
    };
    std::vector<char> buffers(size_t(TamanhoMaximoDatagrama) * LeiturasPorChamada);
    std::array<Leitura, LeiturasPorChamada> leituras{};
    std::array<mmsghdr, LeiturasPorChamada> mensagens{};
    // A flood comes from few senders: the text of the last one is reused rather than made again.
    in_addr_t ultimoIp = 0;
    QString ultimoRemetente;

    bool drenado = true;
    for (;;) {
        if (drenado) {
            pollfd espera[2] = {{m_socket, POLLIN, 0}, {m_despertador, POLLIN, 0}};
            const int prontos = ::poll(espera, 2, EsperaMs);
            if (prontos < 0 && errno != EINTR)
                return;
            if (prontos <= 0 || !(espera[0].revents & POLLIN)) {
                std::lock_guard trava(m_mutex);
                if (m_parado)
                    return;
                continue;
            }
        }

        // Read what the socket holds and hand it on at once, a call's worth at a time, so the window
        // starts on a long burst while the rest is still arriving.
        std::vector<Datagrama> lote;
        lote.reserve(LeiturasPorChamada);
        for (size_t i = 0; i < LeiturasPorChamada; ++i) {
            Leitura &l = leituras[i];
            l.parte = {buffers.data() + i * TamanhoMaximoDatagrama, size_t(TamanhoMaximoDatagrama)};
            mensagens[i].msg_hdr = {};
            mensagens[i].msg_hdr.msg_name = &l.origem;
            mensagens[i].msg_hdr.msg_namelen = sizeof l.origem;
            mensagens[i].msg_hdr.msg_iov = &l.parte;
            mensagens[i].msg_hdr.msg_iovlen = 1;
            mensagens[i].msg_hdr.msg_control = l.controle;
            mensagens[i].msg_hdr.msg_controllen = sizeof l.controle;
        }
        // MSG_TRUNC: each length is the datagram's own, so one longer than the buffer is known.
        const int lidas = ::recvmmsg(m_socket, mensagens.data(), LeiturasPorChamada, MSG_DONTWAIT | MSG_TRUNC, nullptr);
        // None: drained, or a receive error; either way wait again.
        drenado = lidas <= 0;
        for (int i = 0; i < lidas; ++i) {
            const unsigned lidos = mensagens[size_t(i)].msg_len;
            if (lidos > unsigned(TamanhoMaximoDatagrama))
                continue; // longer than the buffer: lost, as the receive rules say
            const Leitura &l = leituras[size_t(i)];
            if (ultimoRemetente.isNull() || l.origem.sin_addr.s_addr != ultimoIp) {
                char texto[INET_ADDRSTRLEN] = {};
                ::inet_ntop(AF_INET, &l.origem.sin_addr, texto, sizeof texto);
                ultimoRemetente = QString::fromLatin1(texto);
                ultimoIp = l.origem.sin_addr.s_addr;
            }
            lote.push_back({QByteArray(static_cast<const char *>(l.parte.iov_base), qsizetype(lidos)),
                            ultimoRemetente, m_porta, Chegada(mensagens[size_t(i)].msg_hdr)});
        }

        bool avisar = false;
        {
            std::lock_guard trava(m_mutex);
            if (m_parado)
                return;
            if (lote.empty())
                continue;
            for (auto &d : lote)
                m_fila.push_back(std::move(d));
            avisar = !std::exchange(m_entregaPendente, true);
        }
        if (avisar)
            QMetaObject::invokeMethod(this, &ReceptorUdp::entrega, Qt::QueuedConnection);
    }
}

void ReceptorUdp::entrega()
{
    QElapsedTimer relogio;
    relogio.start();
    m_entregando = true;
    for (;;) {
        // The whole queue is taken at once, so the receive thread seldom waits for the lock.
        if (m_emMaos.empty()) {
            std::lock_guard trava(m_mutex);
            if (m_parado || m_fila.empty()) {
                m_entregaPendente = false;
                break;
            }
            m_emMaos.swap(m_fila);
        }
        if (relogio.elapsed() >= LoteMs) {
            // Let the window paint and take the operator's input; the rest follows at once.
            QMetaObject::invokeMethod(this, &ReceptorUdp::entrega, Qt::QueuedConnection);
            break;
        }
        const Datagrama datagrama = std::move(m_emMaos.front());
        m_emMaos.pop_front();
        emit datagramaRecebido(datagrama);
    }
    m_entregando = false;
    emit loteEntregue();
}
