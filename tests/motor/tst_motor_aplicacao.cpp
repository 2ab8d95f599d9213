// The engine's runs through a scripted link: a plan's re-sends and their timer, the address changes
// of units sharing one address (sent without waiting for one another, lost in any order, one of them
// refusing), a lost acknowledgement answered from the new address, the back-off of re-sends on a
// link with no queue (the first time-outs from the first search's round trip), a unit that restarts
// after its address change, a confirming search's lost replies asked again at the units' own
// addresses, and the ports of a reply that was not decoded whole.

#include "aguardamotor.h"
#include "comum/sitiofabrica.h"
#include "enlaceroteirizado.h"

#include "motor/alteracao.h"
#include "motor/aplicacao.h"
#include "motor/interrupcao.h"
#include "motor/prazoreenvio.h"
#include "motor/procura.h"
#include "relato/registro.h"
#include "relato/textodesfecho.h"
#include "relato/textofalhas.h"
#include "unidades/respostadescoberta.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The plan carried out through apply's entry point, its first search and check included; empty
// when the plan is refused or the run does not end.
// `contados`: re-sends counted, as with --retries; else bounded by time, as by default.
std::optional<ResultadoAplicacao> Aplica(EnlaceRoteirizado &enlace, const QByteArray &csv, int esperaMs, int tentativas,
                                         bool contados = true)
{
    QList<FaltaPlano> erros;
    const std::optional<Plano> plano = LePlano(csv, erros);
    if (!plano)
        return std::nullopt;
    PedidoAplicacao pedido;
    pedido.plano = *plano;
    pedido.esperaMs = esperaMs;
    pedido.tentativas = tentativas;
    pedido.reenviosContados = contados;
    Interrupcao interrupcao;
    AplicacaoPlano aplicacao(enlace, interrupcao, pedido);
    std::optional<ResultadoAplicacao> r = AguardaFim(aplicacao, &AplicacaoPlano::terminou);
    if (!r || !r->confrontado)
        return std::nullopt;
    return r;
}

// The times of the sends of `texto` to `destino`.
QList<qint64> Momentos(const EnlaceRoteirizado &enlace, const QString &texto, const QString &destino)
{
    QList<qint64> ms;
    for (const EnlaceRoteirizado::Envio &e : enlace.envios())
        if (e.texto == texto && e.destino == destino)
            ms << e.ms;
    return ms;
}

// The addresses "$VVC#" went to directly, not by broadcast.
QSet<QString> PerguntadosDiretamente(const EnlaceRoteirizado &enlace)
{
    QSet<QString> diretos;
    for (const EnlaceRoteirizado::Envio &e : enlace.envios())
        if (e.texto == u"$VVC#" && e.destino != u"255.255.255.255")
            diretos.insert(e.destino);
    return diretos;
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
    void perdasNoEnderecoPartilhado_data();
    void perdasNoEnderecoPartilhado();
    void recusaNoEnderecoPartilhado();
    void reenvioAposIdaEVolta();
    void idaEVoltaDaProcura_data();
    void idaEVoltaDaProcura();
    void recuoDosReenvios_data();
    void recuoDosReenvios();
    void unidadeQueReiniciaEsperada();
    void confirmacaoPerdida_data();
    void confirmacaoPerdida();
    void semRespostaNaoConfirma();
    void conferenciaPerguntaFaltantes_data();
    void conferenciaPerguntaFaltantes();
    void silenciosaNaConferencia();
    void primeiraProcuraRepetida_data();
    void primeiraProcuraRepetida();
    void partilhadoJulgadoPeloBroadcast();
    void enderecoDeUmaUnidade_data();
    void enderecoDeUmaUnidade();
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
    QVERIFY(TudoConfirmado(aplicacao->andamentos));
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(enlace.ipDe(u"0000%1"_s.arg(i)), u"10.38.1.%1"_s.arg(i));
    // The first address change at the shared address went alone, once: its answer from there is
    // surely its own. The others went without waiting for one another, each once more to hear its
    // unit from its new address (the answers from the shared one could be anybody's).
    QCOMPARE(enlace.contagem(u"$TIPL01003800100100001#"_s), 1);
    QVERIFY(enlace.maisPendentes(u"10.38.0.20"_s) > 1);
    for (const QString &comando : {u"$TIPL01003800100200002#"_s, u"$TIPL01003800100300003#"_s, u"$TIPL01003800100400004#"_s})
        QCOMPARE(enlace.contagem(comando), 2);
}

