#include "link/receptor.h"

#include "link/diagnostico.h"
#include "link/emissor.h"
#include "link/erro.h"

#include <QElapsedTimer>
#include <QMetaObject>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The longest the window's thread stays in one hand-over batch, so it keeps painting during a flood.
constexpr int LoteMs = 15;
// The longest single wait, so a stop is noticed even if the wake-up were lost.
constexpr int EsperaMs = 1000;
// The pause after a receive error on a socket that is still there, so a lasting error cannot spin.
constexpr int PausaAposErroMs = 100;

QString UmaLinha(QString texto)
{
    return texto.replace(u'\n', u"; "_s);
}

} // namespace

ReceptorUdp::ReceptorUdp(quint16 porta, const QHostAddress &endereco, QObject *parent)
    : QObject(parent), m_socket(endereco.toIPv4Address(), porta)
{
    bool naLigacao = false;
    if (!m_socket.abre(&naLigacao)) {
        const int erro = errno;
        if (naLigacao)
            throw ErroSocket(u"Could not bind socket. Address and port are already in use."_s, erro);
        throw ErroSocket(TextoErroSocket(erro), erro);
    }
    qCInfo(Diagnostico, "listener on port %u: receive buffer asked %d bytes, granted %d (at most twice "
                        "net.core.rmem_max without CAP_NET_ADMIN; a search of 1000 units needs %d)",
           unsigned(m_socket.porta()), BufferRecepcaoPedido, bufferConcedido(), BufferParaMilUnidades);

    m_despertador = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    m_thread = std::thread([this] { recebe(); });
    // By name in top, in a debugger, and for the tests that hold it; named before this returns.
    ::pthread_setname_np(m_thread.native_handle(), NomeFioRecepcao);
}

ReceptorUdp::~ReceptorUdp()
{
    para();
}

void ReceptorUdp::paraLeitura()
{
    m_fila.fechaEntrada();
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

ReceptorUdp::Resto ReceptorUdp::para(const FilaRecepcao::Tratado &tratado)
{
    m_fila.para();
    paraLeitura();

    // The thread has ended: what it left is this thread's to count.
    Resto resto = m_fila.esvazia(tratado);
    if (m_socket.aberto()) {
        // What reached the socket and was never read, and what the system dropped since the last line.
        if (tratado)
            leResto(tratado, resto);
        else
            resto.naoEntregues += m_socket.drena(PausaAposErroMs);
        resto.perdasSistema += m_socket.perdasNaoDitas();
        m_socket.fecha();
    }
    if (m_despertador >= 0) {
        ::close(m_despertador);
        m_despertador = -1;
    }
    return resto;
}

// The socket's datagrams read as `drena` counts them (until it is empty, or after a flood's limit),
// each looked at by `tratado`.
void ReceptorUdp::leResto(const FilaRecepcao::Tratado &tratado, Resto &resto)
{
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        std::vector<Datagrama> lote;
        const int lidas = m_socket.le(lote);
        for (const Datagrama &d : lote)
            ++(tratado(d) ? resto.copias : resto.naoEntregues);
        if (lidas < int(SocketRecepcao::LeiturasPorChamada) || relogio.elapsed() >= PausaAposErroMs)
            break;
    }
}

// Waits up to `ms` for a stop; false when one was asked for.
bool ReceptorUdp::aguardaParada(int ms)
{
    pollfd espera{m_despertador, POLLIN, 0};
    ::poll(&espera, 1, ms);
    return !m_fila.entradaFechada();
}

// A wait or a receive that failed: said once to the owner and to the diagnosis, then the socket is
// kept if it is still this listener's and not hung up (`desligado`), or made again on the same
// address and port, retried every wait period while the port cannot be had. False when a stop was
// asked for meanwhile.
bool ReceptorUdp::trataFalha(int erro, bool desligado)
{
    const QString texto = TextoErroSocket(erro);
    qCWarning(Diagnostico, "listener on port %u: receive failed: %s", unsigned(porta()), qPrintable(UmaLinha(texto)));
    if (!std::exchange(m_falhaRelatada, true)) {
        // Said on the owner's thread, unless a stop came first.
        auto relata = [this, texto] {
            if (!m_fila.parada())
                emit falhou(texto);
        };
        QMetaObject::invokeMethod(this, relata, Qt::QueuedConnection);
    }

    const bool nosso = m_socket.erroIdentidade() == 0;
    if (nosso && !desligado)
        return aguardaParada(PausaAposErroMs);

    // Hung up, it would never read again: closed, so that the new one can have its port. Gone (closed,
    // or its number now names something else), the number is given up and what it names left alone.
    if (nosso)
        m_socket.fecha();
    else
        m_socket.abandona();
    bool avisado = false;
    for (;;) {
        if (m_socket.abre()) {
            qCWarning(Diagnostico, "listener on port %u: socket made again, receive buffer granted %d bytes",
                      unsigned(porta()), bufferConcedido());
            // Said after the failure, on the owner's thread, unless a stop came first.
            auto restaura = [this] {
                if (!m_fila.parada())
                    emit restaurado();
            };
            QMetaObject::invokeMethod(this, restaura, Qt::QueuedConnection);
            return true;
        }
        if (!std::exchange(avisado, true))
            qCWarning(Diagnostico, "listener on port %u: cannot make the socket again (%s); retrying every %d ms",
                      unsigned(porta()), std::strerror(errno), EsperaMs);
        if (!aguardaParada(EsperaMs))
            return false;
    }
}

