// unitsim's parts that need no socket: the keys of a unit's description, the answer to "$TIPL", the
// draws of a lossy link, and which units a datagram is for.

#include "tools/unitsim/destinatarios.h"
#include "tools/unitsim/perdas.h"
#include "tools/unitsim/unidadesimulada.h"

#include <QTest>

#include <random>

using namespace Qt::StringLiterals;

// Each slot ending in _data fills the rows for the slot of the same name, which QtTest then runs
// once per row, fetching each column by its name.
class TestUnitsim : public QObject
{
    Q_OBJECT

private slots:
    void descricaoComPerdaEReinicio_data();
    void descricaoComPerdaEReinicio();
    void descricaoRecusada_data();
    void descricaoRecusada();
    void tiplRepetidoConfirmaSemMudar_data();
    void tiplRepetidoConfirmaSemMudar();
    void perdasNosExtremos_data();
    void perdasNosExtremos();
    void perdasRepetemComASemente();
    void perdasProximasDaProbabilidade();
    void destinatariosComoPercorrerTodas();
    void tiplPassaAoLadoSemEfeito_data();
    void tiplPassaAoLadoSemEfeito();
};

namespace {

UnidadeSimulada Base()
{
    UnidadeSimulada base;
    base.mascara = *LeIP(u"255.255.0.0"_s);
    return base;
}

} // namespace

// perdaBase and reinicioBase are put on the base unit before the description is read; a key in the
// description replaces them. For example, "a chave vence a opcao" starts from 0.5 and 300 and ends
// with 0 and 0.
void TestUnitsim::descricaoComPerdaEReinicio_data()
{
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<double>("perdaBase");
    QTest::addColumn<int>("reinicioBase");
    QTest::addColumn<double>("perda");
    QTest::addColumn<int>("reinicio");

    QTest::newRow("sem as chaves") << u"ip=10.38.1.1"_s << 0.0 << 0 << 0.0 << 0;
    QTest::newRow("padroes das opcoes") << u"ip=10.38.1.1"_s << 0.5 << 300 << 0.5 << 300;
    QTest::newRow("um quarto") << u"ip=10.38.1.1,loss=0.25"_s << 0.0 << 0 << 0.25 << 0;
    QTest::newRow("a chave vence a opcao") << u"ip=10.38.1.1,loss=0,restart=0"_s << 0.5 << 300 << 0.0 << 0;
    QTest::newRow("tudo perdido") << u"ip=10.38.1.1,loss=1"_s << 0.0 << 0 << 1.0 << 0;
    QTest::newRow("reinicio") << u"ip=10.38.1.1,restart=1500"_s << 0.0 << 0 << 0.0 << 1500;
    // Key order does not matter here, an unrelated serial key is accepted, and ".5" reads as 0.5.
    QTest::newRow("com outras chaves") << u"loss=.5,ip=10.38.1.1,restart=20,serial=00007"_s << 0.0 << 0 << 0.5 << 20;
}

void TestUnitsim::descricaoComPerdaEReinicio()
{
    QFETCH(QString, descricao);
    QFETCH(double, perdaBase);
    QFETCH(int, reinicioBase);
    QFETCH(double, perda);
    QFETCH(int, reinicio);

    UnidadeSimulada base = Base();
    base.perda = perdaBase;
    base.reinicioMs = reinicioBase;
    QString erro;
    // On failure LeEspecificacao returns no unit and fills erro, which QVERIFY2 then prints.
    const std::optional<UnidadeSimulada> u = LeEspecificacao(descricao, base, erro);
    QVERIFY2(u, qPrintable(erro));
    QCOMPARE(u->perda, perda);
    QCOMPARE(u->reinicioMs, reinicio);
}

