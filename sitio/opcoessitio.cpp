/*
 * Builds the site window's options group: a spin box for how long to wait for answers, in
 * milliseconds, and a retries box, each with a label set as its buddy so the label's mnemonic
 * focuses it. Callers read the values through esperaMs and tentativas and switch both inputs
 * together with habilita. The constructor leaves every text empty; traduz sets them and can be
 * called again to change language.
 */
#include "sitio/opcoessitio.h"

#include "sitio/caixatentativas.h"

#include "motor/aplicacao.h"
#include "motor/limites.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

OpcoesSitio::OpcoesSitio(QWidget *parent)
    : QGroupBox(parent), m_rotuloEspera(new QLabel(this)), m_espera(new QSpinBox(this)), m_rotuloTentativas(new QLabel(this)),
      m_tentativas(new CaixaTentativas(this))
{
    setObjectName(u"options"_s);
    auto *opcoes = new QHBoxLayout(this);
    m_espera->setObjectName(u"wait"_s);
    // The wait runs from 1 ms up to MaiorEsperaMs and starts at EsperaPadraoMs.
    m_espera->setRange(1, MaiorEsperaMs);
    m_espera->setValue(EsperaPadraoMs);
    m_rotuloEspera->setBuddy(m_espera);
    m_tentativas->setObjectName(u"retries"_s);
    m_rotuloTentativas->setBuddy(m_tentativas);
    opcoes->addWidget(m_rotuloEspera);
    opcoes->addWidget(m_espera);
    opcoes->addWidget(m_rotuloTentativas);
    opcoes->addWidget(m_tentativas);
    opcoes->addStretch();
}

int OpcoesSitio::esperaMs() const
{
    return m_espera->value();
}

std::optional<int> OpcoesSitio::tentativas() const
{
    // Empty when the box is left empty, meaning the timed re-sends the tooltip describes.
    return m_tentativas->tentativas();
}

void OpcoesSitio::habilita(bool habilitadas)
{
    // The labels stay enabled; only the inputs are switched.
    m_espera->setEnabled(habilitadas);
    m_tentativas->setEnabled(habilitadas);
}

void OpcoesSitio::traduz()
{
    // The window's words, in its translation context.
    setTitle(QCoreApplication::translate("JanelaSitio", "Options"));
    m_rotuloEspera->setText(QCoreApplication::translate("JanelaSitio", "&Wait for answers (ms):"));
    m_rotuloTentativas->setText(QCoreApplication::translate("JanelaSitio", "Retr&ies:"));
    // The hint shown in the empty retries box.
    m_tentativas->setDica(QCoreApplication::translate("JanelaSitio", "by time"));
    m_tentativas->setToolTip(QCoreApplication::translate("JanelaSitio",
                                                         "Re-sends of an unanswered command, and rounds for a setting that no search shows "
                                                         "yet. Empty: %1 rounds, and each command sent again after about the unit's own "
                                                         "round trip, for up to %2 times the wait.")
                                 .arg(TentativasPadrao)
                                 .arg(PrazoReenvio::TetosPorComando));
}
