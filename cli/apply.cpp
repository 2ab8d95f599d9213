// "apply": a site's plan, every unit at once, checked whole before and confirmed by a search after.

#include "cli/avisosrede.h"
#include "cli/progresso.h"
#include "cli/relatorioplano.h"
#include "cli/saida.h"
#include "cli/sinais.h"
#include "cli/subcomandos.h"
#include "site/aplicacao.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Redraws at most this often, as "provision" does.
constexpr int IntervaloQuadroMs = 100;

QByteArray LeArquivo(const QString &caminho)
{
    QFile arquivo;
    const bool aberto = caminho == u"-" ? arquivo.open(stdin, QIODevice::ReadOnly)
                                        : (arquivo.setFileName(caminho), arquivo.open(QIODevice::ReadOnly));
    if (!aberto)
        throw ErroLocal(u"cannot read the plan %1: %2"_s.arg(caminho, arquivo.errorString()));
    return arquivo.readAll();
}

// The site's record, whole or not at all: a temporary file renamed over FILE once written.
void GravaRegistro(const std::vector<ExecucaoPlano> &execucoes, const QString &caminho)
{
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(TextoRegistro(execucoes).toUtf8()) < 0 || !arquivo.commit())
        throw ErroLocal(u"cannot write the record %1: %2"_s.arg(caminho, arquivo.errorString()));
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
    QStringList avisos;
    const std::optional<Plano> plano = LePlano(LeArquivo(pedido.plano), erros, &avisos);
    auto recusa = [&] {
        EscreveErro(u"the plan is refused, nothing was changed:"_s);
        for (const QString &e : erros)
            EscreveErroTexto(u"  "_s + e + u'\n');
        return CodigoSaida::ErroLocal;
    };
    if (!plano)
        return recusa();
    for (const QString &aviso : avisos)
        EscreveErro(aviso);

    const std::unique_ptr<EnlaceUdp> enlace = AbreEnlace(pedido.adaptador);
    // The whole wait: units outside the plan count too, since a planned address may be theirs. Again
    // while a unit of the plan has not answered: its reply may have been lost.
    const QList<UnidadeAchada> antes = ProcuraAte(*enlace, pedido.esperaMs, pedido.tentativas,
                                                  [&](const QList<UnidadeAchada> &achadas) {
        return std::all_of(plano->linhas.cbegin(), plano->linhas.cend(), [&](const LinhaPlano &l) {
            return std::any_of(achadas.cbegin(), achadas.cend(), [&](const UnidadeAchada &u) { return u.NumeroSerie == l.serie; });
        });
    });
    if (SinalRecebido())
        return CodigoDoSinal(SinalRecebido());
    const std::optional<QList<UnidadePlano>> unidades = ConfrontaPlano(*plano, antes, enlace->enderecosProprios(), erros);
    if (!unidades)
        return recusa();

    AplicacaoPlano aplicacao(*enlace, *unidades, pedido.esperaMs, pedido.tentativas);
    if (!pedido.reenviosContados)
        aplicacao.reenviaPorTempo();
    if (pedido.provisiona)
        aplicacao.configuraTambem(antes);
    const std::vector<ExecucaoPlano> &execucoes = aplicacao.execucoes();
    const bool todosAchados = std::all_of(unidades->cbegin(), unidades->cend(), [](const UnidadePlano &u) { return u.achada.has_value(); });
    if (pedido.simulacao) {
        Relata(execucoes, pedido, false);
        EscreveErro(u"dry run: nothing was sent but the search"_s);
        return todosAchados ? CodigoSaida::Sucesso : CodigoSaida::SemResposta;
    }

    // On a terminal, a line per unit that says where it stands; the report follows it whole.
    const bool aoVivo = !pedido.json && SaidaEmTerminal();
    QuadroProgresso quadro(LinhasTerminal(), ColunasTerminal());
    QTimer redesenho;
    bool mudou = false;
    auto desenha = [&] {
        QStringList linhas;
        for (const ExecucaoPlano &e : execucoes)
            linhas << LinhaProgressoPlano(e);
        EscreveSaida(quadro.redesenha(linhas, LinhaTotaisPlano(execucoes)));
    };
    if (aoVivo) {
        QObject::connect(&aplicacao, &AplicacaoPlano::mudou, &aplicacao, [&] { mudou = true; });
        QObject::connect(&redesenho, &QTimer::timeout, &aplicacao, [&] {
            if (std::exchange(mudou, false))
                desenha();
        });
        desenha();
        redesenho.start(IntervaloQuadroMs);
    }
    aplicacao.executa();
    if (aoVivo) {
        redesenho.stop();
        desenha();
    }

    const bool interrompido = SinalRecebido() != 0;
    Relata(execucoes, pedido, interrompido);
    // Also when units failed or the run was interrupted: the record tells what is true.
    if (!pedido.registro.isEmpty())
        GravaRegistro(execucoes, pedido.registro);
    if (interrompido) {
        EscreveErro(u"interrupted: the settings above marked confirmed or failed are final; the others are unknown"_s);
        return CodigoDoSinal(SinalRecebido());
    }
    if (!TudoFeito(execucoes)) {
        int falhas = 0;
        for (const ExecucaoPlano &e : execucoes)
            falhas += e.falhou || std::any_of(e.passos.cbegin(), e.passos.cend(), [](const PassoPlano &p) { return !p.confirmado; })
                      || (e.configuracao.estado != ConfiguracaoPlano::Estado::Nenhuma
                          && e.configuracao.estado != ConfiguracaoPlano::Estado::Concluida);
        EscreveErro(u"%1 of the plan's %2 units did not end as planned"_s.arg(falhas).arg(execucoes.size()));
        return CodigoSaida::SemResposta;
    }
    return CodigoSaida::Sucesso;
}