void TestUnitsim::descricaoRecusada_data()
{
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<QString>("erro");

    // Only the start of the reason is compared, so these texts are prefixes of what
    // LeEspecificacao writes.
    const QString probabilidade = u"loss: needs a probability from 0 to 1"_s;
    QTest::newRow("perda acima de 1") << u"ip=10.38.1.1,loss=1.5"_s << probabilidade;
    QTest::newRow("perda negativa") << u"ip=10.38.1.1,loss=-0.1"_s << probabilidade;
    // The comma splits the description, so "25" becomes an item of its own without "=", and that
    // is the error reported, not the loss value.
    QTest::newRow("perda com virgula decimal") << u"ip=10.38.1.1,loss=0,25"_s << u"\"25\" is not key=value"_s;
    QTest::newRow("perda em texto") << u"ip=10.38.1.1,loss=muita"_s << probabilidade;
    QTest::newRow("perda nan") << u"ip=10.38.1.1,loss=nan"_s << probabilidade;
    QTest::newRow("perda vazia") << u"ip=10.38.1.1,loss="_s << probabilidade;
    QTest::newRow("reinicio negativo") << u"ip=10.38.1.1,restart=-1"_s << u"restart: needs a number from 0 to 86400000"_s;
    QTest::newRow("reinicio em texto") << u"ip=10.38.1.1,restart=1s"_s << u"restart: needs a number from 0 to 86400000"_s;
}

void TestUnitsim::descricaoRecusada()
{
    QFETCH(QString, descricao);
    QFETCH(QString, erro);

    QString motivo;
    QVERIFY(!LeEspecificacao(descricao, Base(), motivo));
    QVERIFY2(motivo.startsWith(erro), qPrintable(motivo));
}

void TestUnitsim::tiplRepetidoConfirmaSemMudar_data()
{
    QTest::addColumn<QString>("ipAtual");
    QTest::addColumn<QString>("serie");
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<bool>("responde");
    QTest::addColumn<QByteArray>("resposta");
    QTest::addColumn<QString>("ipNovo"); // empty: keeps its address

    const QString novo = u"10.38.1.1"_s;
    // The layout is "$TIPL", twelve address digits ("010038001001"), five serial digits, then "#".
    const QString comando = u"$TIPL01003800100100001#"_s; // 10.38.1.1 for serial 00001
    QTest::newRow("primeira vez") << u"10.38.0.20"_s << u"00001"_s << comando << true << QByteArray("@TIPLOK") << novo;
    // The first acknowledgement was lost: it has the address already, and says so again.
    QTest::newRow("repetido") << novo << u"00001"_s << comando << true << QByteArray("@TIPLOK") << QString();
    // A command naming another serial gets no answer at all: an empty reply and no new address.
    QTest::newRow("outra serie") << novo << u"00002"_s << comando << false << QByteArray() << QString();
    // Without the closing "#" the unit's own command is still acknowledged.
    QTest::newRow("repetido curto") << novo << u"00001"_s << u"$TIPL01003800100100001"_s << true << QByteArray("@TIPLOK")
                                    << QString();
}

void TestUnitsim::tiplRepetidoConfirmaSemMudar()
{
    QFETCH(QString, ipAtual);
    QFETCH(QString, serie);
    QFETCH(QString, descricao);
    QFETCH(bool, responde);
    QFETCH(QByteArray, resposta);
    QFETCH(QString, ipNovo);

    UnidadeSimulada u = Base();
    u.ip = *LeIP(ipAtual);
    u.serie = serie;
    const Atendimento a = Atende(u, descricao);
    QCOMPARE(a.responde, responde);
    QCOMPARE(a.resposta, resposta);
    // ipNovo is set only when the address actually changes, so the repeated command acknowledges
    // with no new address.
    QCOMPARE(a.ipNovo.has_value(), !ipNovo.isEmpty());
    if (a.ipNovo)
        QCOMPARE(TextoIP(*a.ipNovo), ipNovo);
    QCOMPARE(TextoIP(u.ip), ipAtual); // the caller moves it, once the address exists
}

