#include "sitio/janelasitio.h"

#include "sitio/aplicacaositio.h"
#include "sitio/caixatentativas.h"
#include "sitio/modelositio.h"

#include "motor/limites.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QNetworkInterface>
#include <QProgressBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QPushButton *Botao(const char *nome, QWidget *pai)
{
    auto *b = new QPushButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

} // namespace

JanelaSitio::JanelaSitio(FabricaEnlace fabrica, QWidget *parent)
    : QMainWindow(parent), m_sessao(new SessaoSitio(std::move(fabrica), this)),
      m_escolheGravacao([this](const QString &titulo, const QString &sugestao, const QString &filtro) {
          return QFileDialog::getSaveFileName(this, titulo, sugestao, filtro);
      }),
      m_filtro(new QSortFilterProxyModel(this))
{
    setObjectName(u"radozodiriSite"_s);
    setAcceptDrops(true);
    m_filtro->setSourceModel(&m_sessao->modelo());
    m_filtro->setFilterRole(ModeloSitio::PapelAtencao);
    m_filtro->setFilterKeyColumn(ModeloSitio::Estado);
    m_filtro->setSortRole(ModeloSitio::PapelOrdem);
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
    m_adaptador->addItem(QString(), QString());
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        if (!(i.flags() & QNetworkInterface::IsUp) || (i.flags() & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &e : i.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol) {
                m_adaptador->addItem(u"%1 (%2)"_s.arg(i.name(), e.ip().toString()), i.name());
                break;
            }
    }
    m_procurar = Botao("search", central);
    m_tentarDeNovo = Botao("retry", central);
    m_abrirPlano = Botao("openPlan", central);
    m_salvarPlano = Botao("savePlan", central);
    m_preencherEnderecos = Botao("fillAddresses", central);
    m_preencherNomes = Botao("fillNames", central);
    m_verificar = Botao("check", central);
    topo->addWidget(m_rotuloAdaptador);
    topo->addWidget(m_adaptador);
    for (QPushButton *b : {m_procurar, m_tentarDeNovo, m_abrirPlano, m_salvarPlano, m_preencherEnderecos, m_preencherNomes, m_verificar})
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

    m_opcoes = new QGroupBox(central);
    m_opcoes->setObjectName(u"options"_s);
    auto *opcoes = new QHBoxLayout(m_opcoes);
    m_rotuloEspera = new QLabel(m_opcoes);
    m_espera = new QSpinBox(m_opcoes);
    m_espera->setObjectName(u"wait"_s);
    // apply's --wait and --retries: their defaults and bounds, and an empty Retries as --retries left out.
    m_espera->setRange(1, MaiorEsperaMs);
    m_espera->setValue(PedidoAplicacao::EsperaPadraoMs);
    m_rotuloEspera->setBuddy(m_espera);
    m_rotuloTentativas = new QLabel(m_opcoes);
    m_tentativas = new CaixaTentativas(m_opcoes);
    m_tentativas->setObjectName(u"retries"_s);
    m_rotuloTentativas->setBuddy(m_tentativas);
    opcoes->addWidget(m_rotuloEspera);
    opcoes->addWidget(m_espera);
    opcoes->addWidget(m_rotuloTentativas);
    opcoes->addWidget(m_tentativas);
    opcoes->addStretch();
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

    m_tabela = new QTableView(central);
    m_tabela->setObjectName(u"units"_s);
    m_tabela->setModel(m_filtro);
    m_tabela->setSortingEnabled(true);
    m_tabela->sortByColumn(-1, Qt::AscendingOrder); // the search's order until a header is clicked
    m_tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabela->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tabela->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed);
    m_tabela->setTabKeyNavigation(true);
    m_tabela->verticalHeader()->setDefaultSectionSize(m_tabela->fontMetrics().height() + 6);
    m_tabela->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The state says why a unit failed: room for the reason's start, the rest on its tool tip.
    m_tabela->horizontalHeader()->resizeSection(ModeloSitio::Estado, 22 * m_tabela->fontMetrics().averageCharWidth() + 24);
    coluna->addWidget(m_tabela, 1);

    auto *base = new QHBoxLayout;
    m_resumo = new QLabel(central);
    m_resumo->setObjectName(u"summary"_s);
    m_progresso = new QProgressBar(central);
    m_progresso->setObjectName(u"progress"_s);
    m_progresso->setRange(0, 1);
    m_progresso->setValue(0);
    base->addWidget(m_resumo, 1);
    base->addWidget(m_progresso);
    coluna->addLayout(base);

    connect(m_procurar, &QPushButton::clicked, this, [this] { m_sessao->procura(m_espera->value(), false); });
    connect(m_verificar, &QPushButton::clicked, this, [this] { m_sessao->procura(m_espera->value(), true); });
    connect(m_tentarDeNovo, &QPushButton::clicked, this, &JanelaSitio::abreEnlace);
    connect(m_adaptador, &QComboBox::currentIndexChanged, this, &JanelaSitio::abreEnlace);
    connect(m_abrirPlano, &QPushButton::clicked, this, &JanelaSitio::acaoAbrePlano);
    connect(m_salvarPlano, &QPushButton::clicked, this, &JanelaSitio::acaoGravaPlano);
    connect(m_salvarRegistro, &QPushButton::clicked, this, &JanelaSitio::acaoGravaRegistro);
    connect(m_preencherEnderecos, &QPushButton::clicked, this, &JanelaSitio::acaoPreencheEnderecos);
    connect(m_preencherNomes, &QPushButton::clicked, this, &JanelaSitio::acaoPreencheNomes);
    connect(m_comissionar, &QPushButton::clicked, this, &JanelaSitio::comissiona);
    connect(m_parar, &QPushButton::clicked, m_sessao, &SessaoSitio::para);
    connect(m_configurarLeitoras, &QCheckBox::toggled, m_sessao, &SessaoSitio::confere);
    connect(m_soAtencao, &QCheckBox::toggled, this, [this](bool so) {
        m_filtro->setFilterFixedString(so ? u"true"_s : QString());
    });
    resize(1200, 700);
}

