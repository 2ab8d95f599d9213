#pragma once

#include "motor/enlace.h"
#include "motor/faixaenderecos.h"
#include "motor/falhalocal.h"
#include "motor/ritmo.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <array>
#include <optional>
#include <vector>

class Enlace;
struct Datagrama;

// The pace of a sweep when none is asked for, in addresses a second. A datagram of 5 bytes (about 60
// on the wire) a millisecond is under 1 % of a 100 Mbit/s segment, and a router resolves the
// addresses of its segment (an ARP request each) at that pace without dropping what it forwards.
inline constexpr int TaxaVarreduraPadrao = 1000;
inline constexpr int MaiorTaxaVarredura = 100000;

// One sweep of the discovery over address ranges: "$VVC#" to port 68 of each address in turn, at
// `taxa` new addresses a second. An address answers with a discovery reply from it (to the sweep or
// to a broadcast); one bit of a bitmap each, so a /16 costs 8 KiB.
//
// How it sends again: in the same paced stream, never in a later pass over the ranges. Each address
// that is still silent IntervaloReenvioMs after a send to it is sent to again then, interleaved with
// the first sends to the addresses further on: the k-th send to the addresses trails the first by k
// times that interval's worth of addresses (a few counters, no per-address state). So the last send
// goes about `addresses / taxa` plus a few intervals after the first, however many go to each address.
// The re-sends come on top of the rate: they go to addresses the router is still resolving, or has
// just resolved, and cost it no new ARP request.
//
// How many sends to a silent address: at least two (one lost datagram or reply must not lose a
// unit), then more while the units likely to have missed every send so far are one or more in a
// hundred. That likelihood comes from the sweep's own units: the share that answered only a re-send
// is the share one send misses, so after k sends about units * share^k / (1 - share^k) have missed
// them all, the units over the whole ranges reckoned by those found among the addresses sent to so
// far. At 5 % loss each way (a send misses about one unit in ten) that is five sends for 200 units;
// on a clean link, two. At most MaisEnvios. A send that is not needed by the time its turn comes
// is not made, and once only needless ones are left the sweep ends.
//
// It starts on the caller's event loop and ends with `enviada` after its last send. A send the
// system refuses for one address (no route to it) does not end it; when it could send to no address
// at all, it ends with that failure. When the system has no room for a send now (datagrams to
// addresses of the PC's own segment wait for their ARP answers, seconds for an empty address, and
// fill the socket's send buffer), the same send is tried again on a later turn, at the pace: the
// event loop never waits for the system. Once it has had no room for a second, every send it has no
// room for is refused until one goes (a full neighbour table says so for as long as it stays full),
// so the sweep always ends. Only unicast addresses are sent to: see `pulados`.
class Varredura : public QObject
{
    Q_OBJECT

public:
    static constexpr int MenosEnvios = 2;
    static constexpr int MaisEnvios = 6;
    // A reply from a unit on a routed network comes within milliseconds; a reply later than this
    // only costs a needless re-send.
    static constexpr int IntervaloReenvioMs = 200;

    Varredura(Enlace &enlace, FaixaEnderecos faixa, int taxa, QObject *parent = nullptr);

    void inicia();
    void para();
    // Whether the sweep sent to `ip` and had an answer from it (or one came from it by broadcast), or
    // left it out as no unit's address (see `pulados`).
    bool respondeu(quint32 ip) const;
    bool contem(quint32 ip) const { return m_faixa.indice(ip) >= 0; }
    // The most sends any address has had, from 1.
    int envios() const { return m_maisEnvios; }
    qint64 enviados() const { return m_enviados; }
    // Sends refused: by the system (no route), or for want of room for longer than a second.
    qint64 recusados() const { return m_recusados; }
    // Addresses of the ranges never sent to, as no unit's (PodePerguntarA): a broadcast, multicast,
    // reserved or loopback address, or a network's own or broadcast address of the PC's adapters.
    qint64 pulados() const { return m_pulados; }
    const std::optional<FalhaLocal> &falha() const { return m_falha; }

signals:
    void enviada();

private:
    enum class Envio
    {
        Feito,
        Recusado,
        SemEspaco,
        Pulado
    };

    void recebe(const Datagrama &datagrama);
    void envia();
    Envio enviaA(qint64 indice);
    bool silencioso(qint64 indice) const { return !(m_respondidos[size_t(indice / 64)] >> (indice % 64) & 1); }
    // Whether the send `vez` (0: the first) still goes to the silent addresses.
    bool precisa(int vez) const;
    bool acabou() const;
    void termina();

    Enlace &m_enlace;
    FaixaEnderecos m_faixa;
    Ritmo m_ritmo;
    qint64 m_atraso;                           // addresses between two sends to one address
    std::vector<quint64> m_respondidos;        // one bit per address of the ranges
    qint64 m_silenciosos = 0;                  // addresses without their bit
    std::array<qint64, MaisEnvios> m_cursor{}; // [k]: the next address of the send k
    qint64 m_posicao = 0;                      // how far the first send has gone, beyond the ranges too
    qint64 m_achados = 0;                      // units that answered from the ranges
    qint64 m_tardios = 0;                      // of those, the ones a re-send had gone to first
    QTimer m_passo;
    qint64 m_enviados = 0;
    qint64 m_recusados = 0;
    qint64 m_pulados = 0;
    QElapsedTimer m_semEspaco; // since the system has had no room for a send, while it has none
    QList<RedePropria> m_redes;
    QStringList m_proprios;
    int m_maisEnvios = 0;
    bool m_ativa = false;
    std::optional<FalhaLocal> m_falha;
    QMetaObject::Connection m_conexao;
};