void TstSiteAplicacao::perdasNoEnderecoPartilhado_data()
{
    // Which "$TIPL"s are lost on the way (the command) or coming back (the answer), by serial
    // number, and how many times each.
    QTest::addColumn<QList<int>>("comandosPerdidos");
    QTest::addColumn<QList<int>>("respostasPerdidas");
    QTest::addColumn<int>("vezes");

    QTest::newRow("the first unit's command") << QList<int>{1} << QList<int>{} << 1;
    QTest::newRow("every unit's command, once") << QList<int>{1, 2, 3, 4} << QList<int>{} << 1;
    QTest::newRow("the last ones' commands, three times") << QList<int>{4, 3} << QList<int>{} << 3;
    QTest::newRow("every answer, once") << QList<int>{} << QList<int>{1, 2, 3, 4} << 1;
    QTest::newRow("commands and answers, twice") << QList<int>{2, 4} << QList<int>{1, 3} << 2;
}

void TstSiteAplicacao::perdasNoEnderecoPartilhado()
{
    QFETCH(QList<int>, comandosPerdidos);
    QFETCH(QList<int>, respostasPerdidas);
    QFETCH(int, vezes);

    EnlaceRoteirizado enlace(UnidadesFabrica);
    QHash<QString, int> perdidos;
    auto perde = [&](const QList<int> &quais, const QString &serie, const QString &texto, const QString &tipo) {
        return texto.startsWith(u"$TIPL") && quais.contains(serie.toInt()) && perdidos[tipo + serie]++ < vezes;
    };
    enlace.perdeComandos([&](const QString &serie, const QString &texto) {
        return perde(comandosPerdidos, serie, texto, u"c"_s);
    });
    enlace.perde([&](const QString &serie, const QString &texto, const QString &) {
        return perde(respostasPerdidas, serie, texto, u"r"_s);
    });
    // The default options.
    const auto aplicacao = Aplica(enlace, PlanoFabrica, 2000, 2, false);
    QVERIFY(aplicacao);
    QVERIFY(TudoConfirmado(aplicacao->andamentos));
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(enlace.ipDe(u"0000%1"_s.arg(i)), u"10.38.1.%1"_s.arg(i));
    // Every loss was made good in the first round by re-sends: the first search's three discoveries,
    // then one confirming search after the round, which ended at its first.
    QCOMPARE(enlace.contagem(u"$VVC#"_s), 3 + 1);
}

void TstSiteAplicacao::recusaNoEnderecoPartilhado()
{
    // The third unit on the factory address refuses everything: its "@ERR#" comes from the address
    // the others answer from too, while their address changes are under way.
    QStringList descricoes = UnidadesFabrica;
    descricoes[2] += u",answer=err"_s;
    EnlaceRoteirizado enlace(descricoes);
    const auto aplicacao = Aplica(enlace, PlanoFabrica, 200, 2, false);
    QVERIFY(aplicacao);
    const std::vector<AndamentoUnidade> &e = aplicacao->andamentos;
    QCOMPARE(e.size(), size_t(4));
    for (size_t k = 0; k < e.size(); ++k) {
        const PassoPlano &ip = e[k].passos.front();
        QCOMPARE(ip.mudanca.campo, CampoSet::IP);
        if (k == 2) {
            // Found by going one at a time, and failed with the reply quoted; its name not sent.
            QVERIFY(e[k].falhou);
            QCOMPARE(ip.passo.estado, Passo::Estado::Recusado);
            QCOMPARE(ip.passo.resposta, u"@ERR#"_s);
            QCOMPARE(e[k].passos.back().passo.estado, Passo::Estado::NaoEnviado);
            QCOMPARE(enlace.ipDe(u"00003"_s), u"10.38.0.20"_s);
        } else {
            QVERIFY(!e[k].falhou);
            QVERIFY(ip.confirmado && e[k].passos.back().confirmado);
        }
    }
}

