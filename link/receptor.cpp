#include "link/receptor.h"

#include "link/diagnostico.h"
#include "link/emissor.h"
#include "link/erro.h"

#include <QElapsedTimer>
#include <QMetaObject>

#include <algorithm>
#include <array>
#include <vector>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The longest the window's thread stays in one hand-over batch, so it keeps painting during a flood.
constexpr int LoteMs = 15;
// The longest single wait, so a stop is noticed even if the wake-up were lost.
constexpr int EsperaMs = 1000;
// The pause after a receive error on a socket that is still there, so a lasting error cannot spin.
constexpr int PausaAposErroMs = 100;
// How many datagrams the receive thread reads with one system call before it hands them on.
constexpr size_t LeiturasPorChamada = 32;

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

// Reads what the socket still holds, without waiting, and counts the datagrams the listener would
// have delivered; stops when the socket is empty, or after `limiteMs` of a flood that keeps it full.
qint64 DrenaSocket(int s, int limiteMs)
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
        const int lidas = ::recvmmsg(s, mensagens.data(), Lote, MSG_DONTWAIT | MSG_TRUNC, nullptr);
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

QString UmaLinha(QString texto)
{
    return texto.replace(u'\n', u"; "_s);
}

} // namespace

ReceptorUdp::ReceptorUdp(quint16 porta, const QHostAddress &endereco, QObject *parent)
    : QObject(parent), m_endereco(endereco.toIPv4Address()), m_porta(porta)
{
    bool naLigacao = false;
    m_socket = abreSocket(&naLigacao);
    if (m_socket < 0) {
        const int erro = errno;
        if (naLigacao)
            throw ErroSocket(u"Could not bind socket. Address and port are already in use."_s, erro);
        throw ErroSocket(TextoErroSocket(erro), erro);
    }
    qCInfo(Diagnostico, "listener on port %u: receive buffer asked %d bytes, granted %d (at most twice "
                        "net.core.rmem_max without CAP_NET_ADMIN; a search of 1000 units needs %d)",
           unsigned(m_porta), BufferRecepcaoPedido, int(m_bufferConcedido), BufferParaMilUnidades);

    m_despertador = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    m_thread = std::thread([this] { recebe(); });
    // By name in top, in a debugger, and for the tests that hold it; named before this returns.
    ::pthread_setname_np(m_thread.native_handle(), NomeFioRecepcao);
}

ReceptorUdp::~ReceptorUdp()
{
    para();
}

int ReceptorUdp::abreSocket(bool *naLigacao)
{
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return -1;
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
        return -1;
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
    return s;
}

int ReceptorUdp::erroIdentidade() const
{
    struct stat agora = {};
    if (::fstat(m_socket, &agora) != 0)
        return errno; // the number was closed
    if (agora.st_dev == m_dispositivo && agora.st_ino == m_inode)
        return 0;
    // The number was closed and given to another file: a pipe or a file, or a socket not ours.
    return S_ISSOCK(agora.st_mode) ? EBADFD : ENOTSOCK;
}

void ReceptorUdp::paraLeitura()
{
    {
        std::lock_guard trava(m_mutex);
        m_semLeitura = true;
    }
    if (m_despertador >= 0) {
        const quint64 um = 1;
        [[maybe_unused]] auto escrito = ::write(m_despertador, &um, sizeof um);
    }
    if (m_thread.joinable())
        m_thread.join();
}

void ReceptorUdp::entregaFila()
{
    // Nothing is added once the thread has ended; the open run of drops is said when it is empty.
    if (!m_thread.joinable() && !m_entregando)
        entregaLote(false);
}

