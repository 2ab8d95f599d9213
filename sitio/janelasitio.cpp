/*
 * Builds the site window's controls and ties each button to the session, directly or through a
 * dialog first. It then follows the session's signals back into the widgets. atualizaControles
 * sets every control's enabled state and the Commission reason from the session; it runs on each
 * mudou signal and after each translation. traduz sets all the words and runs again on a language
 * change. A close refused while work is under way sets m_fecharDepois, and fechaSePedido retries
 * the close when the search or commission signals its end.
 */
#include "sitio/janelasitio.h"

#include "sitio/aplicacaositio.h"
#include "sitio/dialogossitio.h"
#include "sitio/modelositio.h"
#include "sitio/opcoessitio.h"
#include "sitio/tabelasitio.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The button's text is left empty here; traduz sets it, so a language change can set it again.
QPushButton *Botao(const char *nome, QWidget *pai)
{
    auto *b = new QPushButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

} // namespace

// The save chooser starts as Qt's file dialog over this window; defineEscolhaGravacao replaces it.
JanelaSitio::JanelaSitio(FabricaEnlace fabrica, QWidget *parent)
    : QMainWindow(parent), m_sessao(new SessaoSitio(std::move(fabrica), this)),
      m_escolheGravacao([this](const QString &titulo, const QString &sugestao, const QString &filtro) {
          return QFileDialog::getSaveFileName(this, titulo, sugestao, filtro);
      })
{
    setObjectName(u"radozodiriSite"_s);
    setAcceptDrops(true);
    // The controls come first because the connections below reach atualizaControles and the other
    // slots, which use the widget pointers.
    criaControles();

    connect(m_sessao, &SessaoSitio::mudou, this, &JanelaSitio::atualizaControles);
    connect(m_sessao, &SessaoSitio::avisoMudou, this, &JanelaSitio::mostraAviso);
    connect(m_sessao, &SessaoSitio::resumoMudou, this, &JanelaSitio::mostraResumo);
    connect(m_sessao, &SessaoSitio::procuraTerminou, this, [this] {
        emit procuraTerminou();
        fechaSePedido();
    });
    connect(m_sessao, &SessaoSitio::comissaoTerminou, this, [this] {
        emit comissaoTerminou();
        fechaSePedido();
    });
    traduz();
    // The link opens last, for the adapter the combo shows: its first item, whose empty name
    // stands for every adapter.
    abreEnlace();
}

JanelaSitio::~JanelaSitio() = default;

