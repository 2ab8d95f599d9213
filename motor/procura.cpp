/*
 * Finds units on the network: a search broadcasts the discovery command, may sweep a range of
 * addresses as well, and lists each reply by the unit's address and serial number. Procurador runs
 * the searches: it sends discovery again twice within the wait (or at a fixed pace after the first
 * search), asks some units again at known addresses until each answers or its asks run out, and
 * ends on its wait, on `basta`, on an interruption or on a failure. While `completa` says the list
 * is short, it starts another search and keeps the union in `m_todas`. ProcuraUnidades wraps it
 * for a plain request with a count and a range to sweep. The free functions judge addresses
 * against the PC's own networks: which adapter a reply came through, whether an address may be
 * asked, which addresses units share.
 */
#include "motor/procura.h"

#include "link/ascii.h"
#include "link/comandos.h"
#include "motor/enlace.h"
#include "motor/interrupcao.h"
#include "motor/plano.h"
#include "motor/prazoreenvio.h"
#include "motor/varredura.h"
#include "unidades/decodificador.h"

#include <QHostAddress>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// How many times one search sends its discovery, spread over its wait.
constexpr int EnviosPorProcura = 3;

QString Chave(const UnidadeRemota &u)
{
    return u.IPLocal + u'/' + u.NumeroSerie;
}

// A reply the decoder could not read whole is still kept, flagged through `inteira`.
UnidadeAchada Decodifica(const QString &remetente, const QString &texto)
{
    UnidadeRemota decodificada;
    const bool inteira = DecodificaResposta(decodificada, remetente, texto);
    return UnidadeAchada(decodificada, inteira);
}

} // namespace

// A later reply from the same key replaces the entry where it stands, so an index returned earlier
// still names the same unit; the result is the index of the entry just written.
qsizetype ListaUnidades::junta(const UnidadeAchada &unidade)
{
    const QString chave = Chave(unidade);
    const auto conhecida = m_indice.constFind(chave);
    if (conhecida != m_indice.cend()) {
        m_unidades[*conhecida] = unidade;
        return *conhecida;
    }
    m_indice.insert(chave, m_unidades.size());
    m_unidades.append(unidade);
    return m_unidades.size() - 1;
}

qsizetype ListaUnidades::acrescentaResposta(const QString &remetente, const QString &texto)
{
    return junta(Decodifica(remetente, texto));
}

// The same rule as `ListaUnidades::junta` over a plain list, by a linear search: the latest reply
// of an address and serial replaces the one before it.
void AcrescentaResposta(QList<UnidadeAchada> &unidades, const QString &remetente, const QString &texto)
{
    const UnidadeAchada unidade = Decodifica(remetente, texto);
    for (UnidadeAchada &conhecida : unidades) {
        if (conhecida.IPLocal == unidade.IPLocal && conhecida.NumeroSerie == unidade.NumeroSerie) {
            conhecida = unidade;
            return;
        }
    }
    unidades.append(unidade);
}

// Each re-ask keeps only the addresses PodePerguntarA allows, without duplicates; one left with
// none is never scheduled. `m_alvoDe` maps the serial to its entry, so of two entries with one
// serial the later one wins.
Procurador::Procurador(Enlace &enlace, Interrupcao &interrupcao, RegrasProcura regras, QObject *parent)
    : QObject(parent), m_enlace(enlace), m_interrupcao(interrupcao), m_regras(std::move(regras)),
      m_prazo(new QTimer(this)), m_repeteACada(new QTimer(this)), m_tempoRepergunta(new QTimer(this))
{
    m_prazo->setSingleShot(true);
    connect(m_prazo, &QTimer::timeout, this, [this] {
        // A unit still silent keeps the search while its asks last.
        if (m_pendentes > 0) {
            m_esperaCumprida = true;
            return;
        }
        fimDaProcura(false);
    });
    m_tempoRepergunta->setSingleShot(true);
    connect(m_tempoRepergunta, &QTimer::timeout, this, &Procurador::repergunta);
    if (!m_regras.reperguntas.isEmpty()) {
        const QList<RedePropria> redes = m_enlace.redesProprias();
        const QStringList proprios = m_enlace.enderecosProprios();
        for (qsizetype a = 0; a < m_regras.reperguntas.size(); ++a) {
            Repergunta &r = m_regras.reperguntas[a];
            r.enderecos.removeIf([&](const QString &ip) { return !PodePerguntarA(ip, r.mascara, redes, proprios); });
            r.enderecos.removeDuplicates();
            if (!r.enderecos.isEmpty())
                m_alvoDe.insert(r.serie, a);
        }
    }
    // One single-shot timer per repeat after the first send: two, while EnviosPorProcura is 3.
    for (int vez = 1; vez < EnviosPorProcura; ++vez) {
        auto *repete = new QTimer(this);
        repete->setSingleShot(true);
        connect(repete, &QTimer::timeout, this, &Procurador::repeteDescoberta);
        m_repeticoes.push_back(repete);
    }
    connect(m_repeteACada, &QTimer::timeout, this, &Procurador::repeteDescoberta);
}

