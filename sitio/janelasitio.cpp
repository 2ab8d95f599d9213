#include "sitio/janelasitio.h"

#include "sitio/aplicacaositio.h"
#include "sitio/caixatentativas.h"
#include "sitio/juncao.h"
#include "sitio/modelositio.h"
#include "sitio/preenchimento.h"
#include "sitio/procurasitio.h"

#include "motor/enlace.h"
#include "motor/limites.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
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
#include <QSaveFile>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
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
    : QMainWindow(parent), m_fabrica(std::move(fabrica)),
      m_escolheGravacao([this](const QString &titulo, const QString &sugestao, const QString &filtro) {
          return QFileDialog::getSaveFileName(this, titulo, sugestao, filtro);
      }),
      m_modelo(new ModeloSitio(this)),
      m_filtro(new QSortFilterProxyModel(this)), m_procura(new ProcuraSitio(this)), m_aplicacao(new AplicacaoSitio(this)),
      m_conferir(new QTimer(this))
{
    setObjectName(u"radozodiriSite"_s);
    setAcceptDrops(true);
    m_filtro->setSourceModel(m_modelo);
    m_filtro->setFilterRole(ModeloSitio::PapelAtencao);
    m_filtro->setFilterKeyColumn(ModeloSitio::Estado);
    m_filtro->setSortRole(ModeloSitio::PapelOrdem);
    m_conferir->setSingleShot(true);
    m_conferir->setInterval(0);
    criaControles();
    traduz();

    connect(m_conferir, &QTimer::timeout, this, &JanelaSitio::reconfere);
    connect(m_modelo, &ModeloSitio::planoEditado, this, &JanelaSitio::confere);
    connect(m_procura, &ProcuraSitio::terminou, this, &JanelaSitio::procuraAcabou);
    connect(m_procura, &ProcuraSitio::falhou, this, [this](const QString &texto) {
        mostraAviso(tr("The search failed: %1").arg(texto));
        m_verificando = false;
        atualizaControles();
        emit procuraTerminou();
        if (m_fecharDepois)
            close();
    });
    connect(m_procura, &ProcuraSitio::parou, this, [this] {
        // Part of an answer is not a search: the table stays as the last whole one left it.
        m_verificando = false;
        m_progresso->setRange(0, 1);
        m_progresso->setValue(0);
        m_resumo->setText(tr("The search was stopped: the table is as it was before it."));
        atualizaControles();
        emit procuraTerminou();
        if (m_fecharDepois)
            close();
    });
    // The run says it moved at every datagram; its rows are read once per turn of the event loop.
    connect(m_aplicacao, &AplicacaoSitio::mudou, this, [this] {
        if (m_comissaoAgendada)
            return;
        m_comissaoAgendada = true;
        QTimer::singleShot(0, this, [this] {
            m_comissaoAgendada = false;
            mostraComissao();
        });
    });
    connect(m_aplicacao, &AplicacaoSitio::terminou, this, [this](bool, const QString &falha) {
        if (!falha.isEmpty())
            mostraAviso(tr("The commission stopped: %1").arg(falha));
        comissaoAcabou();
    });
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

    connect(m_procurar, &QPushButton::clicked, this, [this] {
        m_verificando = false;
        procura();
    });
    connect(m_verificar, &QPushButton::clicked, this, [this] {
        m_verificando = true;
        procura();
    });
    connect(m_tentarDeNovo, &QPushButton::clicked, this, &JanelaSitio::abreEnlace);
    connect(m_adaptador, &QComboBox::currentIndexChanged, this, &JanelaSitio::abreEnlace);
    connect(m_abrirPlano, &QPushButton::clicked, this, &JanelaSitio::acaoAbrePlano);
    connect(m_salvarPlano, &QPushButton::clicked, this, &JanelaSitio::acaoGravaPlano);
    connect(m_salvarRegistro, &QPushButton::clicked, this, &JanelaSitio::acaoGravaRegistro);
    connect(m_preencherEnderecos, &QPushButton::clicked, this, &JanelaSitio::acaoPreencheEnderecos);
    connect(m_preencherNomes, &QPushButton::clicked, this, &JanelaSitio::acaoPreencheNomes);
    connect(m_comissionar, &QPushButton::clicked, this, &JanelaSitio::comissiona);
    connect(m_parar, &QPushButton::clicked, this, &JanelaSitio::para);
    connect(m_configurarLeitoras, &QCheckBox::toggled, this, &JanelaSitio::confere);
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
    atualizaResumo();
}

