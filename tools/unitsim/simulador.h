#pragma once

#include "tools/unitsim/unidadesimulada.h"

#include <QFile>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <deque>
#include <vector>

// Any number of simulated units behind one UDP socket on the units' port. The socket learns each
// datagram's destination address, which says which units it is for; each unit answers from its own
// address, so the PC sees as many senders as there are units, as on a real network.
class Simulador : public QObject
{
    Q_OBJECT

public:
    Simulador(std::vector<UnidadeSimulada> unidades, QString dispositivo, QObject *parent = nullptr);
    ~Simulador() override;

    // Binds 0.0.0.0:porta. False, with the reason, when the socket cannot be had.
    bool abre(quint16 porta, QString &erro);
    // Appends one line per received datagram to the file, flushed at once.
    bool registraEm(const QString &arquivo, QString &erro);

    qint64 recebidos() const { return m_recebidos; }
    qint64 enviados() const { return m_enviados; }
    qint64 falhas() const { return m_falhas; }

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

    std::vector<UnidadeSimulada> m_unidades;
    QString m_dispositivo;
    int m_socket = -1;
    QSocketNotifier *m_leitura = nullptr; // children of this object
    QSocketNotifier *m_escrita = nullptr;
    QTimer m_novaTentativa;
    std::deque<Saida> m_fila;
    QFile m_registro;
    qint64 m_recebidos = 0;
    qint64 m_enviados = 0;
    qint64 m_falhas = 0;
};
