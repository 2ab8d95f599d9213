// radozodiri-cli: the window's search, settings change, provisioning and free command, for scripts.

#include "cli/codigosaida.h"
#include "cli/pedidos.h"
#include "cli/saida.h"
#include "cli/sinais.h"
#include "cli/subcomandos.h"
#include "link/erro.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

template <typename Pedido>
int Executa(const Leitura<Pedido> &leitura, CodigoSaida (*executa)(const Pedido &))
{
    if (leitura.ajuda) {
        EscreveSaida(leitura.textoAjuda);
        return ValorSaida(CodigoSaida::Sucesso);
    }
    if (!leitura.erro.isEmpty()) {
        EscreveErro(leitura.erro);
        EscreveErroTexto(leitura.textoAjuda.section(u"\n\n"_s, 0, 0) + u"\n"_s);
        return ValorSaida(CodigoSaida::ErroLocal);
    }
    try {
        return ValorSaida(executa(leitura.pedido));
    } catch (const Erro &erro) {
        EscreveErro(erro.texto());
        return ValorSaida(CodigoSaida::ErroLocal);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    const QString subcomando = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // Before any thread exists, so that only the listening loop ever sees these signals.
    if (subcomando == u"listen")
        BloqueiaTermino();

    QCoreApplication aplicacao(argc, argv);
    aplicacao.setApplicationName(QString::fromUtf16(NomePrograma));
    aplicacao.setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    const QStringList argumentos = aplicacao.arguments().mid(2);

    if (subcomando == u"search")
        return Executa(LeSearch(argumentos), ExecutaSearch);
    if (subcomando == u"set")
        return Executa(LeSet(argumentos), ExecutaSet);
    if (subcomando == u"provision")
        return Executa(LeProvision(argumentos), ExecutaProvision);
    if (subcomando == u"send")
        return Executa(LeSend(argumentos), ExecutaSend);
    if (subcomando == u"listen")
        return Executa(LeListen(argumentos), ExecutaListen);
    if (subcomando == u"-h" || subcomando == u"--help" || subcomando == u"help") {
        EscreveSaida(AjudaGeral());
        return ValorSaida(CodigoSaida::Sucesso);
    }
    if (subcomando == u"--version") {
        EscreveLinha(u"%1 %2"_s.arg(QString::fromUtf16(NomePrograma), aplicacao.applicationVersion()));
        return ValorSaida(CodigoSaida::Sucesso);
    }
    EscreveErro(subcomando.isEmpty() ? u"a command is needed"_s : u"unknown command \"%1\""_s.arg(subcomando));
    EscreveErroTexto(AjudaGeral());
    return ValorSaida(CodigoSaida::ErroLocal);
}
