/*
 * Builds the terminal text that redraws the progress block in place, remembering how many lines
 * the last drawing took so the next can climb back over them.
 */
#include "cli/progresso.h"

#include "cli/resumo.h"

using namespace Qt::StringLiterals;

namespace {

constexpr auto Esc = u"\x1b";

} // namespace

QString QuadroProgresso::redesenha(const std::vector<Conversa> &conversas)
{
    QStringList linhas;
    for (const Conversa &c : conversas)
        linhas << LinhaProgresso(c);
    return redesenha(linhas, LinhaTotais(conversas));
}

QString QuadroProgresso::redesenha(const QStringList &todas, const QString &totais)
{
    // One line is kept free for the shell's prompt, which would push the drawing up by one.
    const QStringList linhas = m_linhasTerminal > 0 && int(todas.size()) >= m_linhasTerminal ? QStringList{totais} : todas;
    QString texto;
    // The first drawing has nothing above it to climb over.
    if (m_linhasDesenhadas > 0)
        texto += u"%1[%2A"_s.arg(QString::fromUtf16(Esc)).arg(m_linhasDesenhadas);
    // Each line returns to column 0 and clears itself first, so a shorter line leaves no tail of
    // the old one.
    for (const QString &linha : linhas)
        texto += u"\r%1[2K%2\n"_s.arg(QString::fromUtf16(Esc),
                                      m_colunasTerminal > 0 ? linha.left(m_colunasTerminal - 1) : linha);
    m_linhasDesenhadas = int(linhas.size());
    return texto;
}
