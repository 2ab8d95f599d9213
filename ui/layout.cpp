// The window's controls, laid out once at fixed pixel positions.

#include "ui/tform1.h"

#include "config/sequenciaconfiguracao.h"
#include "link/campos.h"
#include "link/receptor.h"
#include "ui/ampliacaowayland.h"
#include "ui/caixaedicao.h"
#include "ui/caixasmensagem.h"
#include "ui/icone.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Fixed window size in pixels: the right column ends at 311 + 303 = 614 and the lower groups at 57
// + 407 = 464, inside 619 x 468.
constexpr int LarguraJanela = 619;
constexpr int AlturaJanela = 468;

// Creates a child of `pai` with its object name and geometry; Qt's parent ownership deletes it
// with the parent, so callers do not free it.
template <typename T>
T *Cria(QWidget *pai, const QString &nome, QRect geometria)
{
    auto *controle = new T(pai);
    controle->setObjectName(nome);
    controle->setGeometry(geometria);
    return controle;
}

QGroupBox *CriaGrupo(QWidget *pai, const QString &nome, const QString &titulo, QRect geometria)
{
    auto *grupo = Cria<QGroupBox>(pai, nome, geometria);
    grupo->setTitle(titulo);
    return grupo;
}

QPushButton *CriaBotao(QWidget *pai, const QString &nome, const QString &texto, QRect geometria)
{
    auto *botao = Cria<QPushButton>(pai, nome, geometria);
    botao->setText(texto);
    // Enter presses the focused button, as the space bar does.
    botao->setAutoDefault(true);
    return botao;
}

// Rows of 13 pixels in a dropped-down list.
class LinhaDeLista : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        // Only the height is forced to 13; the width stays what the style computes for the item.
        return {QStyledItemDelegate::sizeHint(opcao, indice).width(), 13};
    }
};

QComboBox *CriaLista(QWidget *pai, const QString &nome, QRect geometria)
{
    auto *lista = Cria<QComboBox>(pai, nome, geometria);
    lista->setEditable(false);
    // With 13-pixel rows, eight visible items give a list of about 104 pixels before it scrolls.
    lista->setMaxVisibleItems(8);
    lista->setItemDelegate(new LinhaDeLista(lista));
    return lista;
}

QProgressBar *CriaProgresso(QWidget *pai, const QString &nome, QRect geometria, int maximo)
{
    auto *barra = Cria<QProgressBar>(pai, nome, geometria);
    barra->setRange(0, maximo);
    barra->setValue(0);
    barra->setTextVisible(false);
    // Bars start hidden; MostraExecucao shows ProgressBar2 in place of Button7 and ComboBox2 while
    // a run lasts.
    barra->setVisible(false);
    return barra;
}

} // namespace

