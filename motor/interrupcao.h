#pragma once

#include <QObject>

// A request to stop one run (a front end's Stop button, the command line's SIGINT or SIGTERM): the
// run that was given this object ends its waits at once and ends with what was finished. Each run
// has its own, so that stopping one leaves the others going. The front end says when; the engine
// only listens.
class Interrupcao : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The first call counts; `codigo` says why (the command line passes the signal's number), and
    // is never 0.
    void interrompe(int codigo);
    // 0 until interrupted.
    int codigo() const { return m_codigo; }
    bool interrompida() const { return m_codigo != 0; }

signals:
    void pedida(int codigo);

private:
    int m_codigo = 0;
};
