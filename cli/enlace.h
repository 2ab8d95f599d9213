#pragma once

#include "link/datagrama.h"
#include "link/erro.h"

#include <QObject>

#include <memory>

class EmissorUdp;
class ReceptorUdp;

// Something this machine cannot do (port 38 held, no adapter, a send refused): exit code 2.
class ErroLocal : public Erro
{
public:
    using Erro::Erro;
};

// The program's side of the link, as the window has it: the listener on UDP port 38 of every
// address and the sender on a port of the system's choice. Replies come by `recebido`, on the
// thread that made this object, one at a time in arrival order.
class Enlace : public QObject
{
    Q_OBJECT

public:
    // Raises ErroLocal with a text that says why: another program holds port 38, or this user
    // may not bind it.
    explicit Enlace(QObject *parent = nullptr);
    ~Enlace() override;

    // The text as ASCII to port 68 of `host`. Raises ErroSocket when the system refuses it.
    void envia(const QString &host, const QString &texto);
    // The text to 255.255.255.255, through every adapter. Raises ErroLocal when there is no adapter
    // to send through or the system refuses the send.
    void enviaATodas(const QString &texto);

signals:
    void recebido(const Datagrama &datagrama);

private:
    std::unique_ptr<ReceptorUdp> m_receptor;
    std::unique_ptr<EmissorUdp> m_emissor;
};

// Whether an adapter is up, is not the loopback, and has an IPv4 address: what a broadcast needs.
bool HaAdaptadorIPv4();
