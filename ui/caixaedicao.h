#pragma once

#include <QClipboard>
#include <QLineEdit>

class QMenu;

#include <functional>
#include <optional>

// An editable unit box with the events the window's rules need and QLineEdit does not give as such:
// - Change: every change of the text, the program's own included, also while disabled; never for
//   setting the same text again; always for Limpa(), even of an empty box.
// - Enter: the operator brought the focus in (click, right click, Tab, Shift+Tab); not the focus
//   coming back after the window was re-activated or a message box or menu closed.
// - KeyPress: sees every typed character by its code, control characters included (Ctrl+V is 22),
//   and may replace it by 0 to discard it. Editing keys type nothing (Delete, whatever text the
//   platform attaches to it) and are not filtered. Pasted text is not filtered.
// - A length limit that binds typing and pasting, not the program's own texts.
class CaixaEdicao : public QLineEdit
{
    Q_OBJECT

public:
    explicit CaixaEdicao(QWidget *parent = nullptr);

    void setLimite(int caracteres) { m_limite = caracteres; }
    void setKeyPress(std::function<void(char16_t &)> filtro) { m_keyPress = std::move(filtro); }
    void Limpa();

    // The character code a key event types, if it types one.
    static std::optional<char16_t> CaractereDigitado(const QKeyEvent *evento);
    // The "Paste" entry of a box's context menu.
    static QAction *AcaoColar(const QMenu *menu);

signals:
    void Change();
    void Enter();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void inputMethodEvent(QInputMethodEvent *evento) override;
    void focusInEvent(QFocusEvent *evento) override;
    void contextMenuEvent(QContextMenuEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;

private:
    void ColaLimitado(QClipboard::Mode modo = QClipboard::Clipboard);
    int Espaco() const;

    int m_limite = 0; // 0: no limit
    std::function<void(char16_t &)> m_keyPress;
};
