#include "site/aplicacao.h"

#include "config/sequenciaconfiguracao.h"
#include "link/datagrama.h"
#include "link/erro.h"
#include "link/linhalog.h"
#include "site/conducao.h"
#include "site/interrupcao.h"

#include <QMultiHash>

using namespace Qt::StringLiterals;

namespace {

bool Pendente(const PassoPlano &p)
{
    return !p.confirmado && p.estado != PassoPlano::Estado::Recusado && p.estado != PassoPlano::Estado::Falhou;
}

// A search's units by serial number, so that finding every unit of a large plan in it stays cheap:
// it is asked at every reply.
using PorSerie = QMultiHash<QString, const UnidadeAchada *>;

PorSerie IndicePorSerie(const QList<UnidadeAchada> &procura)
{
    PorSerie indice;
    for (const UnidadeAchada &u : procura)
        indice.insert(u.NumeroSerie, &u);
    return indice;
}

// The unit by its serial number, where the plan puts it if it answers there.
const UnidadeAchada *Achada(const ExecucaoPlano &e, const PorSerie &indice)
{
    const UnidadeAchada *achada = nullptr;
    for (auto u = indice.constFind(e.unidade.linha.serie); u != indice.cend() && u.key() == e.unidade.linha.serie; ++u)
        if (!achada || (*u)->IPLocal == e.unidade.ipFinal)
            achada = *u;
    return achada;
}

// Whether a unit still has settings to confirm: its own failure ends them.
bool AlgoPendente(const std::vector<ExecucaoPlano> &execucoes)
{
    return std::any_of(execucoes.cbegin(), execucoes.cend(), [](const ExecucaoPlano &e) {
        return !e.falhou && std::any_of(e.passos.cbegin(), e.passos.cend(), Pendente);
    });
}

// Whether a search's record of the unit shows the step taken: its value, or for ports that no
// search shows, its acknowledgement.
bool Mostra(const PassoPlano &p, const UnidadeAchada *achada)
{
    if (!achada || p.estado == PassoPlano::Estado::Aguardando)
        return false;
    if (p.mudanca.campo == CampoSet::Portas && !achada->portas)
        return p.estado == PassoPlano::Estado::Respondido;
    return ReportaValor(p.mudanca.valor, *achada);
}

// The steps of a unit from `endereco`, where it answers now: its address change by broadcast when
// the address is shared (the serial number in "$TIPL" picks the unit), the others to the address
// it ends on.
void Encaminha(std::vector<PassoPlano> &passos, const UnidadeRemota &unidade, QString endereco, bool partilhado,
               const QString &ipFinal, bool soPendentes)
{
    for (PassoPlano &p : passos) {
        if (soPendentes && !Pendente(p))
            continue;
        p.comando = ComandoSet(p.mudanca.valor, unidade);
        p.origem = endereco;
        p.broadcast = false;
        if (p.mudanca.campo == CampoSet::IP) {
            p.broadcast = partilhado;
            endereco = ipFinal;
        }
    }
}

} // namespace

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

AplicacaoPlano::AplicacaoPlano(Enlace &enlace, const QList<UnidadePlano> &unidades, int esperaMs, int tentativas,
                               QObject *parent)
    : QObject(parent), m_enlace(enlace), m_esperaMs(esperaMs), m_tentativas(tentativas), m_prazo(esperaMs)
{
    for (const UnidadePlano &u : unidades) {
        ExecucaoPlano e;
        e.unidade = u;
        e.passos = PassosDe(u);
        if (!u.achada) {
            e.falhou = true;
            e.motivo = u"did not answer the search"_s;
        }
        e.vista = u.achada;
        e.vistaEm = QDateTime::currentDateTime();
        if (u.linha.leitora)
            e.configuracao.leitora = *u.linha.leitora;
        m_execucoes.push_back(e);
    }
}

void AplicacaoPlano::configuraTambem(const QList<UnidadeAchada> &procura)
{
    m_configura = true;
    m_primeiraProcura = procura;
    for (ExecucaoPlano &e : m_execucoes)
        if (e.unidade.linha.leitora)
            e.configuracao.estado = ConfiguracaoPlano::Estado::Planejada;
}