void TstSiteAplicacao::reenvioAposIdaEVolta()
{
    // A unit that answers in 5 ms: once its name is answered, its mask's lost acknowledgement is
    // re-sent a floor's time later, not after the 2 s of the default --wait.
    EnlaceRoteirizado enlace({u"ip=10.38.1.7,serial=00007"_s});
    bool perdeu = false;
    enlace.perde([&](const QString &, const QString &texto, const QString &) {
        return texto.startsWith(u"$TIPM") && !std::exchange(perdeu, true);
    });
    const auto aplicacao = Aplica(enlace, "serial,name,mask\n7,PORTA,255.255.255.0\n", 2000, 2, false);
    QVERIFY(aplicacao);
    QVERIFY(perdeu);
    QVERIFY(TudoConfirmado(aplicacao->andamentos));
    QList<qint64> mascaras;
    for (const EnlaceRoteirizado::Envio &envio : enlace.envios())
        if (envio.texto.startsWith(u"$TIPM"))
            mascaras << envio.ms;
    QCOMPARE(mascaras.size(), 2);
    const qint64 intervalo = mascaras[1] - mascaras[0];
    QVERIFY2(intervalo < 1000, qPrintable(QString::number(intervalo)));
}

void TstSiteAplicacao::idaEVoltaDaProcura_data()
{
    // Which discoveries the unit (answering in 5 ms) misses: a reply that may be to a repeat, or
    // to a direct ask, measures nothing, since it cannot be told which send it answers.
    QTest::addColumn<int>("perdidas");
    QTest::addColumn<bool>("reperguntada");
    QTest::addColumn<int>("medidas");
    QTest::newRow("the broadcast answered: one round trip") << 0 << false << 1;
    QTest::newRow("the broadcast missed: the repeat's reply measures nothing") << 1 << false << 0;
    QTest::newRow("the broadcast missed: an ask's reply measures nothing") << 1 << true << 0;
}

void TstSiteAplicacao::idaEVoltaDaProcura()
{
    QFETCH(int, perdidas);
    QFETCH(bool, reperguntada);
    QFETCH(int, medidas);
    EnlaceRoteirizado enlace({u"ip=10.38.1.7,serial=00007"_s, u"ip=10.38.1.8,serial=00008"_s});
    int perdeu = 0;
    enlace.perdeComandos([&](const QString &, const QString &texto) {
        return texto == u"$VVC#" && perdeu++ < 2 * perdidas; // both units' copies
    });
    RegrasProcura regras;
    regras.esperaMs = 600;
    PrazoReenvio prazo(2000);
    if (reperguntada) {
        regras.reperguntas = {Repergunta{u"00007"_s, {u"10.38.1.7"_s}}, Repergunta{u"00008"_s, {u"10.38.1.8"_s}}};
        regras.prazo = &prazo;
        regras.reperguntasAteMs = 600;
        // Round trips already known: the asks go some 50 ms after the broadcast, before its repeat.
        prazo.mede(u"00007"_s, 5, 0);
        prazo.mede(u"00008"_s, 5, 0);
    }
    Interrupcao interrupcao;
    Procurador procurador(enlace, interrupcao, regras);
    QList<QPair<QString, qint64>> idas;
    connect(&procurador, &Procurador::idaEVolta, this, [&](const QString &serie, qint64 ms) { idas.append({serie, ms}); });
    QSignalSpy fim(&procurador, &Procurador::terminou);
    procurador.inicia();
    QVERIFY(fim.wait(10000));
    QCOMPARE(PerguntadosDiretamente(enlace).isEmpty(), !reperguntada);
    QCOMPARE(procurador.unidades().size(), 2);
    QCOMPARE(idas.size(), medidas);
    if (medidas == 0)
        return;
    QVERIFY(idas.front().first == u"00007" || idas.front().first == u"00008");
    // About the units' 5 ms, far from the repeat's 200 (a wide margin for a busy machine).
    QVERIFY2(idas.front().second >= 4 && idas.front().second < 150, qPrintable(QString::number(idas.front().second)));
}