Procurador::~Procurador() = default;

bool Procurador::interrompido() const
{
    return m_interrupcao.interrompida();
}

// Ending on an interruption goes through `fimDaProcura`, and so merges what this search heard.
void Procurador::inicia()
{
    m_ativo = true;
    connect(&m_interrupcao, &Interrupcao::pedida, this, [this] {
        if (m_ativo)
            fimDaProcura(false);
    });
    // The end is never said before the caller has connected to it.
    QTimer::singleShot(0, this, [this] {
        if (m_ativo)
            procura();
    });
}

void Procurador::repeteDescoberta()
{
    // After a repeat, a reply may answer either send, so the time since the first one no longer
    // measures a round trip.
    m_medeIdaEVolta = false;
    try {
        m_enlace.enviaATodas(QString::fromUtf16(ComandoDescoberta));
    } catch (const ErroLocal &) {
        // The search's first send went; a repeat refused now leaves the replies of those before it.
    }
}

// Records the request, so a search started later with `prazoAdiado` starts its wait at once;
// before `procura` has connected, only the record is kept.
void Procurador::iniciaPrazo()
{
    m_prazoPedido = true;
    if (m_ativo && m_conexao)
        m_prazo->start(m_regras.esperaMs);
}

void Procurador::procura()
{
    if (m_interrupcao.interrompida())
        return termina();
    // Only this search's replies go here; `fimDaProcura` merges them into `m_todas`.
    m_atual = {};
    try {
        m_enlace.enviaATodas(QString::fromUtf16(ComandoDescoberta));
    } catch (const ErroLocal &erro) {
        m_falha = erro.falha();
        return termina();
    }
    // A reply that may be to a sweep's send is no measure of the broadcast's.
    m_medeIdaEVolta = m_regras.enderecos.vazia();
    if (!m_regras.enderecos.vazia()) {
        // A sweep of its own for each search: an address that answered the last one is asked again.
        if (m_varredura)
            m_varredura->deleteLater();
        m_varredura = new Varredura(m_enlace, m_regras.enderecos, m_regras.taxa, this);
        m_redes = m_enlace.redesProprias();
        if (m_regras.prazoDepoisDaVarredura) {
            connect(m_varredura, &Varredura::enviada, this, [this, varredura = m_varredura] {
                if (!m_ativo || varredura != m_varredura)
                    return;
                if (varredura->falha()) {
                    m_falha = varredura->falha();
                    return termina();
                }
                m_prazo->start(m_regras.esperaMs);
            });
        }
        m_varredura->inicia();
    }
    // After the first search, `repeteACadaMs` sets a steady pace; otherwise the repeats split the
    // wait: with `esperaMs` 3000 they go at 1000 and 2000 ms.
    if (m_vez > 0 && m_regras.repeteACadaMs > 0) {
        m_repeteACada->start(m_regras.repeteACadaMs);
    } else {
        for (int vez = 1; vez < EnviosPorProcura && m_regras.esperaMs > 0; ++vez)
            m_repeticoes[size_t(vez - 1)]->start(m_regras.esperaMs * vez / EnviosPorProcura);
    }
    const bool aposVarredura = m_regras.prazoDepoisDaVarredura && m_varredura;
    // With `prazoDepoisDaVarredura` the wait starts when the sweep has sent its last address; with
    // `prazoAdiado`, when `iniciaPrazo` was called.
    if (!aposVarredura && (!m_regras.prazoAdiado || m_prazoPedido))
        m_prazo->start(m_regras.esperaMs);
    m_conexao = connect(&m_enlace, &Enlace::recebido, this, &Procurador::recebe);
    agendaReperguntas();
}

