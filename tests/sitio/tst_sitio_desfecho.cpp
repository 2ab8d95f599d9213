// Each unit's outcome, one row per kind: the engine decides it once, the record writes it, and the
// site window's row says the same words (in English as the record has them, in Portuguese through
// the window's translation).

#include "comum/unidadeexemplo.h"
#include "motor/csv.h"
#include "motor/desfecho.h"
#include "relato/registro.h"
#include "sitio/aplicacaositio.h"
#include "sitio/partidasitio.h"

#include <QApplication>
#include <QTest>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

using TipoUnidade = DesfechoUnidade::Tipo;
using TipoPasso = DesfechoPasso::Tipo;

// What a fixture's unit went through.
struct Caso
{
    // When false, Andamento gives the unit no found or seen unit and marks it failed, whatever
    // else the case holds.
    bool achada = true;
    // When set, Andamento adds exactly one step for this setting, carrying `estado`, `resposta`,
    // `falha`, `naProcura` and `confirmado`; when empty, the unit has no steps at all.
    std::optional<CampoSet> campo; // a setting, in `estado`, with what the search shows
    Passo::Estado estado = Passo::Estado::Respondido;
    PassoPlano::NaProcura naProcura = PassoPlano::NaProcura::Nada;
    QString resposta;
    FalhaConversa falha;
    // When set, the unit gets a set-up state and its reason, and its row gets reader 0; when
    // empty, the set-up keeps its default.
    std::optional<ProvisionamentoPlano::Estado> provisionamento;
    FalhaConversa motivoProvisionamento;
    bool confirmado = false;
    // Andamento ignores this; it goes to DesfechoDe, TextoRegistro and MotivoNaLinha as whether
    // the run was stopped, so the same progress can give different words.
    bool interrompido = false;
};

AndamentoUnidade Andamento(const Caso &c)
{
    AndamentoUnidade e;
    const UnidadeAchada u(UnidadeExemplo(u"10.38.1.7"_s, u"00007"_s, u"PORTA"_s));
    e.unidade.linha.serie = u.NumeroSerie;
    if (c.achada) {
        e.unidade.achada = u;
        e.vista = u;
    }
    // Only absence, a refused step or a failed step set this flag; an answered but unconfirmed
    // step leaves it false, so that row's failure comes from DesfechoDe alone.
    e.falhou = !c.achada;
    if (c.campo) {
        PassoPlano p;
        p.mudanca.campo = *c.campo;
        p.passo.estado = c.estado;
        p.passo.resposta = c.resposta;
        p.falha = c.falha;
        p.naProcura = c.naProcura;
        p.valorVisto = u"PORTA 9"_s;
        p.confirmado = c.confirmado;
        e.falhou = e.falhou || c.estado == Passo::Estado::Recusado || c.estado == Passo::Estado::Falhou;
        e.passos.push_back(p);
    }
    if (c.provisionamento) {
        e.unidade.linha.leitora = 0;
        e.provisionamento.estado = *c.provisionamento;
        e.provisionamento.motivo = c.motivoProvisionamento;
    }
    // Every case ends as finished, so the outcome rests only on the fields above and the stop
    // flag.
    e.fase = AndamentoUnidade::Fase::Terminada;
    return e;
}

// The record's "result" cell for the unit.
QString ResultadoNoRegistro(const AndamentoUnidade &e, bool interrompido)
{
    // Writes a one-unit record and reads it back as CSV; record 0 is the header, so record 1 is
    // the unit. With value(), a missing row or column compares as an empty cell rather than
    // aborting the test.
    const TabelaCsv tabela = LeTabelaCsv(TextoRegistro({e}, interrompido).toUtf8());
    const qsizetype coluna = ChavesRegistro().indexOf(u"result"_s);
    return tabela.registros.value(1).campos.value(coluna);
}

} // namespace

class TstSitioDesfecho : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void umaPalavraPorTipo_data();
    void umaPalavraPorTipo();
};

// Runs after each data row, so a row that installed the Portuguese translation leaves the next
// row's English checks in the C locale with no translator under qApp.
void TstSitioDesfecho::cleanup()
{
    qDeleteAll(qApp->findChildren<QTranslator *>());
    QLocale::setDefault(QLocale::c());
}