void JanelaSitio::traduz()
{
    setWindowTitle(tr("RADOzodiri – site"));
    m_rotuloAdaptador->setText(tr("&Adapter:"));
    m_adaptador->setItemText(0, tr("All adapters"));
    m_procurar->setText(tr("&Search"));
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
    m_opcoes->setTitle(tr("Options"));
    m_rotuloEspera->setText(tr("&Wait for answers (ms):"));
    m_rotuloTentativas->setText(tr("Retr&ies:"));
    m_tentativas->setDica(tr("by time"));
    m_tentativas->setToolTip(tr("Re-sends of an unanswered command, and rounds for a setting that no search shows "
                                "yet. Empty: %1 rounds, and each command sent again after about the unit's own "
                                "round trip, for up to %2 times the wait.")
                                 .arg(PedidoAplicacao::TentativasPadrao)
                                 .arg(PrazoReenvio::TetosPorComando));
    m_tabela->setAccessibleName(tr("Units"));
    m_resumo->setAccessibleName(tr("Summary"));
    m_progresso->setAccessibleName(tr("Progress of the site"));
    m_aviso->setAccessibleName(tr("Notice"));
    m_motivo->setAccessibleName(tr("Why Commission is off"));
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
    m_adaptador->setEnabled(!ocupada);
    m_procurar->setEnabled(enlace && !ocupada);
    m_verificar->setEnabled(enlace && !ocupada && linhasPlano > 0);
    m_tentarDeNovo->setVisible(!enlace);
    m_abrirPlano->setEnabled(!ocupada);
    m_salvarPlano->setEnabled(linhasPlano > 0);
    m_preencherEnderecos->setEnabled(!ocupada);
    m_preencherNomes->setEnabled(!ocupada);
    m_configurarLeitoras->setEnabled(!ocupada);
    m_parar->setEnabled(m_sessao->procuraEmCurso() || emCurso);
    m_salvarRegistro->setEnabled(!emCurso && m_sessao->aplicacao().temRegistro());
    m_espera->setEnabled(!ocupada);
    m_tentativas->setEnabled(!ocupada);
    m_tabela->setEditTriggers(ocupada ? QAbstractItemView::NoEditTriggers
                                      : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                            | QAbstractItemView::AnyKeyPressed);
    const QString motivo = m_sessao->motivoSemComissao();
    m_comissionar->setEnabled(m_sessao->podeComissionar());
    m_comissionar->setToolTip(motivo);
    m_motivo->setText(motivo);
    m_motivo->setVisible(!motivo.isEmpty());
}

QList<int> JanelaSitio::linhasSelecionadas() const
{
    QList<int> visiveis;
    for (const QModelIndex &i : m_tabela->selectionModel()->selectedRows())
        visiveis << i.row();
    std::sort(visiveis.begin(), visiveis.end());
    QList<int> linhas;
    for (int v : visiveis)
        linhas << m_filtro->mapToSource(m_filtro->index(v, 0)).row();
    return linhas;
}