void TestUnitsim::perdasNosExtremos_data()
{
    QTest::addColumn<double>("probabilidade");
    QTest::addColumn<bool>("perdido");

    QTest::newRow("nunca") << 0.0 << false;
    QTest::newRow("sempre") << 1.0 << true;
}

void TestUnitsim::perdasNosExtremos()
{
    QFETCH(double, probabilidade);
    QFETCH(bool, perdido);

    // Seed 1 and index 0. At probabilities 0 and 1 every draw is fixed, so all 1000 draws of each
    // direction must agree with perdido.
    Perdas perdas(probabilidade, 1, 0);
    for (int i = 0; i < 1000; ++i) {
        const Perdas::Sorteio s = perdas.sorteia();
        QCOMPARE(s.entrada, perdido);
        QCOMPARE(s.saida, perdido);
    }
}

void TestUnitsim::perdasRepetemComASemente()
{
    // Each call draws 200 times and keeps both directions, 400 booleans, so sequences can be
    // compared as whole lists.
    auto sequencia = [](quint32 semente, quint32 indice) {
        Perdas perdas(0.5, semente, indice);
        QList<bool> perdidos;
        for (int i = 0; i < 200; ++i) {
            const Perdas::Sorteio s = perdas.sorteia();
            perdidos << s.entrada << s.saida;
        }
        return perdidos;
    };
    QCOMPARE(sequencia(1, 0), sequencia(1, 0));
    QVERIFY(sequencia(1, 0) != sequencia(2, 0));
    // Each unit its own draws: neighbours do not lose the same datagrams.
    QVERIFY(sequencia(1, 0) != sequencia(1, 1));
}

void TestUnitsim::perdasProximasDaProbabilidade()
{
    // Fixed seed, so this is the same count in every run; the bounds only say it is about a quarter.
    Perdas perdas(0.25, 1, 0);
    int perdidos = 0;
    const int sorteios = 4000;
    for (int i = 0; i < sorteios / 2; ++i) {
        const Perdas::Sorteio s = perdas.sorteia();
        perdidos += int(s.entrada) + int(s.saida);
    }
    // With 4000 draws the bounds are 880 < perdidos < 1120, about 25% plus or minus 3 points.
    QVERIFY2(perdidos > sorteios * 0.22 && perdidos < sorteios * 0.28, qPrintable(QString::number(perdidos)));
}

namespace {

// The rule as unitsim read it by asking every unit: the reference for the index.
std::vector<size_t> AlvosPercorrendo(const std::vector<UnidadeSimulada> &unidades, quint32 destino, bool &porBroadcast)
{
    std::vector<size_t> alvos;
    // The all-ones destination reaches every unit and always counts as a broadcast.
    porBroadcast = destino == 0xFFFFFFFFu;
    for (size_t i = 0; i < unidades.size(); ++i) {
        const UnidadeSimulada &u = unidades[i];
        const bool subrede = u.mascara != 0xFFFFFFFFu && BroadcastDe(u) == destino;
        if (destino == 0xFFFFFFFFu || subrede || u.ip == destino)
            alvos.push_back(i);
        porBroadcast = porBroadcast || subrede;
    }
    // Indices are pushed in unit order, and the test compares whole vectors, so the index must
    // return them ascending too.
    return alvos;
}

QString IP12Texto(quint32 ip)
{
    return u"%1%2%3%4"_s.arg(ip >> 24, 3, 10, QChar(u'0'))
        .arg((ip >> 16) & 0xFF, 3, 10, QChar(u'0'))
        .arg((ip >> 8) & 0xFF, 3, 10, QChar(u'0'))
        .arg(ip & 0xFF, 3, 10, QChar(u'0'));
}

} // namespace

