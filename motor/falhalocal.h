#pragma once

#include <QString>
#include <QStringList>

#include <exception>

// Something this machine cannot do, as a kind and its data; each front end says it in its own words.
struct FalhaLocal
{
    enum class Tipo
    {
        PortaOcupada,         // another program listens on `porta`
        PortaPrivilegiada,    // this user may not bind `porta`
        EscutaImpossivel,     // `porta` cannot be bound for another reason, `textoSistema`
        AdaptadorInexistente, // no adapter `adaptador`; `adaptadores`: those with an IPv4 address
        AdaptadorInativo,     // `adaptador` is down or has no IPv4 address
        EmissorImpossivel,    // the sending socket cannot be opened, `textoSistema`
        SemAdaptadorIPv4,     // no adapter is up with an IPv4 address to broadcast through
        BroadcastRecusado,    // the system refused a broadcast (through `adaptador`, when named)
        EnvioRecusado,        // the system refused a datagram to `destino`
        EscutaPerdida,        // the listener on `porta` failed, `textoSistema`, and has not recovered
    } tipo = Tipo::EscutaPerdida;
    quint16 porta = 0;
    QString adaptador;
    QStringList adaptadores;
    QString destino;
    QString textoSistema; // the system's own error text, as the link reports it
};

// A local failure raised where nothing runs yet (opening the link, checking a request before it
// starts); a run under way ends with it in its result instead.
class ErroLocal : public std::exception
{
public:
    explicit ErroLocal(FalhaLocal falha) : m_falha(std::move(falha)) {}
    const FalhaLocal &falha() const noexcept { return m_falha; }
    const char *what() const noexcept override { return "local failure"; }

private:
    FalhaLocal m_falha;
};