// Creates every control and timer; the constructor calls LigaEventos only afterwards, since it
// connects to the members set here.
void TForm1::CriaControles()
{
    setObjectName(u"Form1"_s);
    setWindowTitle(QString::fromUtf16(TituloJanela));
    setWindowIcon(IconeAplicacao());
    // Fixed border: minimise and close, no maximise, no resizing.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // Minimum and maximum are both 619 x 468, which is what keeps the size when changeEvent hands
    // back a maximised state.
    setFixedSize(LarguraJanela, AlturaJanela);
    // Wayland: the title bar Qt draws has a maximise button all the same; it is made to do nothing.
    new RecusaAmpliacao(this);

    // Two columns of 303 pixels at left 4 and 311, each with a 57-pixel strip on top and a
    // 407-pixel group from top 57.
    GroupBox4 = CriaGrupo(this, u"GroupBox4"_s, u"Unidades"_s, {4, 1, 303, 57});
    GroupBox1 = CriaGrupo(this, u"GroupBox1"_s, u"Configurações"_s, {4, 57, 303, 407});
    GroupBox3 = CriaGrupo(this, u"GroupBox3"_s, u"Output"_s, {311, 1, 303, 57});
    GroupBox2 = CriaGrupo(this, u"GroupBox2"_s, u"Input"_s, {311, 57, 303, 407});

    Button1 = CriaBotao(GroupBox4, u"Button1"_s, u"Procurar UR"_s, {7, 20, 105, 23});
    ComboBox1 = CriaLista(GroupBox4, u"ComboBox1"_s, {124, 21, 172, 21});

    Button3 = CriaBotao(GroupBox3, u"Button3"_s, u"Envia Comando"_s, {7, 20, 105, 23});
    // Any text, no length limit; a paste keeps its first line, as in the unit boxes.
    Edit1 = Cria<CaixaEdicao>(GroupBox3, u"Edit1"_s, {125, 21, 172, 21});
    // QLineEdit's default maximum is 32767 characters; the largest int lifts that bound for the
    // free command.
    Edit1->setMaxLength(std::numeric_limits<int>::max());

    Memo1 = Cria<QPlainTextEdit>(GroupBox2, u"Memo1"_s, {9, 21, 285, 348});
    Memo1->setReadOnly(true);
    // Each log line stays on one row; a long one scrolls sideways.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the log box for the next control; Memo1 is last in the tab order set below.
    Memo1->setTabChangesFocus(true);
    Memo1->setFocusPolicy(Qt::StrongFocus);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Button5 = CriaBotao(GroupBox2, u"Button5"_s, u"Limpar"_s, {9, 375, 288, 23});

    // The unit boxes: a label sized to its text at left 13, a box of 172 x 21 at left 123.
    struct LinhaUnidade
    {
        // Each row fills its label member and exactly one box member through pointers to members:
        // caixaSimples for a display box, caixaEditavel for an operator box, the other nullptr.
        QLabel *TForm1::*rotulo;
        const char16_t *nomeRotulo;
        const char16_t *legenda;
        int topoRotulo;
        QLineEdit *TForm1::*caixaSimples; // a display box
        CaixaEdicao *TForm1::*caixaEditavel;
        const char16_t *nomeCaixa;
        int topoCaixa;
        // Given to setLimite only for editable boxes: LarguraNome for Nome, 5 for both ports, 0
        // for the four address boxes.
        int limite;
    };
    const LinhaUnidade linhas[] = {
        {&TForm1::Label1, u"Label1", u"Nome", 24, nullptr, &TForm1::Edit3, u"Edit3", 21, LarguraNome},
        {&TForm1::Label11, u"Label11", u"Modelo", 48, &TForm1::Edit13, nullptr, u"Edit13", 45, 0},
        {&TForm1::Label2, u"Label2", u"Versão FirmWare", 73, &TForm1::Edit4, nullptr, u"Edit4", 69, 0},
        {&TForm1::Label3, u"Label3", u"Número Série", 97, &TForm1::Edit5, nullptr, u"Edit5", 93, 0},
        {&TForm1::Label4, u"Label4", u"Quantidade Memória", 122, &TForm1::Edit6, nullptr, u"Edit6", 118, 0},
        {&TForm1::Label12, u"Label12", u"Mac Address", 147, &TForm1::Edit2, nullptr, u"Edit2", 142, 0},
        {&TForm1::Label5, u"Label5", u"IP Local", 171, nullptr, &TForm1::Edit7, u"Edit7", 166, 0},
        {&TForm1::Label6, u"Label6", u"IP Servidor", 196, nullptr, &TForm1::Edit8, u"Edit8", 190, 0},
        {&TForm1::Label7, u"Label7", u"Roteador", 221, nullptr, &TForm1::Edit9, u"Edit9", 215, 0},
        {&TForm1::Label8, u"Label8", u"Máscara de Rede", 245, nullptr, &TForm1::Edit10, u"Edit10", 239, 0},
        {&TForm1::Label9, u"Label9", u"Porta Entrada", 270, nullptr, &TForm1::Edit11, u"Edit11", 263, 5},
        {&TForm1::Label10, u"Label10", u"Porta Saída", 295, nullptr, &TForm1::Edit12, u"Edit12", 288, 5},
    };
    for (const LinhaUnidade &linha : linhas) {
        auto *rotulo = new QLabel(QString::fromUtf16(linha.legenda), GroupBox1);
        rotulo->setObjectName(QString::fromUtf16(linha.nomeRotulo));
        rotulo->setTextFormat(Qt::PlainText);
        rotulo->move(13, linha.topoRotulo);
        // Width from the label's own text, height 13; each label's top sits 3 to 7 pixels below
        // its box's, e.g. 24 against 21 for Nome.
        rotulo->resize(rotulo->sizeHint().width(), 13);
        this->*linha.rotulo = rotulo;

        const QRect geometria(123, linha.topoCaixa, 172, 21);
        const QString nome = QString::fromUtf16(linha.nomeCaixa);
        if (linha.caixaEditavel) {
            auto *caixa = Cria<CaixaEdicao>(GroupBox1, nome, geometria);
            caixa->setLimite(linha.limite);
            // Editable boxes start disabled; HabilitaComponentes enables all seven after a
            // discovery reply.
            caixa->setEnabled(false);
            this->*linha.caixaEditavel = caixa;
        } else {
            auto *caixa = Cria<QLineEdit>(GroupBox1, nome, geometria);
            caixa->setEnabled(false);
            // Display boxes stay disabled and take no focus; HabilitaComponentes does not list
            // them, and the tab order below leaves them out.
            caixa->setFocusPolicy(Qt::NoFocus);
            this->*linha.caixaSimples = caixa;
        }
    }

    Button6 = CriaBotao(GroupBox1, u"Button6"_s, u"Alterar Configuração"_s, {7, 316, 199, 23});
    // Alterar Configuração and Broadcast wait for an edit of a listed unit: RegraMudanca enables
    // them.
    Button6->setEnabled(false);
    CheckBox2 = Cria<QCheckBox>(GroupBox1, u"CheckBox2"_s, {222, 320, 73, 17});
    CheckBox2->setText(u"Broadcast"_s);
    CheckBox2->setEnabled(false);
    Button7 = CriaBotao(GroupBox1, u"Button7"_s, u"Configura UR"_s, {7, 346, 105, 23});
    Button7->setEnabled(false);
    ComboBox2 = CriaLista(GroupBox1, u"ComboBox2"_s, {123, 347, 172, 21});
    // The index chosen here goes to MontaFilaConfiguracao when Configura UR is pressed.
    ComboBox2->addItems(NomesLeitoras());
    ComboBox2->setCurrentIndex(0);
    ComboBox2->setEnabled(false);
    // ProgressBar2 counts a run's sends: Button7Click sets 1 at the first one and each AvancaFila
    // send adds 1, held at the maximum of 13.
    ProgressBar2 = CriaProgresso(GroupBox1, u"ProgressBar2"_s, {8, 349, 287, 17}, 13);
    Button4 = CriaBotao(GroupBox1, u"Button4"_s, u"Atualiza FirmWare"_s, {7, 375, 288, 23});
    Button4->setEnabled(false);
    CriaProgresso(GroupBox1, u"ProgressBar1"_s, {7, 378, 288, 17}, 100);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    // Started by an address or port acknowledgement; three seconds later Timer1Timer stops it and
    // searches again.
    Timer1->setInterval(3000);
    Timer1->setSingleShot(true);
    TimerSemResposta = new QTimer(this);
    TimerSemResposta->setObjectName(u"TimerSemResposta"_s);
    // Started with each search; after three seconds without a discovery reply, Procurar UR is
    // enabled again.
    TimerSemResposta->setInterval(3000);
    TimerSemResposta->setSingleShot(true);

    QWidget *const ordem[] = {Button1, ComboBox1, Edit3, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12,
                              Button6, CheckBox2, ComboBox2, Button7, Button3, Edit1, Button5, Memo1};
    // setTabOrder chains each pair, so the 17 controls take 16 calls, i running from 0 to 15.
    for (size_t i = 0; i + 1 < std::size(ordem); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
    // The window opens with Procurar UR focused, so Enter or space starts the first search.
    Button1->setFocus(Qt::OtherFocusReason);
}

void TForm1::LigaEventos()
{
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    // activated fires only on the operator's choice, so the clear and setCurrentIndex calls of the
    // search and of AddUR do not call ComboBox1Select.
    connect(ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Select);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(TimerSemResposta, &QTimer::timeout, this, &TForm1::TimerSemRespostaTimer);

    // Change and Enter are CaixaEdicao's own signals; the seven slots of each kind all go to
    // RegraMudanca and RegraEntrada.
    connect(Edit3, &CaixaEdicao::Change, this, &TForm1::Edit3Change);
    connect(Edit7, &CaixaEdicao::Change, this, &TForm1::Edit7Change);
    connect(Edit8, &CaixaEdicao::Change, this, &TForm1::Edit8Change);
    connect(Edit9, &CaixaEdicao::Change, this, &TForm1::Edit9Change);
    connect(Edit10, &CaixaEdicao::Change, this, &TForm1::Edit10Change);
    connect(Edit11, &CaixaEdicao::Change, this, &TForm1::Edit11Change);
    connect(Edit12, &CaixaEdicao::Change, this, &TForm1::Edit12Change);

    connect(Edit3, &CaixaEdicao::Enter, this, &TForm1::Edit3Enter);
    connect(Edit7, &CaixaEdicao::Enter, this, &TForm1::Edit7Enter);
    connect(Edit8, &CaixaEdicao::Enter, this, &TForm1::Edit8Enter);
    connect(Edit9, &CaixaEdicao::Enter, this, &TForm1::Edit9Enter);
    connect(Edit10, &CaixaEdicao::Enter, this, &TForm1::Edit10Enter);
    connect(Edit11, &CaixaEdicao::Enter, this, &TForm1::Edit11Enter);
    connect(Edit12, &CaixaEdicao::Enter, this, &TForm1::Edit12Enter);

    // Key filters are callbacks, not signals: the handler rewrites Key in place and 0 discards the
    // character; Edit3 gets no filter here.
    Edit7->setKeyPress([this](char16_t &Key) { Edit7KeyPress(Key); });
    Edit8->setKeyPress([this](char16_t &Key) { Edit8KeyPress(Key); });
    Edit9->setKeyPress([this](char16_t &Key) { Edit9KeyPress(Key); });
    Edit10->setKeyPress([this](char16_t &Key) { Edit10KeyPress(Key); });
    Edit11->setKeyPress([this](char16_t &Key) { Edit11KeyPress(Key); });
    Edit12->setKeyPress([this](char16_t &Key) { Edit12KeyPress(Key); });

    // Needs IdUDPServer1, which the constructor creates before calling LigaEventos; without it
    // this connect would have no sender.
    connect(IdUDPServer1, &ReceptorUdp::datagramaRecebido, this, &TForm1::IdUDPServer1UDPRead);
}
