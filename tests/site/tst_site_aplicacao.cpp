// The engine's runs through a scripted link: a plan's re-sends, the turns that units sharing one
// address take there, a lost acknowledgement answered from the new address, and the ports of a
// reply that was not decoded whole.

#include "aguardasite.h"
#include "comum/sitiofabrica.h"
#include "enlaceroteirizado.h"

#include "cli/falhas.h"
#include "registry/respostadescoberta.h"
#include "site/alteracao.h"
#include "site/aplicacao.h"
#include "site/interrupcao.h"
#include "site/procura.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The plan carried out through apply's entry point, its first search and check included; empty
// when the plan is refused or the run does not end.
std::optional<ResultadoAplicacao> Aplica(EnlaceRoteirizado &enlace, const QByteArray &csv, int esperaMs, int tentativas)
{
    QStringList erros;
    const std::optional<Plano> plano = LePlano(csv, erros);
    if (!plano)
        return std::nullopt;
    PedidoAplicacao pedido;
    pedido.plano = *plano;
    pedido.esperaMs = esperaMs;
    pedido.tentativas = tentativas;
    Interrupcao interrupcao;
    AplicacaoPlano aplicacao(enlace, interrupcao, pedido);
    std::optional<ResultadoAplicacao> r = AguardaFim(aplicacao, &AplicacaoPlano::terminou);
    if (!r || !r->confrontado)
        return std::nullopt;
    return r;
}

ResultadoProcura Procura(EnlaceRoteirizado &enlace, int esperaMs)
{
    Interrupcao interrupcao;
    ProcuraUnidades procura(enlace, interrupcao, PedidoProcura{esperaMs, 0});
    return AguardaFim(procura, &ProcuraUnidades::terminou).value_or(ResultadoProcura{});
}

} // namespace

class TstSiteAplicacao : public QObject
{
    Q_OBJECT

private slots:
    void turnosNoEnderecoPartilhado();
    void confirmacaoPerdida_data();
    void confirmacaoPerdida();
    void semRespostaNaoConfirma();
    void portasDeRespostaIncompleta();
    void escutaFalhaNaProcura_data();
    void escutaFalhaNaProcura();
};

void TstSiteAplicacao::turnosNoEnderecoPartilhado()
{
    EnlaceRoteirizado enlace(UnidadesFabrica);
    QVERIFY2(enlace.erro().isEmpty(), qPrintable(enlace.erro()));
    const auto aplicacao = Aplica(enlace, PlanoFabrica, 100, 2);
    QVERIFY(aplicacao);
    QVERIFY(TudoConfirmado(aplicacao->execucoes));
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(enlace.ipDe(u"0000%1"_s.arg(i)), u"10.38.1.%1"_s.arg(i));
    // One command waiting at a time on the shared address: each unit's address change went after
    // the last one's answer, once each.
    QCOMPARE(enlace.maisPendentes(u"10.38.0.20"_s), 1);
    QCOMPARE(enlace.contagem(u"$TIPL01003800100200002#"_s), 1);
}

void TstSiteAplicacao::confirmacaoPerdida_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("reenviado");
    QTest::addColumn<QString>("destino");

    // The address change taken, its answer lost: the repeat is answered from the new address.
    QTest::newRow("address") << u"$TIPL"_s << u"$TIPL01003800100200002#"_s << u"255.255.255.255"_s;
    // A mask taken, its answer lost: the repeat is answered again.
    QTest::newRow("mask") << u"$TIPM"_s << u"$TIPM255255255000#"_s << u"10.38.1.2"_s;
}

void TstSiteAplicacao::confirmacaoPerdida()
{
    QFETCH(QString, comando);
    QFETCH(QString, reenviado);
    QFETCH(QString, destino);

    EnlaceRoteirizado enlace(UnidadesFabrica);
    bool perdeu = false;
    enlace.perde([&](const QString &serie, const QString &texto, const QString &) {
        return serie == u"00002" && texto.startsWith(comando) && !std::exchange(perdeu, true);
    });
    const auto aplicacao = Aplica(enlace, "serial,ip,mask\n2,10.38.1.2,255.255.255.0\n1,10.38.1.1,255.255.255.0\n", 100, 2);
    QVERIFY(aplicacao);
    QVERIFY(perdeu);
    QVERIFY(TudoConfirmado(aplicacao->execucoes));
    QCOMPARE(enlace.contagem(reenviado, destino), 2);
    QCOMPARE(enlace.ipDe(u"00002"_s), u"10.38.1.2"_s);
    // The unit behind it at the shared address went on after the time-out, not before.
    QCOMPARE(enlace.maisPendentes(u"10.38.0.20"_s), 1);
    QCOMPARE(aplicacao->execucoes.front().reenvios, 1);
}

