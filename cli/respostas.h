#pragma once

#include <QString>

// Whether a datagram from a unit answers the command it was sent. A reply begins with "@" and the
// code of the command it answers. The five address and port commands ("$TIPL", "$TIPS", "$TIPG",
// "$TIPM", "$TIPP") are all acknowledged by a reply that begins with "@TIP", whatever follows, so
// their code here is "TIP": a unit that answers a bare "@TIP" to each of them takes them. Every
// other command is answered by "@" and its own three letters ("@TNP" for a name, "@RSD" for the
// clock, and so on).

enum class Julgamento
{
    Responde, // the answer to this command
    Recusa,   // another reply from the unit, such as "@ERR#": it did not take the command
    Alheia,   // a discovery reply, which answers somebody's search and says nothing of this command
};

// The code a reply to `comando` begins with, after "@"; empty for a text that is not a command.
QString CodigoResposta(const QString &comando);
Julgamento JulgaResposta(const QString &comando, const QString &resposta);
// The reply as it is quoted in a result: in double quotes, control characters as their pictures,
// cut after 40 characters.
QString CitaResposta(const QString &resposta);