void JanelaSitio::criaControles()
{
    auto *central = new QWidget(this);
    setCentralWidget(central);
    auto *coluna = new QVBoxLayout(central);

    auto *topo = new QHBoxLayout;
    m_rotuloAdaptador = new QLabel(central);
    m_adaptador = new QComboBox(central);
    m_adaptador->setObjectName(u"adapter"_s);
    m_rotuloAdaptador->setBuddy(m_adaptador);
    // The first item's data is an empty string, the session's name for every adapter; its text
    // comes from traduz.
    m_adaptador->addItem(QString(), QString());
    // Each adapter is listed by its label and carries its name as data, which abreEnlace reads.
    for (const auto &[nome, rotulo] : AdaptadoresSitio())
        m_adaptador->addItem(rotulo, nome);
    m_procurar = Botao("search", central);
    m_procurarEnderecos = Botao("searchAddresses", central);
    m_tentarDeNovo = Botao("retry", central);
    m_abrirPlano = Botao("openPlan", central);
    m_salvarPlano = Botao("savePlan", central);
    m_preencherEnderecos = Botao("fillAddresses", central);
    m_preencherNomes = Botao("fillNames", central);
    m_verificar = Botao("check", central);
    topo->addWidget(m_rotuloAdaptador);
    topo->addWidget(m_adaptador);
    for (QPushButton *b : {m_procurar, m_procurarEnderecos, m_tentarDeNovo, m_abrirPlano, m_salvarPlano, m_preencherEnderecos, m_preencherNomes, m_verificar})
        topo->addWidget(b);
    topo->addStretch();
    coluna->addLayout(topo);

    auto *linhaComissao = new QHBoxLayout;
    m_configurarLeitoras = new QCheckBox(central);
    m_configurarLeitoras->setObjectName(u"setUpReaders"_s);
    m_comissionar = Botao("commission", central);
    m_parar = Botao("stop", central);
    m_salvarRegistro = Botao("saveRecord", central);
    m_soAtencao = new QCheckBox(central);
    m_soAtencao->setObjectName(u"attentionOnly"_s);
    linhaComissao->addWidget(m_configurarLeitoras);
    linhaComissao->addWidget(m_comissionar);
    linhaComissao->addWidget(m_parar);
    linhaComissao->addWidget(m_salvarRegistro);
    linhaComissao->addStretch();
    linhaComissao->addWidget(m_soAtencao);
    coluna->addLayout(linhaComissao);

    m_opcoes = new OpcoesSitio(central);
    coluna->addWidget(m_opcoes);

    m_aviso = new QLabel(central);
    m_aviso->setObjectName(u"notice"_s);
    m_aviso->setWordWrap(true);
    m_aviso->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_aviso->hide();
    coluna->addWidget(m_aviso);
    m_motivo = new QLabel(central);
    m_motivo->setObjectName(u"reason"_s);
    m_motivo->setWordWrap(true);
    coluna->addWidget(m_motivo);

    m_tabela = new TabelaSitio(m_sessao->modelo(), central);
    // A stretch of 1 gives the table whatever height the other rows leave.
    coluna->addWidget(m_tabela, 1);

    auto *base = new QHBoxLayout;
    m_resumo = new QLabel(central);
    m_resumo->setObjectName(u"summary"_s);
    m_progresso = new QProgressBar(central);
    m_progresso->setObjectName(u"progress"_s);
    // A range of 0 to 1 at value 0 shows an empty bar; a range of 0 to 0 would show Qt's busy
    // indicator instead.
    m_progresso->setRange(0, 1);
    m_progresso->setValue(0);
    base->addWidget(m_resumo, 1);
    base->addWidget(m_progresso);
    coluna->addLayout(base);

    // Search and Check differ only in the second argument, which is true for Check.
    connect(m_procurar, &QPushButton::clicked, this, [this] { m_sessao->procura(m_opcoes->esperaMs(), false); });
    connect(m_verificar, &QPushButton::clicked, this, [this] { m_sessao->procura(m_opcoes->esperaMs(), true); });
    connect(m_tentarDeNovo, &QPushButton::clicked, this, &JanelaSitio::abreEnlace);
    // This is connected after the combo is filled, so adding the items does not reopen the link.
    // Each later choice reopens it for that adapter.
    connect(m_adaptador, &QComboBox::currentIndexChanged, this, &JanelaSitio::abreEnlace);
    // The dialogs' answers to what the buttons do (sitio/dialogossitio.h); a cancel does nothing.
    connect(m_abrirPlano, &QPushButton::clicked, this, [this] {
        if (const QString caminho = PedePlanoAAbrir(this); !caminho.isEmpty())
            abrePlano(caminho);
    });
    connect(m_salvarPlano, &QPushButton::clicked, this, [this] {
        // The suggested name is the window's file path: the last plan opened or saved.
        if (const QString caminho = m_escolheGravacao(tr("Save plan"), windowFilePath(), tr("Plans (*.csv)")); !caminho.isEmpty())
            gravaPlano(caminho);
    });
    connect(m_salvarRegistro, &QPushButton::clicked, this, [this] {
        if (const QString c = m_escolheGravacao(tr("Save record"), SugestaoRegistro(windowFilePath()), tr("Records (*.csv)")); !c.isEmpty())
            gravaRegistro(c);
    });
    connect(m_preencherEnderecos, &QPushButton::clicked, this, [this] {
        if (const std::optional<QString> primeiro = PedePrimeiroEndereco(this))
            preencheEnderecos(*primeiro);
    });
    connect(m_preencherNomes, &QPushButton::clicked, this, [this] {
        if (const std::optional<std::pair<QString, int>> nomes = PedeNomes(this))
            preencheNomes(nomes->first, nomes->second);
    });
    connect(m_procurarEnderecos, &QPushButton::clicked, this, [this] {
        // The dialog starts from the session's current ranges, joined as they would be typed.
        if (const std::optional<QString> faixas = PedeFaixas(this, m_sessao->faixas().join(u", "_s)))
            procuraEnderecos(*faixas);
    });
    connect(m_comissionar, &QPushButton::clicked, this, &JanelaSitio::comissiona);
    connect(m_parar, &QPushButton::clicked, m_sessao, &SessaoSitio::para);
    connect(m_configurarLeitoras, &QCheckBox::toggled, m_sessao, &SessaoSitio::confere);
    connect(m_soAtencao, &QCheckBox::toggled, m_tabela, &TabelaSitio::mostraSoAtencao);
    resize(1200, 700);
}

