// "set": one setting of one unit, as "Alterar Configuração" changes it, then checked by a search.

#include "cli/aguarda.h"
#include "cli/avisosrede.h"
#include "cli/falhas.h"
#include "cli/saida.h"
#include "cli/sinais.h"
#include "cli/subcomandos.h"
#include "link/linhalog.h"
#include "site/alteracao.h"
#include "site/interrupcao.h"

using namespace Qt::StringLiterals;

namespace {

QString Identidade(const UnidadeRemota &u)
{
    return u"%1  SN:%2"_s.arg(u.IPLocal, u.NumeroSerie);
}

QString Vezes(int n)
{
    return n == 1 ? u"1 re-send"_s : u"%1 re-sends"_s.arg(n);
}

// What set says of the engine's outcome: lines on stdout, messages on stderr, and the exit code.
CodigoSaida Relata(const PedidoSet &pedido, const ResultadoAlteracao &r)
{
    using D = ResultadoAlteracao::Desfecho;
    const QString campo = NomeCampo(pedido.campo);
    const QString valor = ValorPedido(r.valor);
    auto erro = [](const QString &mensagem, CodigoSaida codigo = CodigoSaida::SemResposta) {
        EscreveErro(mensagem);
        return codigo;
    };
    auto linha = [](const QString &texto) {
        EscreveLinha(texto);
        return CodigoSaida::Sucesso;
    };
    QStringList nomes;
    for (const UnidadeAchada &u : r.alvos)
        nomes << (pedido.ip.isEmpty() ? u.IPLocal : u.NumeroSerie);
    switch (r.desfecho) {
    case D::FalhaLocal: return erro(TextoFalhaLocal(*r.falha), CodigoSaida::ErroLocal);
    case D::NaoAchada:
        return erro(pedido.ip.isEmpty() ? u"no unit with serial number %1 answered the search"_s.arg(pedido.serie)
                                        : u"no unit at %1 answered the search"_s.arg(pedido.ip));
    case D::SerieRepetida:
        return erro(u"%1 units report serial number %2 (%3): choose one with --ip"_s.arg(QString::number(r.alvos.size()),
                                                                                         pedido.serie, nomes.join(u", "_s)));
    case D::EnderecoComVarias:
        return erro(u"%1 units answer from %2 (serial numbers %3): choose one with --serial"_s.arg(
                        QString::number(r.alvos.size()), pedido.ip, nomes.join(u", "_s)),
                    CodigoSaida::ErroLocal);
    case D::ReplicaIlegivel:
        return erro(u"the discovery reply of %1 could not be decoded: its settings are unknown"_s.arg(r.unidade->IPLocal));
    case D::EnderecoPartilhado:
        return erro(u"%1 shares its address with %2 (serial numbers %3): a %4 command to that address would reach "
                    u"them all; give it an address of its own first (set --serial %5 ip NEW-IP); nothing was sent"_s.arg(
                        Identidade(*r.unidade),
                        r.outras.size() == 1 ? u"another unit"_s : u"%1 other units"_s.arg(r.outras.size()),
                        r.outras.join(u", "_s), campo, r.unidade->NumeroSerie),
                    CodigoSaida::ErroLocal);
    case D::PortasDesconhecidas:
        return erro(u"%1  the unit's discovery reply does not carry its ports, and the port command sets both: give "
                    u"both with \"set --serial %2 ports IN OUT\"; nothing was sent"_s.arg(Identidade(*r.unidade),
                                                                                          r.unidade->NumeroSerie),
                    CodigoSaida::ErroLocal);
    case D::JaConfigurado:
        return linha(u"%1  %2 is already %3: nothing sent"_s.arg(Identidade(*r.unidade), campo,
                                                                 pedido.campo == CampoSet::Portas ? valor : pedido.valor));
    case D::EnvioRecusado: return erro(TextoEnvioRecusado(r.envio), CodigoSaida::ErroLocal);
    case D::Interrompido:
        if (r.unidade) {
            if (pedido.campo == CampoSet::IP)
                EscreveErro(u"interrupted: %1 may already have taken the address %2; search to see where it answers"_s.arg(
                    Identidade(*r.unidade), valor));
            else
                EscreveErro(u"interrupted: %1 may already have taken %2 %3, unconfirmed"_s.arg(Identidade(*r.unidade),
                                                                                               campo, valor));
        }
        return CodigoDoSinal(SinalRecebido());
    case D::Recusado:
        return erro(u"%1  %2: refused %3: the unit answered %4"_s.arg(Identidade(*r.unidade), campo, r.comando,
                                                                      CitaResposta(r.resposta)));
    case D::PortasReconhecidas:
        return linha(u"%1  %2: %3 (acknowledged; the unit's discovery reply does not carry ports, so no search can "
                     u"confirm them)"_s.arg(Identidade(*r.unidade), campo, valor));
    case D::SemConfirmacao:
        return erro(u"%1  no \"@TIP\" acknowledgement of %2 after %3"_s.arg(Identidade(*r.unidade), r.comando,
                                                                            Vezes(pedido.tentativas)));
    case D::AusenteNaConferencia:
        return erro(u"%1  sent %2, but the unit did not answer the search that checks it"_s.arg(Identidade(*r.unidade),
                                                                                                r.comando));
    case D::OutroValor:
        return erro(u"%1  sent %2, but the unit reports %3 %4, not %5"_s.arg(Identidade(*r.verificada), r.comando, campo,
                                                                             ValorReportado(pedido.campo, *r.verificada),
                                                                             valor));
    case D::BroadcastConferido: {
        QStringList sem;
        for (const UnidadeAchada &u : r.depois)
            if (!ReportaValor(r.valor, u))
                sem << Identidade(u);
        const qsizetype com = r.depois.size() - sem.size();
        EscreveLinha(u"%1: %2 now held by %3 of %4 units that answered the search (sent to 255.255.255.255)"_s.arg(
            campo, valor, QString::number(com), QString::number(r.depois.size())));
        if (!sem.isEmpty())
            return erro(u"%1 not held by: %2"_s.arg(campo, sem.join(u"; "_s)));
        return CodigoSaida::Sucesso;
    }
    case D::Confirmado:
        return linha(u"%1  %2: %3 -> %4 (confirmed by a new search)"_s.arg(Identidade(*r.verificada), campo,
                                                                           ValorReportado(pedido.campo, *r.unidade),
                                                                           ValorReportado(pedido.campo, *r.verificada)));
    }
    return CodigoSaida::SemResposta;
}

} // namespace

CodigoSaida ExecutaSet(const PedidoSet &pedido)
{
    // Refused before port 38 is even opened.
    RecusaAlteracao recusa;
    const std::optional<ValorSet> valor = VerificaAlteracao(pedido, recusa);
    if (!valor) {
        if (recusa.tipo == RecusaAlteracao::Tipo::BroadcastParaTodas)
            EscreveErro(u"--broadcast sends %1 to every unit that hears it, and every one of them takes it; add --yes "
                        u"if that is what you mean (nothing was sent)"_s.arg(NomeCampo(pedido.campo)));
        else
            EscreveErro(recusa.texto);
        return CodigoSaida::ErroLocal;
    }
    if (const QString aviso = AvisoNomeArmazenado(*valor); !aviso.isEmpty())
        EscreveErro(aviso);
    const std::unique_ptr<EnlaceUdp> enlace = AbreEnlace(pedido.adaptador);
    Interrupcao interrupcao;
    AcompanhaInterrupcao(interrupcao);
    AlteracaoUnidade alteracao(*enlace, interrupcao, pedido);
    return Relata(pedido, Aguarda(alteracao, &AlteracaoUnidade::terminou));
}