void JanelaSitio::changeEvent(QEvent *evento)
{
    if (evento->type() == QEvent::LanguageChange)
        traduz();
    QMainWindow::changeEvent(evento);
}

void JanelaSitio::abreEnlace()
{
    if (ocupada())
        return;
    m_enlace.reset();
    AberturaEnlace a = m_fabrica(m_adaptador->currentData().toString());
    m_portaOcupada = a.portaOcupada;
    if (!a.enlace) {
        mostraAviso(a.portaOcupada ? tr("UDP port 38 is held by another program: close the RADOzodiri window or "
                                        "radozodiri-cli, then press Retry.")
                                   : tr("The link cannot be opened: %1").arg(a.erro));
        atualizaControles();
        return;
    }
    m_enlace = std::move(a.enlace);
    connect(m_enlace.get(), &Enlace::descartados, this, [this](qint64 quantidade) {
        mostraAviso(tr("%n datagram(s) dropped: they arrived faster than they were read. Search again to see "
                       "every unit.",
                       nullptr, int(quantidade)));
    });
    connect(m_enlace.get(), &Enlace::falhou, this, [this](const QString &texto) {
        mostraAviso(tr("The listener on UDP port 38 failed (%1); it is being restored.").arg(texto));
    });
    connect(m_enlace.get(), &Enlace::restaurado, this, [this] {
        mostraAviso(tr("The listener on UDP port 38 listens again."));
    });
    mostraAviso({});
    atualizaControles();
}

void JanelaSitio::mostraAviso(const QString &texto)
{
    m_aviso->setText(texto);
    m_aviso->setVisible(!texto.isEmpty());
}

QString JanelaSitio::aviso() const
{
    return m_aviso->text();
}

bool JanelaSitio::ocupada() const
{
    return m_procura->emCurso() || m_conferindoProcura || m_aplicacao->emCurso();
}

void JanelaSitio::procura()
{
    if (!m_enlace || ocupada())
        return;
    m_resumo->setText(tr("Searching…"));
    m_progresso->setRange(0, 0);
    m_procura->inicia(*m_enlace, m_espera->value());
    atualizaControles();
}

void JanelaSitio::procuraAcabou(const QList<UnidadeAchada> &unidades)
{
    m_ultimaProcura = unidades;
    m_modelo->defineLinhas(JuntaProcura(m_modelo->linhas(), unidades), true);
    // The plan checked against the search at the next turn of the event loop: with a thousand rows
    // the table's new rows and the check are each long enough on their own. The window stays busy
    // till then, and the search ends with the check.
    m_conferindoProcura = true;
    atualizaControles();
    QTimer::singleShot(0, this, &JanelaSitio::procuraConferida);
}

void JanelaSitio::procuraConferida()
{
    m_conferindoProcura = false;
    reconfere();
    m_progresso->setRange(0, 1);
    m_progresso->setValue(0);
    if (m_verificando) {
        const int mudam = m_conferencia.mudam;
        const int ausentes = m_conferencia.ausentes;
        // Each count that can be nought has its own words for it: Portuguese reads 0 as singular.
        const int achadas = int(m_ultimaProcura.size());
        m_resumo->setText((achadas == 0 ? tr("Check: no units found") : tr("Check: %n unit(s) found", nullptr, achadas)) + u"; "_s
                          + (mudam == 0 ? tr("nothing would change") : tr("%n would change", nullptr, mudam)) + u"; "_s
                          + (ausentes == 0 ? tr("every planned unit found") : tr("%n planned unit(s) not found", nullptr, ausentes))
                          + u"; "_s + tr("nothing was sent but the search"));
    } else {
        atualizaResumo();
    }
    m_verificando = false;
    atualizaControles();
    emit procuraTerminou();
    if (m_fecharDepois)
        close();
}

void JanelaSitio::confere()
{
    if (!m_conferir->isActive())
        m_conferir->start();
}

void JanelaSitio::reconfere()
{
    QList<LinhaSitio> linhas = m_modelo->linhas();
    const QStringList proprios = m_enlace ? m_enlace->enderecosProprios() : QStringList();
    m_conferencia = ConfereLinhas(linhas, m_modelo->houveProcura(), m_ultimaProcura, proprios);
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaSitio &nova = linhas.at(i);
        const LinhaSitio &velha = m_modelo->linhas().at(i);
        if (nova.faltas == velha.faltas && nova.avisoNome == velha.avisoNome && nova.mudancas == velha.mudancas
            && nova.plano == velha.plano && nova.notas == velha.notas)
            continue;
        LinhaSitio &l = m_modelo->altera(i);
        l.faltas = nova.faltas;
        l.avisoNome = nova.avisoNome;
        l.mudancas = nova.mudancas;
        l.plano = nova.plano; // restored values
        l.notas = nova.notas;
    }
    atualizaControles();
    if (!ocupada() && !m_verificando)
        atualizaResumo();
}

