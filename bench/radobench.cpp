// radobench: the window's figures under load, taken inside the lab's PC namespace (bench/run drives
// it; bench/README.md says what each figure means).
//
//   radobench descoberta   --units N --bursts B     the real window, B searches answered by N units
//   radobench nu           --units N --bursts B     the same bursts read by a bare receive loop
//   radobench inundacao    --count C --ready FILE   the real window under C datagrams for the log
//   radobench nu-inundacao --count C --ready FILE   the same flood read by a bare receive loop
//   radobench partida      [--runs R]               exec to window shown, and the idle memory
//
// Each prints one line per burst or run and a last line beginning with "= " of key=value pairs for
// the script.

#include "app/partida.h"
#include "link/datagrama.h"
#include "link/emissor.h"
#include "link/receptor.h"
#include "tests/comum/controles.h"
#include "tests/comum/nolaboratorio.h"
#include "ui/tform1.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The window's listener's request, so the bare loop gets the same buffer.
constexpr int BufferRecepcao = BufferRecepcaoPedido;
// A burst or a flood is over when nothing more arrived for this long.
constexpr int SilencioMs = 2000;
// How long to wait for the first datagram of a burst or a flood.
constexpr int EsperaPrimeiraMs = 20000;
// The period of the timer that measures the event loop's lateness.
constexpr int PeriodoMedidorMs = 5;

qint64 Agora()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The clock of the system's arrival stamps (Datagrama::chegada, SO_TIMESTAMPNS).
qint64 AgoraReal()
{
    timespec agora{};
    ::clock_gettime(CLOCK_REALTIME, &agora);
    return qint64(agora.tv_sec) * 1000000000 + agora.tv_nsec;
}

// CPU time of the calling thread: how much of a wait was work and how much was waiting for a core.
qint64 CpuDaThread()
{
    timespec cpu{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    return qint64(cpu.tv_sec) * 1000000000 + cpu.tv_nsec;
}

double Ms(qint64 ns)
{
    return double(ns) / 1e6;
}

[[noreturn]] void Falha(const char *texto)
{
    std::fprintf(stderr, "radobench: %s\n", texto);
    std::exit(2);
}

// VmRSS and VmHWM of this process, in kB.
std::pair<long, long> Memoria()
{
    long rss = 0;
    long hwm = 0;
    QFile status(u"/proc/self/status"_s);
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &linha : status.readAll().split('\n')) {
            if (linha.startsWith("VmRSS:"))
                rss = linha.mid(6).trimmed().split(' ').first().toLong();
            else if (linha.startsWith("VmHWM:"))
                hwm = linha.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return {rss, hwm};
}

// The UDP counters of this namespace (the "Udp:" lines of /proc/net/snmp).
std::map<QByteArray, long long> ContadoresUdp()
{
    std::map<QByteArray, long long> contadores;
    QFile snmp(u"/proc/net/snmp"_s);
    if (!snmp.open(QIODevice::ReadOnly))
        return contadores;
    QList<QByteArray> nomes;
    for (const QByteArray &linha : snmp.readAll().split('\n')) {
        if (!linha.startsWith("Udp:"))
            continue;
        const QList<QByteArray> campos = linha.mid(4).simplified().split(' ');
        if (nomes.isEmpty()) {
            nomes = campos;
            continue;
        }
        for (qsizetype i = 0; i < campos.size() && i < nomes.size(); ++i)
            contadores[nomes[i]] = campos[i].toLongLong();
        break;
    }
    return contadores;
}

// What reached this namespace's UDP between two readings, and what the socket buffers dropped.
struct ChegadasUdp
{
    long long chegaram = 0;
    long long descartadas = 0;
};

ChegadasUdp Diferenca(const std::map<QByteArray, long long> &antes, const std::map<QByteArray, long long> &depois)
{
    auto delta = [&](const char *nome) {
        const auto a = antes.find(nome);
        const auto d = depois.find(nome);
        return (d == depois.end() ? 0 : d->second) - (a == antes.end() ? 0 : a->second);
    };
    return {delta("InDatagrams") + delta("InErrors"), delta("RcvbufErrors")};
}

// A timer on the window's thread that measures how late it fires: the longest stall of the event loop.
class MedidorAtraso
{
public:
    MedidorAtraso()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(PeriodoMedidorMs);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            const qint64 agora = Agora();
            m_maior = std::max(m_maior, agora - m_ultimo - qint64(PeriodoMedidorMs) * 1000000);
            m_ultimo = agora;
        });
    }
    void inicia()
    {
        m_maior = 0;
        m_ultimo = Agora();
        m_timer.start();
    }
    qint64 maiorAtraso()
    {
        // A stall still going on counts too.
        return std::max(m_maior, Agora() - m_ultimo - qint64(PeriodoMedidorMs) * 1000000);
    }
    void para() { m_timer.stop(); }

