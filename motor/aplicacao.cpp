#include "motor/aplicacao.h"

#include "link/ascii.h"
#include "link/comandos.h"
#include "link/datagrama.h"
#include "motor/conducao.h"
#include "motor/enlace.h"
#include "motor/interrupcao.h"
#include "motor/procura.h"
#include "motor/provisionamento.h"

#include <QHostAddress>
#include <QMultiHash>
#include <QSet>
#include <QTimer>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

bool Pendente(const PassoPlano &p)
{
    return !p.confirmado && p.passo.estado != Passo::Estado::Recusado && p.passo.estado != Passo::Estado::Falhou;
}

// A search's units by serial number, so that finding every unit of a large plan in it stays cheap.
using PorSerie = QMultiHash<QString, const UnidadeAchada *>;

PorSerie IndicePorSerie(const QList<UnidadeAchada> &procura)
{
    PorSerie indice;
    for (const UnidadeAchada &u : procura)
        indice.insert(u.NumeroSerie, &u);
    return indice;
}

// The unit by its serial number, where the plan puts it if it answers there.
const UnidadeAchada *Achada(const AndamentoUnidade &e, const PorSerie &indice)
{
    const UnidadeAchada *achada = nullptr;
    for (auto u = indice.constFind(e.unidade.linha.serie); u != indice.cend() && u.key() == e.unidade.linha.serie; ++u)
        if (!achada || (*u)->IPLocal == e.unidade.ipFinal)
            achada = *u;
    return achada;
}

// Whether a unit still has settings to confirm: its own failure ends them.
bool AlgoPendente(const AndamentoUnidade &e)
{
    return !e.falhou && std::any_of(e.passos.cbegin(), e.passos.cend(), Pendente);
}

bool AlgoPendente(const std::vector<AndamentoUnidade> &andamentos)
{
    return std::any_of(andamentos.cbegin(), andamentos.cend(), [](const AndamentoUnidade &e) { return AlgoPendente(e); });
}

// Whether a search's record of the unit shows the step taken: its value, or for ports that no
// search shows, its acknowledgement.
bool Mostra(const PassoPlano &p, const UnidadeAchada *achada)
{
    if (!achada || p.passo.estado == Passo::Estado::Aguardando)
        return false;
    if (p.mudanca.campo == CampoSet::Portas && !achada->portas)
        return p.passo.estado == Passo::Estado::Respondido;
    return ReportaValor(p.mudanca.valor, *achada);
}

bool MostraTudo(const AndamentoUnidade &e, const UnidadeAchada *achada)
{
    return e.falhou || std::none_of(e.passos.cbegin(), e.passos.cend(), [&](const PassoPlano &p) {
               return Pendente(p) && !Mostra(p, achada);
           });
}

// The steps of a unit from `endereco`, where it answers now: its address change by broadcast when
// the address is shared (the serial number in "$TIPL" picks the unit), the others to the address
// it ends on. A unit reached through a router only ever at its address: no broadcast gets there
// (the plan's check refuses a shared address there).
void Encaminha(std::vector<PassoPlano> &passos, const UnidadeAchada &unidade, QString endereco, bool partilhado,
               const QString &ipFinal, bool soPendentes)
{
    for (PassoPlano &p : passos) {
        if (soPendentes && !Pendente(p))
            continue;
        Passo &passo = p.passo;
        passo.comando = ComandoSet(p.mudanca.valor, unidade);
        const bool mudaEndereco = p.mudanca.campo == CampoSet::IP;
        passo.destino = mudaEndereco && partilhado && !unidade.porEndereco ? QString::fromLatin1(EnderecoBroadcast) : endereco;
        passo.origens = {endereco};
        // The acknowledgement of an address change may come from either address: a unit that
        // took it at a first send whose answer was lost answers a repeat from its new one.
        if (mudaEndereco && endereco != ipFinal)
            passo.origens << ipFinal;
        // The window expects no answer to a name: the search is the answer.
        passo.respostaOpcional = p.mudanca.campo == CampoSet::Nome;
        if (mudaEndereco)
            endereco = ipFinal;
    }
}

