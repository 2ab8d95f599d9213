// unitsim's own side, in the lab: a socket on port 38 of the PC drives hundreds of fresh units that
// share one factory address and take new addresses all at once, as apply's address changes do.
// What the PC sees must be what one unit at a time would show: each acknowledgement from the
// factory address, then each unit alone at its new address, which the device holds as any other.

#include "comum/unidadessimuladas.h"
#include "link/campos.h"
#include "link/datagrama.h"
#include "unidades/decodificador.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QSet>
#include <QUdpSocket>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct Resposta
{
    QString de;
    QString texto;
};

// Port 38 of the PC, keeping every datagram that arrives.
class PortaPC
{
public:
    bool abre()
    {
        if (!m_socket.bind(QHostAddress::AnyIPv4, PortaEscuta))
            return false;
        m_socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 8 * 1024 * 1024);
        QObject::connect(&m_socket, &QUdpSocket::readyRead, [this] {
            while (m_socket.hasPendingDatagrams()) {
                const QNetworkDatagram d = m_socket.receiveDatagram();
                m_respostas.push_back({QHostAddress(d.senderAddress().toIPv4Address()).toString(),
                                       QString::fromLatin1(d.data())});
            }
        });
        return true;
    }
    QString erro() const { return m_socket.errorString(); }
    bool envia(const QString &para, const QString &texto)
    {
        return m_socket.writeDatagram(texto.toLatin1(), QHostAddress(para), PortaUnidade) == texto.size();
    }
    const std::vector<Resposta> &respostas() const { return m_respostas; }
    int quantas(const QString &inicio) const
    {
        int n = 0;
        for (const Resposta &r : m_respostas)
            n += r.texto.startsWith(inicio);
        return n;
    }
    void esquece() { m_respostas.clear(); }

private:
    QUdpSocket m_socket;
    std::vector<Resposta> m_respostas;
};

QString Serie(int i)
{
    return QString::number(i).rightJustified(5, u'0');
}

// The new address of unit i, as bench/cli/aplica-plano.sh numbers them.
QString Novo(int i)
{
    return u"%1.%2.%3"_s.arg(lab::Prefixo()).arg(1 + i / 200).arg(1 + i % 200);
}

} // namespace

class TstLabUnitsim : public QObject
{
    Q_OBJECT

private slots:
    void init() { EXIGE_LABORATORIO(); }
    void trocasDeEnderecoDeUmaVez();
};

void TstLabUnitsim::trocasDeEnderecoDeUmaVez()
{
    const int quantas = 300;
    const QString fabrica = lab::Prefixo() + u".0.20"_s;
    // Beside them, one that refuses "$TIPL": it answers every one of them, whatever serial number it
    // names, and keeps its address.
    const QString recusa = lab::Prefixo() + u".0.21"_s;
    QStringList unidades{u"ip=%1,serial=99999,refuse=$TIPL"_s.arg(recusa)};
    for (int i = 1; i <= quantas; ++i)
        unidades << u"ip=%1,serial=%2"_s.arg(fabrica, Serie(i));
    lab::UnidadesSimuladas simuladas(lab::NsUnidades(), unidades);
    QVERIFY(simuladas.aguardaPronto());
    PortaPC pc;
    QVERIFY2(pc.abre(), qPrintable(pc.erro()));

    // Every address change at once, none waiting for the one before it to be answered.
    for (int i = 1; i <= quantas; ++i)
        QVERIFY(pc.envia(u"255.255.255.255"_s, u"$TIPL"_s + CompactaIP(Novo(i)).campo + Serie(i) + u'#'));
    // A bound on liveness only, far above what the units take.
    QTRY_VERIFY_WITH_TIMEOUT(pc.quantas(u"@TIPLOK"_s) == quantas && pc.quantas(u"@ERR#"_s) == quantas, 30000);
    for (const Resposta &r : pc.respostas())
        QCOMPARE(r.de, r.texto == u"@ERR#" ? recusa : fabrica);

    // Each unit alone at its new address, answering from it; none left at the factory address.
    pc.esquece();
    for (int i = 1; i <= quantas; ++i)
        QVERIFY(pc.envia(Novo(i), u"$VVC#"_s));
    QVERIFY(pc.envia(fabrica, u"$VVC#"_s));
    QTRY_VERIFY_WITH_TIMEOUT(int(pc.respostas().size()) >= quantas, 30000);
    QTest::qWait(300); // room for an answer that should not come
    QCOMPARE(int(pc.respostas().size()), quantas);
    QSet<QString> vistas;
    for (const Resposta &r : pc.respostas()) {
        UnidadeRemota u;
        QVERIFY2(DecodificaResposta(u, r.de, r.texto), qPrintable(r.texto.left(40)));
        QCOMPARE(r.de, Novo(u.NumeroSerie.toInt()));
        vistas.insert(u.NumeroSerie);
    }
    QCOMPARE(int(vistas.size()), quantas);
    QCOMPARE(simuladas.textosPara(fabrica).count(u"$VVC#"_s), 1); // recorded as for no unit
    for (const lab::Recebido &r : simuladas.recebidos())
        if (r.destino == fabrica && r.texto == u"$VVC#")
            QCOMPARE(r.unidade, u"-"_s);

    // The device holds the new addresses as `ip addr add` would have given them.
    QProcess ip;
    ip.start(u"ip"_s, {u"netns"_s, u"exec"_s, lab::NsUnidades(), u"ip"_s, u"-o"_s, u"-4"_s, u"addr"_s, u"show"_s,
                       u"dev"_s, u"eth0"_s});
    QVERIFY(ip.waitForFinished(10000));
    const QString enderecos = QString::fromLocal8Bit(ip.readAllStandardOutput());
    for (int i = 1; i <= quantas; ++i)
        QVERIFY2(enderecos.contains(u"inet %1/16 "_s.arg(Novo(i))), qPrintable(Novo(i)));
}

QTEST_GUILESS_MAIN(TstLabUnitsim)
#include "tst_lab_unitsim.moc"
