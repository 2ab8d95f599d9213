// The search, the unit list and the display of the selected unit.

#include "ui/tform1.h"

#include "link/comandos.h"
#include "link/datagrama.h"
#include "ui/caixaedicao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

void TForm1::Button1Click()
{
    ExecutaAcao([this] {
        DesabilitaComponentes();
        IniciaEsperaResposta();
        ProcuraUR();
    });
}

void TForm1::ComboBox1Select(int)
{
    if (ComboBox1->count() > 0)
        MostraDados(ComboBox1->currentIndex() + 1);
}

void TForm1::ProcuraUR()
{
    EnviaComando(QString::fromLatin1(EnderecoBroadcast), QString::fromUtf16(ComandoDescoberta));
    // The boxes are emptied while the list still holds the last search's entries, so their change
    // rules enable the settings controls; the search ends with both disabled.
    ApagaDados();
    m_tabela.IniciaProcura();
    ComboBox1->clear();
    DesabilitaConfiguracao();
}

// A search that nobody answers would leave "Procurar UR" disabled for good: after 3 seconds without
// a discovery reply it is usable again, and nothing else changes.
void TForm1::IniciaEsperaResposta()
{
    m_respostaDesdeProcura = false;
    TimerSemResposta->start();
}

void TForm1::TimerSemRespostaTimer()
{
    if (!m_respostaDesdeProcura)
        Button1->setEnabled(true);
}

void TForm1::AddUR(const QString &remetente, const QString &texto)
{
    m_respostaDesdeProcura = true;
    const TabelaUnidades::Registro registro = m_tabela.AddUR(remetente, texto);
    if (registro.avisaCheia)
        RegistraLinha(u"Tabela de unidades cheia: %1 unidades listadas; as demais respostas desta procura não são listadas."_s
                          .arg(TabelaUnidades::Capacidade));
    if (!registro.listado)
        return;
    if (IdUDPServer1->entregando()) {
        // Only the last selection of the run shows: each one rewrites the same boxes.
        m_listagemPendente.entradas << registro.entrada;
        if (registro.selecionar >= 0)
            m_listagemPendente.selecionar = registro.selecionar;
        return;
    }
    ComboBox1->addItem(registro.entrada);
    if (registro.selecionar >= 0) {
        ComboBox1->setCurrentIndex(registro.selecionar);
        MostraDados(registro.selecionar + 1);
    }
}

// The entries gathered during a run of hand-overs, then the last selection and the enabling: the
// state that adding, selecting, showing and enabling after each reply would have left.
void TForm1::DescarregaListagem()
{
    ListagemPendente pendente = std::exchange(m_listagemPendente, {});
    if (!pendente.entradas.isEmpty())
        ComboBox1->addItems(pendente.entradas);
    if (pendente.selecionar >= 0) {
        ComboBox1->setCurrentIndex(pendente.selecionar);
        MostraDados(pendente.selecionar + 1);
    }
    if (pendente.habilita)
        HabilitaComponentes();
}

void TForm1::MostraDados(int slot)
{
    const UnidadeRemota &unidade = m_tabela.Unidade(slot);
    Edit3->setText(unidade.Nome);
    Edit13->setText(unidade.Modelo);
    Edit4->setText(unidade.VersaoFirmware);
    Edit5->setText(unidade.NumeroSerie);
    Edit6->setText(unidade.Memoria);
    Edit2->setText(unidade.MacAddress);
    Edit7->setText(unidade.IPLocal);
    Edit8->setText(unidade.IPServidor);
    Edit9->setText(unidade.Roteador);
    Edit10->setText(unidade.Mascara);
    Edit11->setText(QString::number(unidade.PortaEntrada));
    Edit12->setText(QString::number(unidade.PortaSaida));
    // After all twelve: their change rules enabled these, and only an edit may.
    DesabilitaConfiguracao();
}

void TForm1::ApagaDados()
{
    Edit3->Limpa();
    Edit13->clear();
    Edit4->clear();
    Edit5->clear();
    Edit6->clear();
    Edit2->clear();
    Edit7->Limpa();
    Edit8->Limpa();
    Edit9->Limpa();
    Edit10->Limpa();
    Edit11->Limpa();
    Edit12->Limpa();
}
