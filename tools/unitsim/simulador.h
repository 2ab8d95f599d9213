#pragma once

#include "tools/unitsim/destinatarios.h"
#include "tools/unitsim/enderecos.h"
#include "tools/unitsim/perdas.h"
#include "tools/unitsim/unidadesimulada.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <deque>
#include <memory>
#include <vector>

// Any number of simulated units behind one UDP socket on the units' port. The socket learns each
// datagram's destination address, which says which units it is for (found in an index, not by
// asking every unit); each unit answers from its own address, so the PC sees as many senders as
// there are units, as on a real network.
class Simulador : public QObject
{
    Q_OBJECT

public:
    // `semente` decides which datagrams the units with a loss lose (see Perdas).
    Simulador(std::vector<UnidadeSimulada> unidades, QString dispositivo, quint32 semente = 1,
              QObject *parent = nullptr);
    ~Simulador() override;

    // Binds 0.0.0.0:porta. False, with the reason, when the socket cannot be had.
    bool abre(quint16 porta, QString &erro);
    // Adds every unit's address to the device. False, with the reason, when they cannot be had.
    bool criaEnderecos(QString &erro);
    // Appends one line per received datagram to the file, flushed at once. A datagram that every unit
    // it was for lost on the way or missed while restarting is not written: the record holds what the
    // units received.
    bool registraEm(const QString &arquivo, QString &erro);

    qint64 recebidos() const { return m_recebidos; }
    qint64 enviados() const { return m_enviados; }
    qint64 falhas() const { return m_falhas; }
    // Datagrams lost on the way to a unit (one per unit that lost it), replies lost on the way back,
    // and datagrams a unit missed while it restarted.
    qint64 perdidos() const { return m_perdidos; }
    qint64 respostasPerdidas() const { return m_respostasPerdidas; }
    qint64 ignorados() const { return m_ignorados; }

private:
    struct Saida
    {
        quint32 origem;  // the unit's address
        quint32 destino; // the PC
        QByteArray dados;
    };

    void le();
    void trata(const QByteArray &dados, quint32 origem, quint32 destino);
    void agenda(const Saida &saida, int atrasoMs);
    void despacha();
    void registra(quint32 origem, quint32 destino, const QString &marca, const QByteArray &dados);

    // What a unit's link and restart add to it, kept beside it (same index) and not in the plain record.
    struct Estado
    {
        std::unique_ptr<Perdas> perdas; // none when the unit loses nothing
        QDeadlineTimer reinicio;        // deaf until it expires
    };

    std::vector<UnidadeSimulada> m_unidades;
    std::vector<Estado> m_estados;
    Destinatarios m_destinatarios;
    QString m_dispositivo;
    EnderecosDispositivo m_enderecos;
    int m_socket = -1;
    QSocketNotifier *m_leitura = nullptr; // children of this object
    QSocketNotifier *m_escrita = nullptr;
    QTimer m_novaTentativa;
    std::deque<Saida> m_fila;
    QFile m_registro;
    qint64 m_recebidos = 0;
    qint64 m_enviados = 0;
    qint64 m_falhas = 0;
    qint64 m_perdidos = 0;
    qint64 m_respostasPerdidas = 0;
    qint64 m_ignorados = 0;
};
