#include "ui/tform1.h"

#include "link/ascii.h"
#include "link/erro.h"
#include "link/linhalog.h"
#include "link/receptor.h"
#include "ui/caixasmensagem.h"
#include "ui/despacho.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The states that would take a fixed window beyond its size.
constexpr Qt::WindowStates EstadosAmpliados = Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

TForm1::TForm1(Ambiente ambiente, QWidget *parent)
    : QWidget(parent), m_ambiente(std::move(ambiente))
{
    CriaControles();
    // The sender first, then the listener: the window exists only with both open.
    IdUDPClient1 = m_ambiente.criaEmissor();
    IdUDPServer1 = new ReceptorUdp(m_ambiente.portaEscuta, m_ambiente.enderecoEscuta, this);
    IdUDPServer1->setObjectName(u"IdUDPServer1"_s);
    IdUDPServer1->setLimiteFila(m_ambiente.limiteFila);
    LigaEventos();
    connect(IdUDPServer1, &ReceptorUdp::loteEntregue, this, &TForm1::DescarregaListagem);
    connect(IdUDPServer1, &ReceptorUdp::loteEntregue, this, &TForm1::DescarregaLog);
    connect(IdUDPServer1, &ReceptorUdp::descartados, this, &TForm1::IdUDPServer1Descartados);
    connect(IdUDPServer1, &ReceptorUdp::descartadosPeloSistema, this, &TForm1::IdUDPServer1DescartadosSistema);
    connect(IdUDPServer1, &ReceptorUdp::falhou, this, &TForm1::IdUDPServer1Falhou);
}

TForm1::~TForm1()
{
    // Nothing a handler touches may go before the listener has stopped.
    IdUDPServer1->para();
}

void TForm1::closeEvent(QCloseEvent *evento)
{
    // Closing ends everything at once: no queued datagram is handled, no timer fires, and the
    // commands a provisioning run had not sent are dropped.
    m_fechado = true;
    IdUDPServer1->para();
    Timer1->stop();
    TimerSemResposta->stop();
    m_execucao.Encerra();
    QWidget::closeEvent(evento);
}

void TForm1::changeEvent(QEvent *evento)
{
    // The window has a fixed size, so it is never maximised or full screen. Its own title bar never
    // asks for that (RecusaAmpliacao withdraws what Qt's Wayland title bar asks); a window manager or
    // compositor that grants it all the same, by a shortcut of its own, gets the state given back
    // here, once the change in progress is over. The size stays: Qt keeps the window within its
    // minimum and maximum.
    if (evento->type() == QEvent::WindowStateChange && (windowState() & EstadosAmpliados))
        QMetaObject::invokeMethod(
            this, [this] { setWindowState(windowState() & ~EstadosAmpliados); }, Qt::QueuedConnection);
    QWidget::changeEvent(evento);
}

void TForm1::EnviaComando(const QString &destino, const QString &comando)
{
    if (!destino.isEmpty())
        m_host = destino;
    const QByteArray dados = TextoParaBytes(comando);
    if (dados.isEmpty() || m_fechado)
        return;
    IdUDPClient1->envia(m_host, PortaUnidade, dados);
}

void TForm1::ExecutaAcao(const std::function<void()> &acao)
{
    // What the action did before the error stays done; the operator sees why it stopped.
    try {
        acao();
    } catch (const Erro &erro) {
        MostraErro(erro.texto());
    } catch (const std::exception &erro) {
        MostraErro(QString::fromLocal8Bit(erro.what()));
    }
}

void TForm1::IdUDPServer1UDPRead(const Datagrama &datagrama)
{
    try {
        const QString texto = BytesParaTexto(datagrama.dados);
        const Rotas rotas = Despacha(texto, m_execucao.AguardaResposta(datagrama.remetente), Timer1->isActive());
        if (rotas.registraLog)
            RegistraLinha(LinhaLog(datagrama.remetente, datagrama.portaLocal, texto));
        if (rotas.adicionaUnidade) {
            AddUR(datagrama.remetente, texto);
            if (IdUDPServer1->entregando())
                m_listagemPendente.habilita = true;
            else
                HabilitaComponentes();
        }
        // The later routes change or read the controls: what the earlier replies listed goes first.
        if (rotas.iniciaTimer || rotas.avancaFila)
            DescarregaListagem();
        if (rotas.iniciaTimer) {
            Timer1->start();
            DesabilitaComponentes();
        }
        if (rotas.avancaFila)
            AvancaFila();
    } catch (...) {
        // An error while a datagram is handled ends that datagram's handling, silently. (A refused
        // send of a provisioning run does not come here: AvancaFila ends the run and says why.)
    }
}

// The queue of received datagrams overflowed: how many went, in the log box where the gap is.
void TForm1::IdUDPServer1Descartados(qint64 quantidade)
{
    RegistraLinha(u"Fila de recepção cheia: %1 datagramas descartados."_s.arg(quantidade));
}

// The system dropped datagrams before the listener read them (the socket's receive buffer was
// full): said the same way, naming the system, since raising its cap is the cure.
void TForm1::IdUDPServer1DescartadosSistema(qint64 quantidade)
{
    RegistraLinha(u"Buffer de recepção do sistema cheio: %1 datagramas descartados."_s.arg(quantidade));
}

// The listener stopped receiving and is making its socket again: the operator must know, or a dead
// listener would look like a quiet network.
void TForm1::IdUDPServer1Falhou(const QString &texto)
{
    if (!m_fechado)
        MostraErro(texto);
}

const UnidadeRemota &TForm1::UnidadeSelecionada() const
{
    // A search started while a message box of the press was open can empty the list under it.
    static const UnidadeRemota nenhuma;
    const int indice = ComboBox1->currentIndex();
    return indice < 0 ? nenhuma : m_tabela.Unidade(indice + 1);
}
