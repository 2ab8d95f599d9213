#pragma once

// The main window and all that the operator sees.
//
// TForm1 builds the controls (layout.cpp) and turns what the library answers into widget changes
// and message boxes. Datagrams arrive from ReceptorUdp one at a time on this thread and go to
// IdUDPServer1UDPRead, which asks Despacha (despacho.h) for their routes: a discovery reply goes to
// AddUR and the unit table (unidades/), an acknowledgement starts the re-search timer, and an answer
// of the unit being provisioned advances ExecucaoConfiguracao (config/). Every command leaves through
// EnviaComando. The rules of the controls' states are in estadocontroles.cpp, discovery in
// descoberta.cpp, settings and provisioning in configuracao.cpp, the manual command and the log box in
// comandomanual.cpp.
//
// An error that stops an operator's or the timer's action is caught by ExecutaAcao and shown in the
// error box; one raised while a datagram is handled is dropped, and that datagram's handling ends,
// except a provisioning run's refused send, which ends the run and is shown in the error box once
// the datagram has been handled.
// A failure of the listener itself is shown in the error box too.
//
// The listener hands datagrams over in runs. While a run is under way, the log lines and what the
// discovery replies do to the unit list and the boxes are gathered, and done once when the run ends
// (or before a route that changes the controls): the end state is the one reply-by-reply handling
// gives, at a fraction of the cost.

#include "config/execucaoconfiguracao.h"
#include "link/datagrama.h"
#include "link/emissor.h"
#include "ui/ambiente.h"
#include "unidades/tabelaunidades.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class CaixaEdicao;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class ReceptorUdp;

class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // Opens the sender and the listener; raises ErroSocket when either cannot be had.
    explicit TForm1(Ambiente ambiente = Ambiente::Padrao(), QWidget *parent = nullptr);
    ~TForm1() override;

    // Read-only views for the tests and the tools that watch the window.
    const TabelaUnidades &Tabela() const { return m_tabela; }
    const ExecucaoConfiguracao &Execucao() const { return m_execucao; }
    const QString &Host() const { return m_host; }

    // The dispatch of one received datagram; the listener calls it, and so can a fuzzer.
    void IdUDPServer1UDPRead(const Datagrama &datagrama);

protected:
    void closeEvent(QCloseEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    // layout.cpp
    void CriaControles();
    void LigaEventos();

    // The link
    void EnviaComando(const QString &destino, const QString &comando);
    void ExecutaAcao(const std::function<void()> &acao);

    void IdUDPServer1Descartados(qint64 quantidade);
    void IdUDPServer1DescartadosSistema(qint64 quantidade);
    void IdUDPServer1Falhou(const QString &texto);

    // descoberta.cpp
    void Button1Click();
    void ComboBox1Select(int indice);
    void ProcuraUR();
    void AddUR(const QString &remetente, const QString &texto);
    void MostraDados(int slot);
    void ApagaDados();
    void DescarregaListagem();
    void IniciaEsperaResposta();
    void TimerSemRespostaTimer();

    // estadocontroles.cpp
    void HabilitaComponentes();
    void DesabilitaComponentes();
    void DesabilitaConfiguracao();
    void MostraExecucao(bool emExecucao);
    void RegraMudanca(bool habilitaBroadcast);
    void RegraEntrada();
    void Edit3Change();
    void Edit7Change();
    void Edit8Change();
    void Edit9Change();
    void Edit10Change();
    void Edit11Change();
    void Edit12Change();
    void Edit3Enter();
    void Edit7Enter();
    void Edit8Enter();
    void Edit9Enter();
    void Edit10Enter();
    void Edit11Enter();
    void Edit12Enter();
    void Edit7KeyPress(char16_t &Key);
    void Edit8KeyPress(char16_t &Key);
    void Edit9KeyPress(char16_t &Key);
    void Edit10KeyPress(char16_t &Key);
    void Edit11KeyPress(char16_t &Key);
    void Edit12KeyPress(char16_t &Key);

    // configuracao.cpp
    void Button6Click();
    void Timer1Timer();
    void Button7Click();
    void AvancaFila();
    void TerminaExecucao();
    void Button4Click();

    // comandomanual.cpp
    void Button3Click();
    void Button5Click();
    void RegistraLinha(const QString &linha);
    void DescarregaLog();

    class SemEntradaProgramatica;
    const UnidadeRemota &UnidadeSelecionada() const;

    Ambiente m_ambiente;
    std::unique_ptr<Emissor> IdUDPClient1;
    ReceptorUdp *IdUDPServer1 = nullptr;
    QString m_host; // the sender's current destination
    bool m_fechado = false;

    TabelaUnidades m_tabela;
    ExecucaoConfiguracao m_execucao;
    bool m_respostaDesdeProcura = false;
    int m_focoProgramatico = 0;    // > 0 while the program itself moves the focus
    QStringList m_linhasPendentes; // log lines of the hand-overs under way, appended together
    // What the discovery replies of the hand-overs under way do to the controls, done together.
    struct ListagemPendente
    {
        QStringList entradas;  // new entries of the unit list, in arrival order
        int selecionar = -1;   // the last entry the selection rule chose; -1: none
        bool habilita = false; // HabilitaComponentes is due
    } m_listagemPendente;

    // The controls, by the names the operator's manual uses; each carries its name as objectName,
    // by which tests and tools find it.
    QGroupBox *GroupBox1 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QGroupBox *GroupBox4 = nullptr;
    QPushButton *Button1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QPushButton *Button3 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *Button5 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Label12 = nullptr;
    CaixaEdicao *Edit3 = nullptr;
    QLineEdit *Edit13 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QLineEdit *Edit6 = nullptr;
    QLineEdit *Edit2 = nullptr;
    CaixaEdicao *Edit7 = nullptr;
    CaixaEdicao *Edit8 = nullptr;
    CaixaEdicao *Edit9 = nullptr;
    CaixaEdicao *Edit10 = nullptr;
    CaixaEdicao *Edit11 = nullptr;
    CaixaEdicao *Edit12 = nullptr;
    QPushButton *Button6 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QPushButton *Button7 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QProgressBar *ProgressBar2 = nullptr;
    QPushButton *Button4 = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *TimerSemResposta = nullptr;
};
