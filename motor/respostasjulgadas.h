#pragma once

#include "link/datagrama.h"
#include "motor/limites.h"
#include "motor/prazoreenvio.h"

#include <QByteArray>
#include <QHash>

#include <deque>

// The datagrams the engine has judged lately (an answer that moved a conversation on, a unit's
// discovery reply that a search listed), by sender and bytes: a copy of one of them that comes
// after its command or search has ended (a re-sent command answered twice, a unit that answered a
// search's broadcast and its repeat) was handled with it, though nothing is left to look at it. A
// datagram that differs by a byte, or from another sender, is no copy. Each is remembered for
// `LembrancaMs` after it was last judged: a late copy comes within the re-sends' time of its first.
// One entry per sender and bytes however often they are judged, and at most `MaisLembradas`, the
// oldest forgotten first. Plain data, no clock: the caller says the time.
class RespostasJulgadas
{
public:
    // Well past the longest a command keeps going again with the default wait, with room for the
    // copies that trail it.
    static constexpr qint64 LembrancaMs = 4 * PrazoReenvio::tempoDeReenviosMs(EsperaPadraoMs);
    static constexpr qsizetype MaisLembradas = 65536;

    void lembra(const Datagrama &datagrama, qint64 agoraMs);
    bool copia(const Datagrama &datagrama, qint64 agoraMs) const;
    // The entries held: one per sender and bytes.
    qsizetype quantas() const { return qsizetype(m_ordem.size()); }

private:
    static QByteArray chave(const Datagrama &datagrama);
    void esquece(qint64 agoraMs);

    QHash<QByteArray, qint64> m_quando;                // sender and bytes -> when last judged
    std::deque<std::pair<qint64, QByteArray>> m_ordem; // one per entry, in the order they were judged, to forget them
};