void AplicacaoPlano::executa()
{
    // The rounds, and one more when a refusal from a shared address has not fallen on its unit yet.
    for (int vez = 0; vez <= m_tentativas + 1; ++vez) {
        if (!rodada())
            return;
        confere();
        if (Interrupcoes().codigo() != 0)
            return;
        if (!AlgoPendente(m_execucoes) || (vez >= m_tentativas && !recusaPorAtribuir()))
            break;
        refaz(m_ultimaProcura);
    }
    if (m_configura)
        configura();
    if (Interrupcoes().codigo() != 0)
        return;
    for (ExecucaoPlano &e : m_execucoes)
        e.fase = ExecucaoPlano::Fase::Terminada;
    emit mudou();
}

void AplicacaoPlano::configura()
{
    using Estado = ConfiguracaoPlano::Estado;
    std::vector<Conversa> conversas;
    std::vector<size_t> donos;
    // One clock for every unit, as "provision" has it.
    const QDateTime agora = QDateTime::currentDateTime();
    for (size_t k = 0; k < m_execucoes.size(); ++k) {
        ExecucaoPlano &e = m_execucoes[k];
        ConfiguracaoPlano &c = e.configuracao;
        if (c.estado != Estado::Planejada)
            continue;
        auto falha = [&](const QString &motivo) {
            c.estado = Estado::Falhou;
            c.motivo = motivo;
        };
        if (e.falhou || !e.vista || std::any_of(e.passos.cbegin(), e.passos.cend(), [](const PassoPlano &p) { return !p.confirmado; })) {
            falha(u"not run: the unit's settings were not all confirmed"_s);
            continue;
        }
        // Its answers could not be told from the others' at an address they share.
        const QString endereco = e.vista->IPLocal;
        const qsizetype la = std::count_if(m_primeiraProcura.cbegin(), m_primeiraProcura.cend(), [&](const UnidadeAchada &u) {
            return u.IPLocal == endereco && u.NumeroSerie != e.unidade.linha.serie;
        });
        if (e.passos.empty() && la > 0) {
            falha(u"not run: it shares %1 with other units; give it an ip of its own in the plan"_s.arg(endereco));
            continue;
        }
        try {
            const QStringList fila = MontaFilaConfiguracao(agora, e.vista->VersaoFirmware, c.leitora);
            c.comandos = int(fila.size());
            conversas.emplace_back(endereco, e.unidade.linha.serie, fila, reenvios());
            donos.push_back(k);
        } catch (const ErroConversao &erro) {
            falha(u"firmware version \"%1\" has no number at characters 3 and 4 (%2)"_s.arg(e.vista->VersaoFirmware, erro.texto()));
        }
    }
    if (conversas.empty())
        return;
    for (size_t k : donos) {
        m_execucoes[k].fase = ExecucaoPlano::Fase::Configuracoes;
        m_execucoes[k].emCurso = u"set-up"_s;
    }
    Conducao conducao(m_enlace, std::move(conversas), m_esperaMs);
    conducao.usaPrazo(m_prazo);
    auto atualiza = [&] {
        for (size_t j = 0; j < donos.size(); ++j) {
            const Conversa &conversa = conducao.conversas()[j];
            ExecucaoPlano &e = m_execucoes[donos[j]];
            e.configuracao.respondidos = conversa.respondidos();
            switch (conversa.estado()) {
            case Conversa::Estado::Concluida:
                e.configuracao.estado = Estado::Concluida;
                e.vistaEm = QDateTime::currentDateTime();
                break;
            case Conversa::Estado::Falhou:
                e.configuracao.estado = Estado::Falhou;
                e.configuracao.motivo = conversa.motivo();
                break;
            case Conversa::Estado::Aguardando:
                if (Interrupcoes().codigo() != 0)
                    e.configuracao.estado = Estado::Interrompida;
                break;
            }
        }
        emit mudou();
    };
    connect(&conducao, &Conducao::mudou, this, atualiza);
    conducao.executa();
    atualiza();
}

