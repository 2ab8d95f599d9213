// The congestion window of a shared address: alone, how it opens while answers come and closes on
// loss, though not on a link's own random loss while nothing queues; then through the driver, on
// units that all answer from one factory address; and the memory of judged answers by which a late
// copy is told from a stranger, bounded and one entry per copy.

#include "enlaceroteirizado.h"

#include "motor/conducao.h"
#include "motor/interrupcao.h"
#include "motor/janelacongestionamento.h"
#include "motor/prazoreenvio.h"
#include "motor/procura.h"
#include "motor/respostasjulgadas.h"

#include <QEventLoop>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What the window is told, in order: `n` commands sent; one answered while `n` were under way; the
// command sent as number `n` lost (while the round trips showed a queue, or `PerdeSemFila` none).
struct Evento
{
    enum class Tipo
    {
        Envia,
        Responde,
        Perde,
        PerdeSemFila
    } tipo;
    qint64 n;
};

constexpr auto Envia = Evento::Tipo::Envia;
constexpr auto Responde = Evento::Tipo::Responde;
constexpr auto Perde = Evento::Tipo::Perde;
constexpr auto PerdeSemFila = Evento::Tipo::PerdeSemFila;

// `vezes` losses with no queue, of the commands numbered from `primeiro`.
QList<Evento> PerdasSemFila(int vezes, qint64 primeiro)
{
    QList<Evento> eventos;
    for (int i = 0; i < vezes; ++i)
        eventos << Evento{PerdeSemFila, primeiro + i};
    return eventos;
}

// `vezes` answers, each while `emCurso` were under way (by default, while the window was full).
QList<Evento> Respostas(int vezes, qint64 emCurso = 1 << 20)
{
    return QList<Evento>(vezes, Evento{Responde, emCurso});
}

constexpr int M = JanelaCongestionamento::Minima;

// Half of the first 16 outcomes lost, while the window was below twice its floor, then answers that
// take it to 64, and 64 sent: the link's own share is a third of the 24 outcomes below 32.
QList<Evento> MetadePerdidaNoPiso()
{
    QList<Evento> eventos;
    for (int i = 0; i < 8; ++i)
        eventos << Evento{Responde, 1 << 20} << Evento{PerdeSemFila, i};
    return eventos + Respostas(40) + QList<Evento>{{Envia, 64}};
}

// `vezes` times a loss with no queue then an answer: half the outcomes lost.
QList<Evento> MetadePerdida(int vezes)
{
    QList<Evento> eventos;
    for (int i = 0; i < vezes; ++i)
        eventos << Evento{PerdeSemFila, i} << Evento{Responde, 1 << 20};
    return eventos;
}

// 10.38.a.b as "$TIPL" carries it: four fields of three digits.
QString Ip12(int a, int b)
{
    return u"010038%1%2"_s.arg(a, 3, 10, QLatin1Char('0')).arg(b, 3, 10, QLatin1Char('0'));
}

const QString Fabrica = u"10.38.0.20"_s;

} // namespace

Q_DECLARE_METATYPE(QList<Evento>)

class TstMotorJanela : public QObject
{
    Q_OBJECT

private slots:
    void janela_data();
    void janela();
    void intervalo_data();
    void intervalo();
    void pelaConducao_data();
    void pelaConducao();
    void julgadas_data();
    void julgadas();
    void copiaTardiaPelaConducao();
    void julgadasLimitadas();
    void procuraSoLembraUnidades();
};

