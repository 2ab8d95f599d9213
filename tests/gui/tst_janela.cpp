// The window as the operator first sees it: every control's place, text and state, the tab order,
// the focus, and the message boxes.

#include "comum/respostas.h"
#include "janelateste.h"
#include "ui/caixasmensagem.h"

#include <QGroupBox>

using namespace Qt::StringLiterals;

// Each test builds its own JanelaTeste and checks the window before or just after the first unit
// is listed.
class TstJanela : public QObject
{
    Q_OBJECT

private slots:
    void controles_data();
    void controles();
    void rotulos_data();
    void rotulos();
    void janelaFixa();
    void estadoInicial();
    void ordemTabulacaoInicial();
    void ordemTabulacaoComUnidade();
    void enterPressionaProcurar();
    void textoComPonto_data();
    void textoComPonto();
    void caixasEmTextoSimples();
};

// Each row gives a control's parent name, its geometry relative to the parent, its text, and
// whether it is enabled and visible. The settings controls start disabled. Both progress bars are
// enabled but hidden, lying over Button7/ComboBox2 and over Button4.
void TstJanela::controles_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("pai");
    QTest::addColumn<QRect>("geometria");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("habilitado");
    QTest::addColumn<bool>("visivel");

    // The control's name doubles as the row name.
    auto linha = [](const char *nome, const char *pai, QRect g, const QString &texto, bool hab, bool vis) {
        QTest::newRow(nome) << QString::fromLatin1(nome) << QString::fromLatin1(pai) << g << texto << hab << vis;
    };
    linha("GroupBox4", "Form1", {4, 1, 303, 57}, u"Unidades"_s, true, true);
    linha("GroupBox1", "Form1", {4, 57, 303, 407}, u"Configurações"_s, true, true);
    linha("GroupBox3", "Form1", {311, 1, 303, 57}, u"Output"_s, true, true);
    linha("GroupBox2", "Form1", {311, 57, 303, 407}, u"Input"_s, true, true);
    linha("Button1", "GroupBox4", {7, 20, 105, 23}, u"Procurar UR"_s, true, true);
    linha("ComboBox1", "GroupBox4", {124, 21, 172, 21}, QString(), true, true);
    linha("Button3", "GroupBox3", {7, 20, 105, 23}, u"Envia Comando"_s, true, true);
    linha("Edit1", "GroupBox3", {125, 21, 172, 21}, QString(), true, true);
    linha("Memo1", "GroupBox2", {9, 21, 285, 348}, QString(), true, true);
    linha("Button5", "GroupBox2", {9, 375, 288, 23}, u"Limpar"_s, true, true);
    linha("Edit3", "GroupBox1", {123, 21, 172, 21}, QString(), false, true);
    linha("Edit13", "GroupBox1", {123, 45, 172, 21}, QString(), false, true);
    linha("Edit4", "GroupBox1", {123, 69, 172, 21}, QString(), false, true);
    linha("Edit5", "GroupBox1", {123, 93, 172, 21}, QString(), false, true);
    linha("Edit6", "GroupBox1", {123, 118, 172, 21}, QString(), false, true);
    linha("Edit2", "GroupBox1", {123, 142, 172, 21}, QString(), false, true);
    linha("Edit7", "GroupBox1", {123, 166, 172, 21}, QString(), false, true);
    linha("Edit8", "GroupBox1", {123, 190, 172, 21}, QString(), false, true);
    linha("Edit9", "GroupBox1", {123, 215, 172, 21}, QString(), false, true);
    linha("Edit10", "GroupBox1", {123, 239, 172, 21}, QString(), false, true);
    linha("Edit11", "GroupBox1", {123, 263, 172, 21}, QString(), false, true);
    linha("Edit12", "GroupBox1", {123, 288, 172, 21}, QString(), false, true);
    linha("Button6", "GroupBox1", {7, 316, 199, 23}, u"Alterar Configuração"_s, false, true);
    linha("CheckBox2", "GroupBox1", {222, 320, 73, 17}, u"Broadcast"_s, false, true);
    linha("Button7", "GroupBox1", {7, 346, 105, 23}, u"Configura UR"_s, false, true);
    linha("ComboBox2", "GroupBox1", {123, 347, 172, 21}, u"Wiegand"_s, false, true);
    linha("ProgressBar2", "GroupBox1", {8, 349, 287, 17}, QString(), true, false);
    linha("Button4", "GroupBox1", {7, 375, 288, 23}, u"Atualiza FirmWare"_s, false, true);
    linha("ProgressBar1", "GroupBox1", {7, 378, 288, 17}, QString(), true, false);
}

