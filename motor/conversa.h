#pragma once

#include "motor/falhalocal.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Why a conversation with a unit failed, or will not run, as a kind and its data.
struct FalhaConversa
{
    enum class Tipo
    {
        Nenhuma,
        Recusa,             // the unit answered `comando` with another reply, `resposta`
        SemResposta,        // silent to `comando` through `reenvios` re-sends
        EnvioRecusado,      // `envio`: the system refused to send to its `destino`
        EnderecoPartilhado, // other units answer from its address: their answers could not be told apart
        FirmwareSemNumero,  // `firmware` has no number at characters 3 and 4 (`detalhe`: the conversion's own text)
        NaoAchada,          // it did not answer the search
        NaoConfirmada,      // a plan's set-up not run: the unit's settings were not all confirmed
    } tipo = Tipo::Nenhuma;
    QString comando;
    QString resposta;
    int reenvios = 0;
    FalhaLocal envio;
    QString firmware;
    QString detalhe;

    static FalhaConversa De(Tipo tipo)
    {
        FalhaConversa f;
        f.tipo = tipo;
        return f;
    }
};

// One step of a conversation with a unit: a command, where it goes, and where its answer may come
// from.
struct Passo
{
    QString comando;
    QString destino;     // the unit's address, or 255.255.255.255
    QStringList origens; // the addresses its answer may come from: an address change, the old and the new
    // The window expects no answer (a name): silence after the last re-send goes on to the next step.
    bool respostaOpcional = false;
    // An address other units answer from too ("$TIPL" by broadcast to a factory address), whose
    // answers could not be told apart: the step counts only those from `origens`, unless the
    // conversation waits alone there (`ouveTambem`). Empty for every other step.
    QString partilhada;
    enum class Estado
    {
        NaoEnviado,
        Aguardando,
        Respondido,
        SemResposta, // silent through every re-send
        Recusado,    // answered with another reply, `resposta`
        Falhou       // could not be sent, or the conversation failed on it
    } estado = Estado::NaoEnviado;
    QString resposta;
};

// One conversation with a unit: its steps one after the other, each sent when the last was answered,
// paced by that unit's own datagrams only, with what the window lacks, a time-out per command and a
// limited number of re-sends of the same command. It says what to send; the caller (Conducao) sends
// it, keeps the time and makes sure one address has one command waiting at a time.
class Conversa
{
public:
    enum class Estado
    {
        Aguardando,
        Concluida,
        Falhou
    };
    // What silence after the last re-send of a step that needs an answer does: fail the conversation
    // (a provisioning run), or end it with that step unanswered and the others not sent, for a search
    // to decide (a setting, which the unit may have taken while its answer was lost).
    enum class Silencio
    {
        Falha,
        Encerra
    };

    // `reenvios`: how many times an unanswered command goes again, or `PorTempo`: as long as the
    // caller says that time remains (`expira(true)`).
    static constexpr int PorTempo = -1;

    Conversa(QString ip, QString serie, QList<Passo> passos, int reenvios, Silencio silencio);
    // A provisioning run: the window's queue, every command to `ip` and answered from it.
    Conversa(QString ip, QString serie, const QStringList &fila, int reenvios);

    // The first command, to send now.
    QString inicia();
    // A datagram from `remetente`: when it is this unit's answer to the waiting command, the next
    // command to send, if any. Any other reply of this unit (such as "@ERR#") fails the conversation
    // with the reply quoted; a discovery reply, a datagram from an address the step does not listen
    // to, and the last step's answer naming its own code (late, or doubled on the way) change
    // nothing.
    std::optional<QString> recebe(const QString &remetente, const QString &texto);
    // The command's time ran out: the same command again while re-sends remain (counted, or while
    // `haTempo`, for re-sends bounded by time); else the next step's command for a step that needs
    // no answer, or the end, as `Silencio` says.
    std::optional<QString> expira(bool haTempo = false);
    // The current step takes answers from `endereco` too: its conversation is the only one waiting
    // there.
    void ouveTambem(const QString &endereco);
    // The conversation cannot go on (a send refused, no queue for this unit): it fails with that reason.
    void falha(const FalhaConversa &motivo);

    const QString &ip() const { return m_ip; }
    const QString &serie() const { return m_serie; }
    Estado estado() const { return m_estado; }
    bool terminou() const { return m_estado != Estado::Aguardando; }
    int comandos() const { return int(m_passos.size()); }
    int enviados() const { return m_enviados; }       // datagrams sent, re-sends included
    int respondidos() const { return m_respondidos; } // commands answered
    int reenviosDoComando() const { return m_reenviosFeitos; }
    bool reenviaPorTempo() const { return m_reenvios == PorTempo; }
    const FalhaConversa &motivo() const { return m_motivo; } // why it failed
    // The command waiting for its answer; empty once the conversation is over.
    QString comandoAtual() const;
    // The step waiting for its answer; null once the conversation is over.
    const Passo *passoAtual() const;
    const QList<Passo> &passos() const { return m_passos; }

private:
    // The current step is over: the next one's command, or the end.
    std::optional<QString> avanca();

    QString m_ip;
    QString m_serie;
    QList<Passo> m_passos;
    qsizetype m_atual = 0;
    int m_reenvios;
    Silencio m_silencio;
    Estado m_estado = Estado::Aguardando;
    int m_enviados = 0;
    int m_respondidos = 0;
    int m_reenviosFeitos = 0;
    FalhaConversa m_motivo;
    // The last step's command: its answer, late or doubled, is no answer to the next step, nor its
    // refusal.
    QString m_comandoAnterior;
};
