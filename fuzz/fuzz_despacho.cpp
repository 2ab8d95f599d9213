// libFuzzer target: the dispatch of one received datagram, through the same call the listener makes
// (TForm1::IdUDPServer1UDPRead), in the real window with its sends recorded instead of sent.
//
// The window is kept from one input to the next, as in a long session: its unit table fills up from
// a first search that half filled it, and a provisioning run ("Configura UR") is in progress
// whenever its button can start one. When the table is full the window is made afresh.
//
// Input: the first byte chooses the sender among a few (the unit being provisioned, another listed
// unit, a PC that is no unit, an address of another network); the rest is the datagram, cut to the
// 8192 bytes the listener delivers.
//
// Besides the sanitizers, it checks what must hold after every datagram: a send only as the
// answered step of the run, to the run's unit, at most one; at most two log lines (the datagram's
// and the notice of a full table); the unit list and the table agree.

#include "app/partida.h"
#include "link/ascii.h"
#include "link/datagrama.h"
#include "link/emissor.h"
#include "tests/comum/controles.h"
#include "ui/tform1.h"
#include "unidades/respostadescoberta.h"
#include "unidades/tabelaunidades.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The units of the first search; the first of them is the one provisioned.
constexpr int UnidadesIniciais = 500;
// The log box is emptied ("Limpar") past this many lines, so a long run keeps its memory.
constexpr int LinhasMaximas = 5000;

struct Envio
{
    QString host;
    quint16 porta = 0;
    QByteArray dados;
};

class EmissorGravador : public Emissor
{
public:
    explicit EmissorGravador(std::vector<Envio> &envios) : m_envios(envios) {}
    void envia(const QString &host, quint16 porta, const QByteArray &dados) override
    {
        m_envios.push_back({host, porta, dados});
    }

private:
    std::vector<Envio> &m_envios;
};

QString IpUnidade(int i)
{
    return u"10.38.%1.%2"_s.arg(1 + i / 250).arg(1 + i % 250);
}

const QString Remetentes[] = {IpUnidade(0), IpUnidade(1), u"10.38.0.1"_s, u"192.168.0.20"_s};

[[noreturn]] void Viola(const char *regra)
{
    std::fprintf(stderr, "fuzz_despacho: broken: %s\n", regra);
    std::abort();
}

class Bancada
{
public:
    Bancada()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        m_aplicacao = std::make_unique<QApplication>(m_argc, m_argv);
        ConfiguraFonte(*m_aplicacao);
        NovaJanela();
    }

    void datagrama(const uint8_t *dados, size_t tamanho)
    {
        if (m_janela->Tabela().QtdUnidades() >= TabelaUnidades::Capacidade)
            NovaJanela();
        IniciaExecucao();
        if (Memo1(*m_janela)->blockCount() > LinhasMaximas)
            Button5(*m_janela)->click();

        const QString &remetente = Remetentes[tamanho > 0 ? dados[0] % std::size(Remetentes) : 0];
        const QByteArray bytes = tamanho > 1
                                     ? QByteArray(reinterpret_cast<const char *>(dados + 1), qsizetype(std::min<size_t>(tamanho - 1, TamanhoMaximoDatagrama)))
                                     : QByteArray();

        const bool daUnidadeDaExecucao = m_janela->Execucao().AguardaResposta(remetente);
        const QString destino = m_janela->Execucao().Destino();
        const int linhasAntes = Linhas();
        m_envios.clear();

        m_janela->IdUDPServer1UDPRead(Datagrama{bytes, remetente, PortaEscuta});

        if (!m_envios.empty()) {
            if (!daUnidadeDaExecucao)
                Viola("a command was sent for a datagram that is not the run's answer");
            if (m_envios.size() > 1)
                Viola("more than one command for one answer");
            if (m_envios[0].host != destino || m_envios[0].porta != PortaUnidade)
                Viola("the run's next command went elsewhere than to its unit");
        }
        // "Limpar" may not have run in between, so the count only grows, by the line and the notice.
        if (Linhas() - linhasAntes > 2 || Linhas() < linhasAntes)
            Viola("one datagram wrote more than two log lines");
        const int listadas = std::min(m_janela->Tabela().QtdUnidades(), TabelaUnidades::Capacidade);
        if (ComboBox1(*m_janela)->count() != listadas)
            Viola("the unit list and the table disagree");
    }

private:
    int Linhas() const
    {
        return Memo1(*m_janela)->document()->isEmpty() ? 0 : Memo1(*m_janela)->blockCount();
    }

    void NovaJanela()
    {
        m_janela.reset();
        Ambiente ambiente;
        ambiente.criaEmissor = [this] { return std::make_unique<EmissorGravador>(m_envios); };
        ambiente.enderecoEscuta = QHostAddress::LocalHost;
        ambiente.portaEscuta = 0; // nothing is sent to it: the datagrams come by the call below
        ambiente.relogio = [] { return QDateTime(QDate(2025, 12, 14), QTime(7, 45, 9)); };
        m_janela = std::make_unique<TForm1>(std::move(ambiente));
        m_janela->show();

        Button1(*m_janela)->click();
        for (int i = 0; i < UnidadesIniciais; ++i) {
            CamposDescoberta campos;
            campos.serie = QString::number(i + 1).rightJustified(5, u'0');
            campos.firmware = u"0184"_s;
            campos.nome = u"UR%1"_s.arg(i + 1);
            const int forma = i % 3 == 0 ? 496 : (i % 3 == 1 ? 486 : 137);
            m_janela->IdUDPServer1UDPRead(
                Datagrama{TextoParaBytes(MontaRespostaDescoberta(campos, forma)), IpUnidade(i), PortaEscuta});
        }
        m_envios.clear();
    }

    // "Configura UR" for the selected unit (the first one listed) whenever it can be pressed.
    void IniciaExecucao()
    {
        if (m_janela->Execucao().Configurando() || !Button7(*m_janela)->isEnabled() || !Button7(*m_janela)->isVisible())
            return;
        ComboBox1(*m_janela)->setCurrentIndex(0);
        Button7(*m_janela)->click();
    }

    int m_argc = 1;
    char m_nome[16] = "fuzz_despacho";
    char *m_argv[2] = {m_nome, nullptr};
    std::unique_ptr<QApplication> m_aplicacao;
    std::vector<Envio> m_envios;
    std::unique_ptr<TForm1> m_janela;
};

Bancada *g_bancada = nullptr; // set once, before the first input

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Never destroyed: libFuzzer ends the process with exit(), after which Qt's own globals, which a
    // window needs to go away, may already be gone. It stays reachable, so it is no leak.
    static Bancada *const bancada = new Bancada;
    g_bancada = bancada;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    g_bancada->datagrama(dados, tamanho);
    return 0;
}
