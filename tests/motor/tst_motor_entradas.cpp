// The engine's entry points as a front end drives them: a run starts on the caller's event loop and
// returns at once, reports each unit that moved by a signal, is stopped by its own interruption
// while another run in the same process goes on untouched, and ends with one typed result.

#include "aguardamotor.h"
#include "comum/sitiofabrica.h"
#include "enlaceroteirizado.h"

#include "motor/motor.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One run and what it said: every unit it reported by index, and its result.
template <typename Resultado>
struct Acompanhada
{
    Interrupcao interrupcao;
    std::optional<Resultado> resultado;
    int fins = 0;
    QSet<qsizetype> relatadas;
};

PedidoAplicacao PedidoFabrica()
{
    QList<FaltaPlano> erros;
    PedidoAplicacao pedido;
    pedido.plano = *LePlano(PlanoFabrica, erros);
    pedido.esperaMs = 100;
    pedido.tentativas = 2;
    return pedido;
}

// Waits until both runs have ended, or the limit passed (a hang).
bool AmbasTerminam(const int &fimA, const int &fimB)
{
    return QTest::qWaitFor([&] { return fimA > 0 && fimB > 0; }, 60000);
}

} // namespace

class TstSiteEntradas : public QObject
{
    Q_OBJECT

private slots:
    void aplicacaoInterrompidaSozinha();
    void provisionamentoInterrompidoSozinho();
    void porEnderecoAlemDasRedes_data();
    void porEnderecoAlemDasRedes();
    void aplicacaoComFaixa();
};

void TstSiteEntradas::aplicacaoInterrompidaSozinha()
{
    EnlaceRoteirizado enlaceA(UnidadesFabrica);
    EnlaceRoteirizado enlaceB(UnidadesFabrica);
    QVERIFY2(enlaceA.erro().isEmpty(), qPrintable(enlaceA.erro()));
    Acompanhada<ResultadoAplicacao> a;
    Acompanhada<ResultadoAplicacao> b;
    AplicacaoPlano aplicacaoA(enlaceA, a.interrupcao, PedidoFabrica());
    AplicacaoPlano aplicacaoB(enlaceB, b.interrupcao, PedidoFabrica());
    // A is stopped as soon as one of its units is on its way to a new address.
    qsizetype enviadosAoInterromper = -1;
    connect(&aplicacaoA, &AplicacaoPlano::unidadeMudou, this, [&](qsizetype i, const AndamentoUnidade &e) {
        a.relatadas.insert(i);
        QCOMPARE(e.unidade.linha.serie, aplicacaoA.andamentos()[size_t(i)].unidade.linha.serie);
        if (e.fase == AndamentoUnidade::Fase::Endereco && !a.interrupcao.interrompida()) {
            a.interrupcao.interrompe(2);
            enviadosAoInterromper = enlaceA.envios().size();
        }
    });
    connect(&aplicacaoB, &AplicacaoPlano::unidadeMudou, this, [&](qsizetype i, const AndamentoUnidade &e) {
        b.relatadas.insert(i);
        // The signal carries the unit as the run holds it now.
        QCOMPARE(e.unidade.linha.serie, aplicacaoB.andamentos()[size_t(i)].unidade.linha.serie);
        QCOMPARE(e.fase, aplicacaoB.andamentos()[size_t(i)].fase);
    });
    connect(&aplicacaoA, &AplicacaoPlano::terminou, this, [&](const ResultadoAplicacao &r) {
        a.resultado = r;
        ++a.fins;
    });
    connect(&aplicacaoB, &AplicacaoPlano::terminou, this, [&](const ResultadoAplicacao &r) {
        b.resultado = r;
        ++b.fins;
    });
    aplicacaoA.inicia();
    aplicacaoB.inicia();
    // Started, not run: nothing is sent before the caller's event loop turns.
    QCOMPARE(enlaceA.envios().size(), 0);
    QCOMPARE(enlaceB.envios().size(), 0);
    QVERIFY(AmbasTerminam(a.fins, b.fins));
    QTest::qWait(300); // a second end would come by now
    QCOMPARE(a.fins, 1);
    QCOMPARE(b.fins, 1);

    // A: interrupted after the plan's check, with what it had done; nothing sent after the stop.
    QVERIFY(a.resultado->interrompida);
    QVERIFY(a.resultado->confrontado);
    QVERIFY(!a.resultado->falha);
    QCOMPARE(a.resultado->andamentos.size(), size_t(4));
    QVERIFY(a.resultado->foraDoPlano() > 0);
    QCOMPARE(enlaceA.envios().size(), enviadosAoInterromper);

    // B: the whole plan, every unit reported by index, every change confirmed.
    QVERIFY(!b.interrupcao.interrompida());
    QVERIFY(!b.resultado->interrompida);
    QCOMPARE(b.resultado->foraDoPlano(), 0);
    QVERIFY(TudoFeito(b.resultado->andamentos));
    QCOMPARE(b.relatadas, (QSet<qsizetype>{0, 1, 2, 3}));
    for (const AndamentoUnidade &e : b.resultado->andamentos) {
        QCOMPARE(e.fase, AndamentoUnidade::Fase::Terminada);
        for (const PassoPlano &p : e.passos) {
            QVERIFY(p.confirmado);
            QCOMPARE(p.passo.estado, Passo::Estado::Respondido);
        }
    }
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(enlaceB.ipDe(u"0000%1"_s.arg(i)), u"10.38.1.%1"_s.arg(i));
}

