#pragma once

#include "site/alvos.h"
#include "site/conversa.h"

#include <QDateTime>

#include <vector>

// The window's default set-up for every unit a request names, each as its own conversation: the
// window's queue (clock from `agora`, "$TTO00001#" by firmware, the reader type), paced by the
// unit's answers. A unit that cannot be provisioned fails before anything is sent to it: one that
// did not answer the search, one whose address other units share (their answers could not be told
// apart), one whose firmware version has no number at characters 3 and 4.
std::vector<Conversa> ConversasDeProvisionamento(const Alvos &alvos, const QList<UnidadeAchada> &procura,
                                                 const QStringList &ipsPedidos, int indiceLeitora, int tentativas,
                                                 const QDateTime &agora);