// An address change by broadcast from an address other units share.
bool DoEnderecoPartilhado(const PassoPlano &p)
{
    return p.mudanca.campo == CampoSet::IP && p.passo.destino == QLatin1StringView(EnderecoBroadcast)
           && !p.passo.origens.isEmpty();
}

} // namespace

bool AndamentoUnidade::comoPlanejado() const
{
    return !falhou && unidade.achada
           && std::all_of(passos.cbegin(), passos.cend(), [](const PassoPlano &p) { return p.confirmado; })
           && (provisionamento.estado == ProvisionamentoPlano::Estado::Nenhuma
               || provisionamento.estado == ProvisionamentoPlano::Estado::Concluida);
}

bool ResultadoAplicacao::todasAchadas() const
{
    return std::all_of(andamentos.cbegin(), andamentos.cend(), [](const AndamentoUnidade &e) { return e.unidade.achada.has_value(); });
}

int ResultadoAplicacao::foraDoPlano() const
{
    return int(std::count_if(andamentos.cbegin(), andamentos.cend(), [](const AndamentoUnidade &e) { return !e.comoPlanejado(); }));
}

std::vector<PassoPlano> PassosDe(const UnidadePlano &u)
{
    std::vector<PassoPlano> passos;
    if (!u.achada)
        return passos;
    for (const Mudanca &m : u.mudancas) {
        PassoPlano p;
        p.mudanca = m;
        passos.push_back(p);
    }
    Encaminha(passos, *u.achada, u.achada->IPLocal, u.partilhada, u.ipFinal, false);
    return passos;
}

AplicacaoPlano::AplicacaoPlano(Enlace &enlace, Interrupcao &interrupcao, PedidoAplicacao pedido, QObject *parent)
    : QObject(parent), m_enlace(enlace), m_interrupcao(interrupcao), m_pedido(std::move(pedido)),
      m_prazo(m_pedido.esperaMs)
{
    m_resultado.simulacao = m_pedido.simulacao;
}

AplicacaoPlano::~AplicacaoPlano() = default;

void AplicacaoPlano::inicia()
{
    QSet<QString> series;
    for (const LinhaPlano &l : m_pedido.plano.linhas)
        series.insert(l.serie);
    RegrasProcura regras;
    regras.esperaMs = m_pedido.esperaMs;
    regras.repeticoes = m_pedido.tentativas;
    // The plan's units no reply of any search has come from yet (`basta` sees every reply).
    auto naoVistas = std::make_shared<QSet<QString>>(series);
    // Again while a unit of the plan has not answered: its reply may have been lost.
    regras.completa = [naoVistas](const QList<UnidadeAchada> &) { return naoVistas->isEmpty(); };
    // The first search waits its whole time: it alone must see every unit of the segment, the
    // strangers at planned addresses and the units that share one among them. A repeat only looks
    // for the plan's units it missed, so it ends once each of them has answered, as the first
    // would have been left alone had none been missed.
    // Its discovery goes every round trip's floor (none is measured yet; a LAN's is far less) rather
    // than at thirds of the wait: at 20 % loss each way a dozen of 250 units miss the first search,
    // and each answers a discovery in two of three.
    regras.repeteACadaMs = PrazoReenvio::PisoMs;
    regras.basta = [this, naoVistas](const QList<UnidadeAchada> &achadas, qsizetype mudou) {
        naoVistas->remove(achadas[mudou].NumeroSerie);
        return m_procura->repeticao() > 0 && naoVistas->isEmpty();
    };
    if (!m_pedido.faixa.vazia()) {
        regras.enderecos = m_pedido.faixa;
        regras.taxa = m_pedido.taxa;
        regras.prazoDepoisDaVarredura = true;
    }
    novaProcura(regras);
    connect(m_procura, &Procurador::terminou, this, &AplicacaoPlano::confronta);
    m_procura->inicia();
}

