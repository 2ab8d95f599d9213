#include "cli/sinais.h"

#include "site/interrupcao.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

sigset_t SinaisDeTermino()
{
    sigset_t conjunto;
    sigemptyset(&conjunto);
    sigaddset(&conjunto, SIGINT);
    sigaddset(&conjunto, SIGTERM);
    return conjunto;
}

AvisoTermino *g_aviso = nullptr;

} // namespace

void InstalaAvisoTermino(QObject *pai)
{
    g_aviso = new AvisoTermino(pai);
    // Every wait of the engine ends on it.
    QObject::connect(g_aviso, &AvisoTermino::terminar, g_aviso, [](int sinal) { Interrupcoes().interrompe(sinal); });
}

AvisoTermino *AvisoGlobal()
{
    return g_aviso;
}

int SinalRecebido()
{
    return Interrupcoes().codigo();
}

void BloqueiaTermino()
{
    const sigset_t conjunto = SinaisDeTermino();
    pthread_sigmask(SIG_BLOCK, &conjunto, nullptr);
}

AvisoTermino::AvisoTermino(QObject *parent) : QObject(parent)
{
    const sigset_t conjunto = SinaisDeTermino();
    m_descritor = ::signalfd(-1, &conjunto, SFD_CLOEXEC | SFD_NONBLOCK);
    if (m_descritor < 0)
        return;
    m_aviso = new QSocketNotifier(m_descritor, QSocketNotifier::Read, this);
    connect(m_aviso, &QSocketNotifier::activated, this, &AvisoTermino::le);
}

AvisoTermino::~AvisoTermino()
{
    if (m_descritor >= 0)
        ::close(m_descritor);
}

void AvisoTermino::le()
{
    signalfd_siginfo info{};
    while (::read(m_descritor, &info, sizeof info) == ssize_t(sizeof info))
        emit terminar(int(info.ssi_signo));
}
