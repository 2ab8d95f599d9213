// The operator's free command and the log box.

#include "ui/tform1.h"

#include "link/comandos.h"
#include "link/receptor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>

using namespace Qt::StringLiterals;

void TForm1::Button3Click()
{
    ExecutaAcao([this] {
        if (ComboBox1->currentIndex() < 0)
            return;
        const QString texto = Edit1->text();
        // The discovery command would empty the unit list from behind the operator's back.
        if (texto == QStringView(ComandoDescoberta))
            return;
        EnviaComando(UnidadeSelecionada().IPLocal, texto);
    });
}

void TForm1::Button5Click()
{
    Memo1->clear();
}

// One append per line costs the log box a layout pass each, which under a flood of datagrams keeps the
// window busy for many times the flood's own length. Lines from the listener's hand-overs are
// gathered and appended together when they end (nothing is painted in between), or every
// `LinhasPorVez` lines so that one append stays short; a line from anywhere else goes in at once.
void TForm1::RegistraLinha(const QString &linha)
{
    constexpr qsizetype LinhasPorVez = 1024;
    m_linhasPendentes << linha;
    if (!IdUDPServer1->entregando() || m_linhasPendentes.size() >= LinhasPorVez)
        DescarregaLog();
}

void TForm1::DescarregaLog()
{
    if (m_linhasPendentes.isEmpty())
        return;
    // No line holds a line break (the log line shows control characters visibly), so each one
    // becomes one line of the box.
    Memo1->appendPlainText(m_linhasPendentes.join(u'\n'));
    m_linhasPendentes.clear();
    // The box keeps the newest lines only, so that a flood cannot grow it without end. Qt's own
    // maximumBlockCount drops the oldest line at each new one, at some 15 µs each, more than the rest
    // of a line's handling: past the bound, the newest half is set again in one go instead.
    if (Memo1->blockCount() > m_ambiente.linhasLog) {
        QStringList novas;
        QTextBlock bloco = Memo1->document()->lastBlock();
        for (int i = 0; i < m_ambiente.linhasLog / 2 && bloco.isValid(); ++i, bloco = bloco.previous())
            novas << bloco.text();
        std::reverse(novas.begin(), novas.end());
        Memo1->setPlainText(novas.join(u'\n'));
    }
    Memo1->verticalScrollBar()->setValue(Memo1->verticalScrollBar()->maximum());
}
