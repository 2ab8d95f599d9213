#include "link/ascii.h"
#include "link/emissor.h"
#include "link/erro.h"
#include "link/receptor.h"
#include "tests/comum/socketdaporta.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QUdpSocket>

#include <memory>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Bytes that show any shift, cut or substitution: byte i is i modulo 251.
QByteArray Padrao(int tamanho)
{
    QByteArray dados(tamanho, Qt::Uninitialized);
    for (int i = 0; i < tamanho; ++i)
        dados[i] = char(i % 251);
    return dados;
}

QByteArray TodosOsBytes()
{
    QByteArray dados;
    for (int b = 0; b < 256; ++b)
        dados.append(char(b));
    return dados;
}

// A listener on 127.0.0.1 with a port the system chooses, and everything it hands over.
struct Escuta
{
    Escuta() : receptor(0, QHostAddress::LocalHost)
    {
        QObject::connect(&receptor, &ReceptorUdp::datagramaRecebido, &receptor,
                         [this](const Datagrama &d) { recebidos.push_back(d); });
    }
    ReceptorUdp receptor;
    std::vector<Datagrama> recebidos;
};

// A plain socket that sends to the listener, or receives from the sender under test.
std::unique_ptr<QUdpSocket> SocketLocal()
{
    auto socket = std::make_unique<QUdpSocket>();
    if (!socket->bind(QHostAddress::LocalHost, 0))
        qWarning("bind: %s", qPrintable(socket->errorString()));
    return socket;
}

bool Envia(QUdpSocket &socket, const QByteArray &dados, quint16 porta)
{
    return socket.writeDatagram(dados, QHostAddress::LocalHost, porta) == dados.size();
}

const QString PortaOcupada = u"Could not bind socket. Address and port are already in use."_s;

