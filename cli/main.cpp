// radozodiri-cli: the window's search, settings change, provisioning and free command, for scripts.

#include "cli/codigosaida.h"
#include "cli/saida.h"
#include "cli/sinais.h"
#include "cli/subcomandos.h"
#include "cli/traducao.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    const QString subcomando = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // Before any thread exists, so that only the program's own watcher ever sees these signals.
    BloqueiaTermino();

    QCoreApplication programa(argc, argv);
    programa.setApplicationName(QString::fromUtf16(NomePrograma));
    programa.setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    InstalaAvisoTermino(&programa);
    // The user's language, when there is a translation for it; English otherwise.
    InstalaTraducao(programa);
    const QStringList argumentos = programa.arguments().mid(2);

    for (const DescricaoSubcomando &s : Subcomandos())
        if (subcomando == QString::fromUtf16(s.nome))
            return s.executa(argumentos);
    if (subcomando == u"-h" || subcomando == u"--help" || subcomando == u"help") {
        EscreveSaida(AjudaGeral());
        return ValorSaida(CodigoSaida::Sucesso);
    }
    if (subcomando == u"--version") {
        EscreveLinha(u"%1 %2"_s.arg(QString::fromUtf16(NomePrograma), programa.applicationVersion()));
        return ValorSaida(CodigoSaida::Sucesso);
    }
    EscreveErro(subcomando.isEmpty() ? QCoreApplication::translate("Programa", "a command is needed")
                                     : QCoreApplication::translate("Programa", "unknown command \"%1\"").arg(subcomando));
    EscreveErroTexto(AjudaGeral());
    return ValorSaida(CodigoSaida::ErroLocal);
}