// Returns the text the operator sees for each widget kind: a button's or check box's label, a
// group box's title, a combo's current item. Other kinds, such as the progress bars, give an empty
// string.
QString TextoDe(const QWidget *w)
{
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return g->title();
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    if (auto *m = qobject_cast<const QPlainTextEdit *>(w))
        return m->toPlainText();
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    return {};
}

void TstJanela::controles()
{
    QFETCH(QString, nome);
    QFETCH(QString, pai);
    QFETCH(QRect, geometria);
    QFETCH(QString, texto);
    QFETCH(bool, habilitado);
    QFETCH(bool, visivel);

    JanelaTeste janela;
    QVERIFY(janela.ativa());
    auto *controle = janela->findChild<QWidget *>(nome);
    QVERIFY2(controle, qPrintable(nome));
    // The parent is matched by objectName, so "Form1" is the window's own object name.
    QCOMPARE(controle->parentWidget()->objectName(), pai);
    QCOMPARE(controle->geometry(), geometria);
    QCOMPARE(TextoDe(controle), texto);
    QCOMPARE(controle->isEnabled(), habilitado);
    QCOMPARE(controle->isVisible(), visivel);
}

// Each row gives a label's text and its top edge within GroupBox1.
void TstJanela::rotulos_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("topo");
    const std::tuple<const char *, QString, int> linhas[] = {
        {"Label1", u"Nome"_s, 24},
        {"Label11", u"Modelo"_s, 48},
        {"Label2", u"Versão FirmWare"_s, 73},
        {"Label3", u"Número Série"_s, 97},
        {"Label4", u"Quantidade Memória"_s, 122},
        {"Label12", u"Mac Address"_s, 147},
        {"Label5", u"IP Local"_s, 171},
        {"Label6", u"IP Servidor"_s, 196},
        {"Label7", u"Roteador"_s, 221},
        {"Label8", u"Máscara de Rede"_s, 245},
        {"Label9", u"Porta Entrada"_s, 270},
        {"Label10", u"Porta Saída"_s, 295},
    };
    for (const auto &[nome, texto, topo] : linhas)
        QTest::newRow(nome) << QString::fromLatin1(nome) << texto << topo;
}

void TstJanela::rotulos()
{
    QFETCH(QString, nome);
    QFETCH(QString, texto);
    QFETCH(int, topo);

    JanelaTeste janela;
    QVERIFY(janela.ativa());
    auto *rotulo = janela->findChild<QLabel *>(nome);
    QVERIFY(rotulo);
    QCOMPARE(rotulo->parentWidget()->objectName(), u"GroupBox1"_s);
    QCOMPARE(rotulo->text(), texto);
    // Every label sits at x 13 and is 13 pixels high.
    QCOMPARE(rotulo->pos(), QPoint(13, topo));
    QCOMPARE(rotulo->height(), 13);
    // Sized to its text, and clear of the box beside it.
    QCOMPARE(rotulo->width(), rotulo->sizeHint().width());
    // The boxes begin at x 123, so a label must end to the left of that.
    QVERIFY(rotulo->geometry().right() < 123);
}

