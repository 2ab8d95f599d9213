// The re-send timer: what it learns from the answers, what it ignores, and the waits it gives; and
// how many re-sends go before the back-off, by the link's share of lost sends.

#include "motor/prazoreenvio.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One answer measured: the unit, the round trip, and how many times its command had been re-sent.
struct Amostra
{
    QString chave;
    int ms;
    int reenvios = 0;
};

} // namespace

Q_DECLARE_METATYPE(QList<Amostra>)

class TstSitePrazoReenvio : public QObject
{
    Q_OBJECT

private slots:
    void prazo_data();
    void prazo();
    void estimativaDaRfc();
    void pisoDado();
    void semFila_data();
    void semFila();
    void agenda_data();
    void agenda();
    void semRecuo_data();
    void semRecuo();
};

void TstSitePrazoReenvio::prazo_data()
{
    QTest::addColumn<int>("teto");
    QTest::addColumn<QList<Amostra>>("amostras");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<int>("reenvios");
    QTest::addColumn<int>("esperado");

    const QString A = u"00001"_s;
    const QString B = u"00002"_s;
    const QString C = u"00003"_s;
    QTest::newRow("nothing measured: one second") << 2000 << QList<Amostra>{} << A << 0 << 1000;
    QTest::newRow("nothing measured, ceiling below a second") << 500 << QList<Amostra>{} << A << 0 << 500;
    QTest::newRow("nothing measured, re-sent once") << 2000 << QList<Amostra>{} << A << 1 << 2000;
    // 100 + 4 x 50.
    QTest::newRow("first answer") << 2000 << QList<Amostra>{{A, 100}} << A << 0 << 300;
    QTest::newRow("an answer at once: the floor") << 2000 << QList<Amostra>{{A, 1}} << A << 0 << 200;
    QTest::newRow("a ceiling below the floor") << 100 << QList<Amostra>{{A, 1}} << A << 0 << 100;
    QTest::newRow("a slow unit: the ceiling") << 2000 << QList<Amostra>{{A, 5000}} << A << 0 << 2000;
    // RTTVAR = 3/4 50 + 1/4 |100 - 200| = 62.5; SRTT = 7/8 100 + 1/8 200 = 112.5; 112.5 + 250.
    QTest::newRow("second answer") << 2000 << QList<Amostra>{{A, 100}, {A, 200}} << A << 0 << 363;
    QTest::newRow("back-off: once") << 2000 << QList<Amostra>{{A, 100}} << A << 1 << 600;
    QTest::newRow("back-off: twice") << 2000 << QList<Amostra>{{A, 100}} << A << 2 << 1200;
    QTest::newRow("back-off: up to the ceiling") << 2000 << QList<Amostra>{{A, 100}} << A << 3 << 2000;
    QTest::newRow("back-off: no overflow") << 2000 << QList<Amostra>{{A, 100}} << A << 1000 << 2000;
    QTest::newRow("Karn: a re-sent command's answer measures nothing")
        << 2000 << QList<Amostra>{{A, 100}, {A, 1900, 1}} << A << 0 << 300;
    QTest::newRow("Karn: only re-sent commands, still a second") << 2000 << QList<Amostra>{{A, 40, 2}} << A << 0 << 1000;
    QTest::newRow("a unit not measured borrows the link's") << 2000 << QList<Amostra>{{A, 100}} << B << 0 << 300;
    // A alone: 300. B's own answer at once: the floor. C, unmeasured, gets the link's: SRTT
    // 7/8 100 + 1/8 10 = 88.75, RTTVAR 3/4 50 + 1/4 90 = 60, 88.75 + 240.
    QTest::newRow("each unit its own: the first") << 2000 << QList<Amostra>{{A, 100}, {B, 10}} << A << 0 << 300;
    QTest::newRow("each unit its own: the second") << 2000 << QList<Amostra>{{A, 100}, {B, 10}} << B << 0 << 200;
    QTest::newRow("each unit its own: the link's") << 2000 << QList<Amostra>{{A, 100}, {B, 10}} << C << 0 << 329;
}

void TstSitePrazoReenvio::prazo()
{
    QFETCH(int, teto);
    QFETCH(QList<Amostra>, amostras);
    QFETCH(QString, chave);
    QFETCH(int, reenvios);
    QFETCH(int, esperado);

    PrazoReenvio prazo(teto);
    for (const Amostra &a : amostras)
        prazo.mede(a.chave, a.ms, a.reenvios);
    QCOMPARE(prazo.prazo(chave, reenvios), esperado);
}