void AplicacaoPlano::confronta()
{
    m_resultado.falha = m_procura->falha();
    if (m_interrupcao.interrompida() || m_resultado.falha)
        return termina();
    m_primeiraProcura = m_procura->unidades();
    QList<FaltaPlano> faltas;
    const std::optional<QList<UnidadePlano>> unidades =
        ConfrontaPlano(m_pedido.plano, m_primeiraProcura, m_enlace.enderecosProprios(), faltas, &m_notasPlano);
    if (!unidades) {
        m_resultado.faltasPlano = faltas;
        return termina();
    }
    m_resultado.confrontado = true;
    if (const std::optional<FaltaPlano> series = NotaSeriesCompletadas(m_pedido.plano))
        m_notasPlano << *series;
    const QDateTime agora = QDateTime::currentDateTime();
    for (const UnidadePlano &u : *unidades) {
        AndamentoUnidade e;
        e.unidade = u;
        e.passos = PassosDe(u);
        e.falhou = !u.achada;
        e.vista = u.achada;
        e.vistaEm = agora;
        if (u.linha.leitora) {
            e.provisionamento.leitora = *u.linha.leitora;
            if (m_pedido.provisiona)
                e.provisionamento.estado = ProvisionamentoPlano::Estado::Planejada;
        }
        m_porSerie.insert(u.linha.serie, m_andamentos.size());
        m_andamentos.push_back(e);
    }
    emit confrontado();
    if (m_pedido.simulacao)
        return termina();
    // The first round at the next turn of the event loop: the check of a large plan and the making
    // of its conversations are each long enough on their own for a window to be late.
    QTimer::singleShot(0, this, &AplicacaoPlano::rodada);
}

void AplicacaoPlano::novaProcura(const RegrasProcura &regras)
{
    if (m_procura)
        m_procura->deleteLater();
    m_procura = new Procurador(m_enlace, m_interrupcao, regras, this);
    // The searches' round trips are the units' too: the first command of a round need not wait
    // RFC 6298's first second when the search has measured the link.
    connect(m_procura, &Procurador::idaEVolta, this, [this](const QString &serie, qint64 ms) { m_prazo.mede(serie, ms, 0); });
}

void AplicacaoPlano::novaConducao(std::vector<Conversa> conversas)
{
    if (m_conducao)
        m_conducao->deleteLater();
    m_conducao = new Conducao(m_enlace, m_interrupcao, std::move(conversas), m_pedido.esperaMs, this);
    m_conducao->usaPrazo(m_prazo);
}

void AplicacaoPlano::mudou(size_t k)
{
    emit unidadeMudou(qsizetype(k), m_andamentos[k]);
}

void AplicacaoPlano::rodada()
{
    if (m_interrupcao.interrompida())
        return termina();
    std::vector<Conversa> conversas;
    m_donos.clear();
    m_reenviosAntes.clear();
    for (size_t k = 0; k < m_andamentos.size(); ++k) {
        AndamentoUnidade &e = m_andamentos[k];
        if (e.falhou)
            continue;
        QList<Passo> passos;
        std::vector<size_t> indices;
        for (size_t s = 0; s < e.passos.size(); ++s) {
            const PassoPlano &p = e.passos[s];
            if (!Pendente(p))
                continue;
            Passo passo = p.passo;
            passo.estado = Passo::Estado::NaoEnviado;
            passo.resposta.clear();
            // From a shared address only the new one tells whose the answer is (a repeat is
            // answered from there): the units there go without waiting for one another, until a
            // refusal from the shared address needs them one at a time.
            if (DoEnderecoPartilhado(p) && !m_recusasPartilhadas.contains(p.passo.origens.front())) {
                passo.partilhada = p.passo.origens.front();
                passo.origens = {e.unidade.ipFinal};
            }
            passos << passo;
            indices.push_back(s);
        }
        if (passos.isEmpty())
            continue;
        conversas.emplace_back(e.unidade.achada->IPLocal, e.unidade.linha.serie, passos, reenvios(),
                               Conversa::Silencio::Encerra);
        m_donos.emplace_back(k, indices);
        m_reenviosAntes.push_back(e.reenvios);
    }
    if (conversas.empty())
        return confere();
    novaConducao(std::move(conversas));
    // What each conversation says goes back into its unit's steps as it happens, for the display:
    // only that unit's.
    connect(m_conducao, &Conducao::mudou, this, [this](qsizetype j) { atualizaPassos(size_t(j)); });
    connect(m_conducao, &Conducao::terminou, this, [this](qsizetype j) { atualizaPassos(size_t(j)); });
    connect(m_conducao, &Conducao::semDono, this, &AplicacaoPlano::julgaSemDono);
    connect(m_conducao, &Conducao::acabou, this, [this] {
        m_resultado.falha = m_conducao->falha();
        if (m_resultado.falha || m_interrupcao.interrompida())
            return termina();
        confere();
    });
    m_conducao->inicia();
}