void TstSitioDesfecho::umaPalavraPorTipo_data()
{
    QTest::addColumn<Caso>("caso");
    QTest::addColumn<TipoUnidade>("tipo");
    // An int rather than the step kind, so that -1 can mark cases where no setting is concerned.
    QTest::addColumn<int>("tipoPasso"); // -1: no setting concerned
    QTest::addColumn<QString>("registro");
    QTest::addColumn<QString>("linha"); // the window's row in Portuguese

    // A case with one setting in the given state, found, unconfirmed, not stopped and with no
    // set-up.
    const auto passo = [](CampoSet campo, Passo::Estado estado, PassoPlano::NaProcura naProcura = PassoPlano::NaProcura::Nada) {
        Caso c;
        c.campo = campo;
        c.estado = estado;
        c.naProcura = naProcura;
        return c;
    };
    using E = Passo::Estado;
    using N = PassoPlano::NaProcura;

    Caso ausente;
    ausente.achada = false;
    QTest::newRow("not found") << ausente << TipoUnidade::NaoAchada << -1 << u"did not answer the search"_s
                               << u"não respondeu à procura"_s;
    Caso recusado = passo(CampoSet::Nome, E::Recusado);
    recusado.resposta = u"@ERR#"_s;
    QTest::newRow("refused") << recusado << TipoUnidade::Passo << int(TipoPasso::Recusado)
                             << u"failed: name: refused: the unit answered \"@ERR#\""_s
                             << u"nome: recusada: a unidade respondeu \"@ERR#\""_s;
    // This row and the next differ only in the stop flag: the same unsent step reads as blocked by
    // an earlier failure, or as interrupted.
    QTest::newRow("not sent") << passo(CampoSet::Servidor, E::NaoEnviado) << TipoUnidade::Passo
                              << int(TipoPasso::NaoEnviadoFalhaAnterior)
                              << u"failed: server: not sent: an earlier setting failed"_s
                              << u"servidor: não enviada: uma configuração anterior falhou"_s;
    Caso naoEnviadoParado = passo(CampoSet::Servidor, E::NaoEnviado);
    naoEnviadoParado.interrompido = true;
    QTest::newRow("not sent, stopped") << naoEnviadoParado << TipoUnidade::Passo << int(TipoPasso::NaoEnviadoInterrompido)
                                       << u"failed: server: not sent: interrupted"_s << u"servidor: não enviada: interrompido"_s;
    Caso aguardando = passo(CampoSet::IP, E::Aguardando);
    aguardando.interrompido = true;
    QTest::newRow("waiting, stopped") << aguardando << TipoUnidade::Passo << int(TipoPasso::AguardandoInterrompido)
                                      << u"failed: ip: interrupted while waiting for the answer: the address may already have changed"_s
                                      << u"endereço: interrompido à espera da resposta: o endereço pode já ter mudado"_s;
    // An answered, unconfirmed step is "taken, not confirmed" when stopped; the same step without
    // a stop is the "not confirmed" row below.
    Caso tomado = passo(CampoSet::Mascara, E::Respondido);
    tomado.interrompido = true;
    QTest::newRow("taken, stopped") << tomado << TipoUnidade::Passo << int(TipoPasso::TomadoInterrompido)
                                    << u"failed: mask: taken, not confirmed: interrupted"_s
                                    << u"máscara: aceita, não confirmada: interrompido"_s;
    QTest::newRow("absent from the search") << passo(CampoSet::Nome, E::Respondido, N::UnidadeAusente) << TipoUnidade::Passo
                                            << int(TipoPasso::AusenteNaProcura)
                                            << u"failed: name: the unit did not answer the final search"_s
                                            << u"nome: a unidade não respondeu à procura final"_s;
    QTest::newRow("ports unseen") << passo(CampoSet::Portas, E::SemResposta, N::PortasInvisiveis) << TipoUnidade::Passo
                                  << int(TipoPasso::PortasInvisiveis)
                                  << u"failed: ports: no acknowledgement, and no search shows this unit's ports"_s
                                  << u"portas: sem confirmação de recebimento, e nenhuma procura mostra as portas desta unidade"_s;
    // The quoted value is the fixture's seen value, not the planned name.
    QTest::newRow("another value") << passo(CampoSet::Nome, E::Respondido, N::OutroValor) << TipoUnidade::Passo
                                   << int(TipoPasso::OutroValor) << u"failed: name: the final search shows PORTA 9"_s
                                   << u"nome: a procura final mostra PORTA 9"_s;
    QTest::newRow("not confirmed") << passo(CampoSet::Nome, E::Respondido) << TipoUnidade::Passo
                                   << int(TipoPasso::NaoConfirmado) << u"failed: name: not confirmed"_s
                                   << u"nome: não confirmada"_s;
    // A single re-send, so the words use the singular "re-send" and "reenvio".
    Caso silencio = passo(CampoSet::Roteador, E::Falhou);
    silencio.falha = FalhaConversa::De(FalhaConversa::Tipo::SemResposta);
    silencio.falha.comando = u"$TIPG"_s;
    silencio.falha.reenvios = 1;
    QTest::newRow("conversation failed") << silencio << TipoUnidade::Passo << int(TipoPasso::Falhou)
                                         << u"failed: gateway: no answer to $TIPG after 1 re-send"_s
                                         << u"gateway: sem resposta a $TIPG após 1 reenvio"_s;
    // Set-up with no setting: the outcome is of the set-up kind, with no step kind.
    Caso configuracaoParada;
    configuracaoParada.provisionamento = ProvisionamentoPlano::Estado::Interrompida;
    configuracaoParada.interrompido = true;
    QTest::newRow("set-up stopped") << configuracaoParada << TipoUnidade::Provisionamento << -1
                                    << u"failed: set-up: interrupted"_s << u"configuração padrão: interrompida"_s;
    Caso partilhado;
    partilhado.provisionamento = ProvisionamentoPlano::Estado::Falhou;
    partilhado.motivoProvisionamento = FalhaConversa::De(FalhaConversa::Tipo::EnderecoPartilhado);
    // The address in the words is the fixture unit's own ip from Andamento.
    QTest::newRow("set-up at a shared address")
        << partilhado << TipoUnidade::Provisionamento << -1
        << u"failed: set-up: not run: it shares 10.38.1.7 with other units; give it an ip of its own in the plan"_s
        << u"configuração padrão: não executada: a unidade divide 10.38.1.7 com outras unidades; dê a ela um endereço próprio no plano"_s;
    Caso configuracaoRecusada;
    configuracaoRecusada.provisionamento = ProvisionamentoPlano::Estado::Falhou;
    configuracaoRecusada.motivoProvisionamento = FalhaConversa::De(FalhaConversa::Tipo::Recusa);
    // The full command is $BCP0001#, yet both languages quote only "$BCP" before the reply.
    configuracaoRecusada.motivoProvisionamento.comando = u"$BCP0001#"_s;
    configuracaoRecusada.motivoProvisionamento.resposta = u"@ERR#"_s;
    QTest::newRow("set-up refused") << configuracaoRecusada << TipoUnidade::Provisionamento << -1
                                    << u"failed: set-up: $BCP refused: \"@ERR#\""_s
                                    << u"configuração padrão: $BCP recusado: \"@ERR#\""_s;
    // Built from the absent case: a unit not found outranks its failed set-up, giving only the
    // not-found words.
    Caso configuracaoSemUnidade = ausente;
    configuracaoSemUnidade.provisionamento = ProvisionamentoPlano::Estado::Falhou;
    configuracaoSemUnidade.motivoProvisionamento = FalhaConversa::De(FalhaConversa::Tipo::NaoConfirmada);
    QTest::newRow("set-up of a unit not found") << configuracaoSemUnidade << TipoUnidade::NaoAchada << -1
                                                << u"did not answer the search"_s << u"não respondeu à procura"_s;
    // A confirmed setting plus a finished set-up: "ok" in the record and an empty row in the
    // window.
    Caso feito;
    feito.campo = CampoSet::Nome;
    feito.confirmado = true;
    feito.provisionamento = ProvisionamentoPlano::Estado::Concluida;
    QTest::newRow("done") << feito << TipoUnidade::Ok << -1 << u"ok"_s << QString();
}