void TstSitePrazoReenvio::estimativaDaRfc()
{
    PrazoReenvio prazo(2000);
    QVERIFY(!prazo.estimativa(u"00001"_s));
    // A steady unit: the variation dies away and the smoothed round trip stays put.
    for (int i = 0; i < 200; ++i)
        prazo.mede(u"00001"_s, 40, 0);
    const std::optional<PrazoReenvio::Estimativa> e = prazo.estimativa(u"00001"_s);
    QVERIFY(e);
    QCOMPARE(e->srtt, 40.0);
    QVERIFY2(e->rttvar < 0.01, qPrintable(QString::number(e->rttvar)));
    QCOMPARE(e->rto(), 41.0); // the clock's millisecond once the variation is gone
    QCOMPARE(prazo.prazo(u"00001"_s), PrazoReenvio::PisoMs);
    // One slow answer lifts the time-out at once, before the smoothed value has followed.
    prazo.mede(u"00001"_s, 400, 0);
    QVERIFY(prazo.prazo(u"00001"_s) > 300);
}

void TstSitePrazoReenvio::pisoDado()
{
    // The lower floor of a link with no queue: the unit's own time-out above it, the ceiling below.
    PrazoReenvio prazo(2000);
    prazo.mede(u"00001"_s, 1, 0);
    QCOMPARE(prazo.prazo(u"00001"_s, 0, PrazoReenvio::PisoSemFilaMs), PrazoReenvio::PisoSemFilaMs);
    QCOMPARE(prazo.prazo(u"00001"_s, 1, PrazoReenvio::PisoSemFilaMs), 2 * PrazoReenvio::PisoSemFilaMs);
    QCOMPARE(prazo.prazo(u"00001"_s), PrazoReenvio::PisoMs);
    prazo.mede(u"00002"_s, 100, 0); // 100 + 4 x 50
    QCOMPARE(prazo.prazo(u"00002"_s, 0, PrazoReenvio::PisoSemFilaMs), 300);
    PrazoReenvio curto(30);
    curto.mede(u"00001"_s, 1, 0);
    QCOMPARE(curto.prazo(u"00001"_s, 0, PrazoReenvio::PisoSemFilaMs), 30);
}

void TstSitePrazoReenvio::semFila_data()
{
    QTest::addColumn<QList<Amostra>>("amostras");
    QTest::addColumn<bool>("semFila");

    const QString A = u"00001"_s;
    const QString B = u"00002"_s;
    QTest::newRow("nothing measured: not known") << QList<Amostra>{} << false;
    QTest::newRow("only re-sent commands: not known") << QList<Amostra>{{A, 1, 1}} << false;
    QTest::newRow("answers at once") << QList<Amostra>{{A, 0}, {B, 1}, {A, 0}} << true;
    QTest::newRow("steady slow units") << QList<Amostra>{{A, 40}, {B, 40}, {A, 40}} << true;
    // The last four answers all later than twice the least of 1 and 2 ms: a queue.
    QTest::newRow("answers later than the least")
        << QList<Amostra>{{A, 1}, {A, 40}, {B, 80}, {A, 60}, {B, 50}} << false;
    QTest::newRow("three late answers: not yet a queue") << QList<Amostra>{{A, 1}, {A, 40}, {B, 80}, {A, 60}} << true;
    // One answer 40 ms late among answers at once (its SRTT still some 5 ms after one answer more):
    // an answer that waited, not a queue.
    QTest::newRow("one late answer among quick ones") << QList<Amostra>{{A, 1}, {B, 1}, {A, 42}, {B, 1}} << true;
    // 40 ms of queue gone: SRTT back within twice the least and 2 ms after a few answers.
    QTest::newRow("the queue drained") << QList<Amostra>{{A, 1}, {A, 40}} + QList<Amostra>(40, Amostra{B, 1}) << true;
    QTest::newRow("a late answer of a re-sent command measures nothing")
        << QList<Amostra>{{A, 1}, {B, 1}, {A, 900, 1}} << true;
}

void TstSitePrazoReenvio::semFila()
{
    QFETCH(QList<Amostra>, amostras);
    QFETCH(bool, semFila);
    PrazoReenvio prazo(2000);
    for (const Amostra &a : amostras)
        prazo.mede(a.chave, a.ms, a.reenvios);
    QCOMPARE(prazo.semFila(), semFila);
}

