#pragma once

#include "link/datagrama.h"

#include <QByteArray>
#include <QHash>

#include <deque>

// The datagrams the engine has judged lately (an answer that moved a conversation on, a unit's
// discovery reply that a search listed), by sender and bytes: a copy of one of them that comes
// after its command or search has ended (a re-sent command answered twice, a unit that answered a
// search's broadcast and its repeat) was handled with it, though nothing is left to look at it. A
// datagram that differs by a byte, or from another sender, is no copy. Each is remembered for
// `LembrancaMs` after it was last judged: a late copy comes within the re-sends' time of its first.
// Plain data, no clock: the caller says the time.
class RespostasJulgadas
{
public:
    // Past the longest a command keeps going again with the default wait (4 times 2 s), with room.
    static constexpr qint64 LembrancaMs = 30000;

    void lembra(const Datagrama &datagrama, qint64 agoraMs);
    bool copia(const Datagrama &datagrama, qint64 agoraMs) const;
    qsizetype quantas() const { return m_quando.size(); }

private:
    static QByteArray Chave(const Datagrama &datagrama);
    void esquece(qint64 agoraMs);

    QHash<QByteArray, qint64> m_quando;                // sender and bytes -> when last judged
    std::deque<std::pair<qint64, QByteArray>> m_ordem; // in the order they were judged, to forget them
};