ReceptorUdp::Resto ReceptorUdp::para()
{
    {
        std::lock_guard trava(m_mutex);
        m_parado = true;
    }
    paraLeitura();

    // The thread has ended: what it left is this thread's to count. A run of drops is unsaid when
    // no datagram after it was handed over.
    Resto resto;
    for (const std::deque<Entrada> *fila : {&m_fila, &m_emMaos}) {
        for (const Entrada &e : *fila) {
            resto.descartados += e.descartadosAntes;
            if (e.perdasSistema > 0)
                resto.perdasSistema += e.perdasSistema;
            else
                ++resto.naoEntregues;
        }
    }
    if (m_descartando)
        resto.descartados += m_descartadosNaCorrida;
    m_descartando = false;
    m_descartadosNaCorrida = 0;
    m_fila.clear();
    m_emMaos.clear();
    m_ocupado = 0;
    if (m_socket >= 0) {
        // What reached the socket and was never read, and what the system dropped since the last line.
        resto.naoEntregues += DrenaSocket(m_socket, PausaAposErroMs);
        const qint64 perdas = std::max(PerdasDoSocket(m_socket), qint64(m_perdasSocket));
        if (perdas > m_perdasDitas)
            resto.perdasSistema += perdas - m_perdasDitas;
        m_perdasDitas = perdas;
        ::close(m_socket);
        m_socket = -1;
    }
    if (m_despertador >= 0) {
        ::close(m_despertador);
        m_despertador = -1;
    }
    return resto;
}

// Waits up to `ms` for a stop; false when one was asked for.
bool ReceptorUdp::aguardaParada(int ms)
{
    pollfd espera{m_despertador, POLLIN, 0};
    ::poll(&espera, 1, ms);
    std::lock_guard trava(m_mutex);
    return !m_semLeitura;
}