void TstSiteAplicacao::recuoDosReenvios_data()
{
    // Of one command, its first `perdidas` answers lost, the units answering at once otherwise
    // (their round trips show no queue): each wait between its sends, in ms.
    QTest::addColumn<QStringList>("unidades");
    QTest::addColumn<QByteArray>("plano");
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("destino");
    QTest::addColumn<bool>("contados");
    QTest::addColumn<int>("perdidas");
    QTest::addColumn<QList<int>>("esperas");

    const QStringList propria{u"ip=10.38.1.7,serial=00007"_s};
    const QByteArray mascara = "serial,name,mask\n7,PORTA,255.255.255.0\n";
    const QString tipm = u"$TIPM255255255000#"_s;
    // Unit 3's address change at the factory address: its first time-out is its way there (the
    // answer from the shared address names nobody), its repeat the first that can be lost.
    const QString tipl = u"$TIPL01003800100300003#"_s;
    const QString todas = QString::fromLatin1(EnderecoBroadcast);
    constexpr int Piso = PrazoReenvio::PisoMs;
    constexpr int SemFila = PrazoReenvio::PisoSemFilaMs;
    QTest::newRow("by time: the lower floor, the first two re-sends not backed off")
        << propria << mascara << tipm << u"10.38.1.7"_s << false << 4 << QList<int>{SemFila, SemFila, SemFila, 2 * SemFila};
    QTest::newRow("counted: the floor, backed off from the first")
        << propria << mascara << tipm << u"10.38.1.7"_s << true << 3 << QList<int>{Piso, 2 * Piso, 4 * Piso};
    QTest::newRow("shared address, by time: its way, then as at its own address")
        << UnidadesFabrica << PlanoFabrica << tipl << todas << false << 5
        << QList<int>{Piso, SemFila, SemFila, SemFila, 2 * SemFila};
    QTest::newRow("shared address, counted: backed off from the repeat")
        << UnidadesFabrica << PlanoFabrica << tipl << todas << true << 3 << QList<int>{Piso, Piso, 2 * Piso};
    // The round's first command: the first search's reply measured the link, so no first second
    // of RFC 6298's before any command was answered.
    QTest::newRow("the round's first command, by time: the search measured the link")
        << propria << mascara << u"$TNPPORTA          #"_s << u"10.38.1.7"_s << false << 3
        << QList<int>{SemFila, SemFila, SemFila};
    // The first address change at the factory address goes alone, answered from there: its first
    // wait is what the units take, under the ordinary floor, its re-sends as at its own address.
    QTest::newRow("shared address, the first alone, by time: the floor, then as at its own address")
        << UnidadesFabrica << PlanoFabrica << u"$TIPL01003800100100001#"_s << todas << false << 3
        << QList<int>{Piso, SemFila, SemFila};
}

void TstSiteAplicacao::recuoDosReenvios()
{
    QFETCH(QStringList, unidades);
    QFETCH(QByteArray, plano);
    QFETCH(QString, comando);
    QFETCH(QString, destino);
    QFETCH(bool, contados);
    QFETCH(int, perdidas);
    QFETCH(QList<int>, esperas);

    EnlaceRoteirizado enlace(unidades);
    QVERIFY2(enlace.erro().isEmpty(), qPrintable(enlace.erro()));
    int perdeu = 0;
    enlace.perde([&](const QString &, const QString &texto, const QString &) {
        return texto == comando && perdeu++ < perdidas;
    });
    const auto aplicacao = Aplica(enlace, plano, 2000, 6, contados);
    QVERIFY(aplicacao);
    QVERIFY(TudoConfirmado(aplicacao->andamentos));
    const QList<qint64> envios = Momentos(enlace, comando, destino);
    QCOMPARE(envios.size(), esperas.size() + 1);
    // A timer may fire a little early, or late on a busy machine: half as long again is another wait.
    for (qsizetype k = 0; k < esperas.size(); ++k) {
        const qint64 espera = envios[k + 1] - envios[k];
        const int e = esperas[k];
        QVERIFY2(espera >= e - e / 10 - 2 && espera < e + e / 2 + 20,
                 qPrintable(u"wait %1: %2 ms, not %3"_s.arg(k).arg(espera).arg(e)));
    }
}

