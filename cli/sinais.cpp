/*
 * Turns SIGINT and SIGTERM into a Qt signal on the main thread through signalfd. AvisoTermino
 * drains the descriptor and emits terminar. The handler installed by InstalaAvisoTermino keeps the
 * first signal in g_sinal and interrupts whatever Interrupcao AcompanhaInterrupcao last
 * registered. The QPointer turns null when that object is destroyed, so a late signal then only
 * records the number.
 */
#include "cli/sinais.h"

#include "motor/interrupcao.h"

#include <QPointer>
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
int g_sinal = 0;
QPointer<Interrupcao> g_emCurso;

} // namespace

void InstalaAvisoTermino(QObject *pai)
{
    g_aviso = new AvisoTermino(pai);
    QObject::connect(g_aviso, &AvisoTermino::terminar, g_aviso, [](int sinal) {
        // Only the first signal is kept. A later one interrupts again but still with the first
        // signal's number.
        if (g_sinal == 0)
            g_sinal = sinal;
        if (g_emCurso)
            g_emCurso->interrompe(g_sinal);
    });
}

void AcompanhaInterrupcao(Interrupcao &interrupcao)
{
    g_emCurso = &interrupcao;
    // A signal that came before this run started ends the run's waits at once.
    if (g_sinal != 0)
        interrupcao.interrompe(g_sinal);
}

AvisoTermino *AvisoGlobal()
{
    return g_aviso;
}

int SinalRecebido()
{
    return g_sinal;
}

void BloqueiaTermino()
{
    const sigset_t conjunto = SinaisDeTermino();
    // This blocks only the calling thread; threads created afterwards inherit the mask.
    pthread_sigmask(SIG_BLOCK, &conjunto, nullptr);
}

AvisoTermino::AvisoTermino(QObject *parent) : QObject(parent)
{
    const sigset_t conjunto = SinaisDeTermino();
    // SFD_NONBLOCK lets the loop in le stop when nothing is left to read instead of blocking the
    // event loop. On failure no notifier is made and terminar is never emitted.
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
    // Each read yields one signalfd_siginfo. Looping drains every pending signal in one activation
    // and stops at the first short or failed read.
    while (::read(m_descritor, &info, sizeof info) == ssize_t(sizeof info))
        emit terminar(int(info.ssi_signo));
}
