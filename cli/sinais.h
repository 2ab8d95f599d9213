#pragma once

#include <QObject>

class QSocketNotifier;

// SIGINT and SIGTERM as a Qt signal on the main thread, so that "listen" ends its event loop and
// exits normally. The two signals must be blocked before any thread starts (BloqueiaTermino, first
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