void JanelaSitio::atualizaControles()
{
    const bool ocupada = this->ocupada();
    const bool emCurso = m_aplicacao->emCurso();
    m_adaptador->setEnabled(!ocupada);
    m_procurar->setEnabled(m_enlace && !ocupada);
    m_verificar->setEnabled(m_enlace && !ocupada && m_conferencia.linhasPlano > 0);
    m_tentarDeNovo->setVisible(!m_enlace);
    m_abrirPlano->setEnabled(!ocupada);
    m_salvarPlano->setEnabled(m_conferencia.linhasPlano > 0);
    m_preencherEnderecos->setEnabled(!ocupada);
    m_preencherNomes->setEnabled(!ocupada);
    m_configurarLeitoras->setEnabled(!ocupada);
    m_parar->setEnabled(m_procura->emCurso() || emCurso);
    m_salvarRegistro->setEnabled(!emCurso && m_aplicacao->temRegistro());
    m_espera->setEnabled(!ocupada);
    m_tentativas->setEnabled(!ocupada);
    m_tabela->setEditTriggers(ocupada ? QAbstractItemView::NoEditTriggers
                                      : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                            | QAbstractItemView::AnyKeyPressed);

    // Commission, and why not (nothing to say while a run is under way: Stop is the control then).
    QString motivo;
    if (!m_enlace)
        motivo = tr("Commission is off: the link is not open (see above).");
    else if (emCurso)
        motivo = QString();
    else if (m_conferencia.linhasPlano == 0)
        motivo = tr("Commission is off: there is no plan. Open one, or type the new values in the table.");
    else if (m_conferencia.faltas > 0)
        motivo = tr("Commission is off: the plan has %n fault(s); the marked cells say what is wrong.", nullptr,
                    m_conferencia.faltas)
                 + (m_conferencia.gerais.isEmpty() ? QString() : u"\n"_s + m_conferencia.gerais.join(u'\n'));
    else if (!m_modelo->houveProcura())
        motivo = tr("Commission is off: search first, so that the plan can be checked against the units.");
    else if (!m_conferencia.unidades)
        motivo = tr("Commission is off: the plan is not checked yet.");
    m_comissionar->setEnabled(!ocupada && m_conferencia.unidades.has_value() && m_conferencia.faltas == 0);
    m_comissionar->setToolTip(motivo);
    m_motivo->setText(motivo);
    m_motivo->setVisible(!motivo.isEmpty());
}

void JanelaSitio::atualizaResumo()
{
    const QList<LinhaSitio> &linhas = m_modelo->linhas();
    int achadas = 0, plano = 0, confirmadas = 0, falhas = 0, terminadas = 0, emRun = 0;
    for (const LinhaSitio &l : linhas) {
        achadas += l.achada.has_value();
        plano += l.noPlano();
        if (l.estado != EstadoLinha::Nenhum)
            ++emRun;
        confirmadas += l.estado == EstadoLinha::Confirmado;
        falhas += l.estado == EstadoLinha::Falhou;
        terminadas += l.estado == EstadoLinha::Confirmado || l.estado == EstadoLinha::Falhou || l.estado == EstadoLinha::Interrompido;
    }
    if (emRun > 0) {
        m_resumo->setText(tr("%1 of %2 units confirmed, %3 failed, %4 under way")
                              .arg(confirmadas)
                              .arg(emRun)
                              .arg(falhas)
                              .arg(emRun - terminadas));
        m_progresso->setRange(0, std::max(1, emRun));
        m_progresso->setValue(terminadas);
        return;
    }
    if (!m_modelo->houveProcura() && linhas.isEmpty()) {
        m_resumo->setText(tr("Press Search to find the units, or open a plan."));
        return;
    }
    QString texto = (achadas == 0 ? tr("no units found") : tr("%n unit(s) found", nullptr, achadas)) + u"; "_s + tr("%n in the plan", nullptr, plano);
    if (m_conferencia.faltas > 0)
        texto += u"; "_s + tr("%n fault(s)", nullptr, m_conferencia.faltas);
    m_resumo->setText(texto);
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
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        mostraAviso(tr("Cannot read the plan %1: %2").arg(caminho, arquivo.errorString()));
        return false;
    }
    QStringList avisos;
    QString erro;
    std::optional<QList<LinhaSitio>> linhas = JuntaPlano(m_modelo->linhas(), arquivo.readAll(), avisos, erro);
    if (!linhas) {
        mostraAviso(tr("The plan %1 cannot be opened: %2").arg(caminho, erro));
        return false;
    }
    m_modelo->defineLinhas(*linhas, m_modelo->houveProcura());
    reconfere();
    mostraAviso(avisos.isEmpty() ? QString() : tr("Plan %1: %2").arg(QFileInfo(caminho).fileName(), avisos.join(u"; "_s)));
    setWindowFilePath(caminho);
    return true;
}

