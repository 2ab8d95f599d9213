#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// The default set-up of "Configura UR": 14 commands, or 15 when the firmware asks for
// "$TTO00001#", sent one per answer of the unit.

// The reader types of the reader list, in order.
QStringList NomesLeitoras();
// The index of a reader type in the reader list, matched without regard to case, accents or surrounding
// blanks; nothing when no reader has that name.
std::optional<int> IndiceLeitora(const QString &nome);

// "$RSD", "ddmmyyhhnnss", "0", the day of the week (1 Sunday to 7 Saturday), "#".
QString ComandoRelogio(const QDateTime &agora);
// "$BCP" with the two-digit code of the reader type at `indiceLeitora` of the reader list.
QString ComandoLeitora(int indiceLeitora);

// The whole queue of one run. Raises ErroConversao when characters 3 and 4 of the firmware version
// are not a number.
QStringList MontaFilaConfiguracao(const QDateTime &agora, const QString &versaoFirmware, int indiceLeitora);

// A provisioning run: the queue whose first entry waits for its answer, and the unit it is for.
// The run keeps its own destination, and only that unit's datagrams count as its answers.
class ExecucaoConfiguracao
{
public:
    bool Configurando() const { return m_configurando; }
    const QStringList &FilaComandos() const { return m_fila; }
    const QString &Destino() const { return m_destino; }

    // Starts a run; the first command is the one to send now.
    void Inicia(const QStringList &fila, const QString &destino);
    // Whether a datagram from `remetente` is the answer the run waits for.
    bool AguardaResposta(const QString &remetente) const;
    // Drops the answered command. The next command to send, or nothing when the run has ended.
    std::optional<QString> AvancaFila();
    // Ends the run at once, dropping what was not sent.
    void Encerra();

private:
    bool m_configurando = false;
    QStringList m_fila;
    QString m_destino;
};