void TstMotorJanela::janela_data()
{
    QTest::addColumn<QList<Evento>>("eventos");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<bool>("arrancando");

    QTest::newRow("starts at the floor, in slow start") << QList<Evento>{} << M << true;
    QTest::newRow("slow start: one more per answer while full") << Respostas(10) << M + 10 << true;
    QTest::newRow("slow start doubles in a window's answers") << Respostas(M) << 2 * M << true;
    QTest::newRow("answers while not full open nothing") << Respostas(10, M - 1) << M << true;
    QTest::newRow("at most the ceiling") << Respostas(5000) << JanelaCongestionamento::Maxima << false;
    // 16 + 48 = 64, halved to 32, the threshold; then a window of 32 answers opens it by one.
    QTest::newRow("a loss halves and ends the slow start")
        << Respostas(48) + QList<Evento>{{Envia, 64}, {Perde, 63}} << 32 << false;
    QTest::newRow("above the threshold: one per window")
        << Respostas(48) + QList<Evento>{{Envia, 64}, {Perde, 63}} + Respostas(33) << 33 << false;
    QTest::newRow("losses of one window cut it once")
        << Respostas(48) + QList<Evento>{{Envia, 64}, {Perde, 10}, {Perde, 40}, {Perde, 63}} << 32 << false;
    QTest::newRow("a loss of what went after the cut cuts again")
        << Respostas(48) + QList<Evento>{{Envia, 64}, {Perde, 63}, {Envia, 32}, {Perde, 64}} << 16 << false;
    QTest::newRow("never below the floor")
        << Respostas(48) + QList<Evento>{{Envia, 64}, {Perde, 0}, {Envia, 1}, {Perde, 64}, {Envia, 1}, {Perde, 65}} << M << false;
    QTest::newRow("a loss at the floor stays there") << QList<Evento>{{Envia, 16}, {Perde, 3}} << M << false;
    // With no queue before the units, a loss is the link's until more than a quarter of the recent
    // outcomes are losses (none was lost at the floor): 1 - (63/64)^k passes 1/4 at the 19th loss
    // in a row.
    QTest::newRow("no queue: a loss cuts nothing")
        << Respostas(48) + QList<Evento>{{Envia, 64}, {PerdeSemFila, 63}} << 64 << true;
    QTest::newRow("no queue: one in ten lost, at random, cuts nothing")
        << Respostas(48) + QList<Evento>{{Envia, 64}} + PerdasSemFila(1, 0) + Respostas(9) + PerdasSemFila(1, 10)
               + Respostas(9) + PerdasSemFila(1, 20) + Respostas(9) + PerdasSemFila(1, 30)
        << 64 + 27 << true;
    QTest::newRow("no queue: 18 lost in a row cut nothing")
        << Respostas(48) + QList<Evento>{{Envia, 64}} + PerdasSemFila(18, 0) << 64 << true;
    QTest::newRow("no queue: the 19th in a row halves it, once for the window")
        << Respostas(48) + QList<Evento>{{Envia, 64}} + PerdasSemFila(30, 0) << 32 << false;
    QTest::newRow("no queue, after a run of losses: the next loss cuts again")
        << Respostas(48) + QList<Evento>{{Envia, 64}} + PerdasSemFila(19, 0) + QList<Evento>{{Envia, 32}, {PerdeSemFila, 64}}
        << 16 << false;
    // A link that lost a third of the outcomes at the floor, where the window outran nobody, loses
    // as much at random at any window: up to that share and an eighth, a loss cuts nothing.
    QTest::newRow("no queue: half lost, a third at the floor, cuts nothing")
        << MetadePerdidaNoPiso() + MetadePerdida(40) << 64 + 40 << true;
    QTest::newRow("no queue, a third lost at the floor: 35 lost in a row cut nothing")
        << MetadePerdidaNoPiso() + PerdasSemFila(35, 0) << 64 << true;
    QTest::newRow("no queue, a third lost at the floor: the 36th in a row halves it")
        << MetadePerdidaNoPiso() + PerdasSemFila(36, 0) << 32 << false;
    QTest::newRow("no queue, the run forgotten after answers: a loss cuts nothing")
        << Respostas(48) + QList<Evento>{{Envia, 64}} + PerdasSemFila(19, 0) + Respostas(64)
               + QList<Evento>{{Envia, 40}, {PerdeSemFila, 64}}
        << 33 << false;
}