// Restarts the clock the first reply's round trip is measured by, then schedules each re-ask
// target at its first time-out, never after `reperguntasAteMs`. Entries without a target are
// marked resolved, so they never hold the search.
void Procurador::agendaReperguntas()
{
    m_relogio.start();
    m_agenda.clear();
    m_esperaCumprida = false;
    const qsizetype n = m_regras.reperguntas.size();
    m_perguntas.assign(size_t(n), 0);
    m_resolvidas.assign(size_t(n), true);
    m_pendentes = 0;
    for (const qsizetype a : std::as_const(m_alvoDe)) {
        m_resolvidas[size_t(a)] = false;
        ++m_pendentes;
        m_agenda.insert({std::min<qint64>(prazoDe(a), m_regras.reperguntasAteMs), a});
    }
    if (!m_agenda.empty())
        m_tempoRepergunta->start(int(m_agenda.begin()->first));
}

// The time-out is keyed by serial number. Without a shared estimator a fresh one under a ceiling
// of `esperaMs` is used: with `esperaMs` 3000 the asks wait 1000, then 2000, then 3000 ms (the
// ceiling).
int Procurador::prazoDe(qsizetype a) const
{
    const QString &serie = m_regras.reperguntas[a].serie;
    const int perguntas = m_perguntas[size_t(a)];
    if (m_regras.prazo) {
        // While the units' round trips show nothing queued before them, a reply gone missing is
        // the link's loss: the asks follow the round trip, as a command's re-sends do (Conducao),
        // the first ones not backed off. A few datagrams to silent units overrun nothing.
        if (m_regras.prazo->semFila())
            return m_regras.prazo->prazoSemFila(serie, perguntas);
        return m_regras.prazo->prazo(serie, perguntas);
    }
    return PrazoReenvio(m_regras.esperaMs).prazo(serie, perguntas);
}

void Procurador::resolve(qsizetype a)
{
    if (m_resolvidas[size_t(a)])
        return;
    m_resolvidas[size_t(a)] = true;
    --m_pendentes;
}

// Handles every entry now due, earliest first: a resolved one is dropped, one reached at
// `reperguntasAteMs` counts as silent, and any other is asked at each of its addresses and
// rescheduled one time-out later, capped at that limit so a last pass resolves it.
void Procurador::repergunta()
{
    const qint64 agora = m_relogio.elapsed();
    const QString comando = QString::fromUtf16(ComandoDescoberta);
    while (!m_agenda.empty() && m_agenda.begin()->first <= agora) {
        const qsizetype a = m_agenda.begin()->second;
        m_agenda.erase(m_agenda.begin());
        if (m_resolvidas[size_t(a)])
            continue;
        // Its last ask has had its time, and no more are due: silent.
        if (agora >= m_regras.reperguntasAteMs) {
            resolve(a);
            continue;
        }
        for (const QString &ip : std::as_const(m_regras.reperguntas[a].enderecos)) {
            try {
                m_enlace.envia(ip, comando);
            } catch (const ErroSocket &) {
                // No route there now, say: the broadcast and the unit's other addresses remain.
            }
        }
        ++m_perguntas[size_t(a)];
        m_medeIdaEVolta = false;
        m_agenda.insert({std::min<qint64>(agora + prazoDe(a), m_regras.reperguntasAteMs), a});
    }
    if (!m_agenda.empty())
        m_tempoRepergunta->start(int(std::max<qint64>(0, m_agenda.begin()->first - agora)));
    if (m_esperaCumprida && m_pendentes == 0)
        fimDaProcura(false);
}

// A datagram without the discovery prefix is not a unit's reply; it goes to `outros` when the
// caller gave one.
void Procurador::recebe(const Datagrama &datagrama)
{
    const QString &remetente = datagrama.remetente;
    const QString texto = BytesParaTexto(datagrama.dados);
    if (!texto.startsWith(QLatin1StringView(PrefixoDescoberta))) {
        if (m_regras.outros)
            m_regras.outros(remetente, texto);
        return;
    }
    UnidadeAchada achada = Decodifica(remetente, texto);
    // A unit's reply listed: its copies that come after the search (to a repeat of its discovery,
    // or to the broadcast and the sweep both) were handled with it. One the decoder makes no unit
    // of is no unit's, and is not remembered.
    if (!achada.NumeroSerie.isEmpty())
        m_enlace.julgou(datagrama);
    // Only the first reply of a search with no repeat, sweep or re-ask sent yet is a round trip:
    // the time since `agendaReperguntas` started the clock, just after the broadcast.
    if (m_medeIdaEVolta && !achada.NumeroSerie.isEmpty()) {
        m_medeIdaEVolta = false;
        emit idaEVolta(achada.NumeroSerie, m_relogio.elapsed());
    }
    if (!m_regras.enderecos.vazia()) {
        bool ok = false;
        const quint32 ip = QHostAddress(remetente).toIPv4Address(&ok);
        // Whether the sender lies in the range swept decides, with the PC's networks, how the unit
        // was reached.
        MarcaAlcance(achada, ok && m_regras.enderecos.indice(ip) >= 0, m_redes);
    }
    // A target's reply resolves it, whatever address it came from.
    if (const auto alvo = m_alvoDe.constFind(achada.NumeroSerie); alvo != m_alvoDe.cend())
        resolve(*alvo);
    const qsizetype mudou = m_atual.junta(achada);
    emit achou(m_atual.unidades()[mudou]);
    // A search ended by `basta` skips the check of the listening socket's failure below.
    if (m_regras.basta && m_regras.basta(m_atual.unidades(), mudou))
        return fimDaProcura(true);
    if (m_esperaCumprida && m_pendentes == 0)
        fimDaProcura(false);
}