void TstSitioDesfecho::umaPalavraPorTipo()
{
    QFETCH(Caso, caso);
    QFETCH(TipoUnidade, tipo);
    QFETCH(int, tipoPasso);
    QFETCH(QString, registro);
    QFETCH(QString, linha);

    const AndamentoUnidade e = Andamento(caso);
    // The kind is decided once here; the record and both window texts below must agree with it.
    const DesfechoUnidade desfecho = DesfechoDe(e, caso.interrompido);
    QCOMPARE(desfecho.tipo, tipo);
    QCOMPARE(desfecho.passo ? int(desfecho.passo->tipo) : -1, tipoPasso);

    QCOMPARE(ResultadoNoRegistro(e, caso.interrompido), registro);
    // The English window says what the record says, but the record's "failed: ".
    QString esperado = registro;
    if (esperado == u"ok")
        esperado.clear();
    else if (esperado.startsWith(u"failed: "))
        esperado = esperado.mid(QStringView(u"failed: ").size());
    QCOMPARE(MotivoNaLinha(e, caso.interrompido), esperado);

    // The Portuguese check needs both a pt_BR default locale and the installed translation;
    // cleanup undoes both before the next row.
    QLocale::setDefault(QLocale(u"pt_BR"_s));
    QVERIFY(InstalaTraducao(*qApp));
    QCOMPARE(MotivoNaLinha(e, caso.interrompido), linha);
    // The record stays English whatever the user's language.
    QCOMPARE(ResultadoNoRegistro(e, caso.interrompido), registro);
}

// The macro builds the application object that qApp in cleanup and InstalaTraducao rely on.
QTEST_MAIN(TstSitioDesfecho)
#include "tst_sitio_desfecho.moc"
