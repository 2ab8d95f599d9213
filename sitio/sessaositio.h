#pragma once

// The site's work without its window: the link, the search and Check (and the ranges they sweep),
// the plan and its rows (the model, which reads each unit's state from the run), the check of the
// plan, the commission and its record, the fills, and whether any of it is under way. Paths come in and the notice's words go out;
// the window (sitio/janelasitio.*) keeps its controls, dialogs, drops and close, and follows the
// signals below. Tests drive it with no widget at all.

#include "sitio/conferencia.h"
#include "sitio/enlacesitio.h"
#include "sitio/faixassitio.h"
#include "sitio/resumositio.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class AplicacaoSitio;
class ModeloSitio;
class ProcuraSitio;
class QTimer;

class SessaoSitio : public QObject
{
    Q_OBJECT

public:
    // Opens the link for an adapter (empty: every adapter): the program's opens the UDP link
    // (AbreEnlaceUdp), a test's a scripted one.
    using FabricaEnlace = std::function<AberturaEnlace(const QString &adaptador)>;

    // What is under way; anything but Livre leaves the plan and the options alone.
    enum class Ocupacao
    {
        Livre,
        Procurando,    // Search's search
        Verificando,   // Check's search: nothing is sent but the search
        Conferindo,    // the search has ended, its check is at the next turn of the event loop
        Comissionando, // a commission
    };
    Q_ENUM(Ocupacao)
    using Progresso = ProgressoSitio;
    // A commission's options, as apply's.
    struct Opcoes
    {
        int esperaMs = 0;
        std::optional<int> tentativas;
        bool configura = false;
    };

    explicit SessaoSitio(FabricaEnlace fabrica, QObject *parent = nullptr);
    ~SessaoSitio() override;

    // Opens the link again, for `adaptador`; not while anything is under way.
    void abreEnlace(const QString &adaptador);
    bool temEnlace() const { return bool(m_enlace); }

    // A search of `esperaMs`: Search's, or Check's (`verifica`), whose summary says what would change.
    // Every search sweeps the ranges too.
    void procura(int esperaMs, bool verifica);
    // The ranges swept besides the broadcast (sitio/faixassitio.h), remembered for the next run (a
    // plan's "# range" lines, opened with it, are swept for this session only); not
    // while anything is under way. False, with the engine's words in the notice, when `texto` is
    // wrong: the ranges stay as they were.
    bool defineFaixas(const QString &texto);
    const QStringList &faixas() const { return m_faixas.itens; }
    // The checked plan, run on the units; false when it cannot start (see motivoSemComissao).
    bool comissiona(const Opcoes &opcoes);
    void para(); // the search or the run under way

    // False, with the reason in the notice, when it could not be done.
    bool abrePlano(const QString &caminho);
    bool gravaPlano(const QString &caminho);
    bool gravaRegistro(const QString &caminho);
    // The model's rows to fill, in the table's order; none: the notice says to select some.
    bool preencheEnderecos(const QList<int> &linhas, const QString &primeiro) { return preenche(linhas, CelulaPlano::IP, primeiro); }
    bool preencheNomes(const QList<int> &linhas, const QString &padrao, int primeiro)
    {
        return preenche(linhas, CelulaPlano::Nome, padrao, primeiro);
    }
    // The plan checked again at the next turn of the event loop (an edit, an option).
    void confere();

    ModeloSitio &modelo() { return *m_modelo; }
    const ModeloSitio &modelo() const { return *m_modelo; }
    const AplicacaoSitio &aplicacao() const { return *m_aplicacao; }
    const Conferencia &conferencia() const { return m_conferencia; }
    Ocupacao ocupacao() const;
    bool ocupada() const { return ocupacao() != Ocupacao::Livre; }
    bool procuraEmCurso() const;
    bool comissaoEmCurso() const;
    bool podeComissionar() const;
    QString motivoSemComissao() const; // why Commission is off; empty when it is not, or while a run is under way
    QString aviso() const { return m_aviso; }
    QString resumo() const { return m_resumo; }
    Progresso progresso() const { return m_progresso; }
    void atualizaResumo(); // the summary of the rows, again (as when the language changes)

signals:
    void ocupacaoMudou(SessaoSitio::Ocupacao ocupacao);
    void mudou(); // the link, the check or what is under way: what the controls follow
    void avisoMudou(const QString &aviso);
    void resumoMudou(); // the summary or the progress
    void procuraTerminou();
    void comissaoTerminou();

private:
    void mostraAviso(const QString &texto);
    void defineResumo(const QString &texto);
    void mudaOcupacao();
    void reconfere();
    void procuraAcabou(const QList<UnidadeAchada> &unidades);
    void procuraConferida();
    void procuraInterrompida(const QString &falha); // empty: stopped
    // `lembra`: for the next run too (typed in Search addresses…; a plan's are this session's only).
    void tomaFaixas(FaixasSitio faixas, bool lembra);
    void comissaoAcabou(const QString &falha);
    // The fill of `linhas`: addresses from `primeiro`, or names of the pattern `primeiro` from `numero`.
    bool preenche(const QList<int> &linhas, CelulaPlano celula, const QString &primeiro, int numero = 0);

    FabricaEnlace m_fabrica;
    std::unique_ptr<Enlace> m_enlace;
    AplicacaoSitio *m_aplicacao;
    ModeloSitio *m_modelo;
    ProcuraSitio *m_procura;
    QTimer *m_conferir;
    Conferencia m_conferencia;
    QList<UnidadeAchada> m_ultimaProcura;
    FaixasSitio m_faixas;
    bool m_verificando = false;       // the search under way is Check's
    bool m_conferindoProcura = false; // the search has ended, its check is at the next turn
    Ocupacao m_ocupacaoDita = Ocupacao::Livre;
    QString m_aviso;
    QString m_resumo;
    Progresso m_progresso;
};