void TstSiteAplicacao::unidadeQueReiniciaEsperada()
{
    // A unit deaf for 2.5 s after taking its new address, as a controller restarting its network:
    // with the default options its name is re-sent, backing off, until it answers, in the same round.
    EnlaceRoteirizado enlace({u"ip=10.38.1.7,serial=00007,restart=2500"_s});
    const auto aplicacao = Aplica(enlace, "serial,ip,name\n7,10.38.1.8,PORTA\n", 2000, 2, false);
    QVERIFY(aplicacao);
    QVERIFY(TudoConfirmado(aplicacao->andamentos));
    const AndamentoUnidade &e = aplicacao->andamentos.front();
    QCOMPARE(e.passos.back().passo.estado, Passo::Estado::Respondido);
    QVERIFY(enlace.contagem(u"$TNPPORTA          #"_s, u"10.38.1.8"_s) > 1);
    QCOMPARE(enlace.contagem(u"$VVC#"_s), 3 + 1);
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
    QVERIFY(TudoConfirmado(aplicacao->andamentos));
    QCOMPARE(enlace.contagem(reenviado, destino), 2);
    QCOMPARE(enlace.ipDe(u"00002"_s), u"10.38.1.2"_s);
    // The unit behind it at the shared address went on after the time-out, not before.
    QCOMPARE(enlace.maisPendentes(u"10.38.0.20"_s), 1);
    QCOMPARE(aplicacao->andamentos.front().reenvios, 1);
}

void TstSiteAplicacao::semRespostaNaoConfirma()
{
    // A unit whose every answer but to searches is lost: a missing acknowledgement alone fails
    // nobody, the search decides.
    EnlaceRoteirizado enlace({u"ip=10.38.0.30,serial=00009"_s});
    enlace.perde([](const QString &, const QString &texto, const QString &) { return !texto.startsWith(u"$VVC"); });
    const auto aplicacao = Aplica(enlace, "serial,name\n9,NOVO\n", 50, 1);
    QVERIFY(aplicacao);
    QVERIFY(TudoConfirmado(aplicacao->andamentos));
    // The unit took the name (only its answers were lost): the search shows it, and that confirms it.
    QVERIFY(aplicacao->andamentos.front().passos.front().confirmado);

    EnlaceRoteirizado recusa({u"ip=10.38.0.30,serial=00009,answer=err"_s});
    recusa.perde([](const QString &, const QString &texto, const QString &) { return !texto.startsWith(u"$VVC"); });
    const auto nada = Aplica(recusa, "serial,name\n9,NOVO\n", 50, 1);
    QVERIFY(nada);
    // One that takes nothing: never confirmed, and every round sends the change again, the
    // command and its re-send each time.
    QVERIFY(!TudoConfirmado(nada->andamentos));
    QCOMPARE(recusa.contagem(u"$TNPNOVO           #"_s), 2 * 2);
}

void TstSiteAplicacao::conferenciaPerguntaFaltantes_data()
{
    QTest::addColumn<QStringList>("unidades");
    QTest::addColumn<QByteArray>("plano");
    QTest::addColumn<QString>("serie");         // whose replies to the confirming search are lost
    QTest::addColumn<int>("vezes");             // how many of them: its broadcast's, then its asks'
    QTest::addColumn<QStringList>("enderecos"); // where it is asked again, each `vezes` times

    const QStringList proprias{u"ip=10.38.1.1,serial=00001"_s, u"ip=10.38.1.2,serial=00002"_s, u"ip=10.38.1.3,serial=00003"_s};
    QTest::newRow("a name, one reply lost") << proprias << QByteArray("serial,name\n1,A\n2,B\n3,C\n") << u"00002"_s << 1
                                            << QStringList{u"10.38.1.2"_s};
    QTest::newRow("a name, two replies lost: not backed off") << proprias << QByteArray("serial,name\n1,A\n2,B\n3,C\n")
                                                              << u"00003"_s << 2 << QStringList{u"10.38.1.3"_s};
    QTest::newRow("a name, four replies lost: backing off") << proprias << QByteArray("serial,name\n1,A\n2,B\n3,C\n")
                                                            << u"00003"_s << 4 << QStringList{u"10.38.1.3"_s};
    // Asked where the plan puts it and where the search found it.
    QTest::newRow("a new address") << proprias << QByteArray("serial,ip,name\n1,,A\n2,10.38.1.9,B\n") << u"00002"_s << 1
                                   << QStringList{u"10.38.1.9"_s, u"10.38.1.2"_s};
    // Never at the factory address the others answer from too: only where the plan puts it.
    QTest::newRow("from a shared address") << UnidadesFabrica << PlanoFabrica << u"00003"_s << 2 << QStringList{u"10.38.1.3"_s};
}

