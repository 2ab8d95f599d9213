#include "cli/saida.h"

#include "motor/citacao.h"

#include <QStringList>

#include <cstdio>

#include <sys/ioctl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

void EscreveSaida(const QString &texto)
{
    const QByteArray bytes = texto.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void EscreveLinha(const QString &linha)
{
    EscreveSaida(linha + u'\n');
}

void EscreveErro(const QString &mensagem)
{
    // A socket error's text has a line break of its own: kept on the one line. Any other control
    // character came from a file or an argument the message quotes: never written to the terminal.
    QString linha = mensagem;
    linha.replace(u'\n', u' ');
    linha = SemControles(linha);
    const QByteArray bytes = (QString::fromUtf16(NomePrograma) + u": "_s + linha + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

void EscreveErroTexto(const QString &texto)
{
    QStringList linhas = texto.split(u'\n');
    for (QString &linha : linhas)
        linha = SemControles(linha);
    const QByteArray bytes = linhas.join(u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

bool SaidaEmTerminal()
{
    return ::isatty(STDOUT_FILENO) == 1;
}

int LinhasTerminal()
{
    winsize tamanho{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &tamanho) != 0)
        return 0;
    return tamanho.ws_row;
}

int ColunasTerminal()
{
    winsize tamanho{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &tamanho) != 0)
        return 0;
    return tamanho.ws_col;
}
