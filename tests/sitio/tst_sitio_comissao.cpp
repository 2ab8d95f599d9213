// A commission from the site window through the scripted link: every row through its states to
// confirmed, the units at their planned addresses, the table showing what the confirming search
// saw, and the site's record saved as apply --record writes it.

#include "comum/sitiofabrica.h"
#include "sitioteste.h"

#include "cli/apply.h"
#include "relato/registro.h"
#include "sitio/aplicacaositio.h"
#include "sitio/caixatentativas.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <unistd.h>

using namespace Qt::StringLiterals;

class TstSitioComissao : public QObject
{
    Q_OBJECT

private slots:
    void linhasAteConfirmadas();
    void recusaMostraMotivo();
    void pararEComissionarDeNovo();
    void pararProcura();
    void registroIgualAoDoApply();
    void registroQueNaoSeGrava();
    void opcoesComecamComoAsDoApply();
    void opcoesComoAsDoApply_data();
    void opcoesComoAsDoApply();
};

namespace {

QByteArray Conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The factory site searched and its plan opened, Commission ready.
bool Prepara(SitioTeste &s, const QTemporaryDir &dir)
{
    if (!s.enlace || !s.enlace->erro().isEmpty() || !s.procura())
        return false;
    QFile plano(dir.filePath(u"plano.csv"_s));
    if (!plano.open(QIODevice::WriteOnly) || plano.write(PlanoFabrica) != PlanoFabrica.size())
        return false;
    plano.close();
    if (!s.janela->abrePlano(plano.fileName()))
        return false;
    return QTest::qWaitFor([&] { return s.botao("commission")->isEnabled(); }, 10000);
}

// What apply --record writes for the window's last run, through the command line's own call.
QByteArray RegistroDoApply(const AplicacaoSitio &c, const QString &caminho)
{
    GravaRegistroApply(caminho, c.andamentos(), c.interrompida());
    return Conteudo(caminho);
}

} // namespace

void TstSitioComissao::linhasAteConfirmadas()
{
    SitioTeste s(UnidadesFabrica);
    QTemporaryDir dir;
    QVERIFY(Prepara(s, dir));

    // Every state each row shows, as the view is told of it.
    QHash<QString, QList<EstadoLinha>> vistos;
    ModeloSitio &m = s.janela->modelo();
    QObject::connect(&m, &QAbstractItemModel::dataChanged, &m, [&](const QModelIndex &de, const QModelIndex &ate) {
        for (int i = de.row(); i <= ate.row(); ++i) {
            const LinhaSitio &l = m.linhas().at(i);
            const EstadoLinha estado = m.situacao(i).estado;
            if (vistos[l.serie].isEmpty() || vistos[l.serie].last() != estado)
                vistos[l.serie] << estado;
        }
    });
    QSignalSpy fim(s.janela.get(), &JanelaSitio::comissaoTerminou);
    QTest::mouseClick(s.botao("commission"), Qt::LeftButton);
    QVERIFY(!s.botao("commission")->isEnabled());
    QVERIFY(!s.botao("search")->isEnabled());
    QVERIFY(fim.wait(30000));

    for (int i = 1; i <= 4; ++i) {
        const QString serie = u"0000%1"_s.arg(i);
        QCOMPARE(s.enlace->ipDe(serie), u"10.38.1.%1"_s.arg(i));
        QCOMPARE(s.texto(serie, ModeloSitio::Estado), u"confirmed"_s);
        const QList<EstadoLinha> estados = vistos.value(serie);
        QVERIFY(estados.size() >= 3);
        QCOMPARE(estados.first(), EstadoLinha::Aguardando);
        QVERIFY(estados.contains(EstadoLinha::Endereco) || estados.contains(EstadoLinha::Configuracoes));
        QCOMPARE(estados.last(), EstadoLinha::Confirmado);
        // As the confirming search saw it.
        QCOMPARE(s.texto(serie, ModeloSitio::IP), u"10.38.1.%1"_s.arg(i));
    }
    QCOMPARE(s.texto(u"00004"_s, ModeloSitio::Nome), u"CATRACA"_s);
    auto *resumo = s.janela->findChild<QLabel *>(u"summary"_s);
    QVERIFY2(resumo->text().startsWith(u"4 of 4 units confirmed"_s), qPrintable(resumo->text()));
    QVERIFY(s.botao("search")->isEnabled());
}

