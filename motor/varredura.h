#pragma once

#include "motor/faixaenderecos.h"
#include "motor/falhalocal.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <optional>
#include <vector>

class Enlace;
struct Datagrama;

// The pace of a sweep when none is asked for, in addresses a second. A datagram of 5 bytes (about 60
// on the wire) a millisecond is under 1 % of a 100 Mbit/s segment, and a router resolves the
// addresses of its segment (an ARP request each) at that pace without dropping what it forwards.
inline constexpr int TaxaVarreduraPadrao = 1000;
inline constexpr int MaiorTaxaVarredura = 100000;

// One sweep of the discovery over address ranges: "$VVC#" to port 68 of each address in turn, paced
// at `taxa` addresses a second, and again, pass after pass, to every address that has not answered
// yet. An address answers with a discovery reply from it (to the sweep or to a broadcast); one bit
// of a bitmap each, so a /16 costs 8 KiB.
//
// How many passes: at least two (one lost datagram or reply must not lose a unit), then more while
// the units still missing are likely to be one or more in a hundred. That likelihood comes from the
// sweep's own units: the share that answered only on a later pass is the share a pass misses, so
// after k passes about found * share^k / (1 - share^k) units have missed every one. At 5 % loss each
// way (a pass misses about one unit in ten) that is five passes for 200 units; on a clean link, two.
// At most MaisPassadas. A pass starts no sooner than IntervaloPassadasMs after the one before, so that
// a small range's units have time to answer before they are sent to again.
//
// It starts on the caller's event loop and ends with `enviada` after its last send. A send the
// system refuses for one address (no route to it) does not end it; when it could send to no address
// of its first pass, it ends with that failure.
class Varredura : public QObject
{
    Q_OBJECT

public:
    static constexpr int MenosPassadas = 2;
    static constexpr int MaisPassadas = 6;
    static constexpr int IntervaloPassadasMs = 500;

    Varredura(Enlace &enlace, FaixaEnderecos faixa, int taxa, QObject *parent = nullptr);

    void inicia();
    void para();
    // Whether the sweep sent to `ip` and had an answer from it (or one came from it by broadcast).
    bool respondeu(quint32 ip) const;
    bool contem(quint32 ip) const { return m_faixa.indice(ip) >= 0; }
    int passadas() const { return m_passada; }
    qint64 enviados() const { return m_enviados; }
    const std::optional<FalhaLocal> &falha() const { return m_falha; }

signals:
    void enviada();

private:
    void recebe(const Datagrama &datagrama);
    void envia();
    bool outraPassada() const;
    void termina();

    Enlace &m_enlace;
    FaixaEnderecos m_faixa;
    int m_taxa;
    std::vector<quint64> m_respondidos;     // one bit per address of the ranges
    std::vector<qint64> m_achadosNaPassada; // [k]: addresses that first answered during pass k (0: before any)
    QTimer m_passo;
    QElapsedTimer m_relogio; // since the current pass began
    qint64 m_proximo = 0;    // the next index of the current pass
    qint64 m_enviadosNaPassada = 0;
    qint64 m_enviados = 0;
    qint64 m_recusados = 0;
    int m_passada = 0; // the current pass, from 1
    bool m_ativa = false;
    std::optional<FalhaLocal> m_falha;
    QMetaObject::Connection m_conexao;
};
