/*
 * Runs the site's work for the window: a link made by the factory, a ProcuraSitio for Search and
 * Check, an AplicacaoSitio for commissions and a ModeloSitio for the rows. A search's units are
 * merged into the rows, and the plan is checked against them one event-loop turn later. Plan edits
 * ask for a check through a zero-interval single-shot timer, so several edits in one turn give a
 * single check. What is under way comes from the commission, the search and two flags, and every
 * change goes out on signals.
 */
#include "sitio/sessaositio.h"

#include "sitio/aplicacaositio.h"
#include "sitio/arquivoplano.h"
#include "sitio/juncao.h"
#include "sitio/modelositio.h"
#include "sitio/preenchimento.h"
#include "sitio/procurasitio.h"
#include "sitio/resumositio.h"

#include "motor/enlace.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

using namespace Qt::StringLiterals;

// The notice's and the summary's words are the window's, and keep its translation context.

SessaoSitio::SessaoSitio(FabricaEnlace fabrica, QObject *parent)
    : QObject(parent), m_fabrica(std::move(fabrica)), m_aplicacao(new AplicacaoSitio(this)),
      m_modelo(new ModeloSitio(*m_aplicacao, this)), m_procura(new ProcuraSitio(this)), m_conferir(new QTimer(this)),
      m_faixas(FaixasDaUltimaVez())
{
    // Single-shot with zero interval: confere starts the timer only when it is idle, so the check
    // runs once after the current turn however many edits came.
    m_conferir->setSingleShot(true);
    m_conferir->setInterval(0);
    connect(m_conferir, &QTimer::timeout, this, &SessaoSitio::reconfere);
    connect(m_modelo, &ModeloSitio::planoEditado, this, &SessaoSitio::confere);
    connect(m_procura, &ProcuraSitio::terminou, this, &SessaoSitio::procuraAcabou);
    connect(m_procura, &ProcuraSitio::falhou, this, &SessaoSitio::procuraInterrompida);
    // An empty failure text is how procuraInterrompida tells a stop from a failure.
    connect(m_procura, &ProcuraSitio::parou, this, [this] { procuraInterrompida({}); });
    // After the model's own connection: the rows read the run's new states by then.
    connect(m_aplicacao, &AplicacaoSitio::mudaram, this, &SessaoSitio::atualizaResumo);
    connect(m_aplicacao, &AplicacaoSitio::terminou, this, [this](bool, const QString &falha) { comissaoAcabou(falha); });
}

bool SessaoSitio::defineFaixas(const QString &texto)
{
    // Refused silently while busy. When the text is wrong, the notice holds the reader's error and
    // the ranges are kept.
    if (ocupada())
        return false;
    QString erro;
    std::optional<FaixasSitio> f = LeFaixasSitio(texto, erro);
    if (!f) {
        mostraAviso(erro);
        return false;
    }
    tomaFaixas(std::move(*f), true);
    mostraAviso({});
    return true;
}

void SessaoSitio::tomaFaixas(FaixasSitio faixas, bool lembra)
{
    m_faixas = std::move(faixas);
    if (lembra)
        LembraFaixas(m_faixas.itens);
    emit mudou();
}

SessaoSitio::~SessaoSitio() = default;

void SessaoSitio::abreEnlace(const QString &adaptador)
{
    if (ocupada())
        return;
    // The old link is let go before the factory runs, so a failed opening leaves the session with
    // no link, and searches and commissions are refused.
    m_enlace.reset();
    AberturaEnlace a = m_fabrica(adaptador);
    if (!a.enlace) {
        mostraAviso(AvisoSemEnlace(a));
        emit mudou();
        return;
    }
    m_enlace = std::move(a.enlace);
    AvisaDoEnlace(*m_enlace, this, [this](const QString &aviso) { mostraAviso(aviso); });
    mostraAviso({});
    emit mudou();
}

SessaoSitio::Ocupacao SessaoSitio::ocupacao() const
{
    // The commission comes first, then a search (Check's when m_verificando is set), then the
    // check that follows a search; Livre only when none of these holds.
    if (m_aplicacao->emCurso())
        return Ocupacao::Comissionando;
    if (m_procura->emCurso())
        return m_verificando ? Ocupacao::Verificando : Ocupacao::Procurando;
    return m_conferindoProcura ? Ocupacao::Conferindo : Ocupacao::Livre;
}

bool SessaoSitio::procuraEmCurso() const
{
    return m_procura->emCurso();
}

bool SessaoSitio::comissaoEmCurso() const
{
    return m_aplicacao->emCurso();
}

void SessaoSitio::mudaOcupacao()
{
    // ocupacaoMudou is emitted only on a real change, but mudou every time, because the controls
    // follow more than the occupation.
    if (const Ocupacao agora = ocupacao(); agora != m_ocupacaoDita) {
        m_ocupacaoDita = agora;
        emit ocupacaoMudou(agora);
    }
    emit mudou();
}

