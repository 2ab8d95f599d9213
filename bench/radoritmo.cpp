// radoritmo: unitsim's own pace, seen from the lab's PC namespace (bench/cli/ritmo-unitsim.sh starts
// it there, beside unitsim): N fresh units that share one factory address are sent N "$TIPL"
// broadcasts back to back, each giving one of them its own address as apply's address changes do,
// then one "$VVC#" broadcast. Prints
//   unitsim-pace: units=N tipl_seconds=T vvc_seconds=V
// T runs from the first "$TIPL" sent to the last "@TIPLOK" received, V from the "$VVC#" to the Nth
// discovery reply: what the simulator takes for a burst that no engine's pacing spreads out.
//
//   radoritmo --prefix 10.38 [--units 1000] [--timeout 60]
//
// Unit i (serial number i, from 00001) gets PREFIX.(1 + i / 200).(1 + i % 200). Exit code 1 when not
// every answer came within --timeout seconds of the last one before it.

#include "tests/comum/nolaboratorio.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Relogio = std::chrono::steady_clock;

constexpr int PortaPC = 38;
constexpr int PortaUnidades = 68;
// A thousand discovery replies at once.
constexpr int BufferRecepcao = 16 * 1024 * 1024;

[[noreturn]] void Falha(const char *texto)
{
    std::fprintf(stderr, "radoritmo: %s\n", texto);
    std::exit(2);
}

const char *Opcao(int argc, char *argv[], const char *nome, const char *padrao)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], nome) == 0)
            return argv[i + 1];
    return padrao;
}

// Four groups of three digits, as the units' commands carry an address.
std::string IP12(const std::string &prefixo, int i)
{
    unsigned a = 0, b = 0;
    if (std::sscanf(prefixo.c_str(), "%u.%u", &a, &b) != 2 || a > 255 || b > 255)
        Falha("--prefix needs the first two parts of an address (10.38)");
    char texto[32];
    std::snprintf(texto, sizeof texto, "%03u%03u%03d%03d", a, b, 1 + i / 200, 1 + i % 200);
    return texto;
}

void EnviaATodas(int s, const std::string &texto)
{
    sockaddr_in para{};
    para.sin_family = AF_INET;
    para.sin_port = htons(PortaUnidades);
    para.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    // The socket's queue may be full for a moment: try again rather than lose a command.
    while (::sendto(s, texto.data(), texto.size(), 0, reinterpret_cast<const sockaddr *>(&para), sizeof para) < 0) {
        if (errno != ENOBUFS && errno != EAGAIN)
            Falha("cannot send the broadcast");
        ::usleep(100);
    }
}

// Waits for `quantas` datagrams that start with `inicio`; the time of the last, or a negative number
// when `espera` seconds went by with none.
double Aguarda(int s, const char *inicio, int quantas, Relogio::time_point desde, int espera)
{
    char buffer[2048];
    int vistas = 0;
    double ultima = 0;
    while (vistas < quantas) {
        pollfd p{s, POLLIN, 0};
        if (::poll(&p, 1, espera * 1000) <= 0)
            return -1;
        const ssize_t n = ::recv(s, buffer, sizeof buffer, 0);
        if (n >= ssize_t(std::strlen(inicio)) && std::memcmp(buffer, inicio, std::strlen(inicio)) == 0) {
            ++vistas;
            ultima = std::chrono::duration<double>(Relogio::now() - desde).count();
        }
    }
    return ultima;
}

} // namespace

int main(int argc, char *argv[])
{
    const std::string prefixo = Opcao(argc, argv, "--prefix", "");
    const int unidades = std::atoi(Opcao(argc, argv, "--units", "1000"));
    const int espera = std::atoi(Opcao(argc, argv, "--timeout", "60"));
    if (prefixo.empty() || unidades < 1 || unidades > 50000 || espera < 1)
        Falha("usage: radoritmo --prefix 10.38 [--units 1..50000] [--timeout SECONDS]");
    if (!lab::NoLaboratorio())
        Falha("refusing to broadcast outside the lab's PC namespace; run it inside tools/lab");

    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int sim = 1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(PortaPC);
    if (s < 0 || ::setsockopt(s, SOL_SOCKET, SO_BROADCAST, &sim, sizeof sim) != 0
        || ::bind(s, reinterpret_cast<const sockaddr *>(&local), sizeof local) != 0)
        Falha("cannot have UDP port 38");
    ::setsockopt(s, SOL_SOCKET, SO_RCVBUFFORCE, &BufferRecepcao, sizeof BufferRecepcao);

    const Relogio::time_point inicio = Relogio::now();
    for (int i = 1; i <= unidades; ++i) {
        char serie[16];
        std::snprintf(serie, sizeof serie, "%05d", i);
        EnviaATodas(s, "$TIPL" + IP12(prefixo, i) + serie + "#");
    }
    const double tipl = Aguarda(s, "@TIPLOK", unidades, inicio, espera);

    const Relogio::time_point descoberta = Relogio::now();
    EnviaATodas(s, "$VVC#");
    const double vvc = tipl < 0 ? -1 : Aguarda(s, "@VVCOK", unidades, descoberta, espera);

    std::printf("unitsim-pace: units=%d tipl_seconds=%.3f vvc_seconds=%.3f\n", unidades, tipl, vvc);
    ::close(s);
    return tipl < 0 || vvc < 0 ? 1 : 0;
}