void TstMotorJanela::janela()
{
    QFETCH(QList<Evento>, eventos);
    QFETCH(int, tamanho);
    QFETCH(bool, arrancando);

    JanelaCongestionamento janela;
    qint64 enviados = 0;
    for (const Evento &e : eventos) {
        switch (e.tipo) {
        case Envia:
            for (qint64 i = 0; i < e.n; ++i)
                QCOMPARE(janela.envia(), enviados++);
            break;
        case Responde: janela.respondido(e.n); break;
        case Perde: janela.perdido(e.n); break;
        case PerdeSemFila: janela.perdido(e.n, true); break;
        }
    }
    QCOMPARE(janela.tamanho(), tamanho);
    QCOMPARE(janela.arrancando(), arrancando);
    QVERIFY(janela.cabe(tamanho - 1));
    QVERIFY(!janela.cabe(tamanho));
}

void TstMotorJanela::intervalo_data()
{
    QTest::addColumn<int>("respostas"); // answered while full, from a window of 16
    QTest::addColumn<double>("idaEVolta");
    QTest::addColumn<int>("esperado");

    QTest::newRow("nothing measured: the floor") << 0 << 0.0 << JanelaCongestionamento::PisoIntervaloMs;
    QTest::newRow("fast units: the floor") << 0 << 5.0 << 1;
    QTest::newRow("a window spread over a round trip") << 0 << 48.0 << 3;
    QTest::newRow("a wider window, closer together") << 16 << 48.0 << 2;
    QTest::newRow("slow units, far apart") << 0 << 800.0 << 50;
}

void TstMotorJanela::intervalo()
{
    QFETCH(int, respostas);
    QFETCH(double, idaEVolta);
    QFETCH(int, esperado);
    JanelaCongestionamento janela;
    for (int i = 0; i < respostas; ++i)
        janela.respondido(1 << 20);
    QCOMPARE(janela.intervaloMs(idaEVolta), esperado);
}

void TstMotorJanela::pelaConducao_data()
{
    // Of the units after the first `semPerdas`, one in `cadaQuantas`: the answer from its new
    // address to its repeat is lost once, a loss among those under way. The units answer at once:
    // their round trips show no queue, and the window is cut only when a run of losses says so.
    QTest::addColumn<int>("semPerdas");
    QTest::addColumn<int>("cadaQuantas");
    QTest::addColumn<bool>("corta");
    QTest::newRow("lossless") << 1000 << 1 << false;
    QTest::newRow("repeats lost after 60") << 60 << 1 << true;
    QTest::newRow("one repeat in ten lost") << 0 << 10 << false;
    // A third of the outcomes lost from the start: past a quarter, but what the floor saw too.
    QTest::newRow("one repeat in two lost") << 0 << 2 << false;
}

