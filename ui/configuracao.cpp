// "Alterar Configuração" with its re-search, and "Configura UR" with its paced run.

#include "ui/tform1.h"

#include "config/comandoconfiguracao.h"
#include "config/sequenciaconfiguracao.h"
#include "link/datagrama.h"
#include "link/erro.h"
#include "ui/caixaedicao.h"
#include "ui/caixasmensagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>

namespace {

// The boxes and the selected unit as the settings press reads them, check by check.
class FonteJanela : public FonteConfiguracao
{
public:
    FonteJanela(std::function<QString(CaixaConfiguracao)> texto, std::function<const UnidadeRemota &()> unidade,
                std::function<void()> apontaBroadcast)
        : m_texto(std::move(texto)), m_unidade(std::move(unidade)), m_apontaBroadcast(std::move(apontaBroadcast))
    {
    }
    QString Texto(CaixaConfiguracao caixa) const override { return m_texto(caixa); }
    const UnidadeRemota &Unidade() const override { return m_unidade(); }
    void Avisa(const QString &mensagem) override { MostraValidacao(mensagem); }
    void ApontaBroadcast() override { m_apontaBroadcast(); }

private:
    std::function<QString(CaixaConfiguracao)> m_texto;
    std::function<const UnidadeRemota &()> m_unidade;
    std::function<void()> m_apontaBroadcast;
};

} // namespace

void TForm1::Button6Click()
{
    ExecutaAcao([this] {
        if (ComboBox1->count() == 0)
            return;
        QString destino;
        if (CheckBox2->isChecked()) {
            destino = QString::fromLatin1(EnderecoBroadcast);
        } else {
            destino = UnidadeSelecionada().IPLocal;
            m_tabela.SetSerieSelecionada(UnidadeSelecionada().NumeroSerie);
        }

        const CaixaEdicao *caixas[] = {Edit3, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12};
        FonteJanela fonte([&caixas](CaixaConfiguracao c) { return caixas[int(c)]->text(); },
                          [this]() -> const UnidadeRemota & { return UnidadeSelecionada(); },
                          [this] { m_host = QString::fromLatin1(EnderecoBroadcast); });
        const QString comando = MontaComandoConfiguracao(fonte);
        if (!comando.isEmpty())
            EnviaComando(destino, comando);
    });
}

void TForm1::Timer1Timer()
{
    ExecutaAcao([this] {
        // Stopped before the search, so a search whose send fails is not repeated.
        Timer1->stop();
        IniciaEsperaResposta();
        ProcuraUR();
    });
}

void TForm1::Button7Click()
{
    ExecutaAcao([this] {
        if (ComboBox1->count() == 0)
            return;
        const UnidadeRemota &unidade = UnidadeSelecionada();
        const QString destino = unidade.IPLocal;
        // Built whole before the run starts: a firmware text that is not a number leaves no run behind.
        const QStringList fila = MontaFilaConfiguracao(m_ambiente.relogio(), unidade.VersaoFirmware,
                                                       ComboBox2->currentIndex());
        m_execucao.Inicia(fila, destino);
        ProgressBar2->setValue(1);
        MostraExecucao(true);
        try {
            EnviaComando(destino, fila.first());
        } catch (...) {
            // A run whose first command never left would wait for ever.
            TerminaExecucao();
            throw;
        }
    });
}

void TForm1::AvancaFila()
{
    if (const std::optional<QString> proximo = m_execucao.AvancaFila()) {
        try {
            // The run keeps its own destination, whatever was sent in between.
            EnviaComando(m_execucao.Destino(), *proximo);
        } catch (const ErroSocket &erro) {
            // Dropped, the unit's next datagram would count as the answer to a command never sent, and
            // the run could end with a full bar and a command missing. It ends as a refused first send
            // does; the box opens once this datagram's handling is over, so that no other datagram is
            // handled inside it.
            TerminaExecucao();
            QTimer::singleShot(0, this, [this, texto = erro.texto()] {
                if (!m_fechado)
                    MostraErro(texto);
            });
            return;
        }
        ProgressBar2->setValue(std::min(ProgressBar2->value() + 1, ProgressBar2->maximum()));
    } else {
        TerminaExecucao();
    }
}

void TForm1::TerminaExecucao()
{
    m_execucao.Encerra();
    MostraExecucao(false);
}

void TForm1::Button4Click()
{
    // "Atualiza FirmWare" is never enabled and does nothing.
}
