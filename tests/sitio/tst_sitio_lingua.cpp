// The site window in each of its languages: no two controls on one Alt key, the change list's
// settings, counts of none and Qt's own dialogs in the installer's language.

#include "sitioteste.h"

#include "motor/valorset.h"
#include "sitio/faltasplanositio.h"
#include "sitio/partidasitio.h"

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

const QStringList Unidades{u"ip=10.38.0.20,serial=00001"_s, u"ip=10.38.0.20,serial=00002"_s};

// Every text of the window that gives a control an Alt key, with the key it gives.
QList<std::pair<QKeySequence, QString>> Teclas(const QWidget &janela)
{
    QList<std::pair<QKeySequence, QString>> teclas;
    auto junta = [&](const QString &texto) {
        const QKeySequence tecla = QKeySequence::mnemonic(texto);
        if (!tecla.isEmpty())
            teclas.append({tecla, texto});
    };
    for (const QAbstractButton *b : janela.findChildren<QAbstractButton *>())
        junta(b->text());
    for (const QLabel *l : janela.findChildren<QLabel *>())
        if (l->buddy())
            junta(l->text());
    for (const QGroupBox *g : janela.findChildren<QGroupBox *>())
        junta(g->title());
    return teclas;
}

} // namespace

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
    void dialogosDoQtTraduzidos();

private:
    void usa(const QString &local);
};

void TstSitioLingua::usa(const QString &local)
{
    QLocale::setDefault(QLocale(local));
    if (local != u"C"_s)
        QVERIFY(InstalaTraducao(*qApp));
}

void TstSitioLingua::init()
{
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
    QVERIFY2(teclas.size() >= 15, qPrintable(QString::number(teclas.size())));
    QHash<QKeySequence, QString> dono;
    for (const auto &[tecla, texto] : teclas) {
        QVERIFY2(!dono.contains(tecla), qPrintable(u"%1: \"%2\" and \"%3\""_s.arg(tecla.toString(), dono.value(tecla), texto)));
        dono.insert(tecla, texto);
    }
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
    SitioTeste s({u"ip=10.38.0.20,serial=00001,in=0,out=0"_s});
    QVERIFY(s.procura());
    ModeloSitio &m = s.janela->modelo();
    const int l = s.linha(u"00001"_s);
    QVERIFY(m.setData(m.index(l, ModeloSitio::ColunaDe(CelulaPlano::IP)), u"10.38.1.1"_s));
    QVERIFY(m.setData(m.index(l, ModeloSitio::ColunaDe(CelulaPlano::Nome)), u"PORTA 1"_s));
    QVERIFY(m.setData(m.index(l, ModeloSitio::ColunaDe(CelulaPlano::PortaEntrada)), u"3001"_s));
    QTRY_COMPARE(s.texto(u"00001"_s, ModeloSitio::Mudancas), mudancas);

    // Every setting has its words; in English they are the command line's.
    for (const QString &nome : NomesCampos()) {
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
    QCOMPARE(s.texto(u"00001"_s, ModeloSitio::IP), u"10.38.0.20 (usado por 2 unidades)"_s);
    auto *resumo = s.janela->findChild<QLabel *>(u"summary"_s);
    QVERIFY2(resumo->text().startsWith(u"2 unidades encontradas; "_s), qPrintable(resumo->text()));
}

void TstSitioLingua::dialogosDoQtTraduzidos()
{
    const QString qm = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u"/qtbase_pt_BR.qm"_s;
    if (!QFileInfo::exists(qm))
        QSKIP("Qt's translations are not installed (Debian: qt6-translations-l10n)");
    usa(u"pt_BR"_s);
    QDialogButtonBox botoes(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(botoes.button(QDialogButtonBox::Cancel)->text().remove(u'&'), u"Cancelar"_s);
}

QTEST_MAIN(TstSitioLingua)
#include "tst_sitio_lingua.moc"