void JanelaSitio::traduz()
{
    setWindowTitle(tr("RADOzodiri – site"));
    m_rotuloAdaptador->setText(tr("&Adapter:"));
    m_adaptador->setItemText(0, tr("All adapters"));
    m_procurar->setText(tr("&Search"));
    m_procurarEnderecos->setText(tr("Search addresses…")); // every letter of it has its control already
    m_tentarDeNovo->setText(tr("&Retry"));
    m_abrirPlano->setText(tr("&Open plan…"));
    m_salvarPlano->setText(tr("Sa&ve plan…"));
    m_preencherEnderecos->setText(tr("Fill a&ddresses…"));
    m_preencherNomes->setText(tr("Fill &names…"));
    m_verificar->setText(tr("C&heck"));
    m_configurarLeitoras->setText(tr("Set &up readers"));
    m_comissionar->setText(tr("&Commission"));
    m_parar->setText(tr("S&top"));
    m_salvarRegistro->setText(tr("Save r&ecord…"));
    m_soAtencao->setText(tr("Onl&y rows that need attention"));
    m_opcoes->traduz();
    m_tabela->setAccessibleName(tr("Units"));
    m_resumo->setAccessibleName(tr("Summary"));
    m_progresso->setAccessibleName(tr("Progress of the site"));
    m_aviso->setAccessibleName(tr("Notice"));
    m_motivo->setAccessibleName(tr("Why Commission is off"));
    // The Commission reason and the summary are words the session makes, so they are asked for
    // again in the new language.
    atualizaControles();
    m_sessao->atualizaResumo();
}

void JanelaSitio::changeEvent(QEvent *evento)
{
    if (evento->type() == QEvent::LanguageChange)
        traduz();
    QMainWindow::changeEvent(evento);
}

void JanelaSitio::abreEnlace()
{
    m_sessao->abreEnlace(m_adaptador->currentData().toString());
}

void JanelaSitio::mostraAviso(const QString &texto)
{
    m_aviso->setText(texto);
    m_aviso->setVisible(!texto.isEmpty());
}

void JanelaSitio::mostraResumo()
{
    const SessaoSitio::Progresso p = m_sessao->progresso();
    // The bar's range and value both come from the session's progress at each summary change.
    m_progresso->setRange(0, p.maximo);
    m_progresso->setValue(p.valor);
    m_resumo->setText(m_sessao->resumo());
}

void JanelaSitio::fechaSePedido()
{
    if (m_fecharDepois)
        close();
}

