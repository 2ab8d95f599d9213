#pragma once

#include <QString>

// The unit's commands and how each is answered, in one table: the judging of replies and the
// command builders read it, and the dispatch takes its two prefixes from below it. The simulator
// still writes "TIP" itself for the short form of the five address and port answers. A command is
// "$", its code, fixed-width fields and "#"; its answer begins with "@" and the answer's code.

struct CodigoComando
{
    const char16_t *comando;  // "$TIPL"
    const char16_t *resposta; // "@TIP": what an answer begins with
    // The window expects no answer (a name): silence after it is not a refusal, a search decides.
    bool respostaOpcional = false;
};

inline constexpr auto ComandoDescoberta = u"$VVC#";
inline constexpr auto CodigoDescoberta = u"$VVC";
inline constexpr auto CodigoNome = u"$TNP";
inline constexpr auto CodigoIPLocal = u"$TIPL";
inline constexpr auto CodigoServidor = u"$TIPS";
inline constexpr auto CodigoRoteador = u"$TIPG";
inline constexpr auto CodigoMascara = u"$TIPM";
inline constexpr auto CodigoPortas = u"$TIPP";

// The five address and port commands share one acknowledgement, "@TIP", whatever follows it; a
// discovery is answered by "@VVCOK" and the unit's settings; every other command by "@" and its own
// three letters.
inline constexpr CodigoComando Comandos[] = {
    {CodigoDescoberta, u"@VVCOK"},
    {CodigoNome, u"@TNP", true},
    {CodigoIPLocal, u"@TIP"},
    {CodigoServidor, u"@TIP"},
    {CodigoRoteador, u"@TIP"},
    {CodigoMascara, u"@TIP"},
    {CodigoPortas, u"@TIP"},
    {u"$RSD", u"@RSD"},
    {u"$TTO", u"@TTO"},
    {u"$PEC", u"@PEC"},
    {u"$LCP", u"@LCP"},
    {u"$BCP", u"@BCP"},
    {u"$SCP", u"@SCP"},
    {u"$LAM", u"@LAM"},
    {u"$LAA", u"@LAA"},
    {u"$LAL", u"@LAL"},
};

inline constexpr auto PrefixoDescoberta = "@VVCOK";
inline constexpr auto PrefixoConfirmacao = "@TIP";

// The table's entry of a command text (by its code at the start), or null for a text the table does
// not know.
const CodigoComando *ComandoDoTexto(const QString &comando);

// The code a reply to `comando` begins with, after "@": the table's, or for a command it does not
// know the three letters after "$" (capitals and digits); empty for a text that is not a command.
QString CodigoResposta(const QString &comando);
// The command's code as a message names it: "$TIPL" for the address commands, "$RSD" for the others.
QString CodigoDoComando(const QString &comando);

// Whether a datagram from a unit answers the command it was sent.
enum class Julgamento
{
    Responde, // the answer to this command
    Recusa,   // another reply from the unit, such as "@ERR#": it did not take the command
    Alheia,   // a discovery reply, which answers somebody's search and says nothing of this command
};
Julgamento JulgaResposta(const QString &comando, const QString &resposta);
