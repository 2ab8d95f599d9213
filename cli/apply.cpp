// "apply": a site's plan, every unit at once, checked whole before and confirmed by a search after.

#include "cli/aguarda.h"
#include "cli/avisosrede.h"
#include "cli/falhas.h"
#include "cli/progresso.h"
#include "cli/relatorioplano.h"
#include "cli/saida.h"
#include "cli/sinais.h"
#include "cli/subcomandos.h"
#include "site/aplicacao.h"
#include "site/interrupcao.h"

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
        throw Erro(u"cannot read the plan %1: %2"_s.arg(caminho, arquivo.errorString()));
    return arquivo.readAll();
}

// The site's record, whole or not at all: a temporary file renamed over FILE once written.
void GravaRegistro(const std::vector<ExecucaoPlano> &execucoes, const QString &caminho)
{
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(TextoRegistro(execucoes).toUtf8()) < 0 || !arquivo.commit())
        throw Erro(u"cannot write the record %1: %2"_s.arg(caminho, arquivo.errorString()));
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
    PedidoAplicacao pedidoAplicacao;
    pedidoAplicacao.plano = *plano;
    pedidoAplicacao.esperaMs = pedido.esperaMs;
    pedidoAplicacao.tentativas = pedido.tentativas;
    pedidoAplicacao.provisiona = pedido.provisiona;
    pedidoAplicacao.simulacao = pedido.simulacao;
    Interrupcao interrupcao;
    AcompanhaInterrupcao(interrupcao);
    AplicacaoPlano aplicacao(*enlace, interrupcao, pedidoAplicacao);
    const std::vector<ExecucaoPlano> &execucoes = aplicacao.execucoes();

    // On a terminal, a line per unit that says where it stands, once the plan is checked; the
    // report follows it whole.
    const bool aoVivo = !pedido.json && !pedido.simulacao && SaidaEmTerminal();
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
        QObject::connect(&aplicacao, &AplicacaoPlano::unidadeMudou, &aplicacao, [&] { mudou = true; });
        QObject::connect(&redesenho, &QTimer::timeout, &aplicacao, [&] {
            if (std::exchange(mudou, false))
                desenha();
        });
        QObject::connect(&aplicacao, &AplicacaoPlano::confrontado, &aplicacao, [&] {
            desenha();
            mudou = false;
            redesenho.start(IntervaloQuadroMs);
        });
    }
    const ResultadoAplicacao resultado = Aguarda(aplicacao, &AplicacaoPlano::terminou);
    if (resultado.falha) {
        EscreveErro(TextoFalhaLocal(*resultado.falha));
        return CodigoSaida::ErroLocal;
    }
    if (resultado.interrompida && !resultado.confrontado)
        return CodigoDoSinal(SinalRecebido());
    if (resultado.planoRecusado()) {
        erros = resultado.errosPlano;
        return recusa();
    }
    if (pedido.simulacao) {
        Relata(resultado.execucoes, pedido, false);
        EscreveErro(u"dry run: nothing was sent but the search"_s);
        return resultado.todasAchadas() ? CodigoSaida::Sucesso : CodigoSaida::SemResposta;
    }
    if (aoVivo) {
        redesenho.stop();
        desenha();
    }

    const bool interrompido = resultado.interrompida;
    Relata(resultado.execucoes, pedido, interrompido);
    // Also when units failed or the run was interrupted: the record tells what is true.
    if (!pedido.registro.isEmpty())
        GravaRegistro(resultado.execucoes, pedido.registro);
    if (interrompido) {
        EscreveErro(u"interrupted: the settings above marked confirmed or failed are final; the others are unknown"_s);
        return CodigoDoSinal(SinalRecebido());
    }
    if (const int falhas = resultado.foraDoPlano(); falhas > 0) {
        EscreveErro(u"%1 of the plan's %2 units did not end as planned"_s.arg(falhas).arg(resultado.execucoes.size()));
        return CodigoSaida::SemResposta;
    }
    return CodigoSaida::Sucesso;
}