bool AplicacaoPlano::rodada()
{
    std::vector<Conversa> conversas;
    std::vector<std::pair<size_t, std::vector<size_t>>> donos; // conversation -> unit, and its steps
    for (size_t k = 0; k < m_execucoes.size(); ++k) {
        ExecucaoPlano &e = m_execucoes[k];
        if (e.falhou)
            continue;
        QList<Passo> passos;
        std::vector<size_t> indices;
        for (size_t s = 0; s < e.passos.size(); ++s) {
            const PassoPlano &p = e.passos[s];
            if (!Pendente(p))
                continue;
            Passo passo;
            passo.comando = p.comando;
            passo.destino = p.broadcast ? QString::fromLatin1(EnderecoBroadcast) : p.origem;
            passo.origens = {p.origem};
            // The acknowledgement of an address change may come from either address: a unit that
            // took it at a first send whose answer was lost answers a repeat from its new one.
            if (p.mudanca.campo == CampoSet::IP && p.origem != e.unidade.ipFinal)
                passo.origens << e.unidade.ipFinal;
            // From a shared address only the new one tells whose it is (a repeat is answered from
            // there): the units there go without waiting for one another, until a refusal from the
            // shared address needs them one at a time.
            if (p.broadcast && p.mudanca.campo == CampoSet::IP && !m_recusasPartilhadas.contains(p.origem)) {
                passo.partilhada = p.origem;
                passo.origens = {e.unidade.ipFinal};
            }
            passo.respostaOpcional = p.mudanca.campo == CampoSet::Nome;
            passos << passo;
            indices.push_back(s);
        }
        if (passos.isEmpty())
            continue;
        conversas.emplace_back(e.unidade.achada->IPLocal, e.unidade.linha.serie, passos, reenvios(),
                               Conversa::Silencio::Encerra);
        donos.emplace_back(k, indices);
    }
    if (conversas.empty())
        return Interrupcoes().codigo() == 0;

    Conducao conducao(m_enlace, std::move(conversas), m_esperaMs);
    conducao.usaPrazo(m_prazo);
    // What each conversation says goes back into the plan's steps, as it happens, for the display.
    std::vector<int> reenviosAntes(donos.size());
    for (size_t j = 0; j < donos.size(); ++j)
        reenviosAntes[j] = m_execucoes[donos[j].first].reenvios;
    auto atualiza = [&] {
        for (size_t j = 0; j < donos.size(); ++j) {
            const Conversa &c = conducao.conversas()[j];
            ExecucaoPlano &e = m_execucoes[donos[j].first];
            const std::vector<size_t> &indices = donos[j].second;
            for (qsizetype s = 0; s < c.passos().size(); ++s) {
                const Passo &passo = c.passos()[s];
                PassoPlano &p = e.passos[indices[size_t(s)]];
                switch (passo.estado) {
                case Passo::Estado::NaoEnviado:
                    break; // as an earlier round left it
                case Passo::Estado::Aguardando:
                    p.estado = PassoPlano::Estado::Aguardando;
                    break;
                case Passo::Estado::Respondido:
                    p.estado = PassoPlano::Estado::Respondido;
                    break;
                case Passo::Estado::SemResposta:
                    p.estado = PassoPlano::Estado::SemResposta;
                    break;
                case Passo::Estado::Recusado:
                    p.estado = PassoPlano::Estado::Recusado;
                    p.motivo = u"refused: the unit answered %1"_s.arg(CitaResposta(passo.resposta));
                    e.falhou = true;
                    break;
                case Passo::Estado::Falhou:
                    p.estado = PassoPlano::Estado::Falhou;
                    p.motivo = c.motivo();
                    e.falhou = true;
                    break;
                }
            }
            // Re-sends so far: what this conversation sent beyond one per step it reached.
            int alcancados = 0;
            for (const Passo &passo : c.passos())
                alcancados += passo.estado != Passo::Estado::NaoEnviado;
            e.reenvios = reenviosAntes[j] + std::max(0, c.enviados() - alcancados);
            const Passo *atual = c.passoAtual();
            if (atual) {
                const PassoPlano &p = e.passos[indices[size_t(atual - c.passos().data())]];
                e.fase = p.mudanca.campo == CampoSet::IP ? ExecucaoPlano::Fase::Endereco : ExecucaoPlano::Fase::Configuracoes;
                e.emCurso = NomeCampo(p.mudanca.campo);
            } else if (c.terminou()) {
                e.fase = ExecucaoPlano::Fase::Conferindo;
                e.emCurso.clear();
            }
        }
        emit mudou();
    };
    connect(&conducao, &Conducao::mudou, this, atualiza);
    conducao.executa();
    atualiza();
    for (auto r = conducao.recusasPartilhadas().cbegin(); r != conducao.recusasPartilhadas().cend(); ++r)
        m_recusasPartilhadas.insert(r.key(), r.value());
    return Interrupcoes().codigo() == 0;
}

bool AplicacaoPlano::recusaPorAtribuir() const
{
    return std::any_of(m_execucoes.cbegin(), m_execucoes.cend(), [&](const ExecucaoPlano &e) {
        return !e.falhou && std::any_of(e.passos.cbegin(), e.passos.cend(), [&](const PassoPlano &p) {
            return Pendente(p) && p.broadcast && m_recusasPartilhadas.contains(p.origem);
        });
    });
}