// The ids of this process's threads.
QSet<int> Tarefas()
{
    QSet<int> ids;
    for (const QString &nome : QDir(u"/proc/self/task"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ids.insert(nome.toInt());
    return ids;
}

// The CPU time one thread of this process has used, user and system, in seconds; -1 when it is gone.
double TempoDeCpu(int tarefa)
{
    QFile stat(u"/proc/self/task/%1/stat"_s.arg(tarefa));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // After the name in parentheses: the state is field 3, utime and stime fields 14 and 15.
    const QByteArray linha = stat.readAll();
    const QList<QByteArray> campos = linha.mid(linha.lastIndexOf(')') + 2).split(' ');
    if (campos.size() < 13)
        return -1;
    return double(campos.at(11).toLongLong() + campos.at(12).toLongLong()) / double(::sysconf(_SC_CLK_TCK));
}

} // namespace

class TestUdp : public QObject
{
    Q_OBJECT

private slots:
    // Listener.
    void recebeInteiro_data();
    void recebeInteiro();
    void descartaMaiorQue8192_data();
    void descartaMaiorQue8192();
    void textoDoDatagrama();
    void rajadaEmOrdem();
    void umTratadorPorVez();
    void portaOcupada();
    void paraDentroDoTratador();
    void paraDepoisDaEntrega();
    void paraLiberaAPorta();
    void filaLimitada();
    void filaRetomaNaMetade();
    void socketPerdido_data();
    void socketPerdido();

    // Sender.
    void enviaBytesExatos_data();
    void enviaBytesExatos();
    void pacoteGrandeDemais();
    void destinoQueNaoEEndereco_data();
    void destinoQueNaoEEndereco();
    void textoDoErroDeSocket();
};

void TestUdp::recebeInteiro_data()
{
    QTest::addColumn<QByteArray>("dados");

    QTest::newRow("vazio") << QByteArray();
    QTest::newRow("um byte") << QByteArray("@");
    QTest::newRow("descoberta curta") << Padrao(137);
    QTest::newRow("descoberta longa") << Padrao(496);
    QTest::newRow("8192") << Padrao(8192);
    QTest::newRow("zero no meio") << QByteArray("@VV\0COK", 7);
    QTest::newRow("so zeros") << QByteArray(16, '\0');
    QTest::newRow("todos os bytes") << TodosOsBytes();
}

void TestUdp::recebeInteiro()
{
    QFETCH(QByteArray, dados);

    Escuta escuta;
    const auto remetente = SocketLocal();
    QVERIFY2(Envia(*remetente, dados, escuta.receptor.porta()), qPrintable(remetente->errorString()));

    QTRY_COMPARE(escuta.recebidos.size(), size_t(1));
    const Datagrama &d = escuta.recebidos.front();
    QCOMPARE(d.dados.size(), dados.size());
    QCOMPARE(d.dados, dados);
    QCOMPARE(d.remetente, u"127.0.0.1"_s);
    QCOMPARE(d.portaLocal, escuta.receptor.porta());
}

void TestUdp::descartaMaiorQue8192_data()
{
    QTest::addColumn<int>("tamanho");

    QTest::newRow("8193") << 8193;
    QTest::newRow("16384") << 16384;
    QTest::newRow("65000") << 65000;
}

void TestUdp::descartaMaiorQue8192()
{
    QFETCH(int, tamanho);

    Escuta escuta;
    const auto remetente = SocketLocal();
    const quint16 porta = escuta.receptor.porta();
    QVERIFY2(Envia(*remetente, Padrao(tamanho), porta), qPrintable(remetente->errorString()));
    QVERIFY2(Envia(*remetente, QByteArray("depois"), porta), qPrintable(remetente->errorString()));
    QVERIFY2(Envia(*remetente, Padrao(8192), porta), qPrintable(remetente->errorString()));

    // Datagrams on one path keep their order: the next two arriving first and alone means the big
    // one was dropped, and the listener went on as usual.
    QTRY_COMPARE(escuta.recebidos.size(), size_t(2));
    QCOMPARE(escuta.recebidos.at(0).dados, QByteArray("depois"));
    QCOMPARE(escuta.recebidos.at(1).dados, Padrao(8192));
}

void TestUdp::textoDoDatagrama()
{
    // The bytes arrive as sent; as text, each byte is one character, above 127 one substitute.
    Escuta escuta;
    const auto remetente = SocketLocal();
    QVERIFY(Envia(*remetente, QByteArray("@A\0\x80\xFFZ", 6), escuta.receptor.porta()));

    QTRY_COMPARE(escuta.recebidos.size(), size_t(1));
    QCOMPARE(BytesParaTexto(escuta.recebidos.front().dados), u"@A\u0000??Z"_s);
}

void TestUdp::rajadaEmOrdem()
{
    constexpr int Quantidade = 2000;
    Escuta escuta;
    const auto remetente = SocketLocal();
    for (int i = 0; i < Quantidade; ++i) {
        const QByteArray dados = "@VVCOK" + QByteArray::number(i).rightJustified(5, '0');
        QVERIFY2(Envia(*remetente, dados, escuta.receptor.porta()), qPrintable(remetente->errorString()));
    }

    QTRY_COMPARE_WITH_TIMEOUT(escuta.recebidos.size(), size_t(Quantidade), 20000);
    for (int i = 0; i < Quantidade; ++i)
        QCOMPARE(escuta.recebidos.at(size_t(i)).dados, "@VVCOK" + QByteArray::number(i).rightJustified(5, '0'));
}

void TestUdp::umTratadorPorVez()
{
    // Handlers that run the event loop themselves, and take long enough that the listener must
    // come back for the rest: never one inside another, none lost, none out of order.
    constexpr int Quantidade = 40;
    ReceptorUdp receptor(0, QHostAddress::LocalHost);
    std::vector<QByteArray> recebidos;
    int profundidade = 0;
    int maiorProfundidade = 0;
    connect(&receptor, &ReceptorUdp::datagramaRecebido, &receptor, [&](const Datagrama &d) {
        maiorProfundidade = qMax(maiorProfundidade, ++profundidade);
        QElapsedTimer trabalho;
        trabalho.start();
        while (trabalho.elapsed() < 3)
            QCoreApplication::processEvents();
        recebidos.push_back(d.dados);
        --profundidade;
    });

    const auto remetente = SocketLocal();
    for (int i = 0; i < Quantidade; ++i)
        QVERIFY(Envia(*remetente, QByteArray::number(i), receptor.porta()));

    QTRY_COMPARE(recebidos.size(), size_t(Quantidade));
    QCOMPARE(maiorProfundidade, 1);
    for (int i = 0; i < Quantidade; ++i)
        QCOMPARE(recebidos.at(size_t(i)), QByteArray::number(i));
}

void TestUdp::portaOcupada()
{
    // By another listener.
    Escuta escuta;
    try {
        ReceptorUdp segundo(escuta.receptor.porta(), QHostAddress::LocalHost);
        QFAIL("bound a port that another listener holds");
    } catch (const ErroSocket &erro) {
        QCOMPARE(erro.texto(), PortaOcupada);
    }

    // By another program's socket.
    QUdpSocket outro;
    QVERIFY2(outro.bind(QHostAddress::LocalHost, 0, QUdpSocket::DontShareAddress), qPrintable(outro.errorString()));
    try {
        ReceptorUdp receptor(outro.localPort(), QHostAddress::LocalHost);
        QFAIL("bound a port that another socket holds");
    } catch (const ErroSocket &erro) {
        QCOMPARE(erro.texto(), PortaOcupada);
    }

    // The first listener still works.
    const auto remetente = SocketLocal();
    QVERIFY(Envia(*remetente, QByteArray("ok"), escuta.receptor.porta()));
    QTRY_COMPARE(escuta.recebidos.size(), size_t(1));
}

void TestUdp::paraDentroDoTratador()
{
    ReceptorUdp receptor(0, QHostAddress::LocalHost);
    int entregues = 0;
    connect(&receptor, &ReceptorUdp::datagramaRecebido, &receptor, [&](const Datagrama &) {
        if (++entregues == 1)
            receptor.para();
    });

    // Sent before the event loop runs, so the rest are read along with the first.
    const auto remetente = SocketLocal();
    for (int i = 0; i < 50; ++i)
        QVERIFY(Envia(*remetente, QByteArray::number(i), receptor.porta()));

    QTRY_VERIFY(entregues >= 1);
    // The receive thread has ended, so whatever it queued is already posted: run all of it.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(entregues, 1);
}

void TestUdp::paraDepoisDaEntrega()
{
    Escuta escuta;
    const auto remetente = SocketLocal();
    for (int i = 0; i < 50; ++i)
        QVERIFY(Envia(*remetente, QByteArray::number(i), escuta.receptor.porta()));

    QTRY_VERIFY(!escuta.recebidos.empty());
    escuta.receptor.para();
    const size_t naParada = escuta.recebidos.size();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(escuta.recebidos.size(), naParada);

    // Stopping twice, and destroying after a stop, are harmless.
    escuta.receptor.para();
}

void TestUdp::paraLiberaAPorta()
{
    Escuta primeira;
    const quint16 porta = primeira.receptor.porta();
    primeira.receptor.para();

    // The port is free again as soon as the listener has stopped, before it is destroyed.
    std::unique_ptr<ReceptorUdp> segundo;
    try {
        segundo = std::make_unique<ReceptorUdp>(porta, QHostAddress::LocalHost);
    } catch (const ErroSocket &erro) {
        QFAIL(qPrintable(erro.texto()));
    }
    std::vector<QByteArray> recebidos;
    connect(segundo.get(), &ReceptorUdp::datagramaRecebido, segundo.get(),
            [&](const Datagrama &d) { recebidos.push_back(d.dados); });
    const auto remetente = SocketLocal();
    QVERIFY(Envia(*remetente, QByteArray("de novo"), porta));
    QTRY_COMPARE(recebidos.size(), size_t(1));
    QCOMPARE(recebidos.front(), QByteArray("de novo"));
    QVERIFY(primeira.recebidos.empty());
}

void TestUdp::filaLimitada()
{
    // A bound of one byte: a datagram fits only an empty queue. While the first is being handled the
    // next one is queued and the rest are dropped; the drops are told once, after the one queued
    // before them, and the listener then takes datagrams again.
    constexpr int Inundacao = 40;
    ReceptorUdp receptor(0, QHostAddress::LocalHost);
    receptor.setLimiteFila(1);
    const auto remetente = SocketLocal();
    QStringList eventos;
    bool bloqueouAtePerder = false;
    connect(&receptor, &ReceptorUdp::datagramaRecebido, &receptor, [&](const Datagrama &d) {
        eventos << QString::fromLatin1(d.dados);
        if (d.dados != "0")
            return;
        for (int i = 1; i <= Inundacao; ++i)
            Envia(*remetente, QByteArray::number(i), receptor.porta());
        QElapsedTimer espera;
        espera.start();
        while (receptor.totalDescartados() < Inundacao - 1 && espera.elapsed() < 10000)
            QThread::msleep(1);
        bloqueouAtePerder = receptor.totalDescartados() == Inundacao - 1;
    });
    connect(&receptor, &ReceptorUdp::descartados, &receptor,
            [&](qint64 n) { eventos << u"descartados %1"_s.arg(n); });

    QVERIFY(Envia(*remetente, QByteArray("0"), receptor.porta()));
    QTRY_VERIFY(eventos.contains(u"descartados %1"_s.arg(Inundacao - 1)));
    QVERIFY(bloqueouAtePerder);
    QVERIFY(Envia(*remetente, QByteArray("depois"), receptor.porta()));
    QTRY_COMPARE(eventos.size(), 4);
    QCOMPARE(eventos, (QStringList{u"0"_s, u"1"_s, u"descartados %1"_s.arg(Inundacao - 1), u"depois"_s}));
    QCOMPARE(receptor.totalDescartados(), Inundacao - 1);
}

void TestUdp::filaRetomaNaMetade()
{
    // Room for four one-byte datagrams. While "0" is handled, "1" to "4" are queued and the other 36
    // dropped; the queue takes datagrams again once it is down to half (after "2" is taken), and the
    // drop line comes where the gap is: after "3" and "4", before the first one taken again.
    constexpr int Inundacao = 40;
    ReceptorUdp receptor(0, QHostAddress::LocalHost);
    receptor.setLimiteFila(4 * CustoNaFila(1));
    const auto remetente = SocketLocal();
    QStringList eventos;
    connect(&receptor, &ReceptorUdp::datagramaRecebido, &receptor, [&](const Datagrama &d) {
        eventos << QString::fromLatin1(d.dados);
        if (d.dados == "0") {
            for (int i = 1; i <= Inundacao; ++i)
                Envia(*remetente, QByteArray::number(i % 10), receptor.porta());
            QElapsedTimer espera;
            espera.start();
            while (receptor.totalDescartados() < Inundacao - 4 && espera.elapsed() < 10000)
                QThread::msleep(1);
        } else if (d.dados == "2") {
            // A slow handler, long enough for the receive thread to take this one in meanwhile.
            Envia(*remetente, QByteArray("d"), receptor.porta());
            QThread::msleep(100);
        }
    });
    connect(&receptor, &ReceptorUdp::descartados, &receptor,
            [&](qint64 n) { eventos << u"descartados %1"_s.arg(n); });

    QVERIFY(Envia(*remetente, QByteArray("0"), receptor.porta()));
    QTRY_COMPARE(eventos.size(), 7);
    QCOMPARE(eventos, (QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"descartados %1"_s.arg(Inundacao - 4),
                                   u"d"_s}));
}

