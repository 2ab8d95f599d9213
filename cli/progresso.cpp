#include "cli/progresso.h"

#include "cli/resumo.h"

using namespace Qt::StringLiterals;

namespace {

constexpr auto Esc = u"\x1b";

} // namespace

QString QuadroProgresso::redesenha(const std::vector<ExecucaoUnidade> &execucoes)
{
    QStringList linhas;
    // One line is kept free for the shell's prompt, which would push the drawing up by one.
    if (m_linhasTerminal > 0 && int(execucoes.size()) >= m_linhasTerminal) {
        linhas << LinhaTotais(execucoes);
    } else {
        for (const ExecucaoUnidade &e : execucoes)
            linhas << LinhaProgresso(e);
    }
    QString texto;
    if (m_linhasDesenhadas > 0)
        texto += u"%1[%2A"_s.arg(QString::fromUtf16(Esc)).arg(m_linhasDesenhadas);
    for (const QString &linha : linhas)
        texto += u"\r%1[2K%2\n"_s.arg(QString::fromUtf16(Esc),
                                      m_colunasTerminal > 0 ? linha.left(m_colunasTerminal - 1) : linha);
    m_linhasDesenhadas = int(linhas.size());
    return texto;
}