void TstSitioComissao::recusaMostraMotivo()
{
    // A unit that refuses its mask: its row fails with the reply quoted; the others are confirmed.
    SitioTeste s({u"ip=10.38.1.1,serial=00001"_s, u"ip=10.38.1.2,serial=00002,refuse=$TIPM"_s});
    QVERIFY(s.enlace && s.enlace->erro().isEmpty());
    QVERIFY(s.procura());
    ModeloSitio &m = s.janela->modelo();
    m.setData(m.index(s.linha(u"00001"_s), ModeloSitio::ColunaDe(CelulaPlano::Mascara)), u"255.255.255.0"_s);
    m.setData(m.index(s.linha(u"00002"_s), ModeloSitio::ColunaDe(CelulaPlano::Mascara)), u"255.255.255.0"_s);
    QTRY_VERIFY(s.botao("commission")->isEnabled());
    QVERIFY(s.comissiona());
    QCOMPARE(s.texto(u"00001"_s, ModeloSitio::Estado), u"confirmed"_s);
    QVERIFY2(s.texto(u"00002"_s, ModeloSitio::Estado).startsWith(u"failed: "_s), qPrintable(s.texto(u"00002"_s, ModeloSitio::Estado)));
    QVERIFY(m.index(s.linha(u"00002"_s), 0).data(ModeloSitio::PapelAtencao).toBool());
    // The filter keeps only it.
    s.janela->findChild<QCheckBox *>(u"attentionOnly"_s)->setChecked(true);
    QCOMPARE(s.tabela()->model()->rowCount(), 1);
}