void TestUdp::socketPerdido_data()
{
    CasosSocketPerdido();
}

void TestUdp::socketPerdido()
{
    QFETCH(ModoPerda, modo);
    QFETCH(int, erro);

    // The receive thread is the one the listener adds.
    const QSet<int> antes = Tarefas();
    Escuta escuta;
    const QList<int> novas = (Tarefas() - antes).values();
    QCOMPARE(novas.size(), 1);
    const int recepcao = novas.front();
    QSignalSpy falhas(&escuta.receptor, &ReceptorUdp::falhou);
    const auto remetente = SocketLocal();
    const quint16 porta = escuta.receptor.porta();
    const double cpuAntes = TempoDeCpu(recepcao);
    QVERIFY(cpuAntes >= 0);
    const SocketPerdido perdido(porta, modo);
    QVERIFY(perdido.feito());

    // Said once, with the system's error; then the same port receives again.
    QTRY_COMPARE(falhas.size(), 1);
    QCOMPARE(falhas.front().front().toString(), TextoErroSocket(erro));
    // No busy loop: a thread spinning on a number that polls ready for ever would take the whole
    // second. A bound on a spin, not a speed figure.
    QTest::qWait(1000);
    const double cpu = TempoDeCpu(recepcao) - cpuAntes;
    QVERIFY2(cpu >= 0 && cpu < 0.2, qPrintable(u"receive thread: %1 s of CPU"_s.arg(cpu)));
    QCOMPARE(falhas.size(), 1);
    QElapsedTimer espera;
    espera.start();
    while (escuta.recebidos.empty() && espera.elapsed() < 5000) {
        Envia(*remetente, QByteArray("depois"), porta);
        QTest::qWait(20);
    }
    QVERIFY(!escuta.recebidos.empty());
    QCOMPARE(escuta.recebidos.front().dados, QByteArray("depois"));
    QCOMPARE(escuta.recebidos.front().portaLocal, porta);
    QCOMPARE(falhas.size(), 1);
}

