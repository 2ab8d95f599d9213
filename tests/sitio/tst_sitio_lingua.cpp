// The site window in each of its languages: no two controls on one Alt key, the change list's
// settings, counts of none, one and more, and Qt's own dialogs in the installer's language.

#include "sitioteste.h"

#include "motor/valorset.h"
#include "sitio/estadolinha.h"
#include "sitio/faltasplanositio.h"
#include "sitio/partidasitio.h"
#include "sitio/resumositio.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

// Two units on one address, so a search lists the address as used by 2 units and the summary
// counts more than one.
const QStringList Unidades{u"ip=10.38.0.20,serial=00001"_s, u"ip=10.38.0.20,serial=00002"_s};

// Every text of the window that gives a control an Alt key, with the key it gives.
QList<std::pair<QKeySequence, QString>> Teclas(const QWidget &janela)
{
    QList<std::pair<QKeySequence, QString>> teclas;
    // A text with no & gives an empty key sequence, so only texts that really give a control an
    // Alt key are kept, each with its own text for the failure message.
    auto junta = [&](const QString &texto) {
        const QKeySequence tecla = QKeySequence::mnemonic(texto);
        if (!tecla.isEmpty())
            teclas.append({tecla, texto});
    };
    for (const QAbstractButton *b : janela.findChildren<QAbstractButton *>())
        junta(b->text());
    // A label's key only moves focus to its buddy, so a label without a buddy gives no control a
    // key and is left out.
    for (const QLabel *l : janela.findChildren<QLabel *>())
        if (l->buddy())
            junta(l->text());
    for (const QGroupBox *g : janela.findChildren<QGroupBox *>())
        junta(g->title());
    return teclas;
}

} // namespace

// Each test sets its own locale through usa; init and cleanup put the application back in English
// with no translator, so no test sees another's language.
class TstSitioLingua : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void umControlePorTecla_data();
    void umControlePorTecla();
    void camposDaListaDeMudancas_data();
    void camposDaListaDeMudancas();
    void nenhumaEncontradaEPartilhado();
    void contagens_data();
    void contagens();
    void dialogosDoQtTraduzidos();

private:
    void usa(const QString &local);
};

// Sets the default locale, and for any locale but "C" installs the window's translation; a failed
// install is recorded as a failure but returns from usa only, so the calling test goes on.
void TstSitioLingua::usa(const QString &local)
{
    QLocale::setDefault(QLocale(local));
    if (local != u"C"_s)
        QVERIFY(InstalaTraducao(*qApp));
}

void TstSitioLingua::init()
{
    // Every test starts in the C locale, the English source texts, whatever the previous one left.
    QLocale::setDefault(QLocale::c());
}

void TstSitioLingua::cleanup()
{
    // Back to English: a translator leaves the application when it is deleted.
    qDeleteAll(qApp->findChildren<QTranslator *>());
    QLocale::setDefault(QLocale::c());
}

void TstSitioLingua::umControlePorTecla_data()
{
    QTest::addColumn<QString>("local");
    QTest::newRow("English") << u"C"_s;
    QTest::newRow("pt_BR") << u"pt_BR"_s;
}

void TstSitioLingua::umControlePorTecla()
{
    QFETCH(QString, local);
    usa(local);
    SitioTeste s(Unidades);
    const QList<std::pair<QKeySequence, QString>> teclas = Teclas(*s.janela);
    // At least 15 keyed texts, so that a search of the window that found almost nothing cannot
    // pass the duplicate check below by having nothing to compare.
    QVERIFY2(teclas.size() >= 15, qPrintable(QString::number(teclas.size())));
    // Maps each key to the first text that took it; a second text on the same key fails, naming
    // the key and both texts.
    QHash<QKeySequence, QString> dono;
    for (const auto &[tecla, texto] : teclas) {
        QVERIFY2(!dono.contains(tecla), qPrintable(u"%1: \"%2\" and \"%3\""_s.arg(tecla.toString(), dono.value(tecla), texto)));
        dono.insert(tecla, texto);
    }
    // In Portuguese the & sits on the "o" of Procurar, a key the translation chose so as not to
    // meet another control's.
    if (local != u"C"_s)
        QCOMPARE(s.botao("search")->text(), u"Pr&ocurar"_s);
}

void TstSitioLingua::camposDaListaDeMudancas_data()
{
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("mudancas");
    // One port planned travels with the other in one command: "ports".
    QTest::newRow("English: apply's names") << u"C"_s << u"ip 10.38.0.20 → 10.38.1.1; name UR00001 → PORTA 1; ports 0 0 → 3001 0"_s;
    QTest::newRow("pt_BR") << u"pt_BR"_s << u"endereço 10.38.0.20 → 10.38.1.1; nome UR00001 → PORTA 1; portas 0 0 → 3001 0"_s;
}

