#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// One simulated unit: what it answers to discovery and what the settings commands change.
struct UnidadeSimulada
{
    quint32 ip = 0; // its own address; the replies leave from it
    QString serie;  // five characters; empty until a default is handed out
    QChar modelo = u'D';
    QString firmware = QStringLiteral("0183");
    int forma = 496;             // 496, 486 or 137 characters of discovery reply
    std::optional<QString> nome; // absent: "UR" + serial
    quint32 servidor = 0;
    quint32 roteador = 0;
    quint32 mascara = 0;
    int portaEntrada = 3000;
    int portaSaida = 3001;
    QString memoria = QStringLiteral("001"); // the indicator at position 458
    int atrasoMs = 0;
    bool silenciosa = false; // records what arrives, never answers
    double perda = 0;        // probability that a datagram to it, or a reply from it, is lost
    int reinicioMs = 0;      // after taking a new address, deaf for so long, as it restarts its network
    // How it answers every command but discovery: "ok" ("@" code "OK", taking the command), "err"
    // ("@ERR#", taking nothing), "bare" ("@TIP" to the five address commands, "@" and the code to
    // the others, taking the command).
    enum class Resposta
    {
        Ok,
        Erro,
        Curta
    } resposta = Resposta::Ok;
    std::optional<QByteArray> respostaBruta; // sent instead of the built discovery reply
    QString recusa;                          // a command code ("$BCP") it answers "@ERR#" to, taking nothing; empty: none
};

// A unit from "key=value,key=value,...". "raw=" takes the rest of the text, commas included, and
// may hold \xNN escapes. Keys that are absent take the defaults of `base`. Empty on a fault, with
// the reason in `erro`.
std::optional<UnidadeSimulada> LeEspecificacao(const QString &especificacao, const UnidadeSimulada &base,
                                               QString &erro);

// A probability of loss, "0" to "1" ("0.25"); empty on any other text.
std::optional<double> LePerda(const QString &texto);

// The discovery reply of the unit, in its form's length.
QString RespostaDescoberta(const UnidadeSimulada &unidade);

// The directed broadcast address of the unit's subnet, by its own mask.
inline quint32 BroadcastDe(const UnidadeSimulada &unidade)
{
    return unidade.ip | ~unidade.mascara;
}

// What a unit does with one command addressed to it.
struct Atendimento
{
    bool responde = false;
    QByteArray resposta;
    // "$TIPL": the address the unit takes after answering; absent when it has that address already
    // (a repeated "$TIPL" whose first acknowledgement was lost is acknowledged again, and changes nothing).
    std::optional<quint32> ipNovo;
};
// Applies the command to the unit (every setting but the address, which the caller changes after it
// has made the new address exist) and says what to answer.
Atendimento Atende(UnidadeSimulada &unidade, const QString &comando);

// Bytes as one line of text: control characters, backslash and bytes above 127 as \xNN.
QString EscapaBytes(const QByteArray &dados);
// The reverse: \xNN becomes that byte; any other character is taken as it is.
QByteArray DesescapaTexto(const QString &texto);

// Dotted text for an IPv4 address held as a number, and back (empty on a text that is not one).
QString TextoIP(quint32 ip);
std::optional<quint32> LeIP(const QString &texto);