void TestUdp::enviaBytesExatos_data()
{
    QTest::addColumn<QByteArray>("dados");

    QTest::newRow("descoberta") << QByteArray("$VVC#");
    QTest::newRow("zero no meio") << QByteArray("$TNP\0B#", 7);
    QTest::newRow("todos os bytes") << TodosOsBytes();
    QTest::newRow("comando longo") << TextoParaBytes(u"$LAL"_s + QString(150, u'1') + u'#');
    QTest::newRow("8192") << Padrao(8192);
    QTest::newRow("maior datagrama IPv4") << Padrao(65507);
}

void TestUdp::enviaBytesExatos()
{
    QFETCH(QByteArray, dados);

    const auto destino = SocketLocal();
    EmissorUdp emissor;
    QVERIFY(emissor.portaLocal() != 0);

    try {
        emissor.envia(u"127.0.0.1"_s, destino->localPort(), dados);
    } catch (const ErroSocket &erro) {
        QFAIL(qPrintable(erro.texto()));
    }
    QTRY_VERIFY(destino->hasPendingDatagrams());
    const QNetworkDatagram recebido = destino->receiveDatagram(70000);
    QCOMPARE(recebido.data(), dados);
    // Every datagram leaves from the one socket bound at start.
    QCOMPARE(recebido.senderPort(), int(emissor.portaLocal()));
    QVERIFY(!destino->hasPendingDatagrams());
}