void TstSiteEntradas::provisionamentoInterrompidoSozinho()
{
    const QStringList unidades{u"ip=10.38.1.1,serial=00001"_s, u"ip=10.38.1.2,serial=00002"_s,
                               u"ip=10.38.1.3,serial=00003"_s, u"ip=10.38.0.20,serial=00004"_s,
                               u"ip=10.38.0.20,serial=00005"_s};
    EnlaceRoteirizado enlaceA(unidades);
    EnlaceRoteirizado enlaceB(unidades);
    QVERIFY2(enlaceA.erro().isEmpty(), qPrintable(enlaceA.erro()));
    PedidoProvisionamento pedido;
    pedido.esperaProcuraMs = 100;
    pedido.esperaRespostaMs = 100;
    Acompanhada<ResultadoProvisionamento> a;
    Acompanhada<ResultadoProvisionamento> b;
    Provisionamento provisionamentoA(enlaceA, a.interrupcao, pedido);
    Provisionamento provisionamentoB(enlaceB, b.interrupcao, pedido);
    QSet<qsizetype> terminadasB;
    int terminosB = 0;
    connect(&provisionamentoA, &Provisionamento::unidadeMudou, this, [&](qsizetype i, const Conversa &c) {
        a.relatadas.insert(i);
        // Stopped once a unit has had its first answer.
        if (c.respondidos() > 0)
            a.interrupcao.interrompe(15);
    });
    connect(&provisionamentoB, &Provisionamento::unidadeMudou, this, [&](qsizetype i, const Conversa &c) {
        b.relatadas.insert(i);
        QCOMPARE(c.serie(), provisionamentoB.conversas()[size_t(i)].serie());
    });
    connect(&provisionamentoB, &Provisionamento::unidadeTerminou, this, [&](qsizetype i, const Conversa &c) {
        terminadasB.insert(i);
        ++terminosB;
        QVERIFY(c.terminou());
    });
    connect(&provisionamentoA, &Provisionamento::terminou, this, [&](const ResultadoProvisionamento &r) {
        a.resultado = r;
        ++a.fins;
    });
    connect(&provisionamentoB, &Provisionamento::terminou, this, [&](const ResultadoProvisionamento &r) {
        b.resultado = r;
        ++b.fins;
    });
    provisionamentoA.inicia();
    provisionamentoB.inicia();
    QCOMPARE(enlaceA.envios().size(), 0);
    QVERIFY(AmbasTerminam(a.fins, b.fins));
    QCOMPARE(a.fins, 1);
    QCOMPARE(b.fins, 1);

    QVERIFY(a.resultado->interrompida);
    QVERIFY(!a.resultado->todasConcluidas());
    QVERIFY(std::any_of(a.resultado->conversas.cbegin(), a.resultado->conversas.cend(),
                        [](const Conversa &c) { return !c.terminou(); }));

    // B: the three units of their own addresses provisioned, the two sharing one refused before
    // anything was sent to them, each unit's end said once.
    QVERIFY(!b.resultado->interrompida);
    QCOMPARE(b.resultado->conversas.size(), size_t(5));
    QCOMPARE(terminosB, 5);
    QCOMPARE(terminadasB, (QSet<qsizetype>{0, 1, 2, 3, 4}));
    QCOMPARE(b.relatadas, (QSet<qsizetype>{0, 1, 2}));
    for (const Conversa &c : b.resultado->conversas) {
        if (c.ip() == u"10.38.0.20") {
            QCOMPARE(c.estado(), Conversa::Estado::Falhou);
            QCOMPARE(c.motivo().tipo, FalhaConversa::Tipo::EnderecoPartilhado);
            QCOMPARE(c.enviados(), 0);
        } else {
            QCOMPARE(c.estado(), Conversa::Estado::Concluida);
            QCOMPARE(c.respondidos(), c.comandos());
        }
    }
}

