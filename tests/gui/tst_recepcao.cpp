// The window under what the network can do to it: a log box that keeps only its newest lines, a
// listener queue that drops a flood it cannot keep up with and says so, a socket whose buffer
// overflows while nothing reads it (the system's drops, said too), a listener whose socket is lost,
// and a run of replies listed at once with the same outcome as one by one.

#include "comum/fioretido.h"
#include "comum/respostas.h"
#include "comum/socketdaporta.h"
#include "janelateste.h"
#include "ui/caixasmensagem.h"

#include <QElapsedTimer>
#include <QThread>
#include <QUdpSocket>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

ReceptorUdp *Receptor(JanelaTeste &janela)
{
    return janela->findChild<ReceptorUdp *>(u"IdUDPServer1"_s);
}

QString Linha(quint16 porta, const QString &texto)
{
    return u"127.0.0.1:%1: %2"_s.arg(porta).arg(texto);
}

// What the operator sees after the replies: the list, the selection, the boxes, the controls' states.
struct Estado
{
    QStringList entradas;
    int selecionada = -1;
    QStringList caixas;
    QList<bool> habilitados;
    bool timer = false;
    QStringList log;

    bool operator==(const Estado &) const = default;
};

Estado Retrato(JanelaTeste &janela)
{
    Estado e;
    for (int i = 0; i < ComboBox1(*janela)->count(); ++i)
        e.entradas << ComboBox1(*janela)->itemText(i);
    e.selecionada = ComboBox1(*janela)->currentIndex();
    for (QLineEdit *caixa : {static_cast<QLineEdit *>(Edit3(*janela)), Edit13(*janela), Edit4(*janela), Edit5(*janela),
                             Edit6(*janela), Edit2(*janela), static_cast<QLineEdit *>(Edit7(*janela)),
                             static_cast<QLineEdit *>(Edit8(*janela)), static_cast<QLineEdit *>(Edit9(*janela)),
                             static_cast<QLineEdit *>(Edit10(*janela)), static_cast<QLineEdit *>(Edit11(*janela)),
                             static_cast<QLineEdit *>(Edit12(*janela))})
        e.caixas << caixa->text();
    for (QWidget *w : std::initializer_list<QWidget *>{ComboBox1(*janela), Button1(*janela), Button3(*janela),
                                                       Button6(*janela), Button7(*janela), CheckBox2(*janela),
                                                       ComboBox2(*janela), Edit3(*janela), Edit7(*janela), Edit8(*janela),
                                                       Edit9(*janela), Edit10(*janela), Edit11(*janela), Edit12(*janela)})
        e.habilitados << w->isEnabled();
    e.timer = Timer1(*janela)->isActive();
    e.log = janela.linhasLog();
    return e;
}

} // namespace

class TstRecepcao : public QObject
{
    Q_OBJECT

private slots:
    void logGuardaAsMaisNovas_data();
    void logGuardaAsMaisNovas();
    void filaCheiaDizQuantos();
    void sistemaCheioDizQuantos();
    void socketPerdidoMostraOErro_data();
    void socketPerdidoMostraOErro();
    void listagemDeUmLote_data();
    void listagemDeUmLote();
};

void TstRecepcao::logGuardaAsMaisNovas_data()
{
    QTest::addColumn<bool>("pelaRede");

    QTest::newRow("entregues um a um") << false;
    QTest::newRow("pelo receptor, em lotes") << true;
}

void TstRecepcao::logGuardaAsMaisNovas()
{
    QFETCH(bool, pelaRede);

    constexpr int Limite = 10;
    constexpr int Total = 3000; // more than one batch of appended lines
    JanelaTeste janela([](Ambiente &a) { a.linhasLog = Limite; });
    QVERIFY(janela.ativa());
    const quint16 porta = Receptor(janela)->porta();
    QUdpSocket unidade;
    QVERIFY2(unidade.bind(QHostAddress::LocalHost, 0), qPrintable(unidade.errorString()));
    for (int i = 0; i < Total; ++i) {
        const QByteArray texto = "L" + QByteArray::number(i);
        if (pelaRede)
            unidade.writeDatagram(texto, QHostAddress::LocalHost, porta);
        else
            janela->IdUDPServer1UDPRead(Datagrama{texto, u"127.0.0.1"_s, porta});
    }
    QTRY_VERIFY(Memo1(*janela)->toPlainText().endsWith(u"L%1"_s.arg(Total - 1)));
    // At most the bound, at least half of it, and the newest of all, in order.
    const QStringList linhas = janela.linhasLog();
    QVERIFY2(linhas.size() <= Limite && linhas.size() >= Limite / 2, qPrintable(QString::number(linhas.size())));
    QStringList esperadas;
    for (qsizetype i = Total - linhas.size(); i < Total; ++i)
        esperadas << Linha(porta, u"L%1"_s.arg(i));
    QCOMPARE(linhas, esperadas);

    // "Limpar" and the lines after it are as ever.
    QTest::mouseClick(Button5(*janela), Qt::LeftButton);
    janela->IdUDPServer1UDPRead(Datagrama{"depois", u"127.0.0.1"_s, porta});
    QCOMPARE(janela.linhasLog(), QStringList{Linha(porta, u"depois"_s)});
}

