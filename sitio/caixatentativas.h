#pragma once

#include <QSpinBox>

#include <optional>

// The Retries box: a number of re-sends from 0 to apply's bound, or empty for apply's default
// (re-sends bounded by time), as --retries is given or left out. Emptied by clearing it, or by
// stepping down from 0.
class CaixaTentativas : public QSpinBox
{
    Q_OBJECT

public:
    explicit CaixaTentativas(QWidget *parent = nullptr);

    // The number typed, or none when the box is empty.
    std::optional<int> tentativas() const;
    void setTentativas(std::optional<int> n);
    // The grey text an empty box shows.
    void setDica(const QString &dica);
    QSize sizeHint() const override;

protected:
    QString textFromValue(int valor) const override;
    int valueFromText(const QString &texto) const override;
    QValidator::State validate(QString &texto, int &posicao) const override;

private:
    // The value below the range that stands for the empty box.
    static constexpr int Vazia = -1;
};