void TestUnitsim::destinatariosComoPercorrerTodas()
{
    // Units that share addresses (fresh ones on a factory address), masks that make subnets of
    // several sizes, one of a single address and one whose address is its subnet's broadcast; then
    // address and mask changes as the commands make them, drawn from a fixed seed, the index
    // answering as a walk through every unit would after each one.
    const QList<quint32> enderecos{*LeIP(u"10.38.0.20"_s), *LeIP(u"10.38.1.1"_s), *LeIP(u"10.38.1.2"_s),
                                   *LeIP(u"10.38.1.255"_s), *LeIP(u"10.38.2.7"_s), *LeIP(u"10.39.0.20"_s)};
    const QList<quint32> mascaras{*LeIP(u"255.255.0.0"_s), *LeIP(u"255.255.255.0"_s), *LeIP(u"255.255.255.252"_s),
                                  *LeIP(u"255.255.255.255"_s), *LeIP(u"255.0.0.0"_s)};
    std::vector<UnidadeSimulada> unidades;
    for (int i = 0; i < 12; ++i) {
        UnidadeSimulada u = Base();
        u.ip = enderecos[i % 3 == 0 ? 0 : i % enderecos.size()];
        u.mascara = mascaras[i % mascaras.size()];
        u.serie = QString::number(i + 1).rightJustified(5, u'0');
        unidades.push_back(u);
    }
    // The index is built once from this list and later only learns of changes through atualiza.
    Destinatarios destinatarios(unidades);

    QList<quint32> destinos{0xFFFFFFFFu, *LeIP(u"10.38.0.2"_s)};
    for (quint32 ip : enderecos)
        for (quint32 m : mascaras)
            destinos << ip << (ip | ~m);
    // Failures come back as text instead of through QVERIFY, because QVERIFY's bare return would
    // not compile inside a lambda that returns QString.
    auto confere = [&](int passo) {
        for (quint32 d : destinos) {
            bool esperadoPorBroadcast = false;
            const std::vector<size_t> esperados = AlvosPercorrendo(unidades, d, esperadoPorBroadcast);
            const Destinatarios::Alvos alvos = destinatarios.para(d);
            if (alvos.indices != esperados || alvos.porBroadcast != esperadoPorBroadcast)
                return u"step %1, to %2: %3 units, %4 expected"_s.arg(passo)
                    .arg(TextoIP(d))
                    .arg(alvos.indices.size())
                    .arg(esperados.size());
        }
        return QString();
    };
    QString falha = confere(0);
    QVERIFY2(falha.isEmpty(), qPrintable(falha));

    // A fixed seed of 7 makes the 400 steps the same on every run.
    std::mt19937 sorteio(7);
    for (int passo = 1; passo <= 400; ++passo) {
        const size_t i = sorteio() % unidades.size();
        UnidadeSimulada &u = unidades[i];
        // The old address and mask are taken before Atende runs and before u.ip is overwritten,
        // because atualiza needs the values from before the command.
        const quint32 ipAntigo = u.ip;
        const quint32 mascaraAntiga = u.mascara;
        QString comando;
        // Half of the steps send $TIPL with the unit's own serial, so the address change applies;
        // the other half send $TIPM with a new mask.
        if (sorteio() % 2)
            comando = u"$TIPL"_s + IP12Texto(enderecos[sorteio() % enderecos.size()]) + u.serie + u'#';
        else
            comando = u"$TIPM"_s + IP12Texto(mascaras[sorteio() % mascaras.size()]) + u'#';
        const Atendimento a = Atende(u, comando);
        // Every drawn command must be accepted, or the index would be checked against a change
        // that never happened.
        QVERIFY2(a.resposta.endsWith("OK"), qPrintable(comando));
        if (a.ipNovo)
            u.ip = *a.ipNovo;
        destinatarios.atualiza(i, ipAntigo, mascaraAntiga, u);
        falha = confere(passo);
        QVERIFY2(falha.isEmpty(), qPrintable(falha + u" after "_s + comando));
    }
}

