#include "link/filarecepcao.h"

#include <QTest>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// The cost of the datagrams the scripts queue (100 bytes each, unless a step says otherwise).
constexpr qsizetype Custo = CustoNaFila(100);

Datagrama Numerado(qint64 numero, qsizetype bytes)
{
    QByteArray dados(bytes, 'x');
    return {dados, QString::number(numero), 38, 0};
}

// Plays a script of steps on a queue, as the receive thread and the owner would, and writes down
// what the owner is told and hands over:
//   d      the producer queues one datagram of 100 bytes (dN: of N bytes), numbered from 0 in the
//          order offered, dropped ones included
//   pN     the producer queues a line of N drops by the system
//   eN     the owner hands over N entries; e* until it finds the queue empty
//   s      the queue is stopped; f the producer is told to end
// The record: "!" the owner is to be told, "fim" the producer is to end, a datagram's number,
// "d:N" a run of N drops by the bound, "s:N" a line of the system's drops.
struct Roteiro
{
    FilaRecepcao fila;
    QStringList registro;
    qint64 oferecidos = 0;

    void produz(std::vector<Datagrama> lote, qint64 perdas)
    {
        switch (fila.enfileira(std::move(lote), perdas)) {
        case FilaRecepcao::Apos::AvisaDono:
            registro << u"!"_s;
            break;
        case FilaRecepcao::Apos::Encerra:
            registro << u"fim"_s;
            break;
        case FilaRecepcao::Apos::Segue:
            break;
        }
    }

    void entrega(int quantas)
    {
        for (int i = 0; quantas < 0 || i < quantas; ++i) {
            qint64 corrida = 0;
            const bool haMais = fila.temAEntregar(corrida);
            if (corrida > 0)
                registro << u"d:%1"_s.arg(corrida);
            if (!haMais)
                return;
            const FilaRecepcao::Entrada e = fila.retira();
            if (e.descartadosAntes > 0)
                registro << u"d:%1"_s.arg(e.descartadosAntes);
            registro << (e.perdasSistema > 0 ? u"s:%1"_s.arg(e.perdasSistema) : e.datagrama.remetente);
        }
    }

    void executa(const QString &passos)
    {
        for (const QString &passo : passos.split(u' ', Qt::SkipEmptyParts)) {
            const QString resto = passo.mid(1);
            switch (passo.at(0).unicode()) {
            case 'd':
                produz({Numerado(oferecidos++, resto.isEmpty() ? 100 : resto.toInt())}, 0);
                break;
            case 'p':
                produz({}, resto.toLongLong());
                break;
            case 'e':
                entrega(resto == u"*"_s ? -1 : resto.toInt());
                break;
            case 's':
                fila.para();
                break;
            case 'f':
                fila.fechaEntrada();
                break;
            default:
                QFAIL(qPrintable(u"unknown step "_s + passo));
            }
        }
    }
};

} // namespace

class TesteFilaRecepcao : public QObject
{
    Q_OBJECT

private slots:
    void corridasDeDescarte_data();
    void corridasDeDescarte();
    void produtorEConsumidorNaoPerdemNemTrocam_data();
    void produtorEConsumidorNaoPerdemNemTrocam();
};

void TesteFilaRecepcao::corridasDeDescarte_data()
{
    QTest::addColumn<qsizetype>("limite");
    QTest::addColumn<QString>("passos");
    QTest::addColumn<QStringList>("esperado");
    QTest::addColumn<qint64>("total");
    // What the queue leaves unsaid when stopped at the end of the script.
    QTest::addColumn<qint64>("restoDescartados");
    QTest::addColumn<qint64>("restoPerdas");
    QTest::addColumn<qint64>("restoNaoEntregues");

    const qsizetype quatro = 4 * Custo;
    QTest::newRow("the bound holds exactly four, the run is said at the empty queue")
        << quatro << u"d d d d d d e*"_s << QStringList{u"!"_s, u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"d:2"_s} << qint64(2)
        << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("a run said at the empty queue is not said again")
        << quatro << u"d d d d d e* d e*"_s
        << QStringList{u"!"_s, u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"d:1"_s, u"!"_s, u"5"_s} << qint64(1) << qint64(0)
        << qint64(0) << qint64(0);
    QTest::newRow("above half the bound the run goes on")
        << quatro << u"d d d d d e1 d e*"_s << QStringList{u"!"_s, u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"d:2"_s}
        << qint64(2) << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("at half the bound the run ends on the next datagram")
        << quatro << u"d d d d d e1 d e1 d e*"_s
        << QStringList{u"!"_s, u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"d:2"_s, u"6"_s} << qint64(2) << qint64(0)
        << qint64(0) << qint64(0);
    QTest::newRow("a datagram larger than the bound fits an empty queue")
        << Custo << u"d5000 d e*"_s << QStringList{u"!"_s, u"0"_s, u"d:1"_s} << qint64(1) << qint64(0) << qint64(0)
        << qint64(0);
    // Below half the bound already: the run ends on the next datagram.
    QTest::newRow("a datagram larger than the bound into a queue that holds one is dropped")
        << quatro << u"d d5000 d e*"_s << QStringList{u"!"_s, u"0"_s, u"d:1"_s, u"2"_s} << qint64(1) << qint64(0)
        << qint64(0) << qint64(0);
    QTest::newRow("the system's lines are kept under a full queue and do not end a run")
        << quatro << u"d d d d p7 d p3 e*"_s
        << QStringList{u"!"_s, u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"s:7"_s, u"s:3"_s, u"d:1"_s} << qint64(1) << qint64(0)
        << qint64(0) << qint64(0);
    QTest::newRow("a line alone tells the owner")
        << quatro << u"p5 e* p0 e*"_s << QStringList{u"!"_s, u"s:5"_s} << qint64(0) << qint64(0) << qint64(0)
        << qint64(0);
    QTest::newRow("totals count every drop, said or not")
        << quatro << u"d d d d d d e* d d d d d d d"_s
        << QStringList{u"!"_s, u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"d:2"_s, u"!"_s} << qint64(5) << qint64(3) << qint64(0)
        << qint64(4);
    QTest::newRow("at stop: an open run, and what is in hand")
        << quatro << u"d d d d d d e1"_s << QStringList{u"!"_s, u"0"_s} << qint64(2) << qint64(2) << qint64(0)
        << qint64(3);
    QTest::newRow("at stop: a run attached to a datagram not handed over, and a line")
        << quatro << u"d d d d d e2 d p4"_s << QStringList{u"!"_s, u"0"_s, u"1"_s} << qint64(1) << qint64(1) << qint64(4)
        << qint64(3);
    QTest::newRow("a stopped queue hands nothing over and says no run")
        << quatro << u"d d d d d s e*"_s << QStringList{u"!"_s} << qint64(1) << qint64(1) << qint64(0) << qint64(4);
    QTest::newRow("a producer told to end still queues")
        << quatro << u"f d p2 e*"_s << QStringList{u"fim"_s, u"fim"_s, u"0"_s, u"s:2"_s} << qint64(0) << qint64(0)
        << qint64(0) << qint64(0);
}

