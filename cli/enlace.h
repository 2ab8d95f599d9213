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
// thread that made this object, one at a time in arrival order. Made for one network adapter, its
// broadcasts leave through that adapter only (a laptop on the office Wi-Fi and the site's cable).
class Enlace : public QObject
{
    Q_OBJECT

public:
    // Raises ErroLocal with a text that says why: another program holds port 38, or this user
    // may not bind it.
    // An unknown `adaptador`, or one that is down or has no IPv4 address, raises ErroLocal too.
    explicit Enlace(const QString &adaptador = {}, QObject *parent = nullptr);
    ~Enlace() override;

    // The text as ASCII to port 68 of `host`. Raises ErroSocket when the system refuses it.
    void envia(const QString &host, const QString &texto);
    // The text to 255.255.255.255, through every adapter (or the link's own). Raises ErroLocal when
    // there is no adapter to send through or the system refuses the send.
    void enviaATodas(const QString &texto);
    // The IPv4 addresses of this machine's adapters (of the link's own adapter, when it has one).
    QStringList enderecosProprios() const;

signals:
    void recebido(const Datagrama &datagrama);

private:
    QString m_adaptador;
    std::unique_ptr<ReceptorUdp> m_receptor;
    std::unique_ptr<EmissorUdp> m_emissor;
};

// Whether an adapter is up, is not the loopback, and has an IPv4 address: what a broadcast needs.
bool HaAdaptadorIPv4();