private:
    QTimer m_timer;
    qint64 m_ultimo = 0;
    qint64 m_maior = 0;
};

// Waits, serving the window's events, until `pronto` says so or nothing arrived for a while.
// `ultima` is the steady time of the last arrival (0: none yet).
void Aguarda(QEventLoop &laco, const std::function<bool()> &pronto, const qint64 &ultima, qint64 inicio)
{
    QTimer vigia;
    vigia.setInterval(50);
    QObject::connect(&vigia, &QTimer::timeout, &laco, [&] {
        const qint64 agora = Agora();
        if (pronto() || (ultima == 0 && agora - inicio > qint64(EsperaPrimeiraMs) * 1000000)
            || (ultima != 0 && agora - ultima > qint64(SilencioMs) * 1000000))
            laco.quit();
    });
    vigia.start();
    if (!pronto())
        laco.exec();
}

// Serves the window's events for `ms` milliseconds.
void Serve(int ms)
{
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}

void EscrevePronto(const QString &arquivo)
{
    if (arquivo.isEmpty())
        return;
    QSaveFile pronto(arquivo);
    if (!pronto.open(QIODevice::WriteOnly) || pronto.write("ready\n") != 6 || !pronto.commit())
        Falha("cannot write the ready file");
}

double Mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

std::unique_ptr<TForm1> JanelaReal()
{
    ConfiguraFonte(*qApp);
    auto janela = std::make_unique<TForm1>(Ambiente::Padrao());
    janela->show();
    return janela;
}

ReceptorUdp *Receptor(TForm1 &janela)
{
    auto *receptor = janela.findChild<ReceptorUdp *>(u"IdUDPServer1"_s);
    if (!receptor)
        Falha("the window has no listener named IdUDPServer1");
    return receptor;
}

