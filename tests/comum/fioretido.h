#pragma once

// Holds the listener's receive thread where it is while this lives, as a frozen machine or a
// debugger would: a signal sent to that thread alone runs a handler that waits until the release.
// What a test needs to make the system drop datagrams at will (a burst while nothing reads the
// socket), without a hook in the listener for it.

#include "link/receptor.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

class FioRetido
{
public:
    FioRetido()
    {
        // Made once and kept: a handler still returning must never read a number given to another file.
        if (s_solta[0] < 0 && ::pipe2(s_solta, O_CLOEXEC) != 0)
            return;
        if (s_entrou[0] < 0 && ::pipe2(s_entrou, O_CLOEXEC) != 0)
            return;
        struct sigaction acao = {};
        acao.sa_handler = &FioRetido::segura;
        sigemptyset(&acao.sa_mask);
        if (::sigaction(SIGUSR1, &acao, &m_anterior) != 0)
            return;
        m_instalado = true;
        const QList<pid_t> fios = FiosDeRecepcao();
        for (pid_t fio : fios)
            if (::syscall(SYS_tgkill, ::getpid(), fio, SIGUSR1) == 0)
                ++m_retidos;
        // Each held thread says so before it waits.
        for (int i = 0; i < m_retidos; ++i) {
            pollfd espera{s_entrou[0], POLLIN, 0};
            char c;
            if (::poll(&espera, 1, 10000) != 1 || ::read(s_entrou[0], &c, 1) != 1) {
                m_falhou = true;
                break;
            }
        }
    }
    ~FioRetido() { solta(); }
    FioRetido(const FioRetido &) = delete;
    FioRetido &operator=(const FioRetido &) = delete;

    // Exactly one receive thread held.
    bool feito() const { return m_retidos == 1 && !m_falhou; }

    void solta()
    {
        for (; m_retidos > 0; --m_retidos) {
            const char um = 1;
            [[maybe_unused]] auto escrito = ::write(s_solta[1], &um, 1);
        }
        if (m_instalado) {
            // SIGUSR1 is not sent again, so the old action can come back while a handler returns.
            ::sigaction(SIGUSR1, &m_anterior, nullptr);
            m_instalado = false;
        }
    }

    // The threads of this process named as the listener names its receive thread.
    static QList<pid_t> FiosDeRecepcao()
    {
        QList<pid_t> fios;
        const QStringList tarefas = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &tarefa : tarefas) {
            QFile nome(QStringLiteral("/proc/self/task/%1/comm").arg(tarefa));
            if (nome.open(QIODevice::ReadOnly) && nome.readAll().trimmed() == NomeFioRecepcao)
                fios << pid_t(tarefa.toInt());
        }
        return fios;
    }

private:
    // Only what a signal handler may call: write and read.
    static void segura(int)
    {
        char c = 1;
        [[maybe_unused]] auto escrito = ::write(s_entrou[1], &c, 1);
        [[maybe_unused]] auto lido = ::read(s_solta[0], &c, 1);
    }

    static inline int s_solta[2] = {-1, -1};
    static inline int s_entrou[2] = {-1, -1};
    struct sigaction m_anterior = {};
    bool m_instalado = false;
    int m_retidos = 0;
    bool m_falhou = false;
};
