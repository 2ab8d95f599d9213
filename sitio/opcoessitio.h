#pragma once

#include <QGroupBox>

#include <optional>

class CaixaTentativas;
class QLabel;
class QSpinBox;

// The window's Options: Wait and Retries, as apply's --wait and --retries, with their defaults and
// bounds; an empty Retries is --retries left out.
class OpcoesSitio : public QGroupBox
{
    Q_OBJECT

public:
    explicit OpcoesSitio(QWidget *parent);

    int esperaMs() const;
    std::optional<int> tentativas() const;
    void habilita(bool habilitadas); // off while anything is under way
    void traduz();                   // its texts, again when the language changes

private:
    QLabel *m_rotuloEspera;
    QSpinBox *m_espera;
    QLabel *m_rotuloTentativas;
    CaixaTentativas *m_tentativas;
};
