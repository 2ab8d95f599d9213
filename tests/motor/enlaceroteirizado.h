#pragma once

// A link with units inside it, for the engine's tests: the simulator's own units (tools/unitsim's
// rules for every command), each answering after a delay and deaf for its `restart` after taking a
// new address, with the datagrams a test chooses lost on the way. Every send is recorded with its
// time, so a test sees what the engine did without sockets or root.

#include "link/ascii.h"
#include "motor/enlace.h"
#include "unitsim/unidadesimulada.h"

#include <QElapsedTimer>
#include <QHash>
#include <QTimer>

#include <functional>
#include <optional>

class EnlaceRoteirizado : public Enlace
{
public:
    struct Envio
    {
        QString destino;
        QString texto;
        qint64 ms = 0; // since the link was made
    };
    // Whether the reply `resposta` of the unit with serial `serie` to `comando` is lost.
    using Perda = std::function<bool(const QString &serie, const QString &comando, const QString &resposta)>;
    // Whether `comando` is lost on its way to the unit with serial `serie`, which then never sees it.
    using PerdaComando = std::function<bool(const QString &serie, const QString &comando)>;

    explicit EnlaceRoteirizado(const QStringList &unidades, int atrasoMs = 5)
    {
        UnidadeSimulada base;
        base.servidor = base.roteador = *LeIP(QStringLiteral("10.38.0.1"));
        base.mascara = *LeIP(QStringLiteral("255.255.0.0"));
        int serie = 0;
        for (const QString &descricao : unidades) {
            QString erro;
            std::optional<UnidadeSimulada> u = LeEspecificacao(descricao, base, erro);
            if (!u) {
                m_erro = erro;
                continue;
            }
            if (u->serie.isEmpty())
                u->serie = QStringLiteral("%1").arg(++serie, 5, 10, QLatin1Char('0'));
            u->atrasoMs = atrasoMs;
            m_unidades.push_back(*u);
        }
        m_relogio.start();
    }

    // Empty when every unit's description was read.
    const QString &erro() const { return m_erro; }
    void perde(Perda perda) { m_perda = std::move(perda); }
    void perdeComandos(PerdaComando perda) { m_perdaComando = std::move(perda); }

    // Whether the system has room for a send now, asked at each `enviaSeCouber`; without it, always.
    using Espaco = std::function<bool()>;
    void limitaEspaco(Espaco espaco) { m_espaco = std::move(espaco); }
    // Whether the system refuses every send to `destino` (ErroSocket, as with no route to it).
    using Recusa = std::function<bool(const QString &destino)>;
    void recusa(Recusa recusa) { m_recusa = std::move(recusa); }
    // How many times `enviaSeCouber` found no room.
    int semEspaco() const { return m_semEspaco; }

    void envia(const QString &host, const QString &texto) override
    {
        if (m_recusa && m_recusa(host))
            throw ErroSocket(QStringLiteral("Socket Error # 101\nNetwork is unreachable"), 101);
        entregaAs(host, texto);
    }
    bool enviaSeCouber(const QString &host, const QString &texto) override
    {
        if (m_espaco && !m_espaco()) {
            ++m_semEspaco;
            return false;
        }
        envia(host, texto);
        return true;
    }
    void enviaATodas(const QString &texto) override { entregaAs(QString::fromLatin1(EnderecoBroadcast), texto); }
    QStringList enderecosProprios() const override { return {QStringLiteral("10.38.0.1")}; }
    // None unless a test gives them (then the engine can tell a unit of the PC's own segment from one
    // beyond it, and a broadcast reaches only the units on them, as a router would have it; without
    // them every unit hears it).
    QList<RedePropria> redesProprias() const override { return m_redes; }
    void defineRedes(const QList<RedePropria> &redes) { m_redes = redes; }

