#pragma once

#include <QObject>

class Interrupcao;
class QSocketNotifier;

// SIGINT and SIGTERM as a Qt signal on the main thread, so that the run under way ends its waits,
// the command prints what it had finished, and exits normally with 130 or 143. The two signals must be blocked before any thread starts (BloqueiaTermino, first
// thing in main), since every thread inherits the mask and an unblocked one would be ended by them.
void BloqueiaTermino();

class AvisoTermino : public QObject
{
    Q_OBJECT

public:
    explicit AvisoTermino(QObject *parent = nullptr);
    ~AvisoTermino() override;

signals:
    void terminar(int sinal);

private:
    void le();

    int m_descritor = -1;
    QSocketNotifier *m_aviso = nullptr; // child of this object
};

// The program's one watcher, made by main right after the application object: it interrupts the
// run under way (its waits end), and the commands look at SinalRecebido() after it.
void InstalaAvisoTermino(QObject *pai);
AvisoTermino *AvisoGlobal(); // null before InstalaAvisoTermino
// The run under way: SIGINT and SIGTERM interrupt `interrupcao` from now on, and at once when one
// arrived before.
void AcompanhaInterrupcao(Interrupcao &interrupcao);
// The first signal that arrived (SIGINT or SIGTERM), or 0.
int SinalRecebido();
