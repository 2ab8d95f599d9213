#pragma once

#include "config/sequenciaconfiguracao.h"

#include <QString>
#include <QStringList>

#include <optional>

// One unit's provisioning run as the program drives it: the window's queue, paced by that unit's
// own datagrams only, with what the window lacks, a time-out per command and a limited number of
// re-sends of the same command before the unit is given up. It says what to send; the caller sends
// it and keeps the time.
class ExecucaoUnidade
{
public:
    enum class Estado
    {
        Aguardando,
        Concluida,
        Falhou
    };

    ExecucaoUnidade(QString ip, QString serie, QStringList fila, int reenvios);

    // The first command, to send now.
    QString inicia();
    // A datagram from `remetente`: when it is this unit's answer to the waiting command, the next
    // command to send, if any. Any other reply of this unit (such as "@ERR#") fails the run with the
    // reply quoted; a discovery reply, or a datagram from anyone else, changes nothing.
    std::optional<QString> recebe(const QString &remetente, const QString &texto);
    // The command's time ran out: the same command again while re-sends remain, else the run fails.
    std::optional<QString> expira();
    // The run cannot go on (a send refused, no queue for this unit): it fails with that reason.
    void falha(const QString &motivo);

    const QString &ip() const { return m_ip; }
    const QString &serie() const { return m_serie; }
    Estado estado() const { return m_estado; }
    bool terminou() const { return m_estado != Estado::Aguardando; }
    int comandos() const { return m_total; }
    int enviados() const { return m_enviados; }       // datagrams sent, re-sends included
    int respondidos() const { return m_respondidos; } // commands answered
    int reenviosDoComando() const { return m_reenviosFeitos; }
    const QString &motivo() const { return m_motivo; } // why it failed
    // The command waiting for its answer; empty once the run is over.
    QString comandoAtual() const;

private:
    QString m_ip;
    QString m_serie;
    ExecucaoConfiguracao m_execucao;
    QStringList m_fila;
    int m_reenvios;
    int m_total;
    Estado m_estado = Estado::Aguardando;
    int m_enviados = 0;
    int m_respondidos = 0;
    int m_reenviosFeitos = 0;
    QString m_motivo;
};
