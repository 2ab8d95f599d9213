#pragma once

// What the lab tests of radozodiri-cli share, besides the lab's own header and the program's run
// (cli/rodacli.h): a plan's file, and answering a search in the name of a silent unit.

#include "cli/rodacli.h"
#include "comum/unidadessimuladas.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace cli {

// What the units received other than the discovery.
inline QList<lab::Recebido> Comandos(const lab::UnidadesSimuladas &unidades)
{
    QList<lab::Recebido> comandos;
    for (const lab::Recebido &r : unidades.recebidos())
        if (r.texto != QStringLiteral("$VVC#"))
            comandos << r;
    return comandos;
}

// A plan file for "apply", in a folder of its own that goes with it.
class ArquivoPlano
{
public:
    explicit ArquivoPlano(const QByteArray &csv)
    {
        QFile f(m_pasta.filePath(QStringLiteral("plano.csv")));
        if (f.open(QIODevice::WriteOnly))
            f.write(csv);
    }
    QString caminho() const { return m_pasta.filePath(QStringLiteral("plano.csv")); }

private:
    QTemporaryDir m_pasta;
};

// A silent unit records what it receives and answers nothing, not even a search, so it would never
// join a run. This sends, in its name, the discovery reply it would send, once for every "$VVC#"
// that reaches the units: from the unit's own address inside the units' namespace, so that the
// program sees it as the unit's own and then waits in vain for that unit's answers.
class DescobertaEmNomeDe
{
public:
    DescobertaEmNomeDe(const lab::UnidadesSimuladas &unidades, const QString &ip, const QString &resposta)
        : m_unidades(unidades), m_resposta(resposta.toLatin1())
    {
        const QByteArray ns = ("/run/netns/" + lab::NsUnidades().toLatin1());
        const QByteArray endereco = ip.toLatin1();
        // Only this short-lived thread enters the units' namespace; the socket stays in it.
        std::thread([&] {
            const int nsfd = ::open(ns.constData(), O_RDONLY | O_CLOEXEC);
            if (nsfd < 0)
                return;
            if (::setns(nsfd, CLONE_NEWNET) == 0) {
                const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
                sockaddr_in local{};
                local.sin_family = AF_INET;
                ::inet_pton(AF_INET, endereco.constData(), &local.sin_addr);
                if (s >= 0 && ::bind(s, reinterpret_cast<const sockaddr *>(&local), sizeof local) == 0)
                    m_socket = s;
                else if (s >= 0)
                    ::close(s);
            }
            ::close(nsfd);
        }).join();
        m_pc.sin_family = AF_INET;
        m_pc.sin_port = htons(38);
        ::inet_pton(AF_INET, lab::Variavel("LAB_PC_ADDR_1").toLatin1().constData(), &m_pc.sin_addr);
        m_vigia.setInterval(5);
        QObject::connect(&m_vigia, &QTimer::timeout, &m_vigia, [this] { confere(); });
        m_vigia.start();
    }
    ~DescobertaEmNomeDe()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    DescobertaEmNomeDe(const DescobertaEmNomeDe &) = delete;
    DescobertaEmNomeDe &operator=(const DescobertaEmNomeDe &) = delete;

    bool pronta() const { return m_socket >= 0; }
    int enviadas() const { return m_enviadas; }

private:
    void confere()
    {
        const int procuras = m_unidades.contagem(QStringLiteral("$VVC#"));
        for (; m_vistas < procuras; ++m_vistas) {
            if (::sendto(m_socket, m_resposta.constData(), size_t(m_resposta.size()), 0,
                         reinterpret_cast<const sockaddr *>(&m_pc), sizeof m_pc)
                == m_resposta.size())
                ++m_enviadas;
        }
    }

    const lab::UnidadesSimuladas &m_unidades;
    QByteArray m_resposta;
    int m_socket = -1;
    sockaddr_in m_pc{};
    QTimer m_vigia;
    int m_vistas = 0;
    int m_enviadas = 0;
};

} // namespace cli