// Runs once per search, guarded by `m_ativo`. A search that is neither interrupted nor failed is
// repeated while `m_vez` is below `repeticoes` and `completa` rejects the union: with `repeticoes`
// 2, up to three searches. Without `completa` there is no repeat.
void Procurador::fimDaProcura(bool atendida)
{
    if (!m_ativo)
        return;
    para();
    // The latest reply of each unit wins, as within one search.
    for (const UnidadeAchada &u : m_atual.unidades())
        m_todas.junta(u);
    m_atual = {};
    if (m_interrupcao.interrompida())
        return termina();
    if (!atendida) {
        m_falha = m_enlace.falhaEscuta();
        if (m_falha)
            return termina();
    }
    if (m_vez < m_regras.repeticoes && m_regras.completa && !m_regras.completa(m_todas.unidades())) {
        ++m_vez;
        return procura();
    }
    termina();
}

// The sweep is stopped, not deleted: `procura` disposes of it when it makes the next one.
void Procurador::para()
{
    QObject::disconnect(m_conexao);
    m_prazo->stop();
    m_tempoRepergunta->stop();
    m_repeteACada->stop();
    m_agenda.clear();
    for (QTimer *t : m_repeticoes)
        t->stop();
    if (m_varredura)
        m_varredura->para();
}

// Guarded by `m_ativo`, so `terminou` is emitted at most once per `inicia`.
void Procurador::termina()
{
    if (!m_ativo)
        return;
    m_ativo = false;
    para();
    emit terminou();
}

namespace {

// With `contagem` 3 the search ends on the reply that brings the list to three address-and-serial
// entries.
RegrasProcura RegrasDoPedido(const PedidoProcura &pedido)
{
    RegrasProcura regras;
    regras.esperaMs = pedido.esperaMs;
    if (pedido.contagem > 0)
        regras.basta = [contagem = pedido.contagem](const QList<UnidadeAchada> &achadas, qsizetype) {
            return achadas.size() >= contagem;
        };
    return regras;
}

// The adapter whose network holds `ip`; empty when none does. One adapter alone is the one every
// broadcast left through, whatever the unit's address.
QString AdaptadorDe(quint32 ip, const QList<RedePropria> &redes)
{
    QStringList nomes;
    for (const RedePropria &r : redes) {
        if ((ip & r.mascara) == (r.endereco & r.mascara))
            return r.adaptador;
        if (!nomes.contains(r.adaptador))
            nomes << r.adaptador;
    }
    return nomes.size() == 1 ? nomes.front() : QString();
}

bool NaRedeDeAlgum(quint32 ip, const QList<RedePropria> &redes)
{
    return std::any_of(redes.cbegin(), redes.cend(), [ip](const RedePropria &r) {
        return (ip & r.mascara) == (r.endereco & r.mascara);
    });
}

} // namespace

// The range is swept by ProcuraUnidades' own sweep, so `prazoAdiado` holds the wait until it
// reports its last address sent, through `iniciaPrazo`.
ProcuraUnidades::ProcuraUnidades(Enlace &enlace, Interrupcao &interrupcao, const PedidoProcura &pedido, QObject *parent)
    : QObject(parent), m_enlace(enlace), m_procurador(enlace, interrupcao, [&pedido] {
          RegrasProcura regras = RegrasDoPedido(pedido);
          regras.prazoAdiado = !pedido.faixa.vazia();
          return regras;
      }())
{
    if (!pedido.faixa.vazia()) {
        m_varredura = std::make_unique<Varredura>(enlace, pedido.faixa, pedido.taxa);
        // The wait is the units' time to answer the last address sent to.
        connect(m_varredura.get(), &Varredura::enviada, &m_procurador, &Procurador::iniciaPrazo);
    }
    connect(&m_procurador, &Procurador::achou, this, &ProcuraUnidades::achou);
    connect(&m_procurador, &Procurador::terminou, this, &ProcuraUnidades::termina);
}