void TstRecepcao::filaCheiaDizQuantos()
{
    // A queue bound of one byte: while the window handles the first datagram one more is queued and
    // the rest of the flood is dropped. The log box tells how many, once, where they went missing.
    constexpr int Inundacao = 30;
    JanelaTeste janela([](Ambiente &a) { a.limiteFila = 1; });
    QVERIFY(janela.ativa());
    ReceptorUdp *receptor = Receptor(janela);
    const quint16 porta = receptor->porta();
    QUdpSocket unidade;
    QVERIFY2(unidade.bind(QHostAddress::LocalHost, 0), qPrintable(unidade.errorString()));
    connect(receptor, &ReceptorUdp::datagramaRecebido, janela.janela.get(), [&](const Datagrama &d) {
        if (d.dados != "0")
            return;
        for (int i = 1; i <= Inundacao; ++i)
            unidade.writeDatagram(QByteArray::number(i), QHostAddress::LocalHost, porta);
        QElapsedTimer espera;
        espera.start();
        while (receptor->totalDescartados() < Inundacao - 1 && espera.elapsed() < 10000)
            QThread::msleep(1);
    });

    unidade.writeDatagram("0", QHostAddress::LocalHost, porta);
    const QString linhaDescarte = u"Fila de recepção cheia: %1 datagramas descartados."_s.arg(Inundacao - 1);
    QTRY_VERIFY(janela.linhasLog().contains(linhaDescarte));
    unidade.writeDatagram("depois", QHostAddress::LocalHost, porta);
    QTRY_COMPARE(janela.linhasLog().size(), 4);
    QCOMPARE(janela.linhasLog(),
             (QStringList{Linha(porta, u"0"_s), Linha(porta, u"1"_s), linhaDescarte, Linha(porta, u"depois"_s)}));
}

void TstRecepcao::sistemaCheioDizQuantos()
{
    // A socket with the smallest receive buffer and a burst while its receive thread is held: the
    // system keeps what fits and drops the rest. The log box says how many, once, after the
    // datagrams the system kept, and the lines after it are as ever.
    constexpr int Rajada = 200;
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    const quint16 porta = Receptor(janela)->porta();
    const int socket = SocketDaPorta(porta);
    QVERIFY(socket >= 0);
    const int pequeno = 1; // the system raises it to its minimum
    QVERIFY2(::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &pequeno, sizeof pequeno) == 0, std::strerror(errno));
    QUdpSocket unidade;
    QVERIFY2(unidade.bind(QHostAddress::LocalHost, 0), qPrintable(unidade.errorString()));
    {
        FioRetido retido;
        QVERIFY(retido.feito());
        for (int i = 0; i < Rajada; ++i)
            unidade.writeDatagram(QByteArray::number(i).leftJustified(100, '.'), QHostAddress::LocalHost, porta);
    }

    const QString inicio = u"Buffer de recepção do sistema cheio: "_s;
    auto contados = [&] {
        qint64 n = 0;
        for (const QString &linha : janela.linhasLog())
            n += linha.startsWith(inicio) ? linha.section(u' ', 6, 6).toLongLong() : 1;
        return n;
    };
    QTRY_COMPARE(contados(), qint64(Rajada));
    const QStringList linhas = janela.linhasLog();
    const qsizetype guardados = linhas.size() - 1;
    QVERIFY2(guardados >= 1 && guardados < Rajada / 2, qPrintable(linhas.join(u'\n')));
    for (qsizetype i = 0; i < guardados; ++i)
        QCOMPARE(linhas.at(i), Linha(porta, QString::number(i).leftJustified(100, u'.')));
    QCOMPARE(linhas.last(), u"Buffer de recepção do sistema cheio: %1 datagramas descartados."_s.arg(Rajada - guardados));
    unidade.writeDatagram("depois", QHostAddress::LocalHost, porta);
    QTRY_COMPARE(janela.linhasLog().size(), linhas.size() + 1);
    QCOMPARE(janela.linhasLog().last(), Linha(porta, u"depois"_s));
}

void TstRecepcao::socketPerdidoMostraOErro_data()
{
    CasosSocketPerdido();
}