// Setting the minimum and maximum to the window's size fixes it. The maximize button is absent
// while minimize and close remain.
void TstJanela::janelaFixa()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    QCOMPARE(janela->windowTitle(), u"RADOzodiri 1.7"_s);
    QCOMPARE(janela->size(), QSize(619, 468));
    QCOMPARE(janela->minimumSize(), QSize(619, 468));
    QCOMPARE(janela->maximumSize(), QSize(619, 468));
    QVERIFY(!janela->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(janela->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(janela->windowFlags().testFlag(Qt::WindowCloseButtonHint));

    // The icon must offer these four square sizes. Its 32-pixel image keeps an alpha channel, and
    // the top-left corner pixel is fully transparent.
    const QList<QSize> tamanhos = janela->windowIcon().availableSizes();
    for (int lado : {16, 32, 48, 128})
        QVERIFY2(tamanhos.contains(QSize(lado, lado)), qPrintable(QString::number(lado)));
    const QImage icone = janela->windowIcon().pixmap(32).toImage();
    QVERIFY(icone.hasAlphaChannel());
    QCOMPARE(icone.pixelColor(0, 0).alpha(), 0); // a transparent corner
}

// ComboBox2 lists eight reader types; the second entry's trailing space is part of the text.
// ProgressBar2 runs from 0 to 13, Timer1 is a single-shot 3000 ms timer, and focus starts on
// Button1.
void TstJanela::estadoInicial()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    QCOMPARE(ComboBox1(*janela)->count(), 0);
    QCOMPARE(ComboBox1(*janela)->currentIndex(), -1);
    QStringList leitoras;
    for (int i = 0; i < ComboBox2(*janela)->count(); ++i)
        leitoras << ComboBox2(*janela)->itemText(i);
    QCOMPARE(leitoras, (QStringList{u"Wiegand"_s, u"Clock&Data "_s, u"Magstripe"_s, u"Abatrak"_s,
                                    u"Mifare Tavro"_s, u"Mifare Morvade"_s, u"Código Barras Sulbex"_s,
                                    u"Leitora/Teclado Tavro idTeck"_s}));
    QCOMPARE(ComboBox2(*janela)->currentIndex(), 0);
    QVERIFY(!CheckBox2(*janela)->isChecked());
    QCOMPARE(ProgressBar2(*janela)->minimum(), 0);
    QCOMPARE(ProgressBar2(*janela)->maximum(), 13);
    QCOMPARE(ProgressBar2(*janela)->value(), 0);
    QVERIFY(Memo1(*janela)->isReadOnly());
    QCOMPARE(Memo1(*janela)->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(Memo1(*janela)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(Memo1(*janela)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(!Timer1(*janela)->isActive());
    QCOMPARE(Timer1(*janela)->interval(), 3000);
    QVERIFY(Timer1(*janela)->isSingleShot());
    QCOMPARE(QApplication::focusWidget(), Button1(*janela));
    QVERIFY(janela.envios->empty()); // nothing is sent at start
}

// The names of the controls that Tab visits, from the focused one on. `edita` types a digit into
// "Porta Saída" on the way, the one edit that reaches "Alterar Configuração" intact with Tab.
static QStringList PercorreTab(TForm1 &janela, int passos, bool edita = false)
{
    QStringList visitados;
    for (int i = 0; i < passos; ++i) {
        QWidget *foco = QApplication::focusWidget();
        visitados << foco->objectName();
        // A change in Porta Saída enables Button6 and CheckBox2. Tab then reaches them, and going
        // on to Button6 triggers no reload.
        if (edita && foco == Edit12(janela))
            QTest::keyClick(foco, Qt::Key_1);
        QTest::keyClick(foco, Qt::Key_Tab);
    }
    return visitados;
}

// With no unit listed, the disabled settings controls are skipped, and the seventh step wraps back
// to Button1.
void TstJanela::ordemTabulacaoInicial()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    QCOMPARE(PercorreTab(*janela, 7),
             (QStringList{u"Button1"_s, u"ComboBox1"_s, u"Button3"_s, u"Edit1"_s, u"Button5"_s, u"Memo1"_s, u"Button1"_s}));
}

// After a unit is listed, Tab runs through the settings group between ComboBox1 and Button3.
// Button6 and CheckBox2 appear only because of the digit typed into Edit12 on the way.
void TstJanela::ordemTabulacaoComUnidade()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    janela.recebe(u"192.168.0.20"_s, RespostaSerie(u"01234"_s));
    Button1(*janela)->setFocus(Qt::OtherFocusReason);
    QCOMPARE(PercorreTab(*janela, 18, true),
             (QStringList{u"Button1"_s, u"ComboBox1"_s, u"Edit3"_s, u"Edit7"_s, u"Edit8"_s, u"Edit9"_s,
                          u"Edit10"_s, u"Edit11"_s, u"Edit12"_s, u"Button6"_s, u"CheckBox2"_s, u"ComboBox2"_s,
                          u"Button7"_s, u"Button3"_s, u"Edit1"_s, u"Button5"_s, u"Memo1"_s, u"Button1"_s}));
}

// Both Return and Space on the focused Button1 click it. That sends "$VVC#" once to the broadcast
// address on port 68 and disables Button1.
void TstJanela::enterPressionaProcurar()
{
    for (Qt::Key tecla : {Qt::Key_Return, Qt::Key_Space}) {
        JanelaTeste janela;
        QVERIFY(janela.ativa());
        QCOMPARE(QApplication::focusWidget(), Button1(*janela));
        QTest::keyClick(Button1(*janela), tecla);
        QCOMPARE(janela.envios->size(), size_t(1));
        QCOMPARE(janela.envios->at(0).host, u"255.255.255.255"_s);
        QCOMPARE(janela.envios->at(0).porta, quint16(68));
        QCOMPARE(janela.envios->at(0).dados, QByteArray("$VVC#"));
        QVERIFY(!Button1(*janela)->isEnabled());
    }
}

// The rows show which endings get a period and which are left as they are. An empty text stays
// empty, and a multi-line error gets its period after the last line.
void TstJanela::textoComPonto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("letra") << u"abc"_s << u"abc."_s;
    QTest::newRow("ponto") << u"abc."_s << u"abc."_s;
    QTest::newRow("exclamacao (33)") << u"abc!"_s << u"abc!"_s;
    QTest::newRow("barra (47)") << u"a/"_s << u"a/."_s;
    QTest::newRow("apostrofo (39)") << u"''x'' is not a valid integer value"_s << u"''x'' is not a valid integer value."_s;
    QTest::newRow("vazio") << QString() << QString();
    QTest::newRow("erro de socket") << u"Socket Error # 101\nNetwork is unreachable"_s
                                    << u"Socket Error # 101\nNetwork is unreachable."_s;
}