bool JanelaSitio::abrePlano(const QString &caminho)
{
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

bool JanelaSitio::gravaRegistro(const QString &caminho)
{
    return m_sessao->gravaRegistro(caminho);
}

bool JanelaSitio::preencheEnderecos(const QString &primeiro)
{
    return m_sessao->preencheEnderecos(linhasSelecionadas(), primeiro);
}

bool JanelaSitio::preencheNomes(const QString &padrao, int primeiro)
{
    return m_sessao->preencheNomes(linhasSelecionadas(), padrao, primeiro);
}

void JanelaSitio::acaoAbrePlano()
{
    const QString caminho = QFileDialog::getOpenFileName(this, tr("Open plan"), {}, tr("Plans (*.csv *.txt);;All files (*)"));
    if (!caminho.isEmpty())
        abrePlano(caminho);
}

void JanelaSitio::acaoGravaPlano()
{
    const QString caminho = m_escolheGravacao(tr("Save plan"), windowFilePath(), tr("Plans (*.csv)"));
    if (!caminho.isEmpty())
        gravaPlano(caminho);
}

void JanelaSitio::acaoGravaRegistro()
{
    // Beside the plan, named after the day and time, so that each run's record has a name of its own.
    const QString nome = tr("record-%1.csv").arg(QDateTime::currentDateTime().toString(u"yyyy-MM-dd-HHmm"_s));
    const QString pasta = windowFilePath().isEmpty() ? QString() : QFileInfo(windowFilePath()).absolutePath();
    const QString caminho = m_escolheGravacao(tr("Save record"), pasta.isEmpty() ? nome : QDir(pasta).filePath(nome),
                                              tr("Records (*.csv)"));
    if (!caminho.isEmpty())
        gravaRegistro(caminho);
}

void JanelaSitio::acaoPreencheEnderecos()
{
    bool ok = false;
    const QString primeiro = QInputDialog::getText(this, tr("Fill addresses"),
                                                   tr("First address (the selected rows, in the table's order; "
                                                      "addresses in use are skipped):"),
                                                   QLineEdit::Normal, {}, &ok);
    if (ok)
        preencheEnderecos(primeiro);
}

void JanelaSitio::acaoPreencheNomes()
{
    bool ok = false;
    const QString padrao = QInputDialog::getText(this, tr("Fill names"),
                                                 tr("Name pattern, {n} for the number (e.g. PORTA {n}):"),
                                                 QLineEdit::Normal, u"PORTA {n}"_s, &ok);
    if (!ok)
        return;
    const int primeiro = QInputDialog::getInt(this, tr("Fill names"), tr("First number:"), 1, 0, 99999, 1, &ok);
    if (ok)
        preencheNomes(padrao, primeiro);
}

void JanelaSitio::comissiona()
{
    SessaoSitio::Opcoes opcoes;
    opcoes.esperaMs = m_espera->value();
    opcoes.tentativas = m_tentativas->tentativas();
    opcoes.configura = m_configurarLeitoras->isChecked();
    m_sessao->comissiona(opcoes);
}

void JanelaSitio::closeEvent(QCloseEvent *evento)
{
    using Ocupacao = SessaoSitio::Ocupacao;
    if (const Ocupacao o = m_sessao->ocupacao(); o != Ocupacao::Livre && o != Ocupacao::Comissionando) {
        // A search sends nothing more once stopped: no need to ask. The window closes once it has
        // ended, which may be within para() itself, while this close is still under way.
        m_fecharDepois = true;
        m_sessao->para();
        if (m_sessao->ocupada()) {
            evento->ignore();
            return;
        }
    }
    if (m_sessao->comissaoEmCurso()) {
        const auto resposta = QMessageBox::question(this, windowTitle(),
                                                    tr("A commission is under way. Stop it first, then close?"));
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
    if (urls.size() == 1 && urls.first().isLocalFile() && !ocupada())
        evento->acceptProposedAction();
}

void JanelaSitio::dropEvent(QDropEvent *evento)
{
    const QList<QUrl> urls = evento->mimeData()->urls();
    if (urls.size() == 1 && urls.first().isLocalFile() && !ocupada()) {
        abrePlano(urls.first().toLocalFile());
        evento->acceptProposedAction();
    }
}
