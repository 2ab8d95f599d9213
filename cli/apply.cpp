// "apply": a site's plan, every unit at once, checked whole before and confirmed by a search after.

#include "cli/aplicacao.h"
#include "cli/enlace.h"
#include "cli/plano.h"
#include "cli/procura.h"
#include "cli/saida.h"
#include "cli/sinais.h"
#include "cli/subcomandos.h"

#include <QFile>
#include <QJsonDocument>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

QByteArray LeArquivo(const QString &caminho)
{
    QFile arquivo;
    const bool aberto = caminho == u"-" ? arquivo.open(stdin, QIODevice::ReadOnly)
                                        : (arquivo.setFileName(caminho), arquivo.open(QIODevice::ReadOnly));
    if (!aberto)
        throw ErroLocal(u"cannot read the plan %1: %2"_s.arg(caminho, arquivo.errorString()));
    return arquivo.readAll();
}

void Relata(const std::vector<ExecucaoPlano> &execucoes, const PedidoApply &pedido, bool interrompido)
{
    if (pedido.json)
        EscreveSaida(QString::fromUtf8(QJsonDocument(JsonRelatorio(execucoes, pedido.simulacao, interrompido)).toJson()));
    else
        for (const QString &linha : LinhasRelatorio(execucoes, pedido.simulacao, interrompido))
            EscreveLinha(linha);
}

} // namespace

CodigoSaida ExecutaApply(const PedidoApply &pedido)
{
    QStringList erros;
    const std::optional<Plano> plano = LePlano(LeArquivo(pedido.plano), erros);
    auto recusa = [&] {
        EscreveErro(u"the plan is refused, nothing was changed:"_s);
        for (const QString &e : erros)
            EscreveErroTexto(u"  "_s + e + u'\n');
        return CodigoSaida::ErroLocal;
    };
    if (!plano)
        return recusa();

    Enlace enlace(pedido.adaptador);
    QStringList series;
    for (const LinhaPlano &l : plano->linhas)
        series << l.serie;
    // The whole wait: units outside the plan count too, since a planned address may be theirs.
    const QList<UnidadeAchada> antes = Procura(enlace, pedido.esperaMs);
    if (SinalRecebido())
        return CodigoDoSinal(SinalRecebido());
    const std::optional<QList<UnidadePlano>> unidades = ConfrontaPlano(*plano, antes, enlace.enderecosProprios(), erros);
    if (!unidades)
        return recusa();

    AplicacaoParalela aplicacao(enlace, *unidades, pedido.esperaMs, pedido.tentativas);
    std::vector<ExecucaoPlano> &execucoes = aplicacao.execucoes();
    const bool todosAchados = std::all_of(unidades->cbegin(), unidades->cend(), [](const UnidadePlano &u) { return u.achada.has_value(); });
    if (pedido.simulacao) {
        Relata(execucoes, pedido, false);
        EscreveErro(u"dry run: nothing was sent but the search"_s);
        return todosAchados ? CodigoSaida::Sucesso : CodigoSaida::SemResposta;
    }

    aplicacao.executa();
    if (SinalRecebido()) {
        Relata(execucoes, pedido, true);
        EscreveErro(u"interrupted: the settings above marked confirmed or failed are final; the others are unknown"_s);
        return CodigoDoSinal(SinalRecebido());
    }

    // The final search, until every unit of the plan shows every one of its values where it should be.
    const bool algoMudou = std::any_of(execucoes.cbegin(), execucoes.cend(), [](const ExecucaoPlano &e) {
        return std::any_of(e.passos.cbegin(), e.passos.cend(), [](const PassoPlano &p) {
            return p.estado == PassoPlano::Estado::Respondido || p.estado == PassoPlano::Estado::SemResposta;
        });
    });
    if (algoMudou) {
        const QList<UnidadeAchada> depois = Procura(enlace, pedido.esperaMs, [&](const QList<UnidadeAchada> &achadas) {
            std::vector<ExecucaoPlano> prova = execucoes;
            ConfereComProcura(prova, achadas);
            return std::all_of(prova.cbegin(), prova.cend(), [](const ExecucaoPlano &e) {
                return std::all_of(e.passos.cbegin(), e.passos.cend(), [](const PassoPlano &p) {
                    return p.confirmado || (p.estado != PassoPlano::Estado::Respondido && p.estado != PassoPlano::Estado::SemResposta);
                });
            });
        });
        ConfereComProcura(execucoes, depois);
    }
    const bool interrompido = SinalRecebido() != 0;
    Relata(execucoes, pedido, interrompido);
    if (interrompido)
        return CodigoDoSinal(SinalRecebido());
    if (!TudoConfirmado(execucoes)) {
        int falhas = 0;
        for (const ExecucaoPlano &e : execucoes)
            falhas += e.falhou || std::any_of(e.passos.cbegin(), e.passos.cend(), [](const PassoPlano &p) { return !p.confirmado; });
        EscreveErro(u"%1 of the plan's %2 units did not end as planned"_s.arg(falhas).arg(execucoes.size()));
        return CodigoSaida::SemResposta;
    }
    return CodigoSaida::Sucesso;
}