void TstJanela::textoComPonto()
{
    QFETCH(QString, texto);
    QFETCH(QString, mostrado);
    QCOMPARE(TextoComPonto(texto), mostrado);
}

// Both boxes use plain-text format, so markup is shown literally. The validation text is shown
// unchanged, while the error text gets a period and the critical icon.
void TstJanela::caixasEmTextoSimples()
{
    ObservadorCaixas observador;
    MostraValidacao(u"<img src=\"/etc/passwd\">"_s);
    MostraErro(u"<b>x</b>"_s);
    QCOMPARE(observador.vistas.size(), size_t(2));
    QCOMPARE(observador.vistas[0].titulo, u"RADOzodiri 1.6"_s);
    QCOMPARE(observador.vistas[0].icone, QMessageBox::NoIcon);
    QCOMPARE(observador.vistas[0].formato, Qt::PlainText);
    QCOMPARE(observador.vistas[0].texto, u"<img src=\"/etc/passwd\">"_s);
    QCOMPARE(observador.vistas[1].titulo, u"RADOzodiri 1.6"_s);
    QCOMPARE(observador.vistas[1].icone, QMessageBox::Critical);
    QCOMPARE(observador.vistas[1].formato, Qt::PlainText);
    QCOMPARE(observador.vistas[1].texto, u"<b>x</b>."_s);
}

QTEST_MAIN(TstJanela)
#include "tst_janela.moc"
