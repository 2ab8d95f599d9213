// Units behind a router in the site window, over the scripted link: a unit there answers only a
// "$VVC#" sent to its own address, never the broadcast. Search addresses… with a typed range lists
// it "by address"; Commission sends its commands to its address and confirms them; the ranges
// survive a restart and a Save plan / Open plan round trip (a plan's own, said in the notice, are
// this session's only); a wrong range is refused in the engine's
// words and nothing is sent.

#include "sitioteste.h"

#include "motor/plano.h"

#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

class TstSitioEnderecos : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void procuraEnderecosAchaARoteada();
    void comissaoPeloEndereco();
    void faixasSobrevivemAoReinicio();
    void faixasNoPlanoGravadoEAberto();
    void faixaRecusada_data();
    void faixaRecusada();
    void faixaErradaNoPlano();
};

namespace {

// One unit on the PC's segment (10.38.0.0/16), two on a segment behind a router.
const QStringList Unidades{u"ip=10.38.1.1,serial=00001"_s,
                           u"ip=10.39.0.10,serial=00201,gateway=10.39.0.1,mask=255.255.255.0"_s,
                           u"ip=10.39.0.12,serial=00203,gateway=10.39.0.1,mask=255.255.255.0"_s};

// The site window whose link reaches by broadcast the PC's own segment only, as a router has it.
struct Roteado : SitioTeste
{
    Roteado() : SitioTeste(Unidades)
    {
        if (enlace)
            enlace->defineRedes({{u"lan1"_s, 0x0a260001, 0xffff0000}});
    }

    // Search addresses… with `faixas`, to its end; false when it was refused or did not end.
    bool procuraEnderecos(const QString &faixas)
    {
        QSignalSpy fim(janela.get(), &JanelaSitio::procuraTerminou);
        return janela->procuraEnderecos(faixas) && fim.wait(20000);
    }
    QString alcance(const QString &serie) const { return texto(serie, ModeloSitio::Alcance); }
};

QByteArray Conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void TstSitioEnderecos::init()
{
    // In the tests' own settings (SitioTeste's), as a first run would find them.
    ConfiguracaoDeTeste();
    QSettings(u"radozodiri"_s, u"radozodiri-site"_s).clear();
}

void TstSitioEnderecos::procuraEnderecosAchaARoteada()
{
    Roteado s;
    QVERIFY(s.enlace && s.enlace->erro().isEmpty());
    // The broadcast alone: the local unit only.
    QVERIFY(s.procura());
    QVERIFY(s.linha(u"00001"_s) >= 0);
    QCOMPARE(s.linha(u"00201"_s), -1);
    QCOMPARE(s.enlace->contagem(u"$VVC#"_s, u"10.39.0.10"_s), 0);

    // A dash range holds one routed unit: it is listed by address, the local one by its adapter.
    QVERIFY(s.procuraEnderecos(u"10.39.0.5-11"_s));
    QVERIFY(s.linha(u"00201"_s) >= 0);
    QCOMPARE(s.linha(u"00203"_s), -1); // outside the range
    QCOMPARE(s.de(u"00201"_s).achada->IPLocal, u"10.39.0.10"_s);
    QCOMPARE(s.alcance(u"00201"_s), u"by address"_s);
    QCOMPARE(s.alcance(u"00001"_s), u"lan1"_s);
    QCOMPARE(s.janela->modelo().headerData(ModeloSitio::Alcance, Qt::Horizontal).toString(), u"Reached"_s);
    QVERIFY(s.enlace->contagem(u"$VVC#"_s, u"10.39.0.10"_s) >= 1);
    QCOMPARE(s.janela->sessao().faixas(), QStringList{u"10.39.0.5-11"_s});
    QVERIFY(s.janela->aviso().isEmpty());

    // Search and Check sweep them too from now on.
    const int antes = s.enlace->contagem(u"$VVC#"_s, u"10.39.0.10"_s);
    QVERIFY(s.procura());
    QVERIFY(s.linha(u"00201"_s) >= 0);
    QVERIFY(s.enlace->contagem(u"$VVC#"_s, u"10.39.0.10"_s) > antes);
}

void TstSitioEnderecos::comissaoPeloEndereco()
{
    Roteado s;
    QVERIFY(s.enlace && s.enlace->erro().isEmpty());
    QVERIFY(s.procuraEnderecos(u"10.39.0.0/24"_s));
    QVERIFY(s.linha(u"00201"_s) >= 0 && s.linha(u"00203"_s) >= 0);
    // A new name for one routed unit, a new address on its own segment and a new server for the other.
    ModeloSitio &m = s.janela->modelo();
    QVERIFY(m.setData(m.index(s.linha(u"00201"_s), ModeloSitio::ColunaDe(CelulaPlano::Nome)), u"PORTAO"_s));
    QVERIFY(m.setData(m.index(s.linha(u"00203"_s), ModeloSitio::ColunaDe(CelulaPlano::IP)), u"10.39.0.30"_s));
    QVERIFY(m.setData(m.index(s.linha(u"00203"_s), ModeloSitio::ColunaDe(CelulaPlano::Servidor)), u"10.38.0.9"_s));
    QVERIFY(QTest::qWaitFor([&] { return s.botao("commission")->isEnabled(); }, 10000));
    const qsizetype antes = s.enlace->envios().size();
    QVERIFY(s.comissiona());

    QCOMPARE(s.situacao(u"00201"_s).estado, EstadoLinha::Confirmado);
    QCOMPARE(s.situacao(u"00203"_s).estado, EstadoLinha::Confirmado);
    QCOMPARE(s.de(u"00201"_s).achada->Nome, u"PORTAO"_s);
    QCOMPARE(s.de(u"00203"_s).achada->IPLocal, u"10.39.0.30"_s);
    QCOMPARE(s.de(u"00203"_s).achada->IPServidor, u"10.38.0.9"_s);
    QCOMPARE(s.alcance(u"00203"_s), u"by address"_s);
    // Every settings command to the unit's own address (the old one, then the new), none broadcast.
    int comandos = 0;
    for (qsizetype i = antes; i < s.enlace->envios().size(); ++i) {
        const EnlaceRoteirizado::Envio &e = s.enlace->envios().at(i);
        if (e.texto == u"$VVC#"_s)
            continue;
        ++comandos;
        QVERIFY2(QStringList({u"10.39.0.10"_s, u"10.39.0.12"_s, u"10.39.0.30"_s}).contains(e.destino),
                 qPrintable(u"%1 to %2"_s.arg(e.texto, e.destino)));
    }
    QVERIFY(comandos >= 3);
    // The record says how each unit was reached, as apply --range's does.
    QTemporaryDir dir;
    QVERIFY(s.janela->gravaRegistro(dir.filePath(u"registro.csv"_s)));
    const QByteArray registro = Conteudo(dir.filePath(u"registro.csv"_s));
    QVERIFY2(registro.contains("reached") && registro.contains("by address"), registro.constData());
}

void TstSitioEnderecos::faixasSobrevivemAoReinicio()
{
    {
        Roteado s;
        QVERIFY(s.procuraEnderecos(u"10.39.0.10, 10.39.0.12-12"_s));
        QVERIFY(s.linha(u"00203"_s) >= 0);
    }
    // The next run starts with them, and its first Search sweeps them.
    Roteado s;
    QCOMPARE(s.janela->sessao().faixas(), (QStringList{u"10.39.0.10"_s, u"10.39.0.12-12"_s}));
    QVERIFY(s.procura());
    QVERIFY(s.linha(u"00201"_s) >= 0 && s.linha(u"00203"_s) >= 0);
    QCOMPARE(s.alcance(u"00203"_s), u"by address"_s);

    // Emptied, the broadcast alone, and so in the run after.
    QVERIFY(s.janela->procuraEnderecos(QString()));
    QVERIFY(s.janela->sessao().faixas().isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return !s.janela->ocupada(); }, 20000));
    Roteado depois;
    QVERIFY(depois.janela->sessao().faixas().isEmpty());
}