void TstMotorJanela::pelaConducao()
{
    // Address changes of 200 units that all answer from the factory address, each by broadcast and
    // answered from its new address when repeated, as a plan's first round sends them.
    QFETCH(int, semPerdas);
    QFETCH(int, cadaQuantas);
    QFETCH(bool, corta);
    constexpr int Unidades = 200;
    QStringList descricoes;
    for (int i = 1; i <= Unidades; ++i)
        descricoes << u"ip=%1,serial=%2"_s.arg(Fabrica).arg(i, 5, 10, QLatin1Char('0'));
    EnlaceRoteirizado enlace(descricoes, 1);
    QVERIFY2(enlace.erro().isEmpty(), qPrintable(enlace.erro()));
    QHash<QString, int> perdidas;
    enlace.perde([&](const QString &serie, const QString &, const QString &) {
        // The second answer of the unit is the one from its new address.
        return serie.toInt() > semPerdas && serie.toInt() % cadaQuantas == 0 && ++perdidas[serie] == 2;
    });
    std::vector<Conversa> conversas;
    for (int i = 1; i <= Unidades; ++i) {
        const QString serie = u"%1"_s.arg(i, 5, 10, QLatin1Char('0'));
        Passo passo;
        passo.comando = u"$TIPL%1%2#"_s.arg(Ip12(1 + i / 250, i % 250), serie);
        passo.destino = QString::fromLatin1(EnderecoBroadcast);
        passo.origens = {u"10.38.%1.%2"_s.arg(1 + i / 250).arg(i % 250)};
        passo.partilhada = Fabrica;
        conversas.emplace_back(Fabrica, serie, QList<Passo>{passo}, Conversa::PorTempo, Conversa::Silencio::Encerra);
    }
    Interrupcao interrupcao;
    PrazoReenvio prazo(200);
    Conducao conducao(enlace, interrupcao, std::move(conversas), 200);
    conducao.usaPrazo(prazo);
    QList<int> janelas;
    qsizetype maisEmCurso = 0; // the most sent and not ended at once
    connect(&conducao, &Conducao::mudou, this, [&] {
        if (const int j = conducao.janelaEm(Fabrica); j > 0 && (janelas.isEmpty() || janelas.back() != j))
            janelas << j;
        const auto &cs = conducao.conversas();
        maisEmCurso = std::max(maisEmCurso, qsizetype(std::count_if(cs.cbegin(), cs.cend(), [](const Conversa &c) {
                                   return c.enviados() > 0 && !c.terminou();
                               })));
    });
    QEventLoop laco;
    connect(&conducao, &Conducao::acabou, &laco, &QEventLoop::quit);
    QTimer::singleShot(60000, &laco, &QEventLoop::quit); // a hang, not a time
    conducao.inicia();
    laco.exec();

    for (const Conversa &c : conducao.conversas())
        QVERIFY2(c.estado() == Conversa::Estado::Concluida, qPrintable(c.serie()));
    QVERIFY(!janelas.isEmpty());
    const int maior = *std::max_element(janelas.cbegin(), janelas.cend());
    // Opened past the fixed window of before while the units answered, never below it.
    QVERIFY2(maior > 2 * JanelaCongestionamento::Minima, qPrintable(QString::number(maior)));
    QVERIFY(*std::min_element(janelas.cbegin(), janelas.cend()) >= JanelaCongestionamento::Minima);
    QVERIFY2(maisEmCurso > 2 * JanelaCongestionamento::Minima, qPrintable(QString::number(maisEmCurso)));
    // Closed on the losses only: a lossless run never cuts it, nor one that loses at random.
    bool cortada = false;
    for (qsizetype k = 1; k < janelas.size(); ++k)
        cortada = cortada || janelas[k] < janelas[k - 1];
    QCOMPARE(cortada, corta);
    QCOMPARE(perdidas.size() > 0, semPerdas < Unidades);
    if (cortada)
        QVERIFY(janelas.back() < maior);
    // Every send's outcome counted for the link: the first time-out of a step among the others is
    // its way, no loss, so a lossless run counts none.
    QVERIFY(prazo.perdas());
    QCOMPARE(*prazo.perdas() > 0, perdidas.size() > 0);
}

void TstMotorJanela::julgadas_data()
{
    QTest::addColumn<QString>("remetente");
    QTest::addColumn<QByteArray>("dados");
    QTest::addColumn<qint64>("depoisMs");
    QTest::addColumn<bool>("copia");

    const QString de = u"10.38.1.1"_s;
    QTest::newRow("the same, later") << de << QByteArray("@TIPLOK#") << qint64(500) << true;
    QTest::newRow("the same, at the memory's end") << de << QByteArray("@TIPLOK#") << RespostasJulgadas::LembrancaMs << true;
    QTest::newRow("the same, past it") << de << QByteArray("@TIPLOK#") << RespostasJulgadas::LembrancaMs + 1 << false;
    QTest::newRow("another sender") << u"10.38.1.2"_s << QByteArray("@TIPLOK#") << qint64(0) << false;
    QTest::newRow("another byte") << de << QByteArray("@TIPLOK!") << qint64(0) << false;
    QTest::newRow("a stranger") << de << QByteArray("LOG door 3 open") << qint64(0) << false;
    QTest::newRow("an empty datagram") << de << QByteArray() << qint64(0) << false;
}