void TestUdp::pacoteGrandeDemais()
{
    const auto destino = SocketLocal();
    EmissorUdp emissor;

    try {
        emissor.envia(u"127.0.0.1"_s, destino->localPort(), Padrao(70000));
        QFAIL("a 70000-byte datagram was accepted");
    } catch (const ErroSocket &erro) {
        QCOMPARE(erro.texto(), u"Package Size Too Big."_s);
    }

    // Nothing of it left; the next send goes out normally, from the same port.
    emissor.envia(u"127.0.0.1"_s, destino->localPort(), QByteArray("$VVC#"));
    QTRY_VERIFY(destino->hasPendingDatagrams());
    const QNetworkDatagram recebido = destino->receiveDatagram();
    QCOMPARE(recebido.data(), QByteArray("$VVC#"));
    QCOMPARE(recebido.senderPort(), int(emissor.portaLocal()));
}

void TestUdp::destinoQueNaoEEndereco_data()
{
    QTest::addColumn<QString>("host");

    // Destinations are dotted addresses used as they are: no name is looked up.
    QTest::newRow("vazio") << QString();
    QTest::newRow("nome") << u"localhost"_s;
    QTest::newRow("abreviado") << u"127.1"_s;
    QTest::newRow("espaco no fim") << u"127.0.0.1 "_s;
    QTest::newRow("octeto acima de 255") << u"127.0.0.256"_s;
}

void TestUdp::destinoQueNaoEEndereco()
{
    QFETCH(QString, host);

    const auto destino = SocketLocal();
    EmissorUdp emissor;
    try {
        emissor.envia(host, destino->localPort(), QByteArray("$VVC#"));
        QFAIL("sent to a destination that is not a dotted address");
    } catch (const ErroSocket &erro) {
        QVERIFY2(erro.texto().startsWith(u"Socket Error # "_s), qPrintable(erro.texto()));
    }

    // The first datagram that arrives is the one sent after the refusal.
    emissor.envia(u"127.0.0.1"_s, destino->localPort(), QByteArray("depois"));
    QTRY_VERIFY(destino->hasPendingDatagrams());
    QCOMPARE(destino->receiveDatagram().data(), QByteArray("depois"));
}

void TestUdp::textoDoErroDeSocket()
{
    const QString texto = TextoErroSocket(111);
    QVERIFY2(texto.startsWith(u"Socket Error # 111\n"_s), qPrintable(texto));
    QVERIFY(texto.size() > u"Socket Error # 111\n"_s.size());
    QVERIFY(!texto.endsWith(u'\n'));
}

QTEST_GUILESS_MAIN(TestUdp)
#include "tst_udp.moc"