ProcuraUnidades::~ProcuraUnidades() = default;

void ProcuraUnidades::inicia()
{
    m_procurador.inicia();
    if (m_varredura)
        m_varredura->inicia();
}

// A failure of the sweep is reported only when the search had none. Each unit is then marked by
// whether its address lies in the range the sweep holds.
void ProcuraUnidades::termina()
{
    ResultadoProcura r;
    r.unidades = m_procurador.unidades();
    r.falha = m_procurador.falha();
    r.interrompida = m_procurador.interrompido();
    if (m_varredura) {
        m_varredura->para();
        if (!r.falha)
            r.falha = m_varredura->falha();
        const QList<RedePropria> redes = m_enlace.redesProprias();
        for (UnidadeAchada &u : r.unidades) {
            bool ok = false;
            const quint32 ip = QHostAddress(u.IPLocal).toIPv4Address(&ok);
            MarcaAlcance(u, ok && m_varredura->contem(ip), redes);
        }
    }
    emit terminou(r);
}

void MarcaAlcance(UnidadeAchada &u, bool naFaixa, const QList<RedePropria> &redes)
{
    bool ok = false;
    const quint32 ip = QHostAddress(u.IPLocal).toIPv4Address(&ok);
    if (!ok)
        return;
    u.porEndereco = naFaixa && !NaRedeDeAlgum(ip, redes);
    if (!u.porEndereco)
        u.adaptador = AdaptadorDe(ip, redes);
}

// With no networks known, nothing counts as beyond them and the range is empty; otherwise each
// parsable address off every network becomes a range of one.
FaixaEnderecos AlemDasRedes(const QList<RedePropria> &redes, const QStringList &ips)
{
    FaixaEnderecos faixa;
    if (redes.isEmpty())
        return faixa;
    for (const QString &texto : ips) {
        bool ok = false;
        const quint32 ip = QHostAddress(texto).toIPv4Address(&ok);
        if (ok && !NaRedeDeAlgum(ip, redes))
            faixa.junta({ip, ip});
    }
    return faixa;
}

bool PodePerguntarA(const QString &texto, quint32 mascara, const QList<RedePropria> &redes, const QStringList &proprios)
{
    bool ok = false;
    const QHostAddress endereco(texto);
    const quint32 ip = endereco.toIPv4Address(&ok);
    if (!ok || endereco.toString() != texto || proprios.contains(texto))
        return false;
    const quint32 primeiro = ip >> 24;
    if (primeiro == 0 || primeiro == 127 || primeiro >= 224)
        return false; // "this network", loopback, multicast, reserved and the limited broadcast
    // A network's own address and its broadcast, where its mask has them (a /31 or /32 has none).
    const auto especial = [ip](quint32 m) {
        const quint32 hospedeiro = ip & ~m;
        return m != 0 && TemEnderecosEspeciais(m) && (hospedeiro == 0 || hospedeiro == ~m);
    };
    if (especial(mascara))
        return false;
    return std::none_of(redes.cbegin(), redes.cend(), [&](const RedePropria &r) {
        return (ip & r.mascara) == (r.endereco & r.mascara) && especial(r.mascara);
    });
}

// Addresses in the order first seen, each with its serial numbers in the order met; only addresses
// with two or more units stay.
QList<std::pair<QString, QStringList>> EnderecosPartilhados(const QList<UnidadeAchada> &unidades)
{
    QList<std::pair<QString, QStringList>> porEndereco;
    for (const UnidadeAchada &u : unidades) {
        auto e = std::find_if(porEndereco.begin(), porEndereco.end(), [&](const auto &p) { return p.first == u.IPLocal; });
        if (e == porEndereco.end())
            porEndereco.append({u.IPLocal, {u.NumeroSerie}});
        else
            e->second << u.NumeroSerie;
    }
    porEndereco.removeIf([](const auto &p) { return p.second.size() < 2; });
    return porEndereco;
}

// More than one unit now at `ip`; one unit alone there is no sharing.
bool EnderecoPartilhado(const QList<UnidadeAchada> &unidades, const QString &ip)
{
    return std::count_if(unidades.cbegin(), unidades.cend(), [&](const UnidadeAchada &u) { return u.IPLocal == ip; }) > 1;
}
