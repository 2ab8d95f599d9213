#pragma once

#include "motor/enlace.h"

#include <memory>

class EmissorUdp;
class ReceptorUdp;

// The program's side of the link, as the window has it: the listener on UDP port 38 of every
// address and the sender on a port of the system's choice. Replies come by `recebido`, on the
// thread that made this object, one at a time in arrival order. Made for one network adapter, its
// broadcasts leave through that adapter only (a laptop on the office Wi-Fi and the site's cable).
class EnlaceUdp : public Enlace
{
    Q_OBJECT

public:
    // Raises ErroLocal with the kind that says why: another program holds the port, or this user
    // may not bind it; an unknown `adaptador`, or one that is down or has no IPv4 address.
    // `porta` and `limiteFila` (bytes of the listener's queue) are the tests' to change.
    explicit EnlaceUdp(const QString &adaptador = {}, QObject *parent = nullptr, quint16 porta = PortaEscuta,
                       qsizetype limiteFila = 0);
    ~EnlaceUdp() override;

    void envia(const QString &host, const QString &texto) override;
    bool enviaSeCouber(const QString &host, const QString &texto) override;
    // Through every adapter (or the link's own).
    void enviaATodas(const QString &texto) override;
    QStringList enderecosProprios() const override;
    QList<RedePropria> redesProprias() const override;
    // The receive buffer the system granted the listener, in bytes.
    int bufferConcedido() const;
    // Stops listening, and says what was not said yet: a run of drops still open (`descartados`,
    // `descartadosPeloSistema`), then the datagrams received and not handed on (`naoEntregues`),
    // less the late copies of datagrams the engine judged (`Enlace::julgou`), which were handled.
    // `entregaRecebidos`: what the listener had already taken in is handed on first, at once.
    // The destructor does it too, so that a command that ends by an error says it all the same.
    void encerra(bool entregaRecebidos = false);

private:
    QString m_adaptador;
    std::unique_ptr<ReceptorUdp> m_receptor;
    std::unique_ptr<EmissorUdp> m_emissor;
};

// Whether an adapter is up, is not the loopback, and has an IPv4 address: what a broadcast needs.
bool HaAdaptadorIPv4();