void AplicacaoPlano::atualizaPassos(size_t j)
{
    const Conversa &c = m_conducao->conversas()[j];
    const auto &[k, indices] = m_donos[j];
    AndamentoUnidade &e = m_andamentos[k];
    for (qsizetype s = 0; s < c.passos().size(); ++s) {
        const Passo &passo = c.passos()[s];
        if (passo.estado == Passo::Estado::NaoEnviado)
            continue; // as an earlier round left it
        PassoPlano &p = e.passos[indices[size_t(s)]];
        p.passo.estado = passo.estado;
        p.passo.resposta = passo.resposta;
        if (passo.estado == Passo::Estado::Recusado)
            e.falhou = true;
        if (passo.estado == Passo::Estado::Falhou) {
            p.falha = c.motivo();
            e.falhou = true;
        }
    }
    // Re-sends so far: what this conversation sent beyond one per step it reached.
    int alcancados = 0;
    for (const Passo &passo : c.passos())
        alcancados += passo.estado != Passo::Estado::NaoEnviado;
    e.reenvios = m_reenviosAntes[j] + std::max(0, c.enviados() - alcancados);
    if (const Passo *atual = c.passoAtual()) {
        const PassoPlano &p = e.passos[indices[size_t(atual - c.passos().data())]];
        e.fase = p.mudanca.campo == CampoSet::IP ? AndamentoUnidade::Fase::Endereco : AndamentoUnidade::Fase::Configuracoes;
        e.emCurso = p.mudanca.campo;
    } else if (c.terminou()) {
        e.fase = AndamentoUnidade::Fase::Conferindo;
        e.emCurso.reset();
    }
    mudou(k);
}