void TstSiteEntradas::porEnderecoAlemDasRedes_data()
{
    QTest::addColumn<bool>("provisiona");
    QTest::addColumn<QStringList>("ips");         // the units named
    QTest::addColumn<QStringList>("perguntados"); // the addresses that must get "$VVC#" directly
    QTest::addColumn<bool>("redesConhecidas");

    const QString longe = u"10.39.0.10"_s;
    const QString perto = u"10.38.1.1"_s;
    QTest::newRow("set, beyond the networks") << false << QStringList{longe} << QStringList{longe} << true;
    QTest::newRow("set, own segment") << false << QStringList{perto} << QStringList{} << true;
    // A link that cannot say what its networks are: the broadcast alone, as always.
    QTest::newRow("set, networks unknown") << false << QStringList{longe} << QStringList{} << false;
    QTest::newRow("provision, both") << true << QStringList{perto, longe} << QStringList{longe} << true;
    QTest::newRow("provision, own segment") << true << QStringList{perto} << QStringList{} << true;
}

void TstSiteEntradas::porEnderecoAlemDasRedes()
{
    QFETCH(bool, provisiona);
    QFETCH(QStringList, ips);
    QFETCH(QStringList, perguntados);
    QFETCH(bool, redesConhecidas);

    EnlaceRoteirizado enlace({u"ip=10.38.1.1,serial=00001"_s, u"ip=10.38.1.2,serial=00002"_s,
                              u"ip=10.39.0.10,serial=00003"_s, u"ip=10.39.0.11,serial=00004"_s});
    QVERIFY2(enlace.erro().isEmpty(), qPrintable(enlace.erro()));
    if (redesConhecidas)
        enlace.defineRedes({{u"lan1"_s, 0x0a260001, 0xffff0000}, {u"lanr"_s, 0x0a250001, 0xffffff00}});
    Interrupcao interrupcao;
    bool sucesso = false;
    if (provisiona) {
        PedidoProvisionamento pedido;
        pedido.ips = ips;
        pedido.esperaProcuraMs = 150;
        pedido.esperaRespostaMs = 150;
        Provisionamento provisionamento(enlace, interrupcao, pedido);
        const std::optional<ResultadoProvisionamento> r = AguardaFim(provisionamento, &Provisionamento::terminou);
        QVERIFY(r);
        QCOMPARE(r->conversas.size(), size_t(ips.size()));
        sucesso = r->todasConcluidas();
    } else {
        PedidoAlteracao pedido;
        pedido.ip = ips.first();
        pedido.campo = CampoSet::Servidor;
        pedido.valor = u"10.38.0.9"_s;
        pedido.esperaMs = 150;
        pedido.assentaMs = 0;
        AlteracaoUnidade alteracao(enlace, interrupcao, pedido);
        const std::optional<ResultadoAlteracao> r = AguardaFim(alteracao, &AlteracaoUnidade::terminou);
        QVERIFY(r);
        QCOMPARE(r->desfecho, ResultadoAlteracao::Desfecho::Confirmado);
        // Reached by address only where it was asked there.
        QCOMPARE(r->verificada->porEndereco, !perguntados.isEmpty());
        sucesso = r->sucesso();
    }
    QVERIFY(sucesso);

    // The discovery went to the asked addresses and to no other, the commands to the named units'
    // addresses; the broadcast carried the discovery and nothing else.
    QSet<QString> diretos;
    for (const EnlaceRoteirizado::Envio &e : enlace.envios()) {
        if (e.destino == u"255.255.255.255")
            QCOMPARE(e.texto, u"$VVC#"_s);
        else if (e.texto == u"$VVC#")
            diretos.insert(e.destino);
        else
            QVERIFY2(ips.contains(e.destino), qPrintable(e.destino));
    }
    QCOMPARE(diretos, QSet<QString>(perguntados.cbegin(), perguntados.cend()));
    // Each search asked them: the first one at once, beside its broadcast.
    for (const QString &ip : perguntados)
        QVERIFY(enlace.contagem(u"$VVC#"_s, ip) >= (provisiona ? 1 : 2));
}

