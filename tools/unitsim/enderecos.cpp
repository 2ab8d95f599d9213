#include "tools/unitsim/enderecos.h"

#include "tools/unitsim/unidadesimulada.h"

#include <QSet>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Requests sent together: their answers must fit the socket's receive buffer, which the kernel fills
// before the send returns (each answer takes about a kilobyte of it).
constexpr qsizetype PorLote = 64;
// The kernel answers within the send; this only bounds a wait that should never happen.
constexpr int EsperaRespostaMs = 10000;

// NLMSG_OK, without its comparison of the message's unsigned length with the signed rest.
bool CabeNoResto(const nlmsghdr *h, int resto)
{
    return resto >= int(sizeof(nlmsghdr)) && h->nlmsg_len >= sizeof(nlmsghdr) && h->nlmsg_len <= unsigned(resto);
}

QString TextoErro(int numero)
{
    return QString::fromLocal8Bit(std::strerror(numero));
}

// One RTM_NEWADDR request, as `ip addr add IP/16 dev NAME` builds it.
struct PedidoEndereco
{
    nlmsghdr cabecalho;
    ifaddrmsg endereco;
    alignas(NLMSG_ALIGNTO) char atributos[2 * RTA_SPACE(sizeof(in_addr))];
};

void Atributo(char *&onde, unsigned short tipo, quint32 ip)
{
    auto *rta = reinterpret_cast<rtattr *>(onde);
    rta->rta_type = tipo;
    rta->rta_len = RTA_LENGTH(sizeof(in_addr));
    const in_addr a{htonl(ip)};
    std::memcpy(RTA_DATA(rta), &a, sizeof a);
    onde += RTA_SPACE(sizeof(in_addr));
}

} // namespace

EnderecosDispositivo::~EnderecosDispositivo()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

bool EnderecosDispositivo::abre(const QString &dispositivo, QString &erro)
{
    m_dispositivo = dispositivo;
    m_indice = int(::if_nametoindex(dispositivo.toLocal8Bit().constData()));
    if (m_indice == 0) {
        erro = u"device %1: %2"_s.arg(dispositivo, TextoErro(errno));
        return false;
    }
    m_socket = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    sockaddr_nl local{};
    local.nl_family = AF_NETLINK;
    if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<const sockaddr *>(&local), sizeof local) != 0) {
        erro = u"netlink: "_s + TextoErro(errno);
        return false;
    }
    return true;
}

bool EnderecosDispositivo::adiciona(const QList<quint32> &ips, QString &erro)
{
    // One request per address, however many units share it.
    QList<quint32> unicos;
    QSet<quint32> vistos;
    for (quint32 ip : ips) {
        if (!vistos.contains(ip)) {
            vistos.insert(ip);
            unicos << ip;
        }
    }
    QStringList falhas;
    for (qsizetype i = 0; i < unicos.size(); i += PorLote) {
        if (!adicionaLote(unicos.mid(i, PorLote), falhas))
            break;
    }
    if (falhas.isEmpty())
        return true;
    erro = u"adding addresses to %1: %2"_s.arg(m_dispositivo, falhas.join(u"; "_s));
    return false;
}

bool EnderecosDispositivo::adicionaLote(const QList<quint32> &ips, QStringList &falhas)
{
    std::vector<PedidoEndereco> pedidos(size_t(ips.size()));
    const quint32 primeira = m_sequencia + 1;
    for (qsizetype i = 0; i < ips.size(); ++i) {
        PedidoEndereco &p = pedidos[size_t(i)];
        std::memset(&p, 0, sizeof p);
        p.cabecalho.nlmsg_len = sizeof p;
        p.cabecalho.nlmsg_type = RTM_NEWADDR;
        p.cabecalho.nlmsg_flags = NLM_F_REQUEST | NLM_F_ACK | NLM_F_CREATE | NLM_F_EXCL;
        p.cabecalho.nlmsg_seq = ++m_sequencia;
        p.endereco.ifa_family = AF_INET;
        p.endereco.ifa_prefixlen = PrefixoUnidades;
        p.endereco.ifa_scope = RT_SCOPE_UNIVERSE;
        p.endereco.ifa_index = unsigned(m_indice);
        char *onde = p.atributos;
        Atributo(onde, IFA_LOCAL, ips[i]);
        Atributo(onde, IFA_ADDRESS, ips[i]);
    }
    sockaddr_nl nucleo{};
    nucleo.nl_family = AF_NETLINK;
    const ssize_t tamanho = ssize_t(pedidos.size() * sizeof(PedidoEndereco));
    if (::sendto(m_socket, pedidos.data(), size_t(tamanho), 0, reinterpret_cast<const sockaddr *>(&nucleo), sizeof nucleo)
        != tamanho) {
        falhas << u"netlink: "_s + TextoErro(errno);
        return false;
    }

    // Every request is answered, by its sequence number: 0 when the address was added.
    qsizetype faltam = ips.size();
    alignas(nlmsghdr) char buffer[16384];
    while (faltam > 0) {
        pollfd espera{m_socket, POLLIN, 0};
        const int pronto = ::poll(&espera, 1, EsperaRespostaMs);
        if (pronto < 0 && errno == EINTR)
            continue;
        if (pronto <= 0) {
            falhas << u"netlink: no answer from the kernel"_s;
            return false;
        }
        const ssize_t lidos = ::recv(m_socket, buffer, sizeof buffer, 0);
        if (lidos < 0) {
            if (errno == EINTR)
                continue;
            falhas << u"netlink: "_s + TextoErro(errno);
            return false;
        }
        int resto = int(lidos);
        for (auto *h = reinterpret_cast<nlmsghdr *>(buffer); CabeNoResto(h, resto); h = NLMSG_NEXT(h, resto)) {
            if (h->nlmsg_type != NLMSG_ERROR || h->nlmsg_seq < primeira || h->nlmsg_seq > m_sequencia)
                continue;
            --faltam;
            const auto *resposta = static_cast<const nlmsgerr *>(NLMSG_DATA(h));
            // An address the device holds already is what was wanted.
            if (resposta->error != 0 && resposta->error != -EEXIST)
                falhas << u"%1: %2"_s.arg(TextoIP(ips[qsizetype(h->nlmsg_seq - primeira)]), TextoErro(-resposta->error));
        }
    }
    return true;
}