void TstSitioLingua::camposDaListaDeMudancas()
{
    QFETCH(QString, local);
    QFETCH(QString, mudancas);
    usa(local);
    // The unit reports both ports as 0; only the in port is planned, yet the change list shows
    // both, since they are sent together.
    SitioTeste s({u"ip=10.38.0.20,serial=00001,in=0,out=0"_s});
    QVERIFY(s.procura());
    ModeloSitio &m = s.janela->modelo();
    const int l = s.linha(u"00001"_s);
    QVERIFY(m.setData(m.index(l, ModeloSitio::ColunaDe(CelulaPlano::IP)), u"10.38.1.1"_s));
    QVERIFY(m.setData(m.index(l, ModeloSitio::ColunaDe(CelulaPlano::Nome)), u"PORTA 1"_s));
    QVERIFY(m.setData(m.index(l, ModeloSitio::ColunaDe(CelulaPlano::PortaEntrada)), u"3001"_s));
    // The changes column is worked out again after the edits, not at once, so it is polled until
    // it matches.
    QTRY_COMPARE(s.texto(u"00001"_s, ModeloSitio::Mudancas), mudancas);

    // Every setting has its words; in English they are the command line's.
    for (const QString &nome : NomesCampos()) {
        // Every name the engine lists is expected to turn back into a field; the window's word for
        // it must never be empty.
        const CampoSet campo = *CampoDoNome(nome);
        QVERIFY(!NomeCampoSitio(campo).isEmpty());
        if (local == u"C"_s)
            QCOMPARE(NomeCampoSitio(campo), nome);
    }
}

void TstSitioLingua::nenhumaEncontradaEPartilhado()
{
    usa(u"pt_BR"_s);
    {
        // None found: Portuguese puts a nought in the singular, so it has words of its own.
        SitioTeste s({});
        QVERIFY(s.procura());
        auto *resumo = s.janela->findChild<QLabel *>(u"summary"_s);
        QVERIFY2(resumo->text().startsWith(u"nenhuma unidade encontrada; "_s), qPrintable(resumo->text()));
    }
    SitioTeste s(Unidades);
    QVERIFY(s.procura());
    // The shared-address note in the IP column comes from the translation too, with the count of
    // units in it.
    QCOMPARE(s.texto(u"00001"_s, ModeloSitio::IP), u"10.38.0.20 (usado por 2 unidades)"_s);
    auto *resumo = s.janela->findChild<QLabel *>(u"summary"_s);
    QVERIFY2(resumo->text().startsWith(u"2 unidades encontradas; "_s), qPrintable(resumo->text()));
}

void TstSitioLingua::contagens_data()
{
    QTest::addColumn<QString>("local");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("verificacao");
    QTest::addColumn<QString>("semComissao");
    QTest::addColumn<QString>("estado");
    // English from the one source text with "(s)"; Portuguese from its own forms.
    QTest::newRow("English, one") << u"C"_s << 1
                                  << u"Check: 1 unit found; 1 would change; 1 planned unit not found; nothing was sent but the search"_s
                                  << u"Commission is off: the plan has 1 fault; the marked cells say what is wrong."_s
                                  << u"1 fault in the plan"_s;
    QTest::newRow("English, two") << u"C"_s << 2
                                  << u"Check: 2 units found; 2 would change; 2 planned units not found; nothing was sent but the search"_s
                                  << u"Commission is off: the plan has 2 faults; the marked cells say what is wrong."_s
                                  << u"2 faults in the plan"_s;
    QTest::newRow("pt_BR, one") << u"pt_BR"_s << 1
                                << u"Verificação: 1 unidade encontrada; 1 seria alterada; 1 unidade do plano não encontrada; "
                                   u"nada foi enviado além da procura"_s
                                << u"Comissionar está desligado: o plano tem 1 erro; a célula marcada diz o que está errado."_s
                                << u"1 erro no plano"_s;
    QTest::newRow("pt_BR, two") << u"pt_BR"_s << 2
                                << u"Verificação: 2 unidades encontradas; 2 seriam alteradas; 2 unidades do plano não encontradas; "
                                   u"nada foi enviado além da procura"_s
                                << u"Comissionar está desligado: o plano tem 2 erros; as células marcadas dizem o que está errado."_s
                                << u"2 erros no plano"_s;
}

void TstSitioLingua::contagens()
{
    QFETCH(QString, local);
    QFETCH(int, n);
    QFETCH(QString, verificacao);
    QFETCH(QString, semComissao);
    QFETCH(QString, estado);
    usa(local);
    Conferencia conferencia;
    // The same n for the units that would change and those not found, so each count in the
    // sentence takes the same singular or plural form.
    conferencia.mudam = n;
    conferencia.ausentes = n;
    QCOMPARE(ResumoDaVerificacao(n, conferencia), verificacao);
    Conferencia comFaltas;
    // One plan row makes a plan present; the n faults alone decide the number of the reason's
    // words.
    comFaltas.linhasPlano = 1;
    comFaltas.faltas = n;
    QCOMPARE(MotivoSemComissao(true, false, true, comFaltas), semComissao);
    LinhaSitio linha;
    // One fault in each of n columns, so the row's state counts n faults.
    for (int coluna = 0; coluna < n; ++coluna)
        linha.faltas.insert(coluna, u"fault"_s);
    // Only the faults drive this state text; the row's situation is left at its default.
    QCOMPARE(TextoEstado(linha, SituacaoLinha{}, false), estado);
}

void TstSitioLingua::dialogosDoQtTraduzidos()
{
    // Qt's own translation file, which is not part of this program; without it the test is skipped
    // rather than failed.
    const QString qm = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u"/qtbase_pt_BR.qm"_s;
    if (!QFileInfo::exists(qm))
        QSKIP("Qt's translations are not installed (Debian: qt6-translations-l10n)");
    usa(u"pt_BR"_s);
    QDialogButtonBox botoes(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The & is removed because where the key sits in Qt's Portuguese word is Qt's choice, not this
    // test's.
    QCOMPARE(botoes.button(QDialogButtonBox::Cancel)->text().remove(u'&'), u"Cancelar"_s);
}

QTEST_MAIN(TstSitioLingua)
#include "tst_sitio_lingua.moc"