void TstSitioEnderecos::faixasNoPlanoGravadoEAberto()
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(u"plano.csv"_s);
    {
        Roteado s;
        QVERIFY(s.procuraEnderecos(u"10.39.0.0/24, 10.40.0.7"_s));
        ModeloSitio &m = s.janela->modelo();
        QVERIFY(m.setData(m.index(s.linha(u"00201"_s), ModeloSitio::ColunaDe(CelulaPlano::Nome)), u"PORTAO"_s));
        QVERIFY(s.janela->gravaPlano(caminho));
    }
    const QByteArray csv = Conteudo(caminho);
    QVERIFY2(csv.startsWith("\xEF\xBB\xBF# range 10.39.0.0/24\n# range 10.40.0.7\nserial,"), csv.constData());
    // The engine's plan reader takes them back, as ranges and not as lines skipped above the header.
    QList<FaltaPlano> erros, avisos;
    const std::optional<Plano> plano = LePlano(csv, erros, &avisos);
    QVERIFY(plano && erros.isEmpty());
    QVERIFY(avisos.isEmpty());
    QCOMPARE(plano->faixas.size(), 2);
    QCOMPARE(plano->faixas.at(0).texto, u"10.39.0.0/24"_s);
    QCOMPARE(plano->faixas.at(1).linha, 2);
    QCOMPARE(plano->linhas.size(), 1);

    // Another PC, with no ranges of its own: the plan brings them, and Search reaches the unit.
    QSettings(u"radozodiri"_s, u"radozodiri-site"_s).clear();
    Roteado s;
    QVERIFY(s.janela->sessao().faixas().isEmpty());
    QVERIFY(s.janela->abrePlano(caminho));
    QCOMPARE(s.janela->aviso(), u"The plan's ranges are searched too: 10.39.0.0/24, 10.40.0.7"_s);
    QCOMPARE(s.janela->sessao().faixas(), (QStringList{u"10.39.0.0/24"_s, u"10.40.0.7"_s}));
    QVERIFY(s.procura());
    QCOMPARE(s.alcance(u"00201"_s), u"by address"_s);
    QCOMPARE(s.de(u"00201"_s).plano[size_t(CelulaPlano::Nome)], u"PORTAO"_s);
    // This session's only: the next run sweeps what the operator typed (here nothing), not the plan's.
    {
        Roteado depois;
        QVERIFY(depois.janela->sessao().faixas().isEmpty());
    }
    // What was typed stays remembered across a plan that brings its own.
    QVERIFY(s.procuraEnderecos(u"10.39.0.12"_s));
    QVERIFY(s.janela->abrePlano(caminho));
    QCOMPARE(s.janela->sessao().faixas(), (QStringList{u"10.39.0.0/24"_s, u"10.40.0.7"_s}));
    {
        Roteado depois;
        QCOMPARE(depois.janela->sessao().faixas(), QStringList{u"10.39.0.12"_s});
    }
    // A plan saved by a spreadsheet with semicolons, its list on one line, reads the same.
    const QByteArray planilha = "# range 10.39.0.10,10.39.0.12;;\nserial;name\n201;PORTAO\n";
    const std::optional<Plano> lido = LePlano(planilha, erros, &avisos);
    QVERIFY(lido && avisos.isEmpty());
    QCOMPARE(lido->faixas.size(), 1);
    QCOMPARE(lido->faixas.at(0).texto, u"10.39.0.10,10.39.0.12"_s);
}