// The window: B clicks on "Procurar UR", each answered by N units.
int Descoberta(int unidades, int rajadas)
{
    auto janela = JanelaReal();
    struct Rajada
    {
        qint64 primeira = 0;        // the system's arrival stamp of the first reply
        qint64 ultima = 0;          // when the last reply was handled (steady clock, for the wait)
        qint64 ultimaListada = 0;   // when the unit list grew last
        qint64 primeiraTratada = 0; // when the window had handled the first reply
        qint64 cpuInicio = 0;       // the window thread's CPU time then, and at the last listing
        qint64 cpuFim = 0;
        int recebidos = 0;
        int listadas = 0;
    } r;
    QEventLoop laco;
    // The window lists what a run of hand-overs brought when the run ends: the list is looked at after
    // each datagram and after each run, both connected after the window's own handlers.
    QComboBox *const lista = ComboBox1(*janela); // found once: the look-up is no part of what is measured
    auto olhaLista = [&] {
        const int listadas = lista->count();
        if (listadas > r.listadas) {
            r.listadas = listadas;
            r.ultimaListada = AgoraReal();
            r.cpuFim = CpuDaThread();
        }
        if (r.listadas >= unidades)
            laco.quit();
    };
    QObject::connect(Receptor(*janela), &ReceptorUdp::datagramaRecebido, janela.get(), [&](const Datagrama &d) {
        if (!r.primeira) {
            r.primeira = d.chegada;
            r.primeiraTratada = AgoraReal();
            r.cpuInicio = CpuDaThread();
        }
        r.ultima = Agora();
        ++r.recebidos;
        olhaLista();
    });
    QObject::connect(Receptor(*janela), &ReceptorUdp::loteEntregue, janela.get(), olhaLista);

    MedidorAtraso medidor;
    std::vector<double> tempos;
    int menorListadas = unidades;
    long long descartadas = 0;
    double maiorParada = 0;
    Serve(200);
    for (int i = 1; i <= rajadas; ++i) {
        if (!Button1(*janela)->isEnabled())
            Falha("\"Procurar UR\" is disabled before a burst");
        r = {};
        const auto antes = ContadoresUdp();
        const qint64 inicio = Agora();
        medidor.inicia();
        Button1(*janela)->click();
        Aguarda(
            laco, [&] { return r.listadas >= unidades; }, r.ultima, inicio);
        const double parada = Ms(medidor.maiorAtraso());
        medidor.para();
        Serve(300); // late replies would show up here as more than N
        const ChegadasUdp udp = Diferenca(antes, ContadoresUdp());
        const double tempo = r.primeira ? Ms(r.ultimaListada - r.primeira) : 0;
        tempos.push_back(tempo);
        menorListadas = std::min(menorListadas, int(ComboBox1(*janela)->count()));
        descartadas += udp.descartadas;
        maiorParada = std::max(maiorParada, parada);
        std::printf("burst %2d: arrived %5lld  socket drops %lld  received %5d  listed %5d  "
                    "first arrival to last listed %6.2f ms (first handled after %.2f ms, window thread busy "
                    "%.2f ms)  longest stall %5.2f ms\n",
                    i, udp.chegaram, udp.descartadas, r.recebidos, int(ComboBox1(*janela)->count()), tempo,
                    r.primeira ? Ms(r.primeiraTratada - r.primeira) : 0.0, Ms(r.cpuFim - r.cpuInicio), parada);
        std::fflush(stdout);
    }
    const auto [rss, hwm] = Memoria();
    std::printf("= mode=window units=%d bursts=%d min_listed=%d median_ms=%.2f max_ms=%.2f drops=%lld "
                "longest_stall_ms=%.2f rss_kb=%ld hwm_kb=%ld\n",
                unidades, rajadas, menorListadas, Mediana(tempos), *std::max_element(tempos.begin(), tempos.end()),
                descartadas, maiorParada, rss, hwm);
    return menorListadas == unidades ? 0 : 1;
}

// What a socket gets when it asks for the window's receive buffer: above net.core.rmem_max only with
// CAP_NET_ADMIN, which the installed program does not have.
int BufferEfetivo()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &BufferRecepcao, sizeof BufferRecepcao) != 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &BufferRecepcao, sizeof BufferRecepcao);
    int tamanho = 0;
    socklen_t t = sizeof tamanho;
    ::getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &tamanho, &t);
    ::close(fd);
    return tamanho;
}

// A plain socket on port 38 of every address, read as fast as it goes, with the window's buffer.
int SocketNu()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        Falha("cannot create a socket");
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(PortaEscuta);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&local), sizeof local) != 0)
        Falha("cannot bind port 38");
    if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &BufferRecepcao, sizeof BufferRecepcao) != 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &BufferRecepcao, sizeof BufferRecepcao);
    const int sim = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &sim, sizeof sim);
    return fd;
}

// Reads until `esperados` datagrams came or nothing came for a while. The system's arrival stamps of
// the first and of the last, and how many.
struct Leitura
{
    qint64 primeira = 0;
    qint64 ultima = 0;
    long long recebidos = 0;
};