void TstSiteAplicacao::semRespostaNaoConfirma()
{
    // A unit whose every answer but to searches is lost: a missing acknowledgement alone fails
    // nobody, the search decides.
    EnlaceRoteirizado enlace({u"ip=10.38.0.30,serial=00009"_s});
    enlace.perde([](const QString &, const QString &texto, const QString &) { return !texto.startsWith(u"$VVC"); });
    const auto aplicacao = Aplica(enlace, "serial,name\n9,NOVO\n", 50, 1);
    QVERIFY(aplicacao);
    QVERIFY(TudoConfirmado(aplicacao->execucoes));
    // The unit took the name (only its answers were lost): the search shows it, and that confirms it.
    QVERIFY(aplicacao->execucoes.front().passos.front().confirmado);

    EnlaceRoteirizado recusa({u"ip=10.38.0.30,serial=00009,answer=err"_s});
    recusa.perde([](const QString &, const QString &texto, const QString &) { return !texto.startsWith(u"$VVC"); });
    const auto nada = Aplica(recusa, "serial,name\n9,NOVO\n", 50, 1);
    QVERIFY(nada);
    // One that takes nothing: never confirmed, and every round sends the change again, the
    // command and its re-send each time.
    QVERIFY(!TudoConfirmado(nada->execucoes));
    QCOMPARE(recusa.contagem(u"$TNPNOVO           #"_s), 2 * 2);
}

void TstSiteAplicacao::portasDeRespostaIncompleta()
{
    // Ports present, but a damaged server field stops the decoding before them: they are unknown,
    // not 0, and a one-port change (which carries the other port) is refused before it is sent.
    CamposDescoberta campos;
    campos.serie = u"00007"_s;
    campos.servidor = u"01003800000X"_s;
    EnlaceRoteirizado enlace({u"ip=10.38.1.7,serial=00007,raw=%1"_s.arg(MontaRespostaDescoberta(campos, 496))});
    QList<UnidadeAchada> achadas = Procura(enlace, 60).unidades;
    QCOMPARE(achadas.size(), 1);
    QVERIFY(!achadas.front().portas);
    campos.servidor = u"010038000001"_s;
    AcrescentaResposta(achadas, u"10.38.1.7"_s, MontaRespostaDescoberta(campos, 496));
    QVERIFY(achadas.front().portas);

    PedidoAlteracao pedido;
    pedido.serie = u"00007"_s;
    pedido.campo = CampoSet::PortaEntrada;
    pedido.valor = u"4000"_s;
    pedido.esperaMs = 60;
    const qsizetype antes = enlace.envios().size();
    Interrupcao interrupcao;
    AlteracaoUnidade alteracao(enlace, interrupcao, pedido);
    const auto r = AguardaFim(alteracao, &AlteracaoUnidade::terminou);
    QVERIFY(r);
    // Refused as a local failure of the request: the unit's ports are unknown.
    QCOMPARE(r->desfecho, ResultadoAlteracao::Desfecho::PortasDesconhecidas);
    for (qsizetype i = antes; i < enlace.envios().size(); ++i)
        QCOMPARE(enlace.envios().at(i).texto, u"$VVC#"_s);
}

void TstSiteAplicacao::escutaFalhaNaProcura_data()
{
    QTest::addColumn<bool>("restaura");
    QTest::newRow("not restored: a local failure") << false;
    QTest::newRow("restored before the end: the search goes on") << true;
}

void TstSiteAplicacao::escutaFalhaNaProcura()
{
    // The listener fails in the middle of a search: a silence after it says nothing of the units.
    QFETCH(bool, restaura);
    EnlaceRoteirizado enlace({u"ip=10.38.1.7,serial=00007"_s});
    QTimer::singleShot(20, &enlace, [&] { enlace.falhaEscuta(u"Socket Error # 9\nBad file descriptor."_s, restaura); });
    const ResultadoProcura r = Procura(enlace, 200);
    const QString erro = r.falha ? TextoFalhaLocal(*r.falha) : QString();
    const QList<UnidadeAchada> achadas = r.unidades;
    if (restaura) {
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QCOMPARE(achadas.size(), 1);
    } else {
        QCOMPARE(erro, u"the listener on UDP port 38 failed and has not recovered: Socket Error # 9\nBad file descriptor."_s);
    }
}

QTEST_GUILESS_MAIN(TstSiteAplicacao)
#include "tst_site_aplicacao.moc"