void JanelaSitio::atualizaControles()
{
    const bool ocupada = m_sessao->ocupada();
    const bool enlace = m_sessao->temEnlace();
    const bool emCurso = m_sessao->comissaoEmCurso();
    const int linhasPlano = m_sessao->conferencia().linhasPlano;
    // While a search or a run is under way, nothing that changes the plan, the adapter or the
    // options can be used. Save plan stays on as long as the plan has rows.
    m_adaptador->setEnabled(!ocupada);
    m_procurar->setEnabled(enlace && !ocupada);
    m_procurarEnderecos->setEnabled(enlace && !ocupada);
    m_procurarEnderecos->setToolTip(m_sessao->faixas().join(u", "_s));
    // Check needs the link, no work under way and at least one plan row.
    m_verificar->setEnabled(enlace && !ocupada && linhasPlano > 0);
    // Retry is shown only while there is no link.
    m_tentarDeNovo->setVisible(!enlace);
    m_abrirPlano->setEnabled(!ocupada);
    m_salvarPlano->setEnabled(linhasPlano > 0);
    m_preencherEnderecos->setEnabled(!ocupada);
    m_preencherNomes->setEnabled(!ocupada);
    m_configurarLeitoras->setEnabled(!ocupada);
    // Stop serves a search as well as a commission. A record can be saved once it exists and no
    // commission is running.
    m_parar->setEnabled(m_sessao->procuraEmCurso() || emCurso);
    m_salvarRegistro->setEnabled(!emCurso && m_sessao->aplicacao().temRegistro());
    m_opcoes->habilita(!ocupada);
    m_tabela->permiteEdicao(!ocupada);
    const QString motivo = m_sessao->motivoSemComissao();
    // Whether Commission is on is for the session to say. Its reason, empty when there is none,
    // goes both to the tooltip and to the reason line, which is hidden when empty.
    m_comissionar->setEnabled(m_sessao->podeComissionar());
    m_comissionar->setToolTip(motivo);
    m_motivo->setText(motivo);
    m_motivo->setVisible(!motivo.isEmpty());
}

bool JanelaSitio::abrePlano(const QString &caminho)
{
    // The window's file path changes only when the session succeeded, so a failed open or save
    // keeps the earlier suggestion.
    if (!m_sessao->abrePlano(caminho))
        return false;
    setWindowFilePath(caminho);
    return true;
}

bool JanelaSitio::gravaPlano(const QString &caminho)
{
    if (!m_sessao->gravaPlano(caminho))
        return false;
    setWindowFilePath(caminho);
    return true;
}

bool JanelaSitio::procuraEnderecos(const QString &faixas)
{
    // A range that does not read stops here, before any search starts.
    if (!m_sessao->defineFaixas(faixas))
        return false;
    m_sessao->procura(m_opcoes->esperaMs(), false);
    return true;
}

void JanelaSitio::comissiona()
{
    // The wait, the tries and the reader set-up are read from the controls at the moment of the
    // click.
    SessaoSitio::Opcoes opcoes;
    opcoes.esperaMs = m_opcoes->esperaMs();
    opcoes.tentativas = m_opcoes->tentativas();
    opcoes.configura = m_configurarLeitoras->isChecked();
    m_sessao->comissiona(opcoes);
}

void JanelaSitio::closeEvent(QCloseEvent *evento)
{
    using Ocupacao = SessaoSitio::Ocupacao;
    // Ocupacao values other than Livre and Comissionando take this branch; Comissionando is left
    // to the question below.
    if (const Ocupacao o = m_sessao->ocupacao(); o != Ocupacao::Livre && o != Ocupacao::Comissionando) {
        // A search sends nothing more once stopped: no need to ask. The window closes once it has
        // ended, which may be within para() itself, while this close is still under way.
        m_fecharDepois = true;
        m_sessao->para();
        // If stopping ended the work at once, the close carries on below instead of waiting.
        if (m_sessao->ocupada()) {
            evento->ignore();
            return;
        }
    }
    if (m_sessao->comissaoEmCurso()) {
        const auto resposta = QMessageBox::question(this, windowTitle(),
                                                    tr("A commission is under way. Stop it first, then close?"));
        // Only a yes stops the run and marks the close. Either way this close is refused, and a no
        // leaves the run going.
        if (resposta == QMessageBox::Yes) {
            m_fecharDepois = true;
            m_sessao->para();
        }
        evento->ignore();
        return;
    }
    evento->accept();
}

void JanelaSitio::dragEnterEvent(QDragEnterEvent *evento)
{
    const QList<QUrl> urls = evento->mimeData()->urls();
    // Only a single local file is taken, and none while work is under way.
    if (urls.size() == 1 && urls.first().isLocalFile() && !ocupada())
        evento->acceptProposedAction();
}

void JanelaSitio::dropEvent(QDropEvent *evento)
{
    const QList<QUrl> urls = evento->mimeData()->urls();
    if (urls.size() == 1 && urls.first().isLocalFile() && !ocupada()) {
        // The drop is accepted even if the plan fails to open; the reason then shows in the
        // notice.
        abrePlano(urls.first().toLocalFile());
        evento->acceptProposedAction();
    }
}