Leitura LeAte(int fd, long long esperados)
{
    Leitura l;
    char buffer[TamanhoMaximoDatagrama];
    qint64 ultimaLeitura = 0;
    const qint64 inicio = Agora();
    while (l.recebidos < esperados) {
        const qint64 referencia = l.primeira ? ultimaLeitura : inicio;
        const qint64 limite = referencia + qint64(l.primeira ? SilencioMs : EsperaPrimeiraMs) * 1000000;
        const qint64 resta = limite - Agora();
        if (resta <= 0)
            break;
        pollfd espera{fd, POLLIN, 0};
        if (::poll(&espera, 1, int(resta / 1000000) + 1) <= 0)
            continue;
        for (;;) {
            iovec parte{buffer, sizeof buffer};
            alignas(cmsghdr) char controle[CMSG_SPACE(sizeof(timespec))];
            msghdr mensagem{};
            mensagem.msg_iov = &parte;
            mensagem.msg_iovlen = 1;
            mensagem.msg_control = controle;
            mensagem.msg_controllen = sizeof controle;
            if (::recvmsg(fd, &mensagem, MSG_DONTWAIT) < 0)
                break;
            qint64 chegada = 0;
            for (cmsghdr *c = CMSG_FIRSTHDR(&mensagem); c; c = CMSG_NXTHDR(&mensagem, c)) {
                if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
                    timespec quando{};
                    std::memcpy(&quando, CMSG_DATA(c), sizeof quando);
                    chegada = qint64(quando.tv_sec) * 1000000000 + quando.tv_nsec;
                }
            }
            l.ultima = chegada ? chegada : AgoraReal();
            if (!l.primeira)
                l.primeira = l.ultima;
            ultimaLeitura = Agora();
            ++l.recebidos;
        }
    }
    return l;
}

// The reference: the same searches, read by the bare loop.
int DescobertaNua(int unidades, int rajadas)
{
    const int fd = SocketNu();
    EmissorUdp emissor;
    std::vector<double> tempos;
    long long menor = unidades;
    long long descartadas = 0;
    for (int i = 1; i <= rajadas; ++i) {
        ::usleep(200000);
        const auto antes = ContadoresUdp();
        emissor.envia(QString::fromLatin1(EnderecoBroadcast), PortaUnidade, QByteArrayLiteral("$VVC#"));
        const Leitura l = LeAte(fd, unidades);
        ::usleep(300000);
        long long tardios = 0;
        char lixo[TamanhoMaximoDatagrama];
        while (::recv(fd, lixo, sizeof lixo, MSG_DONTWAIT) >= 0)
            ++tardios;
        const ChegadasUdp udp = Diferenca(antes, ContadoresUdp());
        const double tempo = l.primeira ? Ms(l.ultima - l.primeira) : 0;
        tempos.push_back(tempo);
        menor = std::min(menor, l.recebidos);
        descartadas += udp.descartadas;
        std::printf("burst %2d: arrived %5lld  socket drops %lld  received %5lld  "
                    "first arrival to last arrival %8.2f ms\n",
                    i, udp.chegaram, udp.descartadas, l.recebidos + tardios, tempo);
        std::fflush(stdout);
    }
    ::close(fd);
    std::printf("= mode=bare units=%d bursts=%d min_listed=%lld median_ms=%.2f max_ms=%.2f drops=%lld\n", unidades,
                rajadas, menor, Mediana(tempos), *std::max_element(tempos.begin(), tempos.end()), descartadas);
    return menor == unidades ? 0 : 1;
}