void AplicacaoPlano::confere()
{
    if (!AlgoPendente(m_andamentos))
        return depoisDaConferencia();
    for (size_t k = 0; k < m_andamentos.size(); ++k) {
        AndamentoUnidade &e = m_andamentos[k];
        if (!e.falhou && e.fase != AndamentoUnidade::Fase::Conferindo) {
            e.fase = AndamentoUnidade::Fase::Conferindo;
            e.emCurso.reset();
            mudou(k);
        }
    }
    // One search ends as soon as every setting shows: the units still to show, each looked at
    // again when one of its replies comes, and only then.
    auto faltam = std::make_shared<QSet<size_t>>();
    for (size_t k = 0; k < m_andamentos.size(); ++k)
        if (!MostraTudo(m_andamentos[k], nullptr))
            faltam->insert(k);
    auto porSerie = std::make_shared<QMultiHash<QString, qsizetype>>(); // this search's units
    RegrasProcura regras;
    regras.esperaMs = m_pedido.esperaMs;
    // One search, not one more for each unit whose reply was lost: each unit still to show is asked
    // again directly a round trip after the broadcast (reperguntas), backing off, for as long as the
    // searches it replaces would have lasted, one wait each for the first and its `tentativas` more.
    // A lost reply costs a round trip; a unit that stays silent costs what it did, and is judged
    // absent as before.
    regras.reperguntas = reperguntas(*faltam);
    regras.prazo = &m_prazo;
    regras.reperguntasAteMs = int(std::min<qint64>(qint64(m_pedido.esperaMs) * (1 + std::max(0, m_pedido.tentativas)),
                                                   std::numeric_limits<int>::max()));
    regras.enderecos = enderecosRoteados();
    regras.taxa = m_pedido.taxa;
    const QSet<size_t> todas = *faltam;
    regras.basta = [this, faltam, porSerie, todas](const QList<UnidadeAchada> &achadas, qsizetype mudou) {
        if (achadas.size() == 1 && mudou == 0) {
            // A new search: every unit is to show again.
            *faltam = todas;
            porSerie->clear();
        }
        const UnidadeAchada &u = achadas[mudou];
        if (!porSerie->contains(u.NumeroSerie, mudou))
            porSerie->insert(u.NumeroSerie, mudou);
        const auto k = m_porSerie.constFind(u.NumeroSerie);
        if (k == m_porSerie.cend() || !faltam->contains(*k))
            return faltam->isEmpty();
        const AndamentoUnidade &e = m_andamentos[*k];
        const UnidadeAchada *achada = nullptr;
        for (auto i = porSerie->constFind(u.NumeroSerie); i != porSerie->cend() && i.key() == u.NumeroSerie; ++i)
            if (!achada || achadas[*i].IPLocal == e.unidade.ipFinal)
                achada = &achadas[*i];
        if (MostraTudo(e, achada))
            faltam->remove(*k);
        return faltam->isEmpty();
    };
    novaProcura(regras);
    connect(m_procura, &Procurador::terminou, this, [this] {
        m_resultado.falha = m_procura->falha();
        if (m_resultado.falha || m_interrupcao.interrompida())
            return termina();
        m_ultimaProcura = m_procura->unidades();
        ConfereComProcura(m_andamentos, m_ultimaProcura);
        const QDateTime agora = QDateTime::currentDateTime();
        const PorSerie indice = IndicePorSerie(m_ultimaProcura);
        for (size_t k = 0; k < m_andamentos.size(); ++k) {
            AndamentoUnidade &e = m_andamentos[k];
            if (const UnidadeAchada *u = Achada(e, indice)) {
                e.vista = *u;
                e.vistaEm = agora;
            }
            mudou(k);
        }
        // What follows (another round, the set-ups, or the end and its result) at the next turn.
        QTimer::singleShot(0, this, [this] {
            if (m_interrupcao.interrompida())
                return termina();
            depoisDaConferencia();
        });
    });
    m_procura->inicia();
}

QList<Repergunta> AplicacaoPlano::reperguntas(const QSet<size_t> &faltam) const
{
    // The broadcast stays the judge of what a whole segment holds where a unit's own address
    // cannot say it: it goes first in every search that confirms, and again at a third and two
    // thirds of the wait, and only it asks
    // - an address several units answered from (the first search's or the last one's: a factory
    //   address, or a stranger found at a planned address): a datagram to it reaches one of them,
    //   whichever the network picks, and a unit still there is moved by the broadcast, by its serial
    //   number, only when the search shows the others beside it (refaz);
    // - a unit that answers from neither address (gone back to its factory address, say).
    // The plan's first search keeps its whole wait (see inicia): it is the only one that must see
    // every unit, the plan's strangers included, before anything is sent.
    QHash<QString, int> vistas;
    QSet<QString> partilhados;
    for (const QList<UnidadeAchada> *procura : {&m_primeiraProcura, &m_ultimaProcura}) {
        vistas.clear();
        for (const UnidadeAchada &u : *procura)
            if (++vistas[u.IPLocal] == 2)
                partilhados.insert(u.IPLocal);
    }
    QList<Repergunta> alvos;
    for (const size_t k : faltam) {
        const AndamentoUnidade &e = m_andamentos[k];
        if (e.falhou || !e.unidade.achada)
            continue;
        Repergunta r;
        r.serie = e.unidade.linha.serie;
        // Where the plan puts it, where the first search found it and where the last one saw it:
        // addresses the plan names or a search saw, and no other.
        for (const QString &ip : {e.unidade.ipFinal, e.unidade.achada->IPLocal, e.vista ? e.vista->IPLocal : QString()})
            if (!ip.isEmpty() && !partilhados.contains(ip) && !r.enderecos.contains(ip))
                r.enderecos << ip;
        const UnidadeAchada &vista = e.vista ? *e.vista : *e.unidade.achada;
        r.mascara = QHostAddress(vista.Mascara).toIPv4Address();
        if (!r.enderecos.isEmpty())
            alvos << r;
    }
    return alvos;
}