// The sends of one command that nobody answers, by the timer and the time bound: when each goes.
void TstSitePrazoReenvio::agenda_data()
{
    QTest::addColumn<int>("teto");
    QTest::addColumn<int>("ida");
    QTest::addColumn<QList<int>>("envios");

    // A unit that answered at once before: 200 ms, then doubled up to the ceiling, for 8 s.
    QTest::newRow("defaults") << 2000 << 1 << QList<int>{0, 200, 600, 1400, 3000, 5000, 7000};
    // 100 + 4 x 50 = 300 ms.
    QTest::newRow("a unit of 100 ms") << 2000 << 100 << QList<int>{0, 300, 900, 2100, 4100, 6100};
    QTest::newRow("--wait 500") << 500 << 1 << QList<int>{0, 200, 600, 1100, 1600};
}

void TstSitePrazoReenvio::agenda()
{
    QFETCH(int, teto);
    QFETCH(int, ida);
    QFETCH(QList<int>, envios);

    PrazoReenvio prazo(teto);
    prazo.mede(u"00001"_s, ida, 0);
    QList<int> agenda{0};
    for (int reenvios = 0;; ++reenvios) {
        const int proximo = agenda.last() + prazo.prazo(u"00001"_s, reenvios);
        if (!prazo.aindaReenvia(proximo))
            break;
        agenda << proximo;
    }
    QCOMPARE(agenda, envios);
}

void TstSitePrazoReenvio::semRecuo_data()
{
    // Outcomes counted: `resultados` sends, of which one in `cadaQuantas` went unanswered (0: none).
    QTest::addColumn<int>("resultados");
    QTest::addColumn<int>("cadaQuantas");
    QTest::addColumn<int>("respondidos"); // then this many answered
    QTest::addColumn<int>("semRecuo");

    QTest::newRow("nothing counted") << 0 << 0 << 0 << PrazoReenvio::ReenviosSemRecuo;
    QTest::newRow("too few to say: a silent unit alone") << 63 << 1 << 0 << PrazoReenvio::ReenviosSemRecuo;
    QTest::newRow("a lossless link") << 500 << 0 << 0 << PrazoReenvio::ReenviosSemRecuo;
    // (1/32)^2 is one in 1024.
    QTest::newRow("one in 32 lost") << 64 << 32 << 0 << 2;
    // 0.125^4 is one in 4096, 0.125^3 one in 512.
    QTest::newRow("one in eight lost") << 64 << 8 << 0 << 4;
    // 0.25^5 is one in 1024.
    QTest::newRow("one in four lost") << 64 << 4 << 0 << 5;
    QTest::newRow("one in two lost: at most the ceiling") << 64 << 2 << 0 << PrazoReenvio::ReenviosSemRecuoMaximo;
    QTest::newRow("every send lost") << 64 << 1 << 0 << PrazoReenvio::ReenviosSemRecuoMaximo;
    // The share moves with the link: a run of losses forgotten after answers.
    QTest::newRow("every send lost, then 640 answered") << 64 << 1 << 640 << PrazoReenvio::ReenviosSemRecuo;
}

void TstSitePrazoReenvio::semRecuo()
{
    QFETCH(int, resultados);
    QFETCH(int, cadaQuantas);
    QFETCH(int, respondidos);
    QFETCH(int, semRecuo);

    PrazoReenvio prazo(2000);
    prazo.mede(u"00001"_s, 1, 0);
    for (int i = 1; i <= resultados; ++i)
        prazo.conta(cadaQuantas > 0 && i % cadaQuantas == 0);
    for (int i = 0; i < respondidos; ++i)
        prazo.conta(false);
    QCOMPARE(prazo.perdas().has_value(), resultados >= PrazoReenvio::AmostrasPerdas);
    QCOMPARE(prazo.reenviosSemRecuo(), semRecuo);
    // While nothing queues: the floor for the first send and as many re-sends, then backed off.
    QVERIFY(prazo.semFila());
    for (int reenvios = 0; reenvios <= semRecuo; ++reenvios)
        QCOMPARE(prazo.prazoSemFila(u"00001"_s, reenvios), PrazoReenvio::PisoSemFilaMs);
    QCOMPARE(prazo.prazoSemFila(u"00001"_s, semRecuo + 1), 2 * PrazoReenvio::PisoSemFilaMs);
}

QTEST_APPLESS_MAIN(TstSitePrazoReenvio)
#include "tst_motor_prazoreenvio.moc"