bool JanelaSitio::gravaPlano(const QString &caminho)
{
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(CsvDoPlano(m_modelo->linhas())) < 0 || !arquivo.commit()) {
        mostraAviso(tr("Cannot write the plan %1: %2").arg(caminho, arquivo.errorString()));
        return false;
    }
    setWindowFilePath(caminho);
    return true;
}

bool JanelaSitio::gravaRegistro(const QString &caminho)
{
    if (m_aplicacao->emCurso() || !m_aplicacao->temRegistro()) {
        mostraAviso(tr("There is no record yet: it is written at the end of a commission."));
        return false;
    }
    if (QString erro; !m_aplicacao->gravaRegistro(caminho, erro)) {
        mostraAviso(tr("Cannot write the record %1: %2").arg(caminho, erro));
        return false;
    }
    mostraAviso(tr("Record saved: %1").arg(caminho));
    return true;
}

QList<int> JanelaSitio::linhasAPreencher()
{
    const QList<int> selecionadas = linhasSelecionadas();
    if (selecionadas.isEmpty())
        mostraAviso(tr("Select the rows to fill first."));
    return selecionadas;
}

QSet<QString> JanelaSitio::emUsoForaDe(const QList<int> &selecionadas, CelulaPlano celula) const
{
    const QSet<int> dentro(selecionadas.cbegin(), selecionadas.cend());
    const QList<LinhaSitio> &linhas = m_modelo->linhas();
    QSet<QString> emUso;
    for (int i = 0; i < linhas.size(); ++i) {
        if (dentro.contains(i))
            continue;
        const LinhaSitio &l = linhas.at(i);
        if (l.achada)
            emUso.insert(celula == CelulaPlano::IP ? l.achada->IPLocal : l.achada->Nome);
        // An address as the plan reader reads it, trimmed; a name as it stands.
        const QString planejado = celula == CelulaPlano::IP ? l.plano[size_t(celula)].trimmed() : l.plano[size_t(celula)];
        if (!planejado.isEmpty())
            emUso.insert(planejado);
    }
    return emUso;
}

void JanelaSitio::preenche(const QList<int> &selecionadas, CelulaPlano celula, const QStringList &valores)
{
    for (int k = 0; k < selecionadas.size(); ++k)
        m_modelo->defineCelula(selecionadas.at(k), celula, valores.at(k));
    mostraAviso({});
}

bool JanelaSitio::preencheEnderecos(const QString &primeiro)
{
    const QList<int> selecionadas = linhasAPreencher();
    if (selecionadas.isEmpty())
        return false;
    const QList<LinhaSitio> &linhas = m_modelo->linhas();
    // In use: every address of a unit outside the selection, now or planned, and the PC's own.
    QSet<QString> emUso = emUsoForaDe(selecionadas, CelulaPlano::IP);
    if (m_enlace)
        for (const QString &e : m_enlace->enderecosProprios())
            emUso.insert(e);
    // The mask the first row ends with: planned, or the one it has.
    const LinhaSitio &primeira = linhas.at(selecionadas.first());
    QString mascara = primeira.plano[size_t(CelulaPlano::Mascara)].trimmed();
    if (mascara.isEmpty() && primeira.achada)
        mascara = primeira.achada->Mascara;
    if (mascara.isEmpty())
        mascara = u"255.255.255.0"_s;
    QString erro;
    const std::optional<QStringList> enderecos = PreencheEnderecos(primeiro, mascara, int(selecionadas.size()), emUso, erro);
    if (!enderecos) {
        mostraAviso(tr("Fill addresses: %1").arg(erro));
        return false;
    }
    preenche(selecionadas, CelulaPlano::IP, *enderecos);
    return true;
}