void TstSiteAplicacao::conferenciaPerguntaFaltantes()
{
    QFETCH(QStringList, unidades);
    QFETCH(QByteArray, plano);
    QFETCH(QString, serie);
    QFETCH(int, vezes);
    QFETCH(QStringList, enderecos);

    EnlaceRoteirizado enlace(unidades);
    QVERIFY2(enlace.erro().isEmpty(), qPrintable(enlace.erro()));
    // The first search's three discoveries are answered; then the replies to the confirming search.
    int respostas = 0;
    enlace.perde([&](const QString &s, const QString &texto, const QString &) {
        return s == serie && texto == u"$VVC#" && ++respostas > 3 && respostas <= 3 + vezes;
    });
    const int esperaMs = 3000;
    const auto aplicacao = Aplica(enlace, plano, esperaMs, 2, false);
    QVERIFY(aplicacao);
    QCOMPARE(respostas, 3 + vezes + 1);
    QVERIFY(TudoConfirmado(aplicacao->andamentos));
    // One confirming search, its broadcast alone: it ended when the unit answered its last ask,
    // before the broadcast's own repeat at a third of the wait and with no search after it.
    const QList<qint64> broadcasts = Momentos(enlace, u"$VVC#"_s, u"255.255.255.255"_s);
    QCOMPARE(broadcasts.size(), 3 + 1);
    QCOMPARE(PerguntadosDiretamente(enlace), QSet<QString>(enderecos.cbegin(), enderecos.cend()));
    for (const QString &ip : enderecos) {
        const QList<qint64> perguntas = Momentos(enlace, u"$VVC#"_s, ip);
        QCOMPARE(perguntas.size(), vezes);
        // The first a round trip's time-out after the broadcast (its floor while the link shows no
        // queue: the units answer in 5 ms), the next ones as long while they are not backed off,
        // then each after twice as long as the last; never sooner than about that floor.
        qint64 antes = broadcasts.last();
        qint64 intervalo = 0;
        for (qsizetype j = 0; j < perguntas.size(); ++j) {
            const qint64 agora = perguntas[j] - antes;
            const QByteArray texto = u"ask %1: %2 after %3"_s.arg(j).arg(agora).arg(intervalo).toUtf8();
            QVERIFY2(agora >= PrazoReenvio::PisoSemFilaMs / 2, texto.constData());
            if (j <= PrazoReenvio::ReenviosSemRecuo)
                QVERIFY2(agora < PrazoReenvio::PisoMs, texto.constData());
            else
                QVERIFY2(agora > intervalo * 3 / 2, texto.constData());
            intervalo = agora;
            antes = perguntas[j];
        }
        QVERIFY2(perguntas.back() - broadcasts.last() < esperaMs / 3, qPrintable(QString::number(perguntas.back())));
    }
}