void TstRecepcao::socketPerdidoMostraOErro()
{
    QFETCH(ModoPerda, modo);
    QFETCH(int, erro);

    JanelaTeste janela;
    QVERIFY(janela.ativa());

    const quint16 porta = Receptor(janela)->porta();
    QUdpSocket unidade;
    QVERIFY2(unidade.bind(QHostAddress::LocalHost, 0), qPrintable(unidade.errorString()));
    ObservadorCaixas observador;
    const SocketPerdido perdido(porta, modo);
    QVERIFY(perdido.feito());

    // The error box, by the rule of any error that stops an action; then the listener is back.
    QTRY_COMPARE_WITH_TIMEOUT(observador.vistas.size(), size_t(1), 5000);
    QCOMPARE(observador.vistas.front().titulo, u"RADOzodiri 1.6"_s);
    QCOMPARE(observador.vistas.front().texto, TextoComPonto(TextoErroSocket(erro)));
    QCOMPARE(observador.vistas.front().icone, QMessageBox::Critical);
    QElapsedTimer espera;
    espera.start();
    while (janela.linhasLog().isEmpty() && espera.elapsed() < 5000) {
        unidade.writeDatagram("depois", QHostAddress::LocalHost, porta);
        QTest::qWait(20);
    }
    QVERIFY(!janela.linhasLog().isEmpty());
    QCOMPARE(janela.linhasLog().front(), Linha(porta, u"depois"_s));
    QCOMPARE(observador.vistas.size(), size_t(1));
}

void TstRecepcao::listagemDeUmLote_data()
{
    QTest::addColumn<QList<QByteArray>>("datagramas");

    QList<QByteArray> trinta;
    for (int i = 1; i <= 30; ++i)
        trinta << RespostaSerie(QString::number(i).rightJustified(5, u'0')).toLatin1();
    QTest::newRow("nenhuma unidade lembrada") << trinta;

    // A reply of another length has the empty serial number of no remembered unit: selected and fixed.
    QList<QByteArray> fixa = trinta.mid(0, 2);
    fixa << RespostaSerie(u"77777"_s).toLatin1().left(138);
    fixa << trinta.mid(2, 10);
    QTest::newRow("selecao fixada na terceira") << fixa;

    // An acknowledgement among the replies disables the controls; the replies after it enable them.
    QList<QByteArray> confirmacao = trinta.mid(0, 5);
    confirmacao << "@TIPLOK"
                << "texto qualquer";
    confirmacao << trinta.mid(5, 5);
    QTest::newRow("confirmacao no meio") << confirmacao;
    QTest::newRow("confirmacao no fim") << (trinta.mid(0, 8) << QByteArray("@TIPPOK"));
}

void TstRecepcao::listagemDeUmLote()
{
    QFETCH(QList<QByteArray>, datagramas);

    // One by one, as a fuzzer or the dispatch tests deliver them.
    JanelaTeste umAUm;
    const quint16 portaUmAUm = Receptor(umAUm)->porta();
    for (const QByteArray &d : datagramas)
        umAUm->IdUDPServer1UDPRead(Datagrama{d, u"127.0.0.1"_s, portaUmAUm});

    // Through the listener, sent before the window's thread looks, so they come in runs.
    JanelaTeste emLote;
    ReceptorUdp *receptor = Receptor(emLote);
    int entregues = 0;
    int lotes = 0;
    connect(receptor, &ReceptorUdp::datagramaRecebido, emLote.janela.get(), [&] { ++entregues; });
    connect(receptor, &ReceptorUdp::loteEntregue, emLote.janela.get(), [&] { ++lotes; });
    QUdpSocket unidade;
    QVERIFY2(unidade.bind(QHostAddress::LocalHost, 0), qPrintable(unidade.errorString()));
    for (const QByteArray &d : datagramas)
        unidade.writeDatagram(d, QHostAddress::LocalHost, receptor->porta());
    QTRY_COMPARE(entregues, int(datagramas.size()));
    QVERIFY2(lotes < entregues, "every datagram came in a run of its own: nothing was gathered");

    Estado esperado = Retrato(umAUm);
    Estado visto = Retrato(emLote);
    // The log lines name each window's own port.
    esperado.log.replaceInStrings(u":%1:"_s.arg(portaUmAUm), u":PORTA:"_s);
    visto.log.replaceInStrings(u":%1:"_s.arg(receptor->porta()), u":PORTA:"_s);
    QCOMPARE(visto.entradas, esperado.entradas);
    QCOMPARE(visto.selecionada, esperado.selecionada);
    QCOMPARE(visto.caixas, esperado.caixas);
    QCOMPARE(visto.habilitados, esperado.habilitados);
    QCOMPARE(visto.timer, esperado.timer);
    QCOMPARE(visto.log, esperado.log);
}

QTEST_MAIN(TstRecepcao)
#include "tst_recepcao.moc"
