#pragma once

// What every lab test shares, the window's and the command line's alike: the check that it runs
// inside a lab namespace, and the simulated units (unitsim in a units namespace, with what it
// received). Nothing of the window here, so the command line's tests do not link it.

#include "nolaboratorio.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace lab {

inline QString Variavel(const char *nome)
{
    return qEnvironmentVariable(nome);
}

inline QString NsUnidades(int rede = 1)
{
    return qEnvironmentVariable(QByteArray("LAB_UNIT_NS_") + QByteArray::number(rede));
}

inline QString Prefixo(int rede = 1)
{
    return qEnvironmentVariable(QByteArray("LAB_PREFIX_") + QByteArray::number(rede));
}

// Runs a command in a namespace and returns its exit code.
inline int NoNamespace(const QString &ns, const QStringList &comando)
{
    return QProcess::execute(QStringLiteral("ip"), QStringList{QStringLiteral("netns"), QStringLiteral("exec"), ns} + comando);
}

struct Recebido
{
    QString origem;
    QString destino;
    QString unidade;
    QString texto;
};

// unitsim playing units in a units namespace; stopped when this goes.
class UnidadesSimuladas
{
public:
    UnidadesSimuladas(const QString &ns, const QStringList &unidades, const QStringList &extra = {})
    {
        QStringList argumentos{QStringLiteral("netns"), QStringLiteral("exec"), ns, QStringLiteral(UNITSIM_PATH),
                               QStringLiteral("--record"), m_pasta.filePath(QStringLiteral("registro")),
                               QStringLiteral("--ready"), m_pasta.filePath(QStringLiteral("pronto"))};
        for (const QString &u : unidades)
            argumentos << QStringLiteral("--unit") << u;
        argumentos << extra;
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo.start(QStringLiteral("ip"), argumentos);
    }
    ~UnidadesSimuladas()
    {
        m_processo.terminate();
        if (!m_processo.waitForFinished(5000))
            m_processo.kill();
        m_processo.waitForFinished(2000);
    }

    bool aguardaPronto(int ms = 20000)
    {
        QElapsedTimer relogio;
        relogio.start();
        while (relogio.elapsed() < ms) {
            if (QFile::exists(m_pasta.filePath(QStringLiteral("pronto"))))
                return true;
            if (m_processo.state() == QProcess::NotRunning)
                return false;
            QTest::qWait(20);
        }
        return false;
    }

    QList<Recebido> recebidos() const
    {
        QList<Recebido> lista;
        QFile arquivo(m_pasta.filePath(QStringLiteral("registro")));
        if (!arquivo.open(QIODevice::ReadOnly))
            return lista;
        const QList<QByteArray> linhas = arquivo.readAll().split('\n');
        for (const QByteArray &linha : linhas) {
            const QList<QByteArray> campos = linha.split('\t');
            if (campos.size() < 4)
                continue;
            lista.push_back({QString::fromLatin1(campos[0]), QString::fromLatin1(campos[1]),
                             QString::fromLatin1(campos[2]), QString::fromLatin1(campos.mid(3).join('\t'))});
        }
        return lista;
    }

    // The texts that reached `destino` (a unit's address, or 255.255.255.255).
    QStringList textosPara(const QString &destino) const
    {
        QStringList textos;
        for (const Recebido &r : recebidos())
            if (r.destino == destino)
                textos << r.texto;
        return textos;
    }

    int contagem(const QString &texto) const
    {
        int n = 0;
        for (const Recebido &r : recebidos())
            n += r.texto == texto;
        return n;
    }

private:
    QTemporaryDir m_pasta;
    QProcess m_processo;
};

// The broadcast went with the discovery only: no settings command reached the PC's own segment
// (the units `locais`), which heard that discovery. The command line's lab tests and the site
// window's alike.
inline void SoDescobertaNoBroadcast(const UnidadesSimuladas &locais)
{
    QVERIFY(!locais.textosPara(QStringLiteral("255.255.255.255")).isEmpty());
    for (const Recebido &r : locais.recebidos()) {
        QCOMPARE(r.destino, QStringLiteral("255.255.255.255"));
        QCOMPARE(r.texto, QStringLiteral("$VVC#"));
    }
}

} // namespace lab

#define EXIGE_LABORATORIO()                                                                   \
    do {                                                                                      \
        if (!lab::NoLaboratorio())                                                            \
            QSKIP("runs only inside the lab (tools/lab): it sends to the lab's own network"); \
    } while (false)