void TstSiteAplicacao::silenciosaNaConferencia()
{
    // A unit that answers the first search and then no other: each confirming search asks it at its
    // address, backing off, while the searches it replaces would have lasted, and the unit fails as
    // before, in the same words.
    EnlaceRoteirizado enlace({u"ip=10.38.1.1,serial=00001"_s, u"ip=10.38.1.2,serial=00002"_s});
    int respostas = 0;
    enlace.perde([&](const QString &serie, const QString &texto, const QString &) {
        return serie == u"00002" && texto == u"$VVC#" && ++respostas > 3;
    });
    const int esperaMs = 150;
    const int tentativas = 2;
    const auto aplicacao = Aplica(enlace, "serial,name\n1,A\n2,B\n", esperaMs, tentativas, false);
    QVERIFY(aplicacao);
    const AndamentoUnidade &calada = aplicacao->andamentos[1];
    QVERIFY(aplicacao->andamentos[0].comoPlanejado());
    QVERIFY(!calada.comoPlanejado());
    QCOMPARE(calada.passos.front().naProcura, PassoPlano::NaProcura::UnidadeAusente);
    QCOMPARE(TextoDesfecho(DesfechoDe(calada, false), NomeCampo, ConselhoRegistro(), Idioma::Arquivo),
             u"name: the unit did not answer the final search"_s);
    QCOMPARE(aplicacao->foraDoPlano(), 1);
    // Its name went in every round, each followed by one confirming search of three broadcasts.
    QCOMPARE(enlace.contagem(u"$TNPB              #"_s) >= 1 + tentativas, true);
    QCOMPARE(enlace.contagem(u"$VVC#"_s, u"255.255.255.255"_s), 3 + 3 * (1 + tentativas));
    QCOMPARE(PerguntadosDiretamente(enlace), QSet<QString>{u"10.38.1.2"_s});
    QVERIFY(enlace.contagem(u"$VVC#"_s, u"10.38.1.2"_s) >= 1 + tentativas);
}

void TstSiteAplicacao::primeiraProcuraRepetida_data()
{
    QTest::addColumn<int>("perdidas"); // the unit's replies lost from the first

    QTest::newRow("all three of the first search") << 3;
    // The repeat's next discovery comes a round trip's floor later, not a third of the wait.
    QTest::newRow("and the repeat's first two") << 5;
}

void TstSiteAplicacao::primeiraProcuraRepetida()
{
    // A unit of the plan misses the first search's three discoveries: the first search still waits
    // its whole time, and its repeat ends as soon as that unit answers, not after another wait.
    QFETCH(int, perdidas);
    EnlaceRoteirizado enlace({u"ip=10.38.1.1,serial=00001"_s, u"ip=10.38.1.2,serial=00002"_s, u"ip=10.38.1.3,serial=00003"_s});
    int respostas = 0;
    enlace.perde([&](const QString &serie, const QString &texto, const QString &) {
        return serie == u"00002" && texto == u"$VVC#" && ++respostas <= perdidas;
    });
    const int esperaMs = 1500;
    const auto aplicacao = Aplica(enlace, "serial,name\n1,A\n2,B\n", esperaMs, 2, false);
    QVERIFY(aplicacao);
    QVERIFY(TudoConfirmado(aplicacao->andamentos));
    const QList<qint64> broadcasts = Momentos(enlace, u"$VVC#"_s, u"255.255.255.255"_s);
    // Three, the repeat's (ended at the unit's reply), then the confirming search's one.
    const int naRepeticao = perdidas - 3 + 1;
    QCOMPARE(broadcasts.size(), 3 + naRepeticao + 1);
    const QList<qint64> nomes = Momentos(enlace, u"$TNPA              #"_s, u"10.38.1.1"_s);
    QCOMPARE(nomes.size(), 1);
    QVERIFY2(broadcasts[3] - broadcasts[0] >= esperaMs * 9 / 10, qPrintable(QString::number(broadcasts[3])));
    for (int j = 4; j < 3 + naRepeticao; ++j) {
        const qint64 intervalo = broadcasts[j] - broadcasts[j - 1];
        QVERIFY2(intervalo >= PrazoReenvio::PisoMs * 9 / 10 && intervalo < esperaMs / 3, qPrintable(QString::number(intervalo)));
    }
    const qint64 ultima = broadcasts[2 + naRepeticao];
    QVERIFY2(nomes.front() - ultima < esperaMs / 3, qPrintable(QString::number(nomes.front() - ultima)));
}