    // The listener fails, as the real one reports it; `restaura`: it listens again at once, else it
    // hears nothing from then on.
    void falhaEscuta(const QString &texto, bool restaura)
    {
        relataFalha(texto);
        if (restaura)
            relataRestauro();
        else
            m_surdo = true;
    }

    const QList<Envio> &envios() const { return m_envios; }
    // How many times `texto` was sent (to `destino` only, when given).
    int contagem(const QString &texto, const QString &destino = {}) const
    {
        return int(std::count_if(m_envios.cbegin(), m_envios.cend(), [&](const Envio &e) {
            return e.texto == texto && (destino.isEmpty() || e.destino == destino);
        }));
    }
    // The most commands ever waiting at once for an answer from `endereco`: sent, and the unit there
    // had not answered yet (its answer delivered or lost).
    int maisPendentes(const QString &endereco) const { return m_maisPendentes.value(endereco); }
    QString ipDe(const QString &serie) const
    {
        for (const UnidadeSimulada &u : m_unidades)
            if (u.serie == serie)
                return TextoIP(u.ip);
        return {};
    }

private:
    // Whether a broadcast reaches `ip`: on a network of the link's, when it says what they are.
    bool naRede(quint32 ip) const
    {
        return m_redes.isEmpty() || std::any_of(m_redes.cbegin(), m_redes.cend(), [ip](const RedePropria &r) {
                   return (ip & r.mascara) == (r.endereco & r.mascara);
               });
    }

    void entregaAs(const QString &destino, const QString &texto)
    {
        const qint64 agora = m_relogio.elapsed();
        m_envios.append({destino, texto, agora});
        const bool todas = destino == QLatin1StringView(EnderecoBroadcast);
        const bool descoberta = texto == QStringLiteral("$VVC#");
        // The address a datagram is sent to, as a number, so that a thousand units are not each
        // written out as text for every datagram (the benchmark's site runs on this link).
        const std::optional<quint32> lido = todas ? std::nullopt : LeIP(destino);
        const bool valido = lido && TextoIP(*lido) == destino;
        const quint32 alvo = lido.value_or(0);
        for (UnidadeSimulada &u : m_unidades) {
            if (!todas && (!valido || u.ip != alvo))
                continue;
            if (todas && !naRede(u.ip))
                continue; // behind a router, which no broadcast crosses
            if (agora < m_surdaAte.value(u.serie) || (m_perdaComando && m_perdaComando(u.serie, texto)))
                continue;
            const quint32 ipAntes = u.ip;
            Atendimento a = Atende(u, texto);
            if (a.ipNovo) {
                u.ip = *a.ipNovo;
                if (u.reinicioMs > 0)
                    m_surdaAte.insert(u.serie, agora + u.atrasoMs + u.reinicioMs);
            }
            if (!a.responde)
                continue;
            const QString de = TextoIP(ipAntes);
            const QString resposta = BytesParaTexto(a.resposta);
            if (!descoberta)
                m_maisPendentes[de] = std::max(m_maisPendentes.value(de), ++m_pendentes[de]);
            const bool perdida = m_perda && m_perda(u.serie, texto, resposta);
            const QString serie = u.serie;
            QTimer::singleShot(u.atrasoMs, this, [this, de, resposta = a.resposta, perdida, descoberta] {
                if (!descoberta)
                    --m_pendentes[de];
                if (!perdida && !m_surdo)
                    entrega(Datagrama{resposta, de, PortaEscuta, 0});
            });
        }
    }

    std::vector<UnidadeSimulada> m_unidades;
    QList<RedePropria> m_redes;
    QList<Envio> m_envios;
    QElapsedTimer m_relogio;
    QHash<QString, qint64> m_surdaAte; // serial -> deaf until then, restarting
    Perda m_perda;
    PerdaComando m_perdaComando;
    Espaco m_espaco;
    Recusa m_recusa;
    int m_semEspaco = 0;
    QString m_erro;
    bool m_surdo = false;
    QHash<QString, int> m_pendentes;
    QHash<QString, int> m_maisPendentes;
};
