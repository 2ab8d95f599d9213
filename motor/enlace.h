#pragma once

#include "link/datagrama.h"
#include "link/erro.h"
#include "motor/falhalocal.h"
#include "motor/respostasjulgadas.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>

#include <optional>

// One IPv4 address of the PC's, with its adapter and its network's mask.
struct RedePropria
{
    QString adaptador;
    quint32 endereco = 0;
    quint32 mascara = 0;
};

// What the engine sends through and hears from: the PC's side of the link. EnlaceUdp is the real
// one; a test puts a scripted one in its place, so that re-sends, loss and queueing are tried
// without sockets.
class Enlace : public QObject
{
    Q_OBJECT

public:
    explicit Enlace(QObject *parent = nullptr) : QObject(parent) { m_relogio.start(); }

    // The text as ASCII to port 68 of `host`. Raises ErroSocket when the system refuses it.
    virtual void envia(const QString &host, const QString &texto) = 0;
    // As `envia`, for a sender with other work to do meanwhile: false, and nothing sent, when the
    // system has no room for it now; it may be tried again later. A link that never runs out of
    // room sends it as `envia` does.
    virtual bool enviaSeCouber(const QString &host, const QString &texto)
    {
        envia(host, texto);
        return true;
    }
    // The text to 255.255.255.255. Raises ErroLocal (SemAdaptadorIPv4, BroadcastRecusado) when there
    // is nothing to send it through or the system refuses it.
    virtual void enviaATodas(const QString &texto) = 0;
    // The PC's own IPv4 addresses (of the adapter the link is restricted to, when it is).
    virtual QStringList enderecosProprios() const = 0;
    // The same with their adapters and networks: which units a broadcast reaches through which
    // adapter. None where the link cannot say (a scripted one).
    virtual QList<RedePropria> redesProprias() const { return {}; }

    // The listener's failure that neither a new socket nor a datagram has followed yet ("Socket
    // Error # ..."), or empty: a wait that ends while it stands ends with a local failure, since a
    // silence then says nothing of the units.
    const QString &falhaPendente() const { return m_falha; }
    // The listener's failure as a local failure, while one stands.
    std::optional<FalhaLocal> falhaEscuta() const;

    // The engine judged `datagrama` (an answer that moved a conversation on, a discovery reply a
    // search listed): a copy of it that comes once nothing is left to look at it was handled all
    // the same, and is not said as received and not handled when the link goes.
    void julgou(const Datagrama &datagrama);
    // Whether `datagrama` is a copy of one the engine judged lately (RespostasJulgadas).
    bool copiaDeJulgado(const Datagrama &datagrama) const;

signals:
    // Each datagram that reached port 38, in arrival order.
    void recebido(const Datagrama &datagrama);
    // A run of `quantidade` datagrams dropped because they arrived faster than they were read.
    void descartados(qint64 quantidade);
    // A run of `quantidade` datagrams the system dropped before they were read: the receive buffer
    // of the socket was full.
    void descartadosPeloSistema(qint64 quantidade);
    // When the link stops listening: `quantidade` datagrams had been received and were not handed on.
    void naoEntregues(qint64 quantidade);
    // The listener failed; it tries to restore itself.
    void falhou(const QString &texto);
    // It listens again after a failure.
    void restaurado();

protected:
    // For implementations: what the listener said. A datagram after a failure shows it restored.
    void entrega(const Datagrama &datagrama);
    void relataFalha(const QString &texto);
    void relataRestauro();
    quint16 m_portaEscuta = PortaEscuta; // the port the listener holds, for messages

private:
    QString m_falha;
    RespostasJulgadas m_julgadas;
    QElapsedTimer m_relogio;
};