void TstSiteAplicacao::partilhadoJulgadoPeloBroadcast()
{
    // Four fresh units on the factory address; the plan moves two. Every address change of the
    // second is lost in the first round, and its reply to the confirming broadcast too: it is
    // asked where the plan puts it (silent, it is not there), never at the address it shares, and
    // the broadcast's repeat finds it there beside the two outside the plan. So the next round
    // moves it by broadcast, by its serial number, as a unit of a shared address.
    EnlaceRoteirizado enlace(UnidadesFabrica);
    enlace.perdeComandos([&](const QString &serie, const QString &texto) {
        return serie == u"00002" && texto.startsWith(u"$TIPL") && enlace.contagem(u"$VVC#"_s) < 3 + 1;
    });
    int respostas = 0;
    enlace.perde([&](const QString &serie, const QString &texto, const QString &) {
        return serie == u"00002" && texto == u"$VVC#" && ++respostas == 3 + 1;
    });
    // A wait long enough for the ask to go before the broadcast's repeat; re-sends counted, so that
    // the lost address changes end soon.
    const auto aplicacao = Aplica(enlace, "serial,ip\n1,10.38.1.1\n2,10.38.1.2\n", 1500, 2);
    QVERIFY(aplicacao);
    QVERIFY(TudoConfirmado(aplicacao->andamentos));
    QCOMPARE(enlace.ipDe(u"00002"_s), u"10.38.1.2"_s);
    QCOMPARE(enlace.ipDe(u"00003"_s), u"10.38.0.20"_s);
    QCOMPARE(enlace.contagem(u"$VVC#"_s, u"10.38.0.20"_s), 0);
    QVERIFY(enlace.contagem(u"$VVC#"_s, u"10.38.1.2"_s) >= 1);
    const qint64 conferencia = Momentos(enlace, u"$VVC#"_s, u"255.255.255.255"_s).at(3);
    const QList<qint64> movimentos = Momentos(enlace, u"$TIPL01003800100200002#"_s, u"255.255.255.255"_s);
    QVERIFY(!movimentos.isEmpty() && movimentos.back() > conferencia);
}

void TstSiteAplicacao::enderecoDeUmaUnidade_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("mascara"); // the unit's, empty when unknown
    QTest::addColumn<bool>("pode");

    QTest::newRow("a unit's") << u"10.38.1.2"_s << u"255.255.255.0"_s << true;
    QTest::newRow("beyond the PC's networks") << u"10.90.0.21"_s << QString() << true;
    QTest::newRow("a /31's either address") << u"10.38.7.255"_s << u"255.255.255.254"_s << true;
    QTest::newRow("broadcast") << u"255.255.255.255"_s << QString() << false;
    QTest::newRow("the PC's network's broadcast") << u"10.38.255.255"_s << QString() << false;
    QTest::newRow("the PC's network's own") << u"10.38.0.0"_s << QString() << false;
    QTest::newRow("the unit's network's broadcast") << u"10.38.1.255"_s << u"255.255.255.0"_s << false;
    QTest::newRow("the unit's network's own") << u"10.90.0.0"_s << u"255.255.255.0"_s << false;
    QTest::newRow("the PC's own") << u"10.38.0.1"_s << QString() << false;
    QTest::newRow("this network") << u"0.0.0.0"_s << QString() << false;
    QTest::newRow("loopback") << u"127.0.0.1"_s << QString() << false;
    QTest::newRow("multicast") << u"224.0.0.1"_s << QString() << false;
    QTest::newRow("reserved") << u"240.0.0.1"_s << QString() << false;
    QTest::newRow("not an address") << u"10.38.1"_s << QString() << false;
    QTest::newRow("empty") << QString() << QString() << false;
}

void TstSiteAplicacao::enderecoDeUmaUnidade()
{
    // Where a search may ask a unit directly: one unit's address, never one that reaches many.
    QFETCH(QString, ip);
    QFETCH(QString, mascara);
    QFETCH(bool, pode);
    const QList<RedePropria> redes{{u"lan1"_s, 0x0a260001, 0xffff0000}};
    QCOMPARE(PodePerguntarA(ip, QHostAddress(mascara).toIPv4Address(), redes, {u"10.38.0.1"_s}), pode);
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
    const QString erro = r.falha ? TextoFalhaLocal(*r.falha, ConselhoRegistro()) : QString();
    const QList<UnidadeAchada> achadas = r.unidades;
    if (restaura) {
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QCOMPARE(achadas.size(), 1);
    } else {
        QCOMPARE(erro, u"the listener on UDP port 38 failed and has not recovered: Socket Error # 9\nBad file descriptor."_s);
    }
}

QTEST_GUILESS_MAIN(TstSiteAplicacao)
#include "tst_motor_aplicacao.moc"