void TstSitioComissao::pararEComissionarDeNovo()
{
    // Stop while one unit has moved and another is silent: the run ends at once, its rows say
    // "stopped" and what was confirmed, and Commission again, after a search, finishes the site.
    SitioTeste s(UnidadesFabrica);
    QVERIFY(s.enlace && s.enlace->erro().isEmpty());
    bool mudo = true;
    s.enlace->perdeComandos([&mudo](const QString &serie, const QString &c) { return mudo && serie == u"00004"_s && !c.startsWith(u"$VVC"_s); });
    QTemporaryDir dir;
    QVERIFY(Prepara(s, dir));
    // A long wait, so that the silent unit keeps the run going until Stop.
    s.janela->findChild<QSpinBox *>(u"wait"_s)->setValue(5000);

    QSignalSpy fim(s.janela.get(), &JanelaSitio::comissaoTerminou);
    QTest::mouseClick(s.botao("commission"), Qt::LeftButton);
    QVERIFY(s.botao("stop")->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(s.enlace->ipDe(u"00001"_s), u"10.38.1.1"_s, 20000);
    QElapsedTimer relogio;
    relogio.start();
    QTest::mouseClick(s.botao("stop"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(fim.count(), 1, 20000);                                   // it may end within the click
    QVERIFY2(relogio.elapsed() < 4000, qPrintable(QString::number(relogio.elapsed()))); // not the wait's end
    QCOMPARE(s.situacao(u"00004"_s).estado, EstadoLinha::Interrompido);
    QVERIFY2(s.texto(u"00004"_s, ModeloSitio::Estado).startsWith(u"stopped: 0 of "_s),
             qPrintable(s.texto(u"00004"_s, ModeloSitio::Estado)));
    QVERIFY(!s.botao("stop")->isEnabled());
    QVERIFY(s.botao("search")->isEnabled());
    // The stopped run's record, as apply --record writes an interrupted one.
    QVERIFY(s.botao("saveRecord")->isEnabled());
    QVERIFY(s.janela->aplicacao().interrompida());
    QVERIFY(s.janela->gravaRegistro(dir.filePath(u"parado.csv"_s)));
    const QByteArray parado = Conteudo(dir.filePath(u"parado.csv"_s));
    QCOMPARE(parado, RegistroDoApply(s.janela->aplicacao(), dir.filePath(u"apply.csv"_s)));
    QCOMPARE(parado, TextoRegistro(s.janela->aplicacao().andamentos(), true).toUtf8());
    QVERIFY2(QString::fromUtf8(parado).section(u'\n', 4, 4).contains(u"interrupted"_s), parado.constData());

    // Again, the silent unit answering now.
    mudo = false;
    s.janela->findChild<QSpinBox *>(u"wait"_s)->setValue(100);
    QVERIFY(s.procura());
    QTRY_VERIFY(s.botao("commission")->isEnabled());
    QVERIFY(s.comissiona());
    for (int i = 1; i <= 4; ++i) {
        const QString serie = u"0000%1"_s.arg(i);
        QCOMPARE(s.enlace->ipDe(serie), u"10.38.1.%1"_s.arg(i));
        QCOMPARE(s.texto(serie, ModeloSitio::Estado), u"confirmed"_s);
    }
}

void TstSitioComissao::pararProcura()
{
    // Stop ends a long search at once and leaves the table as it was: the units that had already
    // answered are not a search. Closing during a search stops it and closes without asking.
    SitioTeste s(UnidadesFabrica);
    QVERIFY(s.enlace && s.enlace->erro().isEmpty());
    s.janela->findChild<QSpinBox *>(u"wait"_s)->setValue(20000);
    QSignalSpy fim(s.janela.get(), &JanelaSitio::procuraTerminou);
    QTest::mouseClick(s.botao("search"), Qt::LeftButton);
    QVERIFY(s.botao("stop")->isEnabled());
    QVERIFY(!s.botao("search")->isEnabled());
    QTest::qWait(300); // every unit has answered by now
    QTest::mouseClick(s.botao("stop"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(fim.count(), 1, 10000); // well before the search's own end
    QCOMPARE(s.janela->modelo().rowCount(), 0);
    QVERIFY(!s.janela->modelo().houveProcura());
    QVERIFY(s.botao("search")->isEnabled());
    QVERIFY(!s.botao("stop")->isEnabled());
    auto *resumo = s.janela->findChild<QLabel *>(u"summary"_s);
    QCOMPARE(resumo->text(), u"The search was stopped: the table is as it was before it."_s);

    fim.clear();
    s.janela->show();
    QTest::mouseClick(s.botao("search"), Qt::LeftButton);
    QTest::qWait(100);
    s.janela->close();
    QTRY_COMPARE_WITH_TIMEOUT(fim.count(), 1, 10000);
    QTRY_VERIFY(!s.janela->isVisible());
    QCOMPARE(s.janela->modelo().rowCount(), 0);
}

void TstSitioComissao::registroIgualAoDoApply()
{
    // Save record is off until a run has ended; then, through its dialog, it writes the bytes
    // apply --record writes for the same run: one writer.
    SitioTeste s(UnidadesFabrica);
    QVERIFY(!s.botao("saveRecord")->isEnabled());
    QTemporaryDir dir;
    QVERIFY(Prepara(s, dir));
    QVERIFY(!s.botao("saveRecord")->isEnabled());
    QVERIFY(!s.janela->gravaRegistro(dir.filePath(u"cedo.csv"_s)));
    QVERIFY(!QFileInfo::exists(dir.filePath(u"cedo.csv"_s)));

    QSignalSpy fim(s.janela.get(), &JanelaSitio::comissaoTerminou);
    QTest::mouseClick(s.botao("commission"), Qt::LeftButton);
    QVERIFY(!s.botao("saveRecord")->isEnabled());
    QVERIFY(fim.wait(30000));
    QVERIFY(s.botao("saveRecord")->isEnabled());

    QStringList sugestoes;
    const QString caminho = dir.filePath(u"registro.csv"_s);
    s.janela->defineEscolhaGravacao([&](const QString &, const QString &sugestao, const QString &filtro) {
        sugestoes << sugestao;
        return filtro.contains(u"*.csv"_s) ? caminho : QString();
    });
    QTest::mouseClick(s.botao("saveRecord"), Qt::LeftButton);
    // Offered beside the plan, named after the day and time.
    QCOMPARE(sugestoes.size(), 1);
    QVERIFY2(QRegularExpression(u"^"_s + QRegularExpression::escape(QDir(dir.path()).absolutePath())
                                + u"/record-\\d{4}-\\d{2}-\\d{2}-\\d{4}\\.csv$"_s)
                 .match(sugestoes.first())
                 .hasMatch(),
             qPrintable(sugestoes.first()));
    const QByteArray gravado = Conteudo(caminho);
    const AplicacaoSitio &c = s.janela->aplicacao();
    QCOMPARE(c.andamentos().size(), size_t(4));
    QVERIFY(!c.interrompida());
    QCOMPARE(gravado, TextoRegistro(c.andamentos(), false).toUtf8());
    QCOMPARE(gravado, RegistroDoApply(c, dir.filePath(u"apply.csv"_s)));
    // Each unit as the confirming search saw it, at its planned address and name.
    QVERIFY(gravado.startsWith("\xEF\xBB\xBFserial,ip,"));
    const QStringList linhas = QString::fromUtf8(gravado).split(u'\n');
    QCOMPARE(linhas.size(), 6);
    for (int i = 1; i <= 4; ++i) {
        QVERIFY2(linhas.at(i).startsWith(u"0000%1,10.38.1.%1,"_s.arg(i)), qPrintable(linhas.at(i)));
        QVERIFY2(linhas.at(i).contains(u",ok,,"_s), qPrintable(linhas.at(i)));
    }
    QVERIFY(linhas.at(4).contains(u",CATRACA,"_s));
    QCOMPARE(s.janela->aviso(), u"Record saved: %1"_s.arg(caminho));

    // Cancelled: nothing written, nothing said.
    sugestoes.clear();
    s.janela->defineEscolhaGravacao([&](const QString &, const QString &sugestao, const QString &) {
        sugestoes << sugestao;
        return QString();
    });
    const QStringList antes = QDir(dir.path()).entryList(QDir::Files);
    QTest::mouseClick(s.botao("saveRecord"), Qt::LeftButton);
    QCOMPARE(sugestoes.size(), 1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), antes);

    // A new run takes the record away until it ends.
    QVERIFY(s.procura());
    QTRY_VERIFY(s.botao("commission")->isEnabled());
    fim.clear();
    QTest::mouseClick(s.botao("commission"), Qt::LeftButton);
    QVERIFY(!s.botao("saveRecord")->isEnabled());
    QVERIFY(!s.janela->gravaRegistro(dir.filePath(u"durante.csv"_s)));
    QVERIFY(!QFileInfo::exists(dir.filePath(u"durante.csv"_s)));
    QVERIFY(fim.count() == 1 || fim.wait(30000));
    QVERIFY(s.botao("saveRecord")->isEnabled());
}

void TstSitioComissao::registroQueNaoSeGrava()
{
    // A record that cannot be written is said in the notice with the system's reason, leaves no
    // file and no temporary one behind, and the window goes on: the next name works.
    SitioTeste s(UnidadesFabrica);
    QTemporaryDir dir;
    QVERIFY(Prepara(s, dir));
    QVERIFY(s.comissiona());

    QFile arquivo(dir.filePath(u"arquivo.txt"_s));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    QVERIFY(QDir(dir.path()).mkdir(u"pasta"_s));
    QStringList ruins{dir.filePath(u"nao/existe/registro.csv"_s), dir.filePath(u"arquivo.txt/registro.csv"_s),
                      dir.filePath(u"pasta"_s)};
    // A folder without write permission stops only a user who is not root.
    if (::geteuid() != 0) {
        QVERIFY(QDir(dir.path()).mkdir(u"fechada"_s));
        QVERIFY(QFile::setPermissions(dir.filePath(u"fechada"_s), QFile::ReadOwner | QFile::ExeOwner));
        ruins << dir.filePath(u"fechada/registro.csv"_s);
    }
    const auto tudo = [&] {
        QStringList nomes;
        QDirIterator i(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (i.hasNext())
            nomes << i.next();
        nomes.sort();
        return nomes;
    };
    const QStringList antes = tudo();
    QString escolhido;
    s.janela->defineEscolhaGravacao([&](const QString &, const QString &, const QString &) { return escolhido; });
    for (const QString &ruim : std::as_const(ruins)) {
        escolhido = ruim;
        QTest::mouseClick(s.botao("saveRecord"), Qt::LeftButton);
        QVERIFY2(s.janela->aviso().startsWith(u"Cannot write the record %1: "_s.arg(ruim)), qPrintable(s.janela->aviso()));
        QVERIFY2(s.janela->aviso().size() > u"Cannot write the record %1: "_s.arg(ruim).size(), qPrintable(s.janela->aviso()));
        QCOMPARE(tudo(), antes);
        QVERIFY(s.botao("saveRecord")->isEnabled());
    }
    escolhido = dir.filePath(u"registro.csv"_s);
    QTest::mouseClick(s.botao("saveRecord"), Qt::LeftButton);
    QCOMPARE(Conteudo(escolhido), TextoRegistro(s.janela->aplicacao().andamentos(), false).toUtf8());
}

namespace {

// Replaces a box's text as the installer does: select all, erase, type.
void Digita(QAbstractSpinBox *caixa, const QString &texto)
{
    QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(caixa, Qt::Key_Backspace);
    QTest::keyClicks(caixa, texto);
}

} // namespace

void TstSitioComissao::opcoesComecamComoAsDoApply()
{
    // A new window's Wait is apply's default, and its Retries empty as --retries left out; an empty
    // box is reached again by stepping down from 0.
    JanelaSitio janela([](const QString &) {
        AberturaEnlace a;
        a.enlace = std::make_unique<EnlaceRoteirizado>(QStringList{}, 2);
        return a;
    });
    const Leitura<PedidoApply> apply = LeApply({u"plano.csv"_s});
    QVERIFY(apply.erro.isEmpty());
    auto *espera = janela.findChild<QSpinBox *>(u"wait"_s);
    auto *tentativas = janela.findChild<CaixaTentativas *>(u"retries"_s);
    QVERIFY(espera && tentativas);
    QCOMPARE(espera->value(), apply.pedido.esperaMs);
    QCOMPARE(tentativas->text(), QString());
    QCOMPARE(tentativas->tentativas(), std::nullopt);

    QTest::keyClick(tentativas, Qt::Key_Up);
    QCOMPARE(tentativas->tentativas(), std::optional(0));
    QCOMPARE(tentativas->text(), u"0"_s);
    QTest::keyClick(tentativas, Qt::Key_Down);
    QCOMPARE(tentativas->tentativas(), std::nullopt);
    QCOMPARE(tentativas->text(), QString());
    Digita(tentativas, u"7"_s);
    Digita(tentativas, QString());
    QCOMPARE(tentativas->tentativas(), std::nullopt);
}

void TstSitioComissao::opcoesComoAsDoApply_data()
{
    // Typed into Wait and Retries, and given to apply as --wait and --retries; a null Retries is an
    // empty box, and no --retries.
    QTest::addColumn<QString>("espera");
    QTest::addColumn<QString>("tentativas");
    QTest::addColumn<bool>("aceitas"); // whether apply takes them

    QTest::newRow("retries empty") << u"300"_s << QString() << true;
    QTest::newRow("no re-sends") << u"300"_s << u"0"_s << true;
    QTest::newRow("a number") << u"250"_s << u"3"_s << true;
    QTest::newRow("the bounds") << u"600000"_s << u"100"_s << true;
    QTest::newRow("the least wait") << u"1"_s << u"1"_s << true;
    QTest::newRow("retries past the bound") << u"300"_s << u"101"_s << false;
    QTest::newRow("negative retries") << u"300"_s << u"-1"_s << false;
    QTest::newRow("wait past the bound") << u"600001"_s << QString() << false;
    QTest::newRow("no wait") << u"0"_s << QString() << false;
}

void TstSitioComissao::opcoesComoAsDoApply()
{
    // What the window asks of the engine is what apply asks with the same options: the wait, the
    // rounds, and re-sends counted or bounded by time. What apply refuses, the boxes do not hold.
    QFETCH(QString, espera);
    QFETCH(QString, tentativas);
    QFETCH(bool, aceitas);
    QStringList argumentos{u"--wait"_s, espera};
    if (!tentativas.isNull())
        argumentos << u"--retries"_s << tentativas;
    const Leitura<PedidoApply> apply = LeApply(argumentos << u"plano.csv"_s);
    QCOMPARE(apply.erro.isEmpty(), aceitas);

    SitioTeste s(UnidadesFabrica);
    QTemporaryDir dir;
    QVERIFY(Prepara(s, dir));
    auto *caixaEspera = s.janela->findChild<QSpinBox *>(u"wait"_s);
    auto *caixaTentativas = s.janela->findChild<CaixaTentativas *>(u"retries"_s);
    Digita(caixaEspera, espera);
    Digita(caixaTentativas, tentativas);
    const bool guardadas = caixaEspera->value() == espera.toInt()
                           && caixaTentativas->tentativas() == (tentativas.isNull() ? std::nullopt : std::optional(tentativas.toInt()));
    if (!aceitas) {
        QVERIFY2(!guardadas, qPrintable(caixaEspera->text() + u" / "_s + caixaTentativas->text()));
        return;
    }
    QVERIFY(guardadas);

    QSignalSpy fim(s.janela.get(), &JanelaSitio::comissaoTerminou);
    QTest::mouseClick(s.botao("commission"), Qt::LeftButton);
    const PedidoAplicacao *pedido = s.janela->aplicacao().pedido();
    QVERIFY(pedido);
    QCOMPARE(pedido->esperaMs, apply.pedido.esperaMs);
    QCOMPARE(pedido->tentativas, apply.pedido.tentativas);
    QCOMPARE(pedido->reenviosContados, apply.pedido.reenviosContados);
    // A wait of ten minutes is not waited for.
    QTest::mouseClick(s.botao("stop"), Qt::LeftButton);
    QVERIFY(fim.count() == 1 || fim.wait(10000));
}

QTEST_MAIN(TstSitioComissao)
#include "tst_sitio_comissao.moc"