void TstSitioEnderecos::faixaRecusada_data()
{
    QTest::addColumn<QString>("faixas");
    QTest::addColumn<QString>("aviso");
    const QString a = u"Search addresses: "_s;
    QTest::newRow("not an address") << u"10.39.0.300"_s
                                    << a + u"\"10.39.0.300\" is not an address, a block (10.20.0.0/22) or a range (10.20.0.10-200) of "
                                           "dotted IPv4 addresses"_s;
    QTest::newRow("prefix") << u"10.39.0.0/33"_s << a + u"\"10.39.0.0/33\": the prefix after / must be a number from 0 to 32"_s;
    QTest::newRow("ends before it starts") << u"10.39.0.20-10"_s << a + u"\"10.39.0.20-10\" ends before it starts"_s;
    QTest::newRow("empty item") << u"10.39.0.1,,10.39.0.2"_s << a + u"an empty item in \"10.39.0.1,,10.39.0.2\""_s;
    QTest::newRow("more than a /16")
        << u"10.38.0.0/15, 10.40.0.1"_s
        << u"the ranges hold 131071 addresses; one search sweeps at most 65536 (a /16): split them into several searches"_s;
}

void TstSitioEnderecos::faixaRecusada()
{
    QFETCH(QString, faixas);
    QFETCH(QString, aviso);
    QSettings(u"radozodiri"_s, u"radozodiri-site"_s).setValue(u"search/ranges"_s, QStringList{u"10.39.0.10"_s});
    Roteado s;
    QVERIFY(s.enlace && s.enlace->erro().isEmpty());
    QVERIFY(!s.janela->procuraEnderecos(faixas));
    QCOMPARE(s.janela->aviso(), aviso);
    QCOMPARE(s.janela->findChild<QLabel *>(u"notice"_s)->text(), aviso);
    // Nothing sent, nothing under way, the ranges as they were, here and for the next run.
    QVERIFY(!s.janela->ocupada());
    QTest::qWait(200);
    QCOMPARE(s.enlace->envios().size(), 0);
    QCOMPARE(s.janela->sessao().faixas(), QStringList{u"10.39.0.10"_s});
    QCOMPARE(QSettings(u"radozodiri"_s, u"radozodiri-site"_s).value(u"search/ranges"_s).toStringList(), QStringList{u"10.39.0.10"_s});
}

void TstSitioEnderecos::faixaErradaNoPlano()
{
    // The plan opens; its wrong range is said with its line, and the ranges stay as they were.
    QTemporaryDir dir;
    const QString caminho = dir.filePath(u"plano.csv"_s);
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("# range 10.39.0.0/24\n# range 10.39.0.300\nserial,name\n201,PORTAO\n");
    f.close();
    Roteado s;
    QVERIFY(s.janela->abrePlano(caminho));
    QVERIFY2(s.janela->aviso().contains(u"plano.csv, line 2: \"10.39.0.300\" is not an address"_s), qPrintable(s.janela->aviso()));
    QVERIFY(s.janela->sessao().faixas().isEmpty());
    QCOMPARE(s.de(u"00201"_s).plano[size_t(CelulaPlano::Nome)], u"PORTAO"_s);
}

QTEST_MAIN(TstSitioEnderecos)
#include "tst_sitio_enderecos.moc"
