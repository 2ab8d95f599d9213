// Which controls the operator can use when, and the rules of the seven editable unit boxes.

#include "ui/tform1.h"

#include "ui/caixaedicao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

// While the program disables or hides controls, Qt would hand the focus of a control that goes away
// to the next one in tab order, which could enter a unit box and reload it. The operator did not
// move the focus, so no enter rule runs, and, as with the focused control gone, no control keeps it.
class TForm1::SemEntradaProgramatica
{
public:
    explicit SemEntradaProgramatica(TForm1 &janela)
        : m_janela(janela), m_antes(QApplication::focusWidget())
    {
        ++m_janela.m_focoProgramatico;
    }
    ~SemEntradaProgramatica()
    {
        if (--m_janela.m_focoProgramatico > 0 || !m_antes)
            return;
        QWidget *agora = QApplication::focusWidget();
        if (agora && agora != m_antes && (!m_antes->isEnabled() || !m_antes->isVisible()))
            agora->clearFocus();
    }
    SemEntradaProgramatica(const SemEntradaProgramatica &) = delete;
    SemEntradaProgramatica &operator=(const SemEntradaProgramatica &) = delete;

private:
    TForm1 &m_janela;
    QPointer<QWidget> m_antes;
};

void TForm1::DesabilitaComponentes()
{
    SemEntradaProgramatica guarda(*this);
    for (QWidget *controle : std::initializer_list<QWidget *>{ComboBox1, Button1,
                                                              Button3, Button6,
                                                              Button7, CheckBox2,
                                                              ComboBox2})
        controle->setEnabled(false);
}

void TForm1::HabilitaComponentes()
{
    SemEntradaProgramatica guarda(*this);
    for (QWidget *controle : std::initializer_list<QWidget *>{ComboBox1, Button1,
                                                              Button3, Button7,
                                                              ComboBox2, Edit3,
                                                              Edit7, Edit8,
                                                              Edit9, Edit10,
                                                              Edit11, Edit12})
        controle->setEnabled(true);
}

void TForm1::DesabilitaConfiguracao()
{
    SemEntradaProgramatica guarda(*this);
    CheckBox2->setEnabled(false);
    Button6->setEnabled(false);
}

void TForm1::MostraExecucao(bool emExecucao)
{
    SemEntradaProgramatica guarda(*this);
    ProgressBar2->setVisible(emExecucao);
    Button7->setVisible(!emExecucao);
    ComboBox2->setVisible(!emExecucao);
}

// Change rules: an edit of a listed unit makes "Alterar Configuração" usable, and "Broadcast" too
// except for "IP Local", whose change carries the serial number and is aimed by it.
void TForm1::RegraMudanca(bool habilitaBroadcast)
{
    if (ComboBox1->count() == 0)
        return;
    if (habilitaBroadcast)
        CheckBox2->setEnabled(true);
    Button6->setEnabled(true);
}

void TForm1::Edit3Change() { RegraMudanca(true); }
void TForm1::Edit7Change() { RegraMudanca(false); }
void TForm1::Edit8Change() { RegraMudanca(true); }
void TForm1::Edit9Change() { RegraMudanca(true); }
void TForm1::Edit10Change() { RegraMudanca(true); }
void TForm1::Edit11Change() { RegraMudanca(true); }
void TForm1::Edit12Change() { RegraMudanca(true); }

// Enter rules: entering a box reloads every box from the selected unit, so a press of "Alterar
// Configuração" finds at most the last entered box differing from the stored values.
void TForm1::RegraEntrada()
{
    if (m_focoProgramatico > 0 || ComboBox1->count() == 0)
        return;
    MostraDados(ComboBox1->currentIndex() + 1);
}

void TForm1::Edit3Enter() { RegraEntrada(); }
void TForm1::Edit7Enter() { RegraEntrada(); }
void TForm1::Edit8Enter() { RegraEntrada(); }
void TForm1::Edit9Enter() { RegraEntrada(); }
void TForm1::Edit10Enter() { RegraEntrada(); }
void TForm1::Edit11Enter() { RegraEntrada(); }
void TForm1::Edit12Enter() { RegraEntrada(); }

// Key filters: every typed character is judged by its code; 0 discards it.
namespace {

bool CaractereDeEndereco(char16_t c)
{
    return c == u'\b' || c == u'.' || (c >= u'0' && c <= u'9');
}

bool CaractereDePorta(char16_t c)
{
    return c == u'\b' || (c >= u'0' && c <= u'9');
}

} // namespace

void TForm1::Edit7KeyPress(char16_t &Key)
{
    if (!CaractereDeEndereco(Key))
        Key = 0;
}
void TForm1::Edit8KeyPress(char16_t &Key)
{
    if (!CaractereDeEndereco(Key))
        Key = 0;
}
void TForm1::Edit9KeyPress(char16_t &Key)
{
    if (!CaractereDeEndereco(Key))
        Key = 0;
}
void TForm1::Edit10KeyPress(char16_t &Key)
{
    if (!CaractereDeEndereco(Key))
        Key = 0;
}
void TForm1::Edit11KeyPress(char16_t &Key)
{
    if (!CaractereDePorta(Key))
        Key = 0;
}
void TForm1::Edit12KeyPress(char16_t &Key)
{
    if (!CaractereDePorta(Key))
        Key = 0;
}