FaixaEnderecos AplicacaoPlano::enderecosRoteados() const
{
    FaixaEnderecos faixa;
    for (const AndamentoUnidade &e : m_andamentos) {
        if (!e.unidade.achada || !e.unidade.achada->porEndereco || e.passos.empty())
            continue;
        for (const QString &ip : {e.unidade.achada->IPLocal, e.unidade.ipFinal}) {
            bool ok = false;
            const quint32 n = QHostAddress(ip).toIPv4Address(&ok);
            if (ok)
                faixa.junta({n, n});
        }
    }
    return faixa;
}

void AplicacaoPlano::depoisDaConferencia()
{
    // The rounds, and one more when a refusal from a shared address has not fallen on its unit yet.
    if (AlgoPendente(m_andamentos) && (m_vez < m_pedido.tentativas || (m_vez == m_pedido.tentativas && recusaPorAtribuir()))) {
        ++m_vez;
        refaz(m_ultimaProcura);
        return rodada();
    }
    configura();
}

void AplicacaoPlano::julgaSemDono(const Datagrama &datagrama)
{
    // From a shared address whose address changes went without waiting, a refusal is some unit's
    // there; which one, only going one at a time can tell.
    if (!m_conducao->semEsperarEm(datagrama.remetente) || m_recusasPartilhadas.contains(datagrama.remetente))
        return;
    const QString texto = BytesParaTexto(datagrama.dados);
    if (JulgaResposta(u"$TIPL"_s, texto) == Julgamento::Recusa)
        m_recusasPartilhadas.insert(datagrama.remetente, texto);
}

bool AplicacaoPlano::recusaPorAtribuir() const
{
    return std::any_of(m_andamentos.cbegin(), m_andamentos.cend(), [&](const AndamentoUnidade &e) {
        return !e.falhou && std::any_of(e.passos.cbegin(), e.passos.cend(), [&](const PassoPlano &p) {
            return Pendente(p) && DoEnderecoPartilhado(p) && m_recusasPartilhadas.contains(p.passo.origens.front());
        });
    });
}

void AplicacaoPlano::refaz(const QList<UnidadeAchada> &procura)
{
    const PorSerie indice = IndicePorSerie(procura);
    QHash<QString, int> porEndereco;
    for (const UnidadeAchada &u : procura)
        ++porEndereco[u.IPLocal];
    for (AndamentoUnidade &e : m_andamentos) {
        if (!AlgoPendente(e))
            continue;
        // A unit that no search found keeps its commands as they were: sent again, unseen.
        if (const UnidadeAchada *u = Achada(e, indice))
            Encaminha(e.passos, *u, u->IPLocal, porEndereco.value(u->IPLocal) > 1, e.unidade.ipFinal, true);
    }
}

void AplicacaoPlano::configura()
{
    using Estado = ProvisionamentoPlano::Estado;
    std::vector<Conversa> conversas;
    m_donos.clear();
    // One clock for every unit, as "provision" has it.
    const QDateTime agora = QDateTime::currentDateTime();
    for (size_t k = 0; k < m_andamentos.size(); ++k) {
        AndamentoUnidade &e = m_andamentos[k];
        ProvisionamentoPlano &c = e.provisionamento;
        if (c.estado != Estado::Planejada)
            continue;
        if (e.falhou || !e.vista || std::any_of(e.passos.cbegin(), e.passos.cend(), [](const PassoPlano &p) { return !p.confirmado; })) {
            c.estado = Estado::Falhou;
            c.motivo = FalhaConversa::De(FalhaConversa::Tipo::NaoConfirmada);
            continue;
        }
        // Its answers could not be told from the others' at an address they share.
        const QString endereco = e.vista->IPLocal;
        const bool partilhado = e.passos.empty() && std::any_of(m_primeiraProcura.cbegin(), m_primeiraProcura.cend(), [&](const UnidadeAchada &u) {
                                    return u.IPLocal == endereco && u.NumeroSerie != e.unidade.linha.serie;
                                });
        Conversa conversa = ConversaDeConfiguracao(*e.vista, partilhado, c.leitora, reenvios(), agora);
        if (conversa.terminou()) {
            c.estado = Estado::Falhou;
            c.motivo = conversa.motivo();
            continue;
        }
        c.comandos = conversa.comandos();
        conversas.push_back(std::move(conversa));
        m_donos.emplace_back(k, std::vector<size_t>{});
    }
    if (conversas.empty())
        return termina();
    for (const auto &dono : m_donos) {
        m_andamentos[dono.first].fase = AndamentoUnidade::Fase::Provisionando;
        m_andamentos[dono.first].emCurso.reset();
        mudou(dono.first);
    }
    novaConducao(std::move(conversas));
    connect(m_conducao, &Conducao::mudou, this, [this](qsizetype j) { atualizaConfiguracao(size_t(j)); });
    connect(m_conducao, &Conducao::terminou, this, [this](qsizetype j) { atualizaConfiguracao(size_t(j)); });
    connect(m_conducao, &Conducao::acabou, this, [this] {
        for (size_t j = 0; j < m_donos.size(); ++j)
            atualizaConfiguracao(j);
        m_resultado.falha = m_conducao->falha();
        termina();
    });
    m_conducao->inicia();
}

