// The engine's entry points as a front end drives them: a run starts on the caller's event loop and
// returns at once, reports each unit that moved by a signal, is stopped by its own interruption
// while another run in the same process goes on untouched, and ends with one typed result.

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

QTEST_GUILESS_MAIN(TstSiteEntradas)
#include "tst_motor_entradas.moc"
