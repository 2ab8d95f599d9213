/*
 * Turns a unit's run state into outcome records that callers only put into words. DesfechoDe first
 * takes the set-up's outcome from DesfechoDoProvisionamento. It then picks the unit's kind: not
 * found, the first unconfirmed setting as judged by DesfechoDoPasso, the set-up, or a bare
 * failure. DesfechoDoPasso reads the command's state before the search's verdict.
 */
#include "motor/desfecho.h"

DesfechoPasso DesfechoDoPasso(const PassoPlano &p, bool interrompido)
{
    using Tipo = DesfechoPasso::Tipo;
    DesfechoPasso d;
    d.campo = p.mudanca.campo;
    // What became of the command first: a search's verdict says more only of a command that was taken.
    switch (p.passo.estado) {
    // With the run not stopped, a step never sent is put down to an earlier failure of the same
    // unit.
    case Passo::Estado::NaoEnviado: d.tipo = interrompido ? Tipo::NaoEnviadoInterrompido : Tipo::NaoEnviadoFalhaAnterior; return d;
    case Passo::Estado::Aguardando: d.tipo = Tipo::AguardandoInterrompido; return d;
    case Passo::Estado::Recusado:
        d.tipo = Tipo::Recusado;
        d.resposta = p.passo.resposta;
        return d;
    case Passo::Estado::Falhou:
        d.tipo = Tipo::Falhou;
        d.falha = p.falha;
        return d;
    case Passo::Estado::Respondido:
    // An answered or silent command may have been taken by the unit, so the final search's verdict
    // decides.
    case Passo::Estado::SemResposta: break;
    }
    switch (p.naProcura) {
    case PassoPlano::NaProcura::Nada: d.tipo = interrompido ? Tipo::TomadoInterrompido : Tipo::NaoConfirmado; break;
    case PassoPlano::NaProcura::UnidadeAusente: d.tipo = Tipo::AusenteNaProcura; break;
    case PassoPlano::NaProcura::PortasInvisiveis: d.tipo = Tipo::PortasInvisiveis; break;
    case PassoPlano::NaProcura::OutroValor:
        d.tipo = Tipo::OutroValor;
        d.valorVisto = p.valorVisto;
        break;
    }
    return d;
}

std::optional<DesfechoProvisionamento> DesfechoDoProvisionamento(const AndamentoUnidade &e)
{
    using Estado = ProvisionamentoPlano::Estado;
    using Tipo = DesfechoProvisionamento::Tipo;
    const ProvisionamentoPlano &c = e.provisionamento;
    if (c.estado == Estado::Nenhuma || c.estado == Estado::Concluida)
        return std::nullopt;
    DesfechoProvisionamento d;
    // A unit not found outranks the set-up's own state; any state but Falhou left at this point
    // means the set-up stopped before ending.
    if (!e.unidade.achada) {
        d.tipo = Tipo::NaoAchada;
    } else if (c.estado != Estado::Falhou) {
        d.tipo = Tipo::Interrompido;
    } else if (c.motivo.tipo == FalhaConversa::Tipo::EnderecoPartilhado) {
        d.tipo = Tipo::EnderecoPartilhado;
        d.ip = e.vista ? e.vista->IPLocal : QString();
    } else {
        d.tipo = Tipo::Falhou;
        d.falha = c.motivo;
    }
    return d;
}

DesfechoUnidade DesfechoDe(const AndamentoUnidade &e, bool interrompido)
{
    using Tipo = DesfechoUnidade::Tipo;
    DesfechoUnidade d;
    // Computed before the not-found return, so even that outcome carries the set-up's.
    d.provisionamento = DesfechoDoProvisionamento(e);
    if (!e.unidade.achada) {
        d.tipo = Tipo::NaoAchada;
        return d;
    }
    // The first setting that did not end confirmed: the later ones wait on it.
    for (const PassoPlano &p : e.passos) {
        if (p.confirmado)
            continue;
        d.tipo = Tipo::Passo;
        d.passo = DesfechoDoPasso(p, interrompido);
        return d;
    }
    // Every setting confirmed: the set-up's outcome if there is one, else `falhou`, else the
    // default Ok.
    if (d.provisionamento)
        d.tipo = Tipo::Provisionamento;
    else if (e.falhou)
        d.tipo = Tipo::Falhou;
    return d;
}