// A wait or a receive that failed: said once to the owner and to the diagnosis, then the socket is
// kept if it is still this listener's and not hung up (`desligado`), or made again on the same
// address and port, retried every wait period while the port cannot be had. False when a stop was
// asked for meanwhile.
bool ReceptorUdp::trataFalha(int erro, bool desligado)
{
    const QString texto = TextoErroSocket(erro);
    qCWarning(Diagnostico, "listener on port %u: receive failed: %s", unsigned(m_porta), qPrintable(UmaLinha(texto)));
    if (!std::exchange(m_falhaRelatada, true)) {
        // Said on the owner's thread, unless a stop came first.
        auto relata = [this, texto] {
            {
                std::lock_guard trava(m_mutex);
                if (m_parado)
                    return;
            }
            emit falhou(texto);
        };
        QMetaObject::invokeMethod(this, relata, Qt::QueuedConnection);
    }

    const bool nosso = erroIdentidade() == 0;
    if (nosso && !desligado)
        return aguardaParada(PausaAposErroMs);

    // Hung up, it would never read again: closed, so that the new one can have its port. Gone (closed,
    // or its number now names something else), the number is given up and what it names left alone.
    if (nosso)
        ::close(m_socket);
    m_socket = -1;
    bool avisado = false;
    for (;;) {
        const int novo = abreSocket();
        if (novo >= 0) {
            m_socket = novo;
            qCWarning(Diagnostico, "listener on port %u: socket made again, receive buffer granted %d bytes",
                      unsigned(m_porta), int(m_bufferConcedido));
            // Said after the failure, on the owner's thread, unless a stop came first.
            QMetaObject::invokeMethod(
                this,
                [this] {
                {
                    std::lock_guard trava(m_mutex);
                    if (m_parado)
                        return;
                }
                emit restaurado();
                },
                Qt::QueuedConnection);
            return true;
        }
        if (!std::exchange(avisado, true))
            qCWarning(Diagnostico, "listener on port %u: cannot make the socket again (%s); retrying every %d ms",
                      unsigned(m_porta), std::strerror(errno), EsperaMs);
        if (!aguardaParada(EsperaMs))
            return false;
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
        alignas(cmsghdr) char controle[CMSG_SPACE(sizeof(timespec)) + CMSG_SPACE(sizeof(quint32))];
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
            pollfd espera[2] = {{m_socket, POLLIN | POLLRDHUP, 0}, {m_despertador, POLLIN, 0}};
            const int prontos = ::poll(espera, 2, EsperaMs);
            if (prontos < 0) {
                if (errno == EINTR)
                    continue;
                if (!trataFalha(errno))
                    return;
                continue;
            }
            const short eventos = espera[0].revents;
            if (!(eventos & POLLIN) || (eventos & (POLLHUP | POLLRDHUP))) {
                // No datagram: a time-out, a stop, or a sign that the number is no longer our socket
                // (closed, given to a pipe) or that our socket hung up. A closed number, a pipe whose
                // writer went and a hung-up socket poll as ready for ever: a failure each, never a
                // wait gone round again.
                {
                    std::lock_guard trava(m_mutex);
                    if (m_semLeitura)
                        return;
                }
                int erro = erroIdentidade();
                const bool desligado = erro == 0 && (eventos & (POLLHUP | POLLRDHUP));
                if (desligado) {
                    erro = ESHUTDOWN;
                } else if (erro == 0 && (eventos & POLLERR)) {
                    socklen_t t = sizeof erro;
                    ::getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &erro, &t);
                    if (erro == 0)
                        erro = EIO;
                }
                if (erro != 0 && !trataFalha(erro, desligado))
                    return;
                continue;
            }
        }

        // A number given to another socket polls as readable with that socket's traffic: checked
        // before each read (one fstat, next to a read of up to 32 datagrams).
        if (const int erro = erroIdentidade()) {
            drenado = true;
            if (!trataFalha(erro))
                return;
            continue;
        }

        // Read what the socket holds and hand it on at once, a call's worth at a time, so the window
        // starts on a long burst while the rest is still arriving.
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
        if (lidas < 0) {
            const int erro = errno;
            drenado = true;
            if (erro == EAGAIN || erro == EWOULDBLOCK || erro == EINTR) {
                std::vector<Entrada> nada;
                if (!enfileira(nada, perdasSistemaADizer(true)))
                    return;
                continue;
            }
            if (!trataFalha(erro))
                return;
            continue;
        }
        // A short batch means the queue ran dry during the call (it then returns what it had, never 0):
        // the next read would only find nothing, so the thread waits instead.
        drenado = size_t(lidas) < LeiturasPorChamada;
        if (lidas > 0)
            m_falhaRelatada = false;

        std::vector<Entrada> lote;
        lote.reserve(size_t(lidas));
        const quint32 perdasAntes = m_perdasSocket;
        for (int i = 0; i < lidas; ++i) {
            const Leitura &l = leituras[size_t(i)];
            const qint64 chegada = Chegada(mensagens[size_t(i)].msg_hdr, m_perdasSocket);
            const unsigned lidos = mensagens[size_t(i)].msg_len;
            if (lidos > unsigned(TamanhoMaximoDatagrama))
                continue; // longer than the buffer: lost, as the receive rules say
            if (ultimoRemetente.isNull() || l.origem.sin_addr.s_addr != ultimoIp) {
                char texto[INET_ADDRSTRLEN] = {};
                ::inet_ntop(AF_INET, &l.origem.sin_addr, texto, sizeof texto);
                ultimoRemetente = QString::fromLatin1(texto);
                ultimoIp = l.origem.sin_addr.s_addr;
            }
            lote.push_back({{QByteArray(static_cast<const char *>(l.parte.iov_base), qsizetype(lidos)),
                             ultimoRemetente, m_porta, chegada},
                            CustoNaFila(qsizetype(lidos))});
        }
        if (m_perdasSocket != perdasAntes)
            qCInfo(Diagnostico, "listener on port %u: the socket's receive buffer (%d bytes) overflowed: %u "
                                "datagrams lost by the system so far",
                   unsigned(m_porta), int(m_bufferConcedido), m_perdasSocket);
        if (!enfileira(lote, perdasSistemaADizer(drenado)))
            return;
    }
}

qint64 ReceptorUdp::perdasSistemaADizer(bool drenado)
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
        if (agora - m_perdasDesde < EsperaMs)
            return 0;
    }
    if (perdas <= m_perdasDitas)
        return 0;
    m_perdasDesde = 0;
    return perdas - std::exchange(m_perdasDitas, perdas);
}

