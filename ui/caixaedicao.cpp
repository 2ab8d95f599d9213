#include "ui/caixaedicao.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

CaixaEdicao::CaixaEdicao(QWidget *parent) : QLineEdit(parent)
{
    // A drop would bypass the key filter and the length limit.
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, &CaixaEdicao::Change);
}

void CaixaEdicao::Limpa()
{
    if (text().isEmpty())
        emit Change();
    else
        clear();
}

std::optional<char16_t> CaixaEdicao::CaractereDigitado(const QKeyEvent *evento)
{
    const int tecla = evento->key();
    const auto modificadores = evento->modifiers();
    switch (tecla) {
    case Qt::Key_Backspace:
        return modificadores.testFlag(Qt::ControlModifier) ? char16_t(127) : u'\b';
    case Qt::Key_Return:
    case Qt::Key_Enter: return u'\r';
    case Qt::Key_Escape: return char16_t(27);
    case Qt::Key_Delete:
        // X11 and Wayland attach DEL (127) as the key's text; Delete and Shift+Delete are editing
        // keys that type nothing and must reach the box. Ctrl+Backspace stays 127 (above).
        return std::nullopt;
    default: break;
    }
    if (modificadores.testFlag(Qt::ControlModifier) && !modificadores.testFlag(Qt::AltModifier)
        && tecla >= Qt::Key_A && tecla <= Qt::Key_Z)
        return char16_t(tecla - Qt::Key_A + 1); // Ctrl+A is 1 ... Ctrl+V is 22
    const QString texto = evento->text();
    if (texto.isEmpty())
        return std::nullopt; // arrows, Home, End, Delete, Insert: no character
    return texto.at(0).unicode();
}

int CaixaEdicao::Espaco() const
{
    if (m_limite <= 0)
        return std::numeric_limits<int>::max();
    return std::max<qsizetype>(0, m_limite - (text().size() - selectedText().size()));
}

void CaixaEdicao::keyPressEvent(QKeyEvent *evento)
{
    if (const auto caractere = CaractereDigitado(evento)) {
        char16_t c = *caractere;
        if (m_keyPress)
            m_keyPress(c);
        if (c == 0) {
            evento->accept();
            return;
        }
        if (c >= 32 && !evento->modifiers().testFlag(Qt::ControlModifier) && Espaco() < evento->text().size()) {
            evento->accept();
            return;
        }
    }
    if (evento->matches(QKeySequence::Paste)) {
        ColaLimitado();
        evento->accept();
        return;
    }
    QLineEdit::keyPressEvent(evento);
}

void CaixaEdicao::inputMethodEvent(QInputMethodEvent *evento)
{
    // Composed characters (dead keys, input methods) are typed characters too: each goes through
    // the key filter, and together they keep to the length limit.
    if (evento->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(evento);
        return;
    }
    QString aceitos;
    for (const QChar c : evento->commitString()) {
        char16_t codigo = c.unicode();
        if (m_keyPress)
            m_keyPress(codigo);
        if (codigo != 0)
            aceitos += QChar(codigo);
    }
    aceitos.truncate(Espaco());
    QInputMethodEvent filtrado(evento->preeditString(), evento->attributes());
    filtrado.setCommitString(aceitos, evento->replacementStart(), evento->replacementLength());
    QLineEdit::inputMethodEvent(&filtrado);
    evento->accept();
}

void CaixaEdicao::focusInEvent(QFocusEvent *evento)
{
    QLineEdit::focusInEvent(evento);
    switch (evento->reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
        emit Enter();
        break;
    default:
        break; // the window re-activated, a message box or a menu closed: not the operator's move
    }
}

QAction *CaixaEdicao::AcaoColar(const QMenu *menu)
{
    // Qt names the action only in later versions; its text is the same in all.
    const QString colar = QCoreApplication::translate("QLineEdit", "&Paste");
    const auto acoes = menu->actions();
    for (QAction *acao : acoes)
        if (acao->objectName() == u"edit-paste" || acao->text().startsWith(colar))
            return acao;
    return nullptr;
}

void CaixaEdicao::contextMenuEvent(QContextMenuEvent *evento)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction *colar = AcaoColar(menu)) {
        disconnect(colar, &QAction::triggered, this, nullptr);
        connect(colar, &QAction::triggered, this, [this] { ColaLimitado(); });
    }
    menu->popup(evento->globalPos());
}

void CaixaEdicao::mouseReleaseEvent(QMouseEvent *evento)
{
    // The middle button pastes the selection on X11; it obeys the length limit like any paste.
    if (evento->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly())
            ColaLimitado(QClipboard::Selection);
        evento->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(evento);
}

void CaixaEdicao::ColaLimitado(QClipboard::Mode modo)
{
    if (isReadOnly())
        return;
    QString texto = QApplication::clipboard()->text(modo);
    // A single-line box takes the first line of what is pasted.
    const qsizetype quebra = texto.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (quebra >= 0)
        texto.truncate(quebra);
    texto.truncate(Espaco());
    if (!texto.isEmpty() || hasSelectedText())
        insert(texto);
}