void AplicacaoPlano::confere()
{
    if (!AlgoPendente(m_execucoes))
        return;
    for (ExecucaoPlano &e : m_execucoes)
        if (!e.falhou)
            e.fase = ExecucaoPlano::Fase::Conferindo;
    emit mudou();
    // Every unit of the plan seen, so that none is judged by a lost reply.
    auto todasVistas = [&](const QList<UnidadeAchada> &achadas) {
        const PorSerie indice = IndicePorSerie(achadas);
        return std::all_of(m_execucoes.cbegin(), m_execucoes.cend(), [&](const ExecucaoPlano &e) {
            return e.falhou || e.passos.empty() || Achada(e, indice) != nullptr;
        });
    };
    // One search ends as soon as every setting shows.
    auto tudoMostra = [&](const QList<UnidadeAchada> &achadas) {
        const PorSerie indice = IndicePorSerie(achadas);
        return std::all_of(m_execucoes.cbegin(), m_execucoes.cend(), [&](const ExecucaoPlano &e) {
            const UnidadeAchada *achada = Achada(e, indice);
            return e.falhou || std::none_of(e.passos.cbegin(), e.passos.cend(), [&](const PassoPlano &p) {
                       return Pendente(p) && !Mostra(p, achada);
                   });
        });
    };
    m_ultimaProcura = ProcuraAte(m_enlace, m_esperaMs, m_tentativas, todasVistas, tudoMostra);
    ConfereComProcura(m_execucoes, m_ultimaProcura);
    const QDateTime agora = QDateTime::currentDateTime();
    const PorSerie indice = IndicePorSerie(m_ultimaProcura);
    for (ExecucaoPlano &e : m_execucoes) {
        if (const UnidadeAchada *u = Achada(e, indice)) {
            e.vista = *u;
            e.vistaEm = agora;
        }
    }
}

void AplicacaoPlano::refaz(const QList<UnidadeAchada> &procura)
{
    const PorSerie indice = IndicePorSerie(procura);
    for (ExecucaoPlano &e : m_execucoes) {
        if (e.falhou || std::none_of(e.passos.cbegin(), e.passos.cend(), Pendente))
            continue;
        // A unit that no search found keeps its commands as they were: sent again, unseen.
        if (const UnidadeAchada *u = Achada(e, indice))
            Encaminha(e.passos, *u, u->IPLocal, EnderecoPartilhado(procura, u->IPLocal), e.unidade.ipFinal, true);
    }
}

void ConfereComProcura(std::vector<ExecucaoPlano> &execucoes, const QList<UnidadeAchada> &procura)
{
    const PorSerie indice = IndicePorSerie(procura);
    for (ExecucaoPlano &e : execucoes) {
        const UnidadeAchada *achada = Achada(e, indice);
        for (PassoPlano &p : e.passos) {
            if (!Pendente(p) || p.estado == PassoPlano::Estado::Aguardando)
                continue;
            p.confirmado = Mostra(p, achada);
            if (p.confirmado || p.estado == PassoPlano::Estado::NaoEnviado)
                continue;
            if (!achada)
                p.naProcura = u"the unit did not answer the final search"_s;
            else if (p.mudanca.campo == CampoSet::Portas && !achada->portas)
                p.naProcura = u"no acknowledgement, and no search shows this unit's ports"_s;
            else
                p.naProcura = u"the final search shows %1"_s.arg(ValorReportado(p.mudanca.campo, *achada));
        }
    }
}

bool TudoConfirmado(const std::vector<ExecucaoPlano> &execucoes)
{
    return std::all_of(execucoes.cbegin(), execucoes.cend(), [](const ExecucaoPlano &e) {
        return !e.falhou && std::all_of(e.passos.cbegin(), e.passos.cend(), [](const PassoPlano &p) { return p.confirmado; });
    });
}

bool TudoFeito(const std::vector<ExecucaoPlano> &execucoes)
{
    return TudoConfirmado(execucoes) && std::all_of(execucoes.cbegin(), execucoes.cend(), [](const ExecucaoPlano &e) {
               return e.configuracao.estado == ConfiguracaoPlano::Estado::Nenhuma
                      || e.configuracao.estado == ConfiguracaoPlano::Estado::Concluida;
           });
}