void TestUnitsim::tiplPassaAoLadoSemEfeito_data()
{
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<QString>("comando");
    QTest::addColumn<bool>("passa");

    // The base description gives serial 00001; each row adds at most one key and then asks whether
    // the command can pass by.
    const QString ok = u"ip=10.38.0.20,serial=00001"_s;
    const QString paraOutra = u"$TIPL01003800100200002#"_s;
    const QString paraEla = u"$TIPL01003800100100001#"_s;
    QTest::newRow("outra serie") << ok << paraOutra << true;
    QTest::newRow("a sua serie") << ok << paraEla << false;
    QTest::newRow("sua serie sem o #") << ok << u"$TIPL01003800100100001"_s << false;
    QTest::newRow("endereco invalido, outra serie") << ok << u"$TIPL0100380010xx00002#"_s << true;
    QTest::newRow("endereco invalido, a sua serie") << ok << u"$TIPL0100380010xx00001#"_s << false;
    QTest::newRow("curto, sem serie") << ok << u"$TIPL010038#"_s << true;
    QTest::newRow("so o codigo") << ok << u"$TIPL"_s << true;
    QTest::newRow("answer=err, outra serie") << ok + u",answer=err"_s << paraOutra << true;
    QTest::newRow("answer=err, a sua serie") << ok + u",answer=err"_s << paraEla << false;
    QTest::newRow("answer=bare, outra serie") << ok + u",answer=bare"_s << paraOutra << true;
    // Whatever its answer, a unit reading another serial's "$TIPL" leaves it unanswered (Atende): the
    // shortcut takes nothing from a scripted answer, as the check below shows for each of these.
    QTest::newRow("answer=err, curto, sem serie") << ok + u",answer=err"_s << u"$TIPL010038#"_s << true;
    QTest::newRow("answer=bare, endereco invalido, outra serie") << ok + u",answer=bare"_s << u"$TIPL0100380010xx00002#"_s << true;
    QTest::newRow("answer=ok escrito, outra serie") << ok + u",answer=ok"_s << paraOutra << true;
    // A unit that refuses the command answers it whatever serial number it names.
    QTest::newRow("recusa $TIPL, outra serie") << ok + u",refuse=$TIPL"_s << paraOutra << false;
    // Refusal works on a prefix: "$TIP" catches "$TIPL", while "$TNP" does not.
    QTest::newRow("recusa $TIP, outra serie") << ok + u",refuse=$TIP"_s << paraOutra << false;
    QTest::newRow("recusa $TNP, outra serie") << ok + u",refuse=$TNP"_s << paraOutra << true;
    // Commands other than $TIPL never pass by.
    QTest::newRow("descoberta") << ok << u"$VVC#"_s << false;
    QTest::newRow("nome") << ok << u"$TNPPORTA          #"_s << false;
    QTest::newRow("mascara") << ok << u"$TIPM255255255000#"_s << false;
}

void TestUnitsim::tiplPassaAoLadoSemEfeito()
{
    QFETCH(QString, descricao);
    QFETCH(QString, comando);
    QFETCH(bool, passa);

    QString erro;
    std::optional<UnidadeSimulada> u = LeEspecificacao(descricao, Base(), erro);
    QVERIFY2(u, qPrintable(erro));
    // The serial that SerieDoTipl extracts from the command is handed to PassaAoLado alongside it.
    QCOMPARE(PassaAoLado(*u, comando, SerieDoTipl(comando)), passa);
    if (!passa)
        return;
    // What it lets pass is what reading it would have left as it was: no answer, nothing changed.
    const quint32 ip = u->ip;
    // The discovery reply taken before and after Atende shows that the rest of the unit's state is
    // unchanged as well.
    const QString antes = RespostaDescoberta(*u);
    const Atendimento a = Atende(*u, comando);
    QVERIFY(!a.responde);
    QVERIFY(!a.ipNovo);
    QCOMPARE(u->ip, ip);
    QCOMPARE(RespostaDescoberta(*u), antes);
}

// The tests run without creating an application object, and the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_APPLESS_MAIN(TestUnitsim)
#include "tst_unitsim.moc"