void TstMotorJanela::julgadas()
{
    QFETCH(QString, remetente);
    QFETCH(QByteArray, dados);
    QFETCH(qint64, depoisMs);
    QFETCH(bool, copia);
    RespostasJulgadas julgadas;
    julgadas.lembra(Datagrama{"@TIPLOK#", u"10.38.1.1"_s, PortaEscuta, 0}, 1000);
    QCOMPARE(julgadas.copia(Datagrama{dados, remetente, PortaEscuta, 0}, 1000 + depoisMs), copia);

    // Judged again, it is remembered from then; what nothing judged again is forgotten.
    julgadas.lembra(Datagrama{"@VVCOK x", u"10.38.1.9"_s, PortaEscuta, 0}, 2000);
    julgadas.lembra(Datagrama{"@TIPLOK#", u"10.38.1.1"_s, PortaEscuta, 0}, 20000);
    julgadas.lembra(Datagrama{"@TNPOK#", u"10.38.1.1"_s, PortaEscuta, 0}, 40000);
    QVERIFY(julgadas.copia(Datagrama{"@TIPLOK#", u"10.38.1.1"_s, PortaEscuta, 0}, 40000));
    QVERIFY(!julgadas.copia(Datagrama{"@VVCOK x", u"10.38.1.9"_s, PortaEscuta, 0}, 40000));
    QCOMPARE(julgadas.quantas(), 2);
}

void TstMotorJanela::copiaTardiaPelaConducao()
{
    // Two units at their own addresses; the first answers slower than its time-out once, so that its
    // command goes again and both sends are answered. Every answer the driver judged is a late copy
    // when it comes again; a datagram nothing judged, or an answer's bytes from another sender, is not.
    EnlaceRoteirizado enlace({u"ip=10.38.1.1,serial=00001"_s, u"ip=10.38.1.2,serial=00002"_s}, 5);
    QVERIFY2(enlace.erro().isEmpty(), qPrintable(enlace.erro()));
    std::vector<Conversa> conversas;
    conversas.emplace_back(u"10.38.1.1"_s, u"00001"_s, QStringList{u"$TNP%1#"_s.arg(u"PORTA 1"_s, -20)}, 2);
    conversas.emplace_back(u"10.38.1.2"_s, u"00002"_s, QStringList{u"$TNP%1#"_s.arg(u"PORTA 2"_s, -20)}, 2);
    Interrupcao interrupcao;
    // Shorter than a unit's answer: the first send of each goes again before its answer is in.
    Conducao conducao(enlace, interrupcao, std::move(conversas), 3);
    QList<Datagrama> recebidos;
    connect(&enlace, &Enlace::recebido, this, [&](const Datagrama &d) { recebidos << d; });
    QEventLoop laco;
    connect(&conducao, &Conducao::acabou, &laco, &QEventLoop::quit);
    QTimer::singleShot(10000, &laco, &QEventLoop::quit); // a hang, not a time
    conducao.inicia();
    laco.exec();
    // Both sends' answers in, the second after its conversation had ended.
    QTRY_VERIFY(recebidos.size() >= 4);

    for (const Datagrama &d : std::as_const(recebidos)) {
        QVERIFY2(enlace.copiaDeJulgado(d), d.dados.constData());
        QVERIFY(!enlace.copiaDeJulgado(Datagrama{d.dados, u"10.38.1.3"_s, PortaEscuta, 0}));
    }
    QVERIFY(!enlace.copiaDeJulgado(Datagrama{"LOG door 3 open", u"10.38.1.1"_s, PortaEscuta, 0}));
    QVERIFY(!enlace.copiaDeJulgado(Datagrama{"@ERR#", u"10.38.1.2"_s, PortaEscuta, 0}));
}