// The window under a flood of datagrams that are not discovery replies: every one is a log line, of
// which the log box keeps the newest only.
int Inundacao(long long quantidade, const QString &arquivoPronto)
{
    auto janela = JanelaReal();
    ReceptorUdp *receptor = Receptor(*janela);
    qint64 primeira = 0;   // the system's arrival stamp of the first datagram
    qint64 ultima = 0;     // when the last was handled, steady clock for the wait
    qint64 ultimaReal = 0; // the same on the clock of the stamps
    long long recebidos = 0;
    long long linhasDeDescarte = 0; // the window's "queue full" lines
    QByteArray ultimoTexto;
    QEventLoop laco;
    QObject::connect(receptor, &ReceptorUdp::datagramaRecebido, janela.get(), [&](const Datagrama &d) {
        if (!primeira)
            primeira = d.chegada;
        ultima = Agora();
        ultimaReal = AgoraReal();
        ultimoTexto = d.dados;
        if (++recebidos + receptor->totalDescartados() >= quantidade)
            laco.quit();
    });
    QObject::connect(receptor, &ReceptorUdp::descartados, janela.get(), [&](qint64) { ++linhasDeDescarte; });
    Serve(200);
    const auto [rssAntes, hwmAntes] = Memoria();
    MedidorAtraso medidor;
    const auto antes = ContadoresUdp();
    const qint64 inicio = Agora();
    medidor.inicia();
    EscrevePronto(arquivoPronto);
    Aguarda(
        laco, [&] { return recebidos + receptor->totalDescartados() >= quantidade; }, ultima, inicio);
    const double parada = Ms(medidor.maiorAtraso());
    const qint64 fim = ultimaReal;
    Serve(500); // the last lines painted
    medidor.para();
    const ChegadasUdp udp = Diferenca(antes, ContadoresUdp());
    const long long linhas = Memo1(*janela)->document()->isEmpty() ? 0 : Memo1(*janela)->blockCount();
    const long long descartados = receptor->totalDescartados();
    const long long registradas = recebidos + linhasDeDescarte;
    const QString ultimaLinha = Memo1(*janela)->document()->lastBlock().text();
    const bool ultimaCerta = !ultimoTexto.isEmpty() && ultimaLinha.endsWith(QString::fromLatin1(ultimoTexto));
    const auto [rss, hwm] = Memoria();
    const double duracao = primeira ? Ms(fim - primeira) : 0;
    std::printf("flood: arrived %lld  socket drops %lld  handed over %lld  queue drops %lld  lost %lld  "
                "first arrival to last handled %.0f ms  longest stall %.2f ms\n",
                udp.chegaram, udp.descartadas, recebidos, descartados, quantidade - recebidos, duracao, parada);
    std::printf("log box: %lld lines logged, %lld kept (the newest; last one %s), %lld dropped by the bound\n",
                registradas, linhas, ultimaCerta ? "the last datagram's" : "NOT the last datagram's",
                registradas - linhas);
    std::printf("memory: before VmRSS %ld kB; after VmRSS %ld kB (%+ld kB), VmHWM %ld kB\n", rssAntes, rss,
                rss - rssAntes, hwm);
    std::printf("= mode=window count=%lld received=%lld lost=%lld drops=%lld queue_drops=%lld lines=%lld "
                "lines_dropped=%lld last_line_ok=%d ms=%.0f longest_stall_ms=%.2f rss_before_kb=%ld rss_kb=%ld "
                "hwm_kb=%ld\n",
                quantidade, recebidos, quantidade - recebidos, udp.descartadas, descartados, linhas,
                registradas - linhas, int(ultimaCerta), duracao, parada, rssAntes, rss, hwm);
    (void)hwmAntes;
    return recebidos == quantidade && ultimaCerta ? 0 : 1;
}

int InundacaoNua(long long quantidade, const QString &arquivoPronto)
{
    const int fd = SocketNu();
    const auto antes = ContadoresUdp();
    EscrevePronto(arquivoPronto);
    const Leitura l = LeAte(fd, quantidade);
    const ChegadasUdp udp = Diferenca(antes, ContadoresUdp());
    ::close(fd);
    const double duracao = l.primeira ? Ms(l.ultima - l.primeira) : 0;
    std::printf("flood: arrived %lld  socket drops %lld  received %lld  lost %lld  first to last arrival %.0f ms\n",
                udp.chegaram, udp.descartadas, l.recebidos, quantidade - l.recebidos, duracao);
    std::printf("= mode=bare count=%lld received=%lld lost=%lld drops=%lld ms=%.0f\n", quantidade, l.recebidos,
                quantidade - l.recebidos, udp.descartadas, duracao);
    return l.recebidos == quantidade ? 0 : 1;
}

// The child of `partida`: the program's own start-up, timed from the parent's exec to the window's
// first paint, then the idle memory, then the window closed as an operator would.
class ObservaPartida : public QObject
{
public:
    explicit ObservaPartida(qint64 exec) : m_exec(exec) {}

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (!m_pintada && evento->type() == QEvent::Paint && qobject_cast<TForm1 *>(objeto)) {
            m_pintada = true;
            const qint64 mostrada = Agora();
            // Idle for a second, as the operator would leave it before the first search.
            QTimer::singleShot(1000, this, [this, mostrada] {
                const auto [rss, hwm] = Memoria();
                std::printf("%.2f %ld %ld\n", Ms(mostrada - m_exec), rss, hwm);
                std::fflush(stdout);
                QApplication::closeAllWindows();
            });
        }
        return false;
    }

private:
    qint64 m_exec;
    bool m_pintada = false;
};