void TesteFilaRecepcao::corridasDeDescarte()
{
    QFETCH(qsizetype, limite);
    QFETCH(QString, passos);
    QFETCH(QStringList, esperado);
    QFETCH(qint64, total);
    QFETCH(qint64, restoDescartados);
    QFETCH(qint64, restoPerdas);
    QFETCH(qint64, restoNaoEntregues);

    Roteiro roteiro;
    roteiro.fila.setLimite(limite);
    roteiro.executa(passos);
    QCOMPARE(roteiro.registro, esperado);
    QCOMPARE(roteiro.fila.totalDescartados(), total);

    roteiro.fila.para();
    const FilaRecepcao::Resto resto = roteiro.fila.esvazia();
    QCOMPARE(resto.descartados, restoDescartados);
    QCOMPARE(resto.perdasSistema, restoPerdas);
    QCOMPARE(resto.naoEntregues, restoNaoEntregues);
    QCOMPARE(roteiro.fila.ocupado(), qsizetype(0));
    // Emptied: a second count finds nothing.
    const FilaRecepcao::Resto depois = roteiro.fila.esvazia();
    QCOMPARE(depois.descartados + depois.perdasSistema + depois.naoEntregues, qint64(0));
}

void TesteFilaRecepcao::produtorEConsumidorNaoPerdemNemTrocam_data()
{
    QTest::addColumn<qsizetype>("limite");
    QTest::newRow("roomy") << LimiteFilaPadrao;
    QTest::newRow("tight, with runs of drops") << 8 * Custo;
}

// A producer thread queues numbered datagrams in batches, with lines of the system's drops among
// them, while the owner hands over: every datagram is handed over once, in order, or counted in a
// run of drops, and every line arrives whole.
void TesteFilaRecepcao::produtorEConsumidorNaoPerdemNemTrocam()
{
    QFETCH(qsizetype, limite);
    constexpr qint64 Datagramas = 50000;
    constexpr qint64 PerdasPorLinha = 3;

    FilaRecepcao fila;
    fila.setLimite(limite);
    std::atomic<bool> acabou = false;
    qint64 linhasProduzidas = 0;
    std::thread produtor([&] {
        qint64 numero = 0;
        for (int vez = 0; numero < Datagramas; ++vez) {
            std::vector<Datagrama> lote;
            for (int i = 0; i < 1 + vez % 32 && numero < Datagramas; ++i)
                lote.push_back(Numerado(numero++, 1 + vez % 500));
            const bool comLinha = vez % 7 == 0;
            linhasProduzidas += comLinha;
            fila.enfileira(std::move(lote), comLinha ? PerdasPorLinha : 0);
            if (vez % 64 == 0)
                std::this_thread::yield();
        }
        acabou = true;
    });

    qint64 ultimo = -1;
    qint64 entregues = 0;
    qint64 ditos = 0;
    qint64 perdas = 0;
    bool emOrdem = true;
    for (;;) {
        const bool fim = acabou; // read before the queue is looked at: nothing comes after it
        qint64 corrida = 0;
        bool haMais = fila.temAEntregar(corrida);
        ditos += corrida;
        while (haMais) {
            const FilaRecepcao::Entrada e = fila.retira();
            ditos += e.descartadosAntes;
            if (e.perdasSistema > 0) {
                perdas += e.perdasSistema;
            } else {
                const qint64 numero = e.datagrama.remetente.toLongLong();
                emOrdem = emOrdem && numero > ultimo;
                ultimo = numero;
                ++entregues;
            }
            haMais = fila.temAEntregar(corrida);
            ditos += corrida;
        }
        if (fim)
            break;
        std::this_thread::yield();
    }
    produtor.join();

    QVERIFY(emOrdem);
    QCOMPARE(entregues + ditos, Datagramas);
    QCOMPARE(fila.totalDescartados(), ditos);
    QCOMPARE(perdas, linhasProduzidas * PerdasPorLinha);
    QCOMPARE(fila.ocupado(), qsizetype(0));
    if (limite == LimiteFilaPadrao)
        QCOMPARE(ditos, qint64(0));
}

QTEST_GUILESS_MAIN(TesteFilaRecepcao)
#include "tst_filarecepcao.moc"