void TstMotorJanela::julgadasLimitadas()
{
    // The same bytes from the same sender, judged over and over: one entry, remembered from the last.
    RespostasJulgadas julgadas;
    const Datagrama mesma{"@VVCOK x", u"10.38.1.9"_s, PortaEscuta, 0};
    for (qint64 ms = 0; ms < 3 * RespostasJulgadas::LembrancaMs; ms += 100)
        julgadas.lembra(mesma, ms);
    QCOMPARE(julgadas.quantas(), 1);
    QVERIFY(julgadas.copia(mesma, 3 * RespostasJulgadas::LembrancaMs));

    // More distinct ones than it holds, all at once: the oldest go first.
    for (int i = 0; i <= RespostasJulgadas::MaisLembradas; ++i)
        julgadas.lembra(Datagrama{"@TIPLOK#" + QByteArray::number(i), u"10.38.1.1"_s, PortaEscuta, 0}, 0);
    QCOMPARE(julgadas.quantas(), RespostasJulgadas::MaisLembradas);
    QVERIFY(!julgadas.copia(mesma, 0));
    QVERIFY(!julgadas.copia(Datagrama{"@TIPLOK#0", u"10.38.1.1"_s, PortaEscuta, 0}, 0));
    QVERIFY(julgadas.copia(Datagrama{"@TIPLOK#1", u"10.38.1.1"_s, PortaEscuta, 0}, 0));
    QVERIFY(julgadas.copia(Datagrama{"@TIPLOK#" + QByteArray::number(RespostasJulgadas::MaisLembradas), u"10.38.1.1"_s, PortaEscuta, 0}, 0));
}

namespace {

// The scripted link, with datagrams from no unit of its own.
class EnlaceComEstranhos : public EnlaceRoteirizado
{
public:
    using EnlaceRoteirizado::EnlaceRoteirizado;
    void chega(const Datagrama &datagrama) { entrega(datagrama); }
};

} // namespace

void TstMotorJanela::procuraSoLembraUnidades()
{
    // A search remembers the replies it listed as units; a datagram that begins as a reply and that
    // the decoder makes no unit of (another length, a stranger's) is not remembered.
    EnlaceComEstranhos enlace({u"ip=10.38.1.1,serial=00001"_s}, 5);
    QVERIFY2(enlace.erro().isEmpty(), qPrintable(enlace.erro()));
    QList<Datagrama> recebidos;
    connect(&enlace, &Enlace::recebido, this, [&](const Datagrama &d) { recebidos << d; });
    Interrupcao interrupcao;
    ProcuraUnidades procura(enlace, interrupcao, PedidoProcura{300, 0});
    bool terminou = false;
    connect(&procura, &ProcuraUnidades::terminou, this, [&] { terminou = true; });
    procura.inicia();
    const Datagrama estranhos[] = {{"@VVCOK", u"10.38.1.7"_s, PortaEscuta, 0},
                                   {"@VVCOK not a unit's reply", u"10.38.1.8"_s, PortaEscuta, 0}};
    QTimer::singleShot(50, this, [&] {
        for (const Datagrama &d : estranhos)
            enlace.chega(d);
    });
    QTRY_VERIFY_WITH_TIMEOUT(terminou, 10000);

    QVERIFY(!recebidos.isEmpty());
    bool daUnidade = false;
    for (const Datagrama &d : std::as_const(recebidos)) {
        if (d.remetente == u"10.38.1.1"_s) {
            daUnidade = true;
            QVERIFY(enlace.copiaDeJulgado(d));
        }
    }
    QVERIFY(daUnidade);
    for (const Datagrama &d : estranhos)
        QVERIFY2(!enlace.copiaDeJulgado(d), d.dados.constData());
}

QTEST_GUILESS_MAIN(TstMotorJanela)
#include "tst_motor_janela.moc"