void TstSiteEntradas::aplicacaoComFaixa()
{
    // A plan for a unit behind a router, with a range: found by the sweep, every command at its
    // address, confirmed by asking its old and new address; the range is swept by the first search
    // only, and the broadcast carries the discovery alone.
    EnlaceRoteirizado enlace({u"ip=10.38.1.1,serial=00001"_s, u"ip=10.39.0.10,serial=00201,gateway=10.39.0.1,mask=255.255.255.0"_s,
                              u"ip=10.39.0.12,serial=00203,gateway=10.39.0.1,mask=255.255.255.0"_s});
    QVERIFY2(enlace.erro().isEmpty(), qPrintable(enlace.erro()));
    enlace.defineRedes({{u"lan1"_s, 0x0a260001, 0xffff0000}});
    QList<FaltaPlano> erros;
    PedidoAplicacao pedido;
    pedido.plano = *LePlano("serial,ip,name\n201,10.39.0.30,PORTAO\n1,,CAIXA\n", erros);
    pedido.esperaMs = 150;
    QVERIFY(AcrescentaFaixa(pedido.faixa, u"10.39.0.10-20"_s) == std::nullopt);
    Interrupcao interrupcao;
    AplicacaoPlano aplicacao(enlace, interrupcao, pedido);
    const std::optional<ResultadoAplicacao> r = AguardaFim(aplicacao, &AplicacaoPlano::terminou);
    QVERIFY(r);
    QVERIFY(TudoFeito(r->andamentos));
    QVERIFY(r->andamentos[0].unidade.achada->porEndereco);
    QVERIFY(!r->andamentos[1].unidade.achada->porEndereco);
    QCOMPARE(r->andamentos[1].unidade.achada->adaptador, u"lan1"_s);

    const QSet<QString> deRoteada{u"10.39.0.10"_s, u"10.39.0.30"_s};
    for (const EnlaceRoteirizado::Envio &e : enlace.envios()) {
        if (e.destino == u"255.255.255.255")
            QCOMPARE(e.texto, u"$VVC#"_s);
        else if (e.texto != u"$VVC#")
            QVERIFY2(deRoteada.contains(e.destino) || e.destino == u"10.38.1.1", qPrintable(e.destino + u' ' + e.texto));
    }
    QCOMPARE(enlace.contagem(u"$TIPL01003900003000201#"_s, u"10.39.0.10"_s), 1);
    // The unit outside the plan answered the first sweep; no later search swept the range again.
    QVERIFY(enlace.contagem(u"$VVC#"_s, u"10.39.0.12"_s) <= 1);
    QVERIFY(enlace.contagem(u"$VVC#"_s, u"10.39.0.30"_s) >= 1);
}

QTEST_GUILESS_MAIN(TstSiteEntradas)
#include "tst_motor_entradas.moc"