bool JanelaSitio::preencheNomes(const QString &padrao, int primeiro)
{
    const QList<int> selecionadas = linhasAPreencher();
    if (selecionadas.isEmpty())
        return false;
    QString erro;
    const std::optional<QStringList> nomes =
        PreencheNomes(padrao, primeiro, int(selecionadas.size()), emUsoForaDe(selecionadas, CelulaPlano::Nome), erro);
    if (!nomes) {
        mostraAviso(tr("Fill names: %1").arg(erro));
        return false;
    }
    preenche(selecionadas, CelulaPlano::Nome, *nomes);
    return true;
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
    if (ocupada() || !m_enlace || !m_conferencia.unidades || !m_conferencia.plano || m_conferencia.faltas > 0)
        return;
    AplicacaoSitio::Pedido pedido;
    pedido.plano = *m_conferencia.plano;
    pedido.esperaMs = m_espera->value();
    pedido.tentativas = m_tentativas->tentativas();
    pedido.configura = m_configurarLeitoras->isChecked();
    for (int i = 0; i < m_modelo->rowCount(); ++i) {
        if (!m_modelo->linhas().at(i).noPlano())
            continue;
        LinhaSitio &l = m_modelo->altera(i);
        l.estado = EstadoLinha::Aguardando;
        l.motivo.clear();
    }
    // Each unit of the run is the row of its serial number.
    m_linhaDaSerie.clear();
    for (int i = 0; i < m_modelo->rowCount(); ++i)
        if (m_modelo->linhas().at(i).noPlano() && !m_linhaDaSerie.contains(m_modelo->linhas().at(i).serie))
            m_linhaDaSerie.insert(m_modelo->linhas().at(i).serie, i);
    m_modelo->despeja(); // every row says "waiting" before the first unit moves
    m_aplicacao->inicia(*m_enlace, pedido);
    atualizaControles();
    atualizaResumo();
}

void JanelaSitio::para()
{
    if (m_procura->emCurso())
        m_procura->para();
    if (m_aplicacao->emCurso())
        m_aplicacao->para();
}

void JanelaSitio::mostraComissao()
{
    for (const qsizetype k : m_aplicacao->tomaMudadas()) {
        const AplicacaoSitio::Situacao s = m_aplicacao->situacao(k);
        const int i = m_linhaDaSerie.value(s.serie, -1);
        if (i < 0 || i >= m_modelo->rowCount())
            continue;
        const LinhaSitio &l = m_modelo->linhas().at(i);
        if (l.estado == s.estado && l.feitos == s.feitos && l.total == s.total && l.motivo == s.motivo)
            continue;
        LinhaSitio &nova = m_modelo->altera(i);
        nova.estado = s.estado;
        nova.feitos = s.feitos;
        nova.total = s.total;
        nova.motivo = s.motivo;
    }
    atualizaResumo();
}

void JanelaSitio::comissaoAcabou()
{
    mostraComissao();
    // The table shows each unit as the confirming search saw it.
    for (qsizetype k = 0; k < m_aplicacao->quantidade(); ++k) {
        const int i = m_linhaDaSerie.value(m_aplicacao->serie(k), -1);
        if (i >= 0 && m_aplicacao->vista(k))
            m_modelo->altera(i).achada = m_aplicacao->vista(k);
    }
    QList<LinhaSitio> linhas = m_modelo->linhas();
    MarcaPartilhas(linhas);
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas.at(i).partilham != m_modelo->linhas().at(i).partilham)
            m_modelo->altera(i).partilham = linhas.at(i).partilham;
    m_modelo->despeja();
    atualizaControles();
    atualizaResumo();
    emit comissaoTerminou();
    if (m_fecharDepois)
        close();
}

void JanelaSitio::closeEvent(QCloseEvent *evento)
{
    if (m_procura->emCurso() || m_conferindoProcura) {
        // A search sends nothing more once stopped: no need to ask. The window closes once it has
        // ended, which may be within para() itself, while this close is still under way.
        m_fecharDepois = true;
        m_procura->para();
        if (m_procura->emCurso() || m_conferindoProcura) {
            evento->ignore();
            return;
        }
    }
    if (m_aplicacao->emCurso()) {
        const auto resposta = QMessageBox::question(this, windowTitle(),
                                                    tr("A commission is under way. Stop it first, then close?"));
        if (resposta == QMessageBox::Yes) {
            m_fecharDepois = true;
            m_aplicacao->para();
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
