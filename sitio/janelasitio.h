#pragma once

// radozodiri-site's window: a whole site in one table.
//
// The rows are the units a search found and the rows of a plan, matched by serial number
// (sitio/juncao.*), kept by one model (ModeloSitio) that a sort-and-filter proxy shows in a
// QTableView. Every edit of a plan cell is checked, at the next turn of the event loop, by the
// engine's own plan reader and plan check (sitio/conferencia.*); Commission stays off while any
// fault remains and says why. The engine is reached through three small files, each the one place
// its call lives: the link (sitio/enlacesitio.*), the search (sitio/procurasitio.*) and the
// commissioning run (sitio/aplicacaositio.*). Nothing here talks to a socket.

#include "sitio/conferencia.h"
#include "sitio/enlacesitio.h"

#include <QHash>
#include <QMainWindow>
#include <QSet>

#include <functional>
#include <memory>

class AplicacaoSitio;
class Enlace;
class ModeloSitio;
class ProcuraSitio;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QSpinBox;
class CaixaTentativas;
class QTableView;
class QTimer;

class JanelaSitio : public QMainWindow
{
    Q_OBJECT

public:
    // Opens the link for an adapter (empty: every adapter): the program's opens the UDP link
    // (AbreEnlaceUdp), a test's a scripted one.
    using FabricaEnlace = std::function<AberturaEnlace(const QString &adaptador)>;

    // Asks where to save a file (title, suggested path, filter); empty: cancelled. The program's is
    // Qt's file dialog; a test gives the name itself.
    using EscolheGravacao = std::function<QString(const QString &titulo, const QString &sugestao, const QString &filtro)>;

    explicit JanelaSitio(FabricaEnlace fabrica, QWidget *parent = nullptr);
    ~JanelaSitio() override;

    // What the buttons do, without their dialogs: for the program's argument, a dropped file and
    // the tests. False, with the reason in the notice line, when it could not be done.
    bool abrePlano(const QString &caminho);
    bool gravaPlano(const QString &caminho);
    bool gravaRegistro(const QString &caminho);
    bool preencheEnderecos(const QString &primeiro);
    bool preencheNomes(const QString &padrao, int primeiro);

    void defineEscolhaGravacao(EscolheGravacao escolhe) { m_escolheGravacao = std::move(escolhe); }

    ModeloSitio &modelo() { return *m_modelo; }
    const AplicacaoSitio &aplicacao() const { return *m_aplicacao; }
    const Conferencia &conferencia() const { return m_conferencia; }
    QString aviso() const;
    bool ocupada() const; // a search or a run is under way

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
    void procura();
    void confere(); // the check, at the next turn of the event loop
    void reconfere();
    void atualizaControles();
    void mostraAviso(const QString &texto);
    void procuraAcabou(const QList<UnidadeAchada> &unidades);
    void procuraConferida(); // the plan checked against the search that ended
    void comissiona();
    void para();
    void mostraComissao(); // the run's states in their rows
    void comissaoAcabou();
    void atualizaResumo();
    QList<int> linhasSelecionadas() const; // the model's rows, in the table's order
    // A fill's frame: the selected rows (none: the notice says to select some), the values the other
    // rows hold in that cell, found or planned, which the fill goes around, and the cells filled.
    QList<int> linhasAPreencher();
    QSet<QString> emUsoForaDe(const QList<int> &selecionadas, CelulaPlano celula) const;
    void preenche(const QList<int> &selecionadas, CelulaPlano celula, const QStringList &valores);
    void acaoAbrePlano();
    void acaoGravaPlano();
    void acaoGravaRegistro();
    void acaoPreencheEnderecos();
    void acaoPreencheNomes();

    FabricaEnlace m_fabrica;
    EscolheGravacao m_escolheGravacao;
    std::unique_ptr<Enlace> m_enlace;
    ModeloSitio *m_modelo;
    QSortFilterProxyModel *m_filtro;
    ProcuraSitio *m_procura;
    AplicacaoSitio *m_aplicacao;
    QTimer *m_conferir;
    Conferencia m_conferencia;
    QList<UnidadeAchada> m_ultimaProcura;
    bool m_verificando = false;       // the search under way is Check's
    bool m_conferindoProcura = false; // the search has ended, its check is at the next turn
    bool m_fecharDepois = false;
    bool m_portaOcupada = false;
    bool m_comissaoAgendada = false;
    QHash<QString, int> m_linhaDaSerie; // the run's units, by serial number -> the model's rows

    QComboBox *m_adaptador;
    QPushButton *m_procurar;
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
    QLabel *m_rotuloEspera;
    QSpinBox *m_espera;
    QLabel *m_rotuloTentativas;
    CaixaTentativas *m_tentativas;
    QLabel *m_aviso;
    QLabel *m_motivo;
    QTableView *m_tabela;
    QLabel *m_resumo;
    QProgressBar *m_progresso;
    class QGroupBox *m_opcoes;
    QLabel *m_rotuloAdaptador;
};