void ReceptorUdp::recebe()
{
    bool drenado = true;
    for (;;) {
        if (drenado) {
            pollfd espera[2] = {{m_socket.descritor(), POLLIN | POLLRDHUP, 0}, {m_despertador, POLLIN, 0}};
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
                if (m_fila.entradaFechada())
                    return;
                int erro = m_socket.erroIdentidade();
                const bool desligado = erro == 0 && (eventos & (POLLHUP | POLLRDHUP));
                if (desligado)
                    erro = ESHUTDOWN;
                else if (erro == 0 && (eventos & POLLERR))
                    erro = m_socket.erroPendente();
                if (erro != 0 && !trataFalha(erro, desligado))
                    return;
                continue;
            }
        }

        // A number given to another socket polls as readable with that socket's traffic: checked
        // before each read (one fstat, next to a read of up to 32 datagrams).
        if (const int erro = m_socket.erroIdentidade()) {
            drenado = true;
            if (!trataFalha(erro))
                return;
            continue;
        }

        // Read what the socket holds and hand it on at once, a call's worth at a time, so the window
        // starts on a long burst while the rest is still arriving.
        std::vector<Datagrama> lote;
        const int lidas = m_socket.le(lote);
        if (lidas < 0) {
            const int erro = errno;
            drenado = true;
            if (erro == EAGAIN || erro == EWOULDBLOCK || erro == EINTR) {
                if (!enfileira({}, m_socket.perdasADizer(true)))
                    return;
                continue;
            }
            if (!trataFalha(erro))
                return;
            continue;
        }
        // A short batch means the queue ran dry during the call (it then returns what it had, never 0):
        // the next read would only find nothing, so the thread waits instead.
        drenado = size_t(lidas) < SocketRecepcao::LeiturasPorChamada;
        if (lidas > 0)
            m_falhaRelatada = false;
        if (!enfileira(std::move(lote), m_socket.perdasADizer(drenado)))
            return;
    }
}

bool ReceptorUdp::enfileira(std::vector<Datagrama> &&lote, qint64 perdasSistema)
{
    if (perdasSistema > 0)
        qCInfo(Diagnostico, "listener on port %u: the system dropped %lld datagrams (its receive buffer of %d "
                            "bytes was full)",
               unsigned(porta()), perdasSistema, bufferConcedido());
    switch (m_fila.enfileira(std::move(lote), perdasSistema)) {
    case FilaRecepcao::Apos::Encerra:
        return false;
    case FilaRecepcao::Apos::AvisaDono:
        QMetaObject::invokeMethod(this, &ReceptorUdp::entrega, Qt::QueuedConnection);
        break;
    case FilaRecepcao::Apos::Segue:
        break;
    }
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
        qint64 corrida = 0;
        const bool haMais = m_fila.temAEntregar(corrida);
        if (corrida > 0) {
            qCInfo(Diagnostico, "listener on port %u: receive queue full, %lld datagrams dropped (%lld in all)",
                   unsigned(porta()), corrida, totalDescartados());
            emit descartados(corrida);
        }
        if (!haMais)
            break;
        if (comPausa && relogio.elapsed() >= LoteMs) {
            // Let the window paint and take the operator's input; the rest follows at once.
            QMetaObject::invokeMethod(this, &ReceptorUdp::entrega, Qt::QueuedConnection);
            break;
        }
        FilaRecepcao::Entrada e = m_fila.retira();
        if (e.descartadosAntes > 0) {
            qCInfo(Diagnostico, "listener on port %u: receive queue full, %lld datagrams dropped (%lld in all)",
                   unsigned(porta()), e.descartadosAntes, totalDescartados());
            emit descartados(e.descartadosAntes);
            if (m_fila.parada()) // stopped by a handler of the line: only this thread stops it
                break;
        }
        if (e.perdasSistema > 0) {
            emit descartadosPeloSistema(e.perdasSistema);
            if (m_fila.parada())
                break;
            continue;
        }
        emit datagramaRecebido(e.datagrama);
    }
    m_entregando = false;
    emit loteEntregue();
}