void AplicacaoPlano::atualizaConfiguracao(size_t j)
{
    using Estado = ProvisionamentoPlano::Estado;
    const Conversa &conversa = m_conducao->conversas()[j];
    AndamentoUnidade &e = m_andamentos[m_donos[j].first];
    e.provisionamento.respondidos = conversa.respondidos();
    switch (conversa.estado()) {
    case Conversa::Estado::Concluida:
        e.provisionamento.estado = Estado::Concluida;
        e.vistaEm = QDateTime::currentDateTime();
        break;
    case Conversa::Estado::Falhou:
        e.provisionamento.estado = Estado::Falhou;
        e.provisionamento.motivo = conversa.motivo();
        break;
    case Conversa::Estado::Aguardando:
        if (m_interrupcao.interrompida())
            e.provisionamento.estado = Estado::Interrompida;
        break;
    }
    mudou(m_donos[j].first);
}

void AplicacaoPlano::termina()
{
    m_resultado.interrompida = m_interrupcao.interrompida();
    if (!m_resultado.interrompida && !m_resultado.falha && m_resultado.confrontado && !m_pedido.simulacao) {
        for (size_t k = 0; k < m_andamentos.size(); ++k) {
            m_andamentos[k].fase = AndamentoUnidade::Fase::Terminada;
            mudou(k);
        }
    }
    m_resultado.andamentos = m_andamentos;
    emit terminou(m_resultado);
}

void ConfereComProcura(std::vector<AndamentoUnidade> &andamentos, const QList<UnidadeAchada> &procura)
{
    const PorSerie indice = IndicePorSerie(procura);
    for (AndamentoUnidade &e : andamentos) {
        const UnidadeAchada *achada = Achada(e, indice);
        for (PassoPlano &p : e.passos) {
            if (!Pendente(p) || p.passo.estado == Passo::Estado::Aguardando)
                continue;
            p.confirmado = Mostra(p, achada);
            if (p.confirmado || p.passo.estado == Passo::Estado::NaoEnviado)
                continue;
            if (!achada) {
                p.naProcura = PassoPlano::NaProcura::UnidadeAusente;
            } else if (p.mudanca.campo == CampoSet::Portas && !achada->portas) {
                p.naProcura = PassoPlano::NaProcura::PortasInvisiveis;
            } else {
                p.naProcura = PassoPlano::NaProcura::OutroValor;
                p.valorVisto = ValorReportado(p.mudanca.campo, *achada);
            }
        }
    }
}

bool TudoConfirmado(const std::vector<AndamentoUnidade> &andamentos)
{
    return std::all_of(andamentos.cbegin(), andamentos.cend(), [](const AndamentoUnidade &e) {
        return !e.falhou && std::all_of(e.passos.cbegin(), e.passos.cend(), [](const PassoPlano &p) { return p.confirmado; });
    });
}

bool TudoFeito(const std::vector<AndamentoUnidade> &andamentos)
{
    return std::all_of(andamentos.cbegin(), andamentos.cend(), [](const AndamentoUnidade &e) { return e.comoPlanejado(); });
}