void SessaoSitio::mostraAviso(const QString &texto)
{
    m_aviso = texto;
    emit avisoMudou(texto);
}

void SessaoSitio::defineResumo(const QString &texto)
{
    m_resumo = texto;
    emit resumoMudou();
}

void SessaoSitio::procura(int esperaMs, bool verifica)
{
    if (!m_enlace || ocupada())
        return;
    m_verificando = verifica;
    // {0, 0} gives a busy bar with no measure while the search runs.
    m_progresso = {0, 0};
    defineResumo(QCoreApplication::translate("JanelaSitio", "Searching…"));
    m_procura->inicia(*m_enlace, esperaMs, m_faixas.faixa);
    mudaOcupacao();
}

void SessaoSitio::procuraAcabou(const QList<UnidadeAchada> &unidades)
{
    // Kept for every later check, including the ones that edits ask for.
    m_ultimaProcura = unidades;
    m_modelo->defineLinhas(JuntaProcura(m_modelo->linhas(), unidades), true);
    // The plan checked against the search at the next turn of the event loop: with a thousand rows
    // the table's new rows and the check are each long enough on their own. The session stays busy
    // till then, and the search ends with the check.
    m_conferindoProcura = true;
    mudaOcupacao();
    QTimer::singleShot(0, this, &SessaoSitio::procuraConferida);
}

void SessaoSitio::procuraConferida()
{
    // Cleared before reconfere, which refreshes the rows' summary only when the session is idle
    // and not in a Check. A Check's summary is set here instead, and m_verificando is cleared only
    // afterwards, because reconfere reads it.
    m_conferindoProcura = false;
    reconfere();
    m_progresso = {0, 1};
    if (m_verificando) {
        defineResumo(ResumoDaVerificacao(int(m_ultimaProcura.size()), m_conferencia));
    } else {
        atualizaResumo();
    }
    m_verificando = false;
    mudaOcupacao();
    emit procuraTerminou();
}

void SessaoSitio::procuraInterrompida(const QString &falha)
{
    // Part of an answer is not a search: the table stays as the last whole one left it.
    m_verificando = false;
    m_progresso = {0, 1};
    // A stop changes only the summary; a failure goes to the notice and the summary returns to the
    // rows'.
    if (falha.isEmpty()) {
        defineResumo(QCoreApplication::translate("JanelaSitio", "The search was stopped: the table is as it was before it."));
    } else {
        mostraAviso(QCoreApplication::translate("JanelaSitio", "The search failed: %1").arg(falha));
        atualizaResumo();
    }
    mudaOcupacao();
    emit procuraTerminou();
}

void SessaoSitio::confere()
{
    if (!m_conferir->isActive())
        m_conferir->start();
}

void SessaoSitio::reconfere()
{
    // A copy of the rows goes to ConfereLinhas together with the last search and the PC's own
    // addresses, and the same copy then goes to marcaConferencia for the cells' marks.
    QList<LinhaSitio> linhas = m_modelo->linhas();
    const QStringList proprios = m_enlace ? m_enlace->enderecosProprios() : QStringList();
    m_conferencia = ConfereLinhas(linhas, m_modelo->houveProcura(), m_ultimaProcura, proprios);
    m_modelo->marcaConferencia(linhas);
    emit mudou();
    // Skipped while busy, so a run's progress text and "Searching…" stay; also skipped during a
    // Check, whose own summary follows.
    if (!ocupada() && !m_verificando)
        atualizaResumo();
}

bool SessaoSitio::podeComissionar() const
{
    return m_enlace && !ocupada() && m_conferencia.unidades.has_value() && m_conferencia.faltas == 0;
}

QString SessaoSitio::motivoSemComissao() const
{
    return MotivoSemComissao(bool(m_enlace), m_aplicacao->emCurso(), m_modelo->houveProcura(), m_conferencia);
}

void SessaoSitio::atualizaResumo()
{
    const ResumoSitio r = ResumoDasLinhas(*m_modelo, m_conferencia);
    if (r.progresso)
        m_progresso = *r.progresso;
    defineResumo(r.texto);
}

bool SessaoSitio::comissiona(const Opcoes &opcoes)
{
    // Runs only a checked plan with no faults, on an open link, while idle. The request carries
    // the session's ranges as well as the options.
    if (ocupada() || !m_enlace || !m_conferencia.unidades || !m_conferencia.plano || m_conferencia.faltas > 0)
        return false;
    AplicacaoSitio::Pedido pedido;
    pedido.plano = *m_conferencia.plano;
    pedido.esperaMs = opcoes.esperaMs;
    pedido.tentativas = opcoes.tentativas;
    pedido.configura = opcoes.configura;
    pedido.faixa = m_faixas.faixa;
    // The plan's rows say "waiting" as the run begins (the model follows its start), before any unit moves.
    m_aplicacao->inicia(*m_enlace, pedido);
    mudaOcupacao();
    // Called after inicia, so the progress counts the rows the run has just marked.
    atualizaResumo();
    return true;
}