bool ReceptorUdp::enfileira(std::vector<Entrada> &lote, qint64 perdasSistema)
{
    if (lote.empty() && perdasSistema == 0)
        return true;
    bool avisar = false;
    {
        std::lock_guard trava(m_mutex);
        const qsizetype limite = m_limiteFila;
        for (auto &e : lote) {
            // A datagram always fits an empty queue. Once one does not fit, the run of drops lasts
            // until the owner has emptied the queue down to half the bound: a run is long enough
            // to be worth a line, and short enough to lose little more than the overflow.
            const qsizetype ocupado = m_ocupado;
            if (m_descartando && ocupado <= limite / 2) {
                m_descartando = false;
                e.descartadosAntes = std::exchange(m_descartadosNaCorrida, 0);
            } else if (m_descartando || (ocupado > 0 && ocupado + e.custo > limite)) {
                m_descartando = true;
                ++m_descartadosNaCorrida;
                ++m_totalDescartados;
                continue;
            }
            m_ocupado += e.custo;
            m_fila.push_back(std::move(e));
        }
        if (perdasSistema > 0) {
            // A line, not a datagram: never dropped by the bound.
            qCInfo(Diagnostico, "listener on port %u: the system dropped %lld datagrams (its receive buffer of %d "
                                "bytes was full)",
                   unsigned(m_porta), perdasSistema, int(m_bufferConcedido));
            Entrada linha;
            linha.custo = CustoNaFila(0);
            linha.perdasSistema = perdasSistema;
            m_ocupado += linha.custo;
            m_fila.push_back(std::move(linha));
        }
        // Queued all the same when the thread is to end, so that what it read is counted.
        if (m_semLeitura)
            return false;
        if (m_fila.empty())
            return true;
        avisar = !std::exchange(m_entregaPendente, true);
    }
    if (avisar)
        QMetaObject::invokeMethod(this, &ReceptorUdp::entrega, Qt::QueuedConnection);
    return true;
}

void ReceptorUdp::entrega()
{
    entregaLote(true);
}

// `comPausa`: yields to the thread's other events after LoteMs, as a window must.
void ReceptorUdp::entregaLote(bool comPausa)
{
    QElapsedTimer relogio;
    relogio.start();
    m_entregando = true;
    for (;;) {
        // The whole queue is taken at once, so the receive thread seldom waits for the lock.
        if (m_emMaos.empty()) {
            qint64 corrida = 0;
            {
                std::lock_guard trava(m_mutex);
                if (m_parado || m_fila.empty()) {
                    m_entregaPendente = false;
                    // A run of drops that nothing has followed yet: everything queued before it has
                    // been handed over, so the gap is here.
                    if (m_descartando && !m_parado) {
                        corrida = std::exchange(m_descartadosNaCorrida, 0);
                        m_descartando = false;
                    }
                } else {
                    m_emMaos.swap(m_fila);
                }
            }
            if (corrida > 0) {
                qCInfo(Diagnostico, "listener on port %u: receive queue full, %lld datagrams dropped (%lld in all)",
                       unsigned(m_porta), corrida, qint64(m_totalDescartados));
                emit descartados(corrida);
            }
            if (m_emMaos.empty())
                break;
        }
        if (comPausa && relogio.elapsed() >= LoteMs) {
            // Let the window paint and take the operator's input; the rest follows at once.
            QMetaObject::invokeMethod(this, &ReceptorUdp::entrega, Qt::QueuedConnection);
            break;
        }
        const Datagrama datagrama = std::move(m_emMaos.front().datagrama);
        const qint64 antes = m_emMaos.front().descartadosAntes;
        const qint64 perdasSistema = m_emMaos.front().perdasSistema;
        m_ocupado -= m_emMaos.front().custo;
        m_emMaos.pop_front();
        if (antes > 0) {
            qCInfo(Diagnostico, "listener on port %u: receive queue full, %lld datagrams dropped (%lld in all)",
                   unsigned(m_porta), antes, qint64(m_totalDescartados));
            emit descartados(antes);
            if (m_parado) // stopped by a handler of the line: only this thread stops it
                break;
        }
        if (perdasSistema > 0) {
            emit descartadosPeloSistema(perdasSistema);
            if (m_parado)
                break;
            continue;
        }
        emit datagramaRecebido(datagrama);
    }
    m_entregando = false;
    emit loteEntregue();
}
