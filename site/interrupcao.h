#pragma once

#include <QObject>

// A request to stop what is under way (the command line's SIGINT or SIGTERM): every wait of the
// engine ends at once, and the callers report what was finished. The front end says when; the
// engine only listens.
class Interrupcao : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The first call counts; `codigo` says why (the command line's signal number).
    void interrompe(int codigo);
    // 0 until interrupted.
    int codigo() const { return m_codigo; }

signals:
    void interrompida(int codigo);

private:
    int m_codigo = 0;
};

// The process's one, made on first use (by the main thread, before any wait).
Interrupcao &Interrupcoes();