void SessaoSitio::para()
{
    if (m_procura->emCurso())
        m_procura->para();
    if (m_aplicacao->emCurso())
        m_aplicacao->para();
}

void SessaoSitio::comissaoAcabou(const QString &falha)
{
    // A failure goes to the notice. Either way the rows take the confirming search's views before
    // the occupation and the summary are recomputed.
    if (!falha.isEmpty())
        mostraAviso(QCoreApplication::translate("JanelaSitio", "The commission stopped: %1").arg(falha));
    // The table shows each unit as the confirming search saw it.
    m_modelo->tomaVistas();
    mudaOcupacao();
    atualizaResumo();
    emit comissaoTerminou();
}

bool SessaoSitio::abrePlano(const QString &caminho)
{
    QStringList avisos;
    QString erro;
    std::optional<FaixasSitio> faixas;
    // The reader gets the current rows as well as the path. On failure the notice holds its error
    // and the table is left untouched.
    std::optional<QList<LinhaSitio>> linhas = LeArquivoPlano(caminho, m_modelo->linhas(), avisos, erro, faixas);
    if (!linhas) {
        mostraAviso(erro);
        return false;
    }
    QStringList aviso;
    if (!avisos.isEmpty())
        aviso << QCoreApplication::translate("JanelaSitio", "Plan %1: %2").arg(QFileInfo(caminho).fileName(), avisos.join(u"; "_s));
    // The plan's own ranges take the place of the last ones for this session only: what every later
    // run sweeps is what the operator typed, never what a plan brought. A plan without them keeps those.
    if (faixas) {
        // A plan that names ranges replaces the session's, even when it names none; the notice
        // mentions them only when there are some.
        if (!faixas->itens.isEmpty())
            aviso << QCoreApplication::translate("JanelaSitio", "The plan's ranges are searched too: %1").arg(faixas->itens.join(u", "_s));
        tomaFaixas(std::move(*faixas), false);
    }
    // The search flag is kept as it stands, and the check runs at once rather than through the
    // timer, so it is current when this returns. The notice is set last and is cleared when there
    // is nothing to say.
    m_modelo->defineLinhas(*linhas, m_modelo->houveProcura());
    reconfere();
    mostraAviso(aviso.join(u"; "_s));
    return true;
}

bool SessaoSitio::gravaPlano(const QString &caminho)
{
    // The ranges written are the ones in use, which may be those an opened plan brought.
    if (QString erro; !GravaArquivoPlano(caminho, m_modelo->linhas(), m_faixas.itens, erro)) {
        mostraAviso(erro);
        return false;
    }
    return true;
}

bool SessaoSitio::gravaRegistro(const QString &caminho)
{
    if (m_aplicacao->emCurso() || !m_aplicacao->temRegistro()) {
        mostraAviso(QCoreApplication::translate("JanelaSitio", "There is no record yet: it is written at the end of a commission."));
        return false;
    }
    if (QString erro; !m_aplicacao->gravaRegistro(caminho, erro)) {
        mostraAviso(QCoreApplication::translate("JanelaSitio", "Cannot write the record %1: %2").arg(caminho, erro));
        return false;
    }
    mostraAviso(QCoreApplication::translate("JanelaSitio", "Record saved: %1").arg(caminho));
    return true;
}

bool SessaoSitio::preenche(const QList<int> &selecionadas, CelulaPlano celula, const QString &primeiro, int numero)
{
    // An empty selection is refused here, because EnderecosParaLinhas reads the first selected
    // row.
    if (selecionadas.isEmpty()) {
        mostraAviso(QCoreApplication::translate("JanelaSitio", "Select the rows to fill first."));
        return false;
    }
    const bool enderecos = celula == CelulaPlano::IP;
    QString erro;
    const std::optional<QStringList> valores =
        enderecos ? EnderecosParaLinhas(m_modelo->linhas(), selecionadas, primeiro,
                                        m_enlace ? m_enlace->enderecosProprios() : QStringList(), erro)
                  : NomesParaLinhas(m_modelo->linhas(), selecionadas, primeiro, numero, erro);
    if (!valores) {
        mostraAviso(enderecos ? QCoreApplication::translate("JanelaSitio", "Fill addresses: %1").arg(erro)
                              : QCoreApplication::translate("JanelaSitio", "Fill names: %1").arg(erro));
        return false;
    }
    // Values come back in the selection's order, the k-th going to the k-th selected row. Example:
    // rows 3, 5 and 8 filled with names from 1 take the first three free numbers, in that order.
    for (int k = 0; k < selecionadas.size(); ++k)
        m_modelo->defineCelula(selecionadas.at(k), celula, valores->at(k));
    mostraAviso({});
    return true;
}
