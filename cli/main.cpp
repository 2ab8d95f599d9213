// radozodiri-cli: the window's search, settings change, provisioning and free command, for scripts.

#include "cli/codigosaida.h"
#include "cli/falhas.h"
#include "cli/pedidos.h"
#include "cli/saida.h"
#include "cli/sinais.h"
#include "cli/subcomandos.h"
#include "link/erro.h"

#include <QCoreApplication>

#include <functional>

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
    } catch (const ErroLocal &erro) {
        EscreveErro(TextoFalhaLocal(erro.falha()));
        return ValorSaida(CodigoSaida::ErroLocal);
    } catch (const Erro &erro) {
        EscreveErro(erro.texto());
        return ValorSaida(CodigoSaida::ErroLocal);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    const QString subcomando = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // Before any thread exists, so that only the program's own watcher ever sees these signals.
    BloqueiaTermino();

    QCoreApplication programa(argc, argv);
    programa.setApplicationName(QString::fromUtf16(NomePrograma));
    programa.setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    InstalaAvisoTermino(&programa);
    const QStringList argumentos = programa.arguments().mid(2);

    // Every name the general help lists (Subcomandos()) has its reader and its command here.
    const std::pair<QString, std::function<int()>> comandos[] = {
        {u"search"_s, [&] { return Executa(LeSearch(argumentos), ExecutaSearch); }},
        {u"set"_s, [&] { return Executa(LeSet(argumentos), ExecutaSet); }},
        {u"apply"_s, [&] { return Executa(LeApply(argumentos), ExecutaApply); }},
        {u"provision"_s, [&] { return Executa(LeProvision(argumentos), ExecutaProvision); }},
        {u"send"_s, [&] { return Executa(LeSend(argumentos), ExecutaSend); }},
        {u"listen"_s, [&] { return Executa(LeListen(argumentos), ExecutaListen); }},
    };
    for (const auto &[nome, executa] : comandos)
        if (subcomando == nome)
            return executa();
    if (subcomando == u"-h" || subcomando == u"--help" || subcomando == u"help") {
        EscreveSaida(AjudaGeral());
        return ValorSaida(CodigoSaida::Sucesso);
    }
    if (subcomando == u"--version") {
        EscreveLinha(u"%1 %2"_s.arg(QString::fromUtf16(NomePrograma), programa.applicationVersion()));
        return ValorSaida(CodigoSaida::Sucesso);
    }
    EscreveErro(subcomando.isEmpty() ? u"a command is needed"_s : u"unknown command \"%1\""_s.arg(subcomando));
    EscreveErroTexto(AjudaGeral());
    return ValorSaida(CodigoSaida::ErroLocal);
}
