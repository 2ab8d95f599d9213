#pragma once

// radozodiri-site's window: a whole site in one table, a view over the session (SessaoSitio).
//
// The session does the work without a widget: it opens the engine's link, searches, keeps the
// rows (the units a search found and the rows of a plan, matched by serial number, in ModeloSitio,
// which reads each unit's state from the run), checks every edit of a plan cell at the next turn of
// the event loop by the engine's own plan reader and check, runs the commission and writes the
// record. The window builds the controls, shows the model in its table (TabelaSitio, through a
// sort-and-filter proxy), asks for files and values in dialogs (sitio/dialogossitio.h), takes
// dropped plans, asks before closing on a run, and follows the session's signals: its notice, its
// summary and what is under way. Nothing here talks to a socket.

#include "sitio/sessaositio.h"
#include "sitio/tabelasitio.h"

#include <QMainWindow>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class OpcoesSitio;

class JanelaSitio : public QMainWindow
{
    Q_OBJECT

public:
    // Opens the link for an adapter (empty: every adapter): the program's opens the UDP link
    // (AbreEnlaceUdp), a test's a scripted one.
    using FabricaEnlace = SessaoSitio::FabricaEnlace;

    // Asks where to save a file (title, suggested path, filter); empty: cancelled. The program's is
    // Qt's file dialog; a test gives the name itself.
    using EscolheGravacao = std::function<QString(const QString &titulo, const QString &sugestao, const QString &filtro)>;

    explicit JanelaSitio(FabricaEnlace fabrica, QWidget *parent = nullptr);
    ~JanelaSitio() override;

    // What the buttons do, without their dialogs: for the program's argument, a dropped file and
    // the tests. False, with the reason in the notice line, when it could not be done.
    bool abrePlano(const QString &caminho);
    bool gravaPlano(const QString &caminho);
    bool gravaRegistro(const QString &caminho) { return m_sessao->gravaRegistro(caminho); }
    bool preencheEnderecos(const QString &primeiro) { return m_sessao->preencheEnderecos(m_tabela->linhasSelecionadas(), primeiro); }
    // The ranges (sitio/faixassitio.h), then a search that sweeps them too.
    bool procuraEnderecos(const QString &faixas);
    bool preencheNomes(const QString &padrao, int primeiro)
    {
        return m_sessao->preencheNomes(m_tabela->linhasSelecionadas(), padrao, primeiro);
    }

    void defineEscolhaGravacao(EscolheGravacao escolhe) { m_escolheGravacao = std::move(escolhe); }

    SessaoSitio &sessao() { return *m_sessao; }
    ModeloSitio &modelo() { return m_sessao->modelo(); }
    const AplicacaoSitio &aplicacao() const { return m_sessao->aplicacao(); }
    const Conferencia &conferencia() const { return m_sessao->conferencia(); }
    QString aviso() const { return m_sessao->aviso(); }
    bool ocupada() const { return m_sessao->ocupada(); } // a search or a run is under way

signals:
    void procuraTerminou();
    void comissaoTerminou();

protected:
    void closeEvent(QCloseEvent *evento) override;
    void dragEnterEvent(QDragEnterEvent *evento) override;
    void dropEvent(QDropEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    void criaControles();
    void traduz(); // every text of the window, again when the language changes
    void abreEnlace();
    void atualizaControles();
    void mostraAviso(const QString &texto);
    void mostraResumo();
    void fechaSePedido(); // the close that waited for the work under way
    void comissiona();

    SessaoSitio *m_sessao;
    EscolheGravacao m_escolheGravacao;
    bool m_fecharDepois = false;

    QComboBox *m_adaptador;
    QPushButton *m_procurar;
    QPushButton *m_procurarEnderecos;
    QPushButton *m_tentarDeNovo;
    QPushButton *m_abrirPlano;
    QPushButton *m_salvarPlano;
    QPushButton *m_preencherEnderecos;
    QPushButton *m_preencherNomes;
    QPushButton *m_verificar;
    QCheckBox *m_configurarLeitoras;
    QPushButton *m_comissionar;
    QPushButton *m_parar;
    QPushButton *m_salvarRegistro;
    QCheckBox *m_soAtencao;
    QLabel *m_aviso;
    QLabel *m_motivo;
    TabelaSitio *m_tabela;
    QLabel *m_resumo;
    QProgressBar *m_progresso;
    OpcoesSitio *m_opcoes;
    QLabel *m_rotuloAdaptador;
};