int PartidaFilho(int argc, char *argv[], qint64 exec)
{
    QApplication aplicacao(argc, argv);
    ObservaPartida observa(exec);
    aplicacao.installEventFilter(&observa);
    return Project1(aplicacao);
}

int Partida(const char *programa, int andamentos)
{
    std::vector<double> tempos;
    std::vector<double> rsss;
    long maiorHwm = 0;
    for (int i = 1; i <= andamentos; ++i) {
        int tubo[2];
        if (::pipe(tubo) != 0)
            Falha("cannot make a pipe");
        const pid_t filho = ::fork();
        if (filho < 0)
            Falha("cannot fork");
        if (filho == 0) {
            ::dup2(tubo[1], STDOUT_FILENO);
            ::close(tubo[0]);
            ::close(tubo[1]);
            const std::string agora = std::to_string(Agora());
            ::execl("/proc/self/exe", programa, "partida-filho", agora.c_str(), static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(tubo[1]);
        std::string saida;
        char bloco[256];
        for (ssize_t n; (n = ::read(tubo[0], bloco, sizeof bloco)) > 0;)
            saida.append(bloco, size_t(n));
        ::close(tubo[0]);
        int estado = 0;
        ::waitpid(filho, &estado, 0);
        double ms = 0;
        long rss = 0;
        long hwm = 0;
        if (std::sscanf(saida.c_str(), "%lf %ld %ld", &ms, &rss, &hwm) != 3 || !WIFEXITED(estado)
            || WEXITSTATUS(estado) != 0) {
            std::printf("run %d: the program did not start and close as expected (exit status %d)\n", i, estado);
            return 1;
        }
        tempos.push_back(ms);
        rsss.push_back(double(rss));
        maiorHwm = std::max(maiorHwm, hwm);
        std::printf("run %d: exec to window shown %.1f ms  idle VmRSS %ld kB  VmHWM %ld kB  exit code 0\n", i, ms,
                    rss, hwm);
        std::fflush(stdout);
    }
    std::printf("= mode=startup runs=%d median_ms=%.1f max_ms=%.1f rss_kb=%.0f hwm_kb=%ld\n", andamentos,
                Mediana(tempos), *std::max_element(tempos.begin(), tempos.end()), Mediana(rsss), maiorHwm);
    return 0;
}

long long Opcao(int argc, char *argv[], const char *nome, long long padrao)
{
    for (int i = 2; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], nome) == 0)
            return std::atoll(argv[i + 1]);
    return padrao;
}

QString OpcaoTexto(int argc, char *argv[], const char *nome)
{
    for (int i = 2; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], nome) == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    return {};
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2)
        Falha("usage: radobench descoberta|nu|inundacao|nu-inundacao|partida [options] (see bench/README.md)");
    const std::string modo = argv[1];
    if (modo == "partida-filho" && argc == 3)
        return PartidaFilho(1, argv, std::atoll(argv[2]));
    // Every mode listens on port 38, and the searches broadcast.
    if (!lab::NoLaboratorio())
        Falha("runs only inside the lab's PC namespace (bench/run starts it there)");
    setvbuf(stdout, nullptr, _IOLBF, 0);
    if (modo != "partida")
        std::printf("socket receive buffer: %d bytes\n", BufferEfetivo());

    const int unidades = int(Opcao(argc, argv, "--units", 1000));
    const int rajadas = int(Opcao(argc, argv, "--bursts", 10));
    const long long quantidade = Opcao(argc, argv, "--count", 100000);
    const QString pronto = OpcaoTexto(argc, argv, "--ready");
    if (unidades < 1 || rajadas < 1 || quantidade < 1)
        Falha("--units, --bursts and --count need a positive number");

    if (modo == "nu")
        return DescobertaNua(unidades, rajadas);
    if (modo == "nu-inundacao")
        return InundacaoNua(quantidade, pronto);
    if (modo == "partida")
        return Partida(argv[0], int(Opcao(argc, argv, "--runs", 5)));

    QApplication aplicacao(argc, argv);
    if (modo == "descoberta")
        return Descoberta(unidades, rajadas);
    if (modo == "inundacao")
        return Inundacao(quantidade, pronto);
    Falha("unknown mode");
}
