// The rules of the seven editable unit boxes: key filters, pasting, the change rule and the reload
// on entering a box, with the operator's own keys and clicks.

#include "comum/respostas.h"
#include "janelateste.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// The six boxes with a key filter.
constexpr const char *CaixasFiltradas[] = {"Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12"};

// One listed unit, shown in the boxes.
void ListaUnidade(JanelaTeste &janela)
{
    janela.recebe(u"192.168.0.20"_s, RespostaSerie(u"01234"_s));
}

// findChild returns null for an unknown name, and callers use the result without checking it.
CaixaEdicao *Caixa(JanelaTeste &janela, const QString &nome)
{
    return janela->findChild<CaixaEdicao *>(nome);
}

// Opens the box's context menu as a right click does and picks "Paste" in it.
void ColaPeloMenu(CaixaEdicao *caixa)
{
    // The real right click is the entry that reloads the box. The context menu itself is opened by
    // the explicit event sent next.
    QTest::mouseClick(caixa, Qt::RightButton);
    QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(5, 5), caixa->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(caixa, &evento);
    // A failed QVERIFY here returns from this helper only. The calling test is marked failed but
    // continues past the call.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // AcaoColar picks the Paste entry out of the box's own menu, so the test never depends on the
    // menu's wording.
    QAction *colar = CaixaEdicao::AcaoColar(menu);
    QVERIFY(colar);
    QVERIFY(colar->isEnabled());
    // Clicking the action's centre triggers it the way the operator does, through the popup's own
    // mouse handling.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(colar).center());
}

} // namespace

// Each test lists one unit first, so the settings boxes are enabled and hold loaded values.
class TstEdicao : public QObject
{
    Q_OBJECT

private slots:
    void filtroDeTeclas_data();
    void filtroDeTeclas();
    void atalhosDescartados_data();
    void atalhosDescartados();
    void deleteEditaComTextoDaPlataforma_data();
    void deleteEditaComTextoDaPlataforma();
    void teclasSemCaractereNaoFiltradas();
    void colaPeloMenuSemFiltro();
    void colaComShiftInsertDentroDoLimite();
    void limiteDoNome();
    void mudancaHabilitaConfiguracao_data();
    void mudancaHabilitaConfiguracao();
    void entradaRecarregaUnidade();
    void entradaComTabEBacktab();
    void tabDePortaSaidaMantemEdicao();
    void focoDeVoltaNaoRecarrega();
    void broadcastMarcadoSobreviveRecarga();
    void mudancaDoProgramaComCaixaDesabilitada();
    void caracteresCompostos();
    void caixaDeComando();
};

// The address boxes keep digits and dots. The port boxes keep digits only, up to five. Edit3 has
// no filter. For example, "1x9.2" typed into Edit8 loses the x and becomes "19.2".
void TstEdicao::filtroDeTeclas_data()
{
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("resultado");
    QTest::newRow("IP Local letras e branco") << u"Edit7"_s << u"a b-Z,"_s << QString();
    QTest::newRow("IP Local digitos e pontos") << u"Edit7"_s << u"10.0.0.5"_s << u"10.0.0.5"_s;
    QTest::newRow("IP Servidor mistura") << u"Edit8"_s << u"1x9.2"_s << u"19.2"_s;
    QTest::newRow("Roteador") << u"Edit9"_s << u"254;"_s << u"254"_s;
    QTest::newRow("Mascara") << u"Edit10"_s << u"255.0"_s << u"255.0"_s;
    QTest::newRow("porta sem ponto") << u"Edit11"_s << u"30.00"_s << u"3000"_s;
    QTest::newRow("porta sem sinal") << u"Edit12"_s << u"-5+"_s << u"5"_s;
    QTest::newRow("porta ate cinco") << u"Edit12"_s << u"1234567"_s << u"12345"_s;
    QTest::newRow("nome aceita tudo") << u"Edit3"_s << u"Sala #1 &$"_s << u"Sala #1 &$"_s;
}

// The click enters the box and reloads it. Select-all plus Backspace then empties it, so the
// result depends only on the typed text.
void TstEdicao::filtroDeTeclas()
{
    QFETCH(QString, caixa);
    QFETCH(QString, digitado);
    QFETCH(QString, resultado);

    JanelaTeste janela;
    QVERIFY(janela.ativa());
    ListaUnidade(janela);
    CaixaEdicao *c = Caixa(janela, caixa);
    QTest::mouseClick(c, Qt::LeftButton);
    c->selectAll();
    QTest::keyClick(c, Qt::Key_Backspace); // Backspace works everywhere
    QCOMPARE(c->text(), QString());
    QTest::keyClicks(c, digitado);
    QCOMPARE(c->text(), resultado);
}

// For each filtered box, seven shortcuts are paired with the control character X11 attaches to the
// key event.
void TstEdicao::atalhosDescartados_data()
{
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
    QTest::addColumn<QString>("texto"); // what X11 attaches to the key event
    for (const char *caixa : CaixasFiltradas) {
        const QString nome = QString::fromLatin1(caixa);
        QTest::addRow("%s Ctrl+C", caixa) << nome << int(Qt::Key_C) << int(Qt::ControlModifier) << u"\x03"_s;
        QTest::addRow("%s Ctrl+V", caixa) << nome << int(Qt::Key_V) << int(Qt::ControlModifier) << u"\x16"_s;
        QTest::addRow("%s Ctrl+X", caixa) << nome << int(Qt::Key_X) << int(Qt::ControlModifier) << u"\x18"_s;
        QTest::addRow("%s Ctrl+Z", caixa) << nome << int(Qt::Key_Z) << int(Qt::ControlModifier) << u"\x1a"_s;
        QTest::addRow("%s Ctrl+Backspace", caixa)
            << nome << int(Qt::Key_Backspace) << int(Qt::ControlModifier) << u"\x7f"_s;
        QTest::addRow("%s Enter", caixa) << nome << int(Qt::Key_Return) << int(Qt::NoModifier) << u"\r"_s;
        QTest::addRow("%s Escape", caixa) << nome << int(Qt::Key_Escape) << int(Qt::NoModifier) << u"\x1b"_s;
    }
}

// Each key is sent twice: once with QTest's own text and once with the platform's text. Both forms
// must be dropped, leaving the text and clipboard untouched and Button6 disabled, because no
// change was counted.
void TstEdicao::atalhosDescartados()
{
    QFETCH(QString, caixa);
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    QFETCH(QString, texto);

    JanelaTeste janela;
    QVERIFY(janela.ativa());
    ListaUnidade(janela);
    // The clipboard is preset to "99". A copy or cut would replace it, and a paste would show up
    // in the text.
    QApplication::clipboard()->setText(u"99"_s);
    CaixaEdicao *c = Caixa(janela, caixa);
    QTest::mouseClick(c, Qt::LeftButton);
    const QString antes = c->text();
    c->selectAll();
    QTest::keyClick(c, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
    QTest::sendKeyEvent(QTest::Click, c, Qt::Key(tecla), texto, Qt::KeyboardModifiers(modificadores));
    QCOMPARE(c->text(), antes);
    QCOMPARE(QApplication::clipboard()->text(), u"99"_s); // Ctrl+C and Ctrl+X copied nothing
    QVERIFY(!Button6(*janela)->isEnabled());
}

void TstEdicao::deleteEditaComTextoDaPlataforma_data()
{
    QTest::addColumn<QString>("caixa");
    // Two rows per box cover both platform texts: DEL, or nothing at all.
    QTest::addColumn<QString>("texto"); // X11 and Wayland attach DEL; QTest and Windows nothing
    for (const char *caixa : CaixasFiltradas) {
        QTest::addRow("%s DEL", caixa) << QString::fromLatin1(caixa) << u"\x7f"_s;
        QTest::addRow("%s sem texto", caixa) << QString::fromLatin1(caixa) << QString();
    }
}

// Delete must edit whatever text the platform attaches, while the filter still drops character 127
// when it arrives on its own, as Ctrl+Backspace does.
void TstEdicao::deleteEditaComTextoDaPlataforma()
{
    QFETCH(QString, caixa);
    QFETCH(QString, texto);

    JanelaTeste janela;
    ListaUnidade(janela);
    CaixaEdicao *c = Caixa(janela, caixa);
    QTest::mouseClick(c, Qt::LeftButton);
    const QString carregado = c->text();
    // At least three characters are needed so the Delete step and the two-character cut both leave
    // a rest to compare.
    QVERIFY(carregado.size() > 2);
    QVERIFY(!Button6(*janela)->isEnabled());

    // Home, then Delete: the first character goes, and that is a change for the change rule.
    QTest::keyClick(c, Qt::Key_Home);
    QTest::sendKeyEvent(QTest::Click, c, Qt::Key_Delete, texto, Qt::NoModifier);
    QCOMPARE(c->text(), carregado.mid(1));
    QVERIFY(Button6(*janela)->isEnabled());

    // Shift+Delete cuts the selection to the clipboard.
    QApplication::clipboard()->setText(u"antes"_s);
    // The first two remaining characters are selected. Shift+Delete cuts them, leaving
    // carregado.mid(3) in the box and carregado.mid(1, 2) on the clipboard.
    c->setSelection(0, 2);
    QTest::sendKeyEvent(QTest::Click, c, Qt::Key_Delete, texto, Qt::ShiftModifier);
    QCOMPARE(c->text(), carregado.mid(3));
    QCOMPARE(QApplication::clipboard()->text(), carregado.mid(1, 2));
}

void TstEdicao::teclasSemCaractereNaoFiltradas()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    ListaUnidade(janela);
    QTest::mouseClick(Edit7(*janela), Qt::LeftButton);
    QCOMPARE(Edit7(*janela)->text(), u"192.168.0.20"_s);
    QTest::keyClick(Edit7(*janela), Qt::Key_Home);
    QTest::keyClick(Edit7(*janela), Qt::Key_Delete);
    QTest::keyClick(Edit7(*janela), Qt::Key_Right);
    QTest::keyClick(Edit7(*janela), Qt::Key_Delete);
    QTest::keyClick(Edit7(*janela), Qt::Key_End);
    QTest::keyClick(Edit7(*janela), Qt::Key_Left);
    QTest::keyClick(Edit7(*janela), Qt::Key_Backspace);
    QCOMPARE(Edit7(*janela)->text(), u"9.168.0.0"_s);
}

// The right click's reload replaces the selected text and leaves no selection. The menu paste is
// appended unfiltered, and as a change it enables Button6 and CheckBox2.
void TstEdicao::colaPeloMenuSemFiltro()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    ListaUnidade(janela);
    QApplication::clipboard()->setText(u"abc.def"_s);
    Edit8(*janela)->selectAll();
    ColaPeloMenu(Edit8(*janela));
    // The right click entered the box and reloaded it; the paste goes in unfiltered.
    QTRY_COMPARE(Edit8(*janela)->text(), u"192.168.0.1abc.def"_s);
    QVERIFY(Button6(*janela)->isEnabled());
    QVERIFY(CheckBox2(*janela)->isEnabled());

    // A port box takes at most five characters, pasted ones included.
    QApplication::clipboard()->setText(u"-5abcdefg"_s);
    Edit11(*janela)->clear();
    ColaPeloMenu(Edit11(*janela));
    QTRY_COMPARE(Edit11(*janela)->text(), u"3000-"_s);
}

// Shift+Insert keeps only the clipboard's first line, and the x is not filtered out.
void TstEdicao::colaComShiftInsertDentroDoLimite()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    ListaUnidade(janela);
    QTest::mouseClick(Edit12(*janela), Qt::LeftButton);
    Edit12(*janela)->selectAll();
    QApplication::clipboard()->setText(u"x1\nsecond line"_s);
    QTest::keyClick(Edit12(*janela), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(Edit12(*janela)->text(), u"x1"_s);
    QVERIFY(Button6(*janela)->isEnabled());
}

// The name box takes at most fifteen characters: "PORTARIA" is eight, so seven typed letters fit.
void TstEdicao::limiteDoNome()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    ListaUnidade(janela);
    QTest::mouseClick(Edit3(*janela), Qt::LeftButton);
    QTest::keyClicks(Edit3(*janela), u"ABCDEFGHIJ"_s); // "PORTARIA" + 7 fits, the rest does not
    QCOMPARE(Edit3(*janela)->text(), u"PORTARIAABCDEFG"_s);
    QApplication::clipboard()->setText(u"12345"_s);
    Edit3(*janela)->setSelection(0, 2);
    // Pasting "12345" over two selected characters: only two fit, so "PO" becomes "12" and the
    // remaining "345" is dropped.
    QTest::keyClick(Edit3(*janela), Qt::Key_V, Qt::ControlModifier); // the name box has no filter
    QCOMPARE(Edit3(*janela)->text(), u"12RTARIAABCDEFG"_s);
    // The program's own text is not cut to the limit.
    Edit11(*janela)->setText(u"1234567"_s);
    QCOMPARE(Edit11(*janela)->text(), u"1234567"_s);
}

// A change in any box enables Button6. Only a change in IP Local leaves CheckBox2 disabled.
void TstEdicao::mudancaHabilitaConfiguracao_data()
{
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<bool>("broadcast");
    QTest::newRow("Nome") << u"Edit3"_s << true;
    QTest::newRow("IP Local") << u"Edit7"_s << false;
    QTest::newRow("IP Servidor") << u"Edit8"_s << true;
    QTest::newRow("Roteador") << u"Edit9"_s << true;
    QTest::newRow("Mascara") << u"Edit10"_s << true;
    QTest::newRow("Porta Entrada") << u"Edit11"_s << true;
    QTest::newRow("Porta Saida") << u"Edit12"_s << true;
}

// A single Backspace after entering the box is enough to count as a change.
void TstEdicao::mudancaHabilitaConfiguracao()
{
    QFETCH(QString, caixa);
    QFETCH(bool, broadcast);

    JanelaTeste janela;
    QVERIFY(janela.ativa());
    ListaUnidade(janela);
    CaixaEdicao *c = Caixa(janela, caixa);
    QTest::mouseClick(c, Qt::LeftButton);
    QVERIFY(!Button6(*janela)->isEnabled());
    QTest::keyClick(c, Qt::Key_Backspace);
    QVERIFY(Button6(*janela)->isEnabled());
    QCOMPARE(CheckBox2(*janela)->isEnabled(), broadcast);
}

// Entering another box discards the pending edit: the unit's values are reloaded into every box,
// and Button6 and CheckBox2 are disabled again.
void TstEdicao::entradaRecarregaUnidade()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    ListaUnidade(janela);
    QTest::mouseClick(Edit8(*janela), Qt::LeftButton);
    QTest::keyClicks(Edit8(*janela), u"9"_s);
    QCOMPARE(Edit8(*janela)->text(), u"192.168.0.19"_s);
    QVERIFY(Button6(*janela)->isEnabled() && CheckBox2(*janela)->isEnabled());

    QTest::mouseClick(Edit9(*janela), Qt::LeftButton);
    QCOMPARE(Edit8(*janela)->text(), u"192.168.0.1"_s);
    QVERIFY(!Button6(*janela)->isEnabled());
    QVERIFY(!CheckBox2(*janela)->isEnabled());

    // Clicking back into the same box after ticking "Broadcast" reloads it too.
    QTest::keyClicks(Edit9(*janela), u"7"_s);
    QTest::mouseClick(CheckBox2(*janela), Qt::LeftButton);
    QVERIFY(CheckBox2(*janela)->isChecked());
    QTest::mouseClick(Edit9(*janela), Qt::LeftButton);
    QCOMPARE(Edit9(*janela)->text(), u"192.168.0.254"_s);
    QVERIFY(!Button6(*janela)->isEnabled());

    // A right click enters the box before its menu opens.
    QTest::keyClicks(Edit9(*janela), u"7"_s);
    QTest::mouseClick(Edit10(*janela), Qt::RightButton);
    QCOMPARE(Edit9(*janela)->text(), u"192.168.0.254"_s);
}

// Focus moves by Tab and Backtab also count as entries, each reverting the box that was left.
void TstEdicao::entradaComTabEBacktab()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    ListaUnidade(janela);
    QTest::mouseClick(Edit9(*janela), Qt::LeftButton);
    QTest::keyClicks(Edit9(*janela), u"1"_s);
    QTest::keyClick(Edit9(*janela), Qt::Key_Tab); // into Edit10: reload
    QCOMPARE(QApplication::focusWidget(), Edit10(*janela));
    QCOMPARE(Edit9(*janela)->text(), u"192.168.0.254"_s);
    QTest::keyClicks(Edit10(*janela), u"1"_s);
    QTest::keyClick(Edit10(*janela), Qt::Key_Backtab); // back into Edit9: reload
    QCOMPARE(QApplication::focusWidget(), Edit9(*janela));
    QCOMPARE(Edit10(*janela)->text(), u"255.255.255.0"_s);
}

// Tab from Porta Saída lands on Button6, which is not a box. Nothing is reloaded, so the edit
// stays and Space sends it within the settings command.
void TstEdicao::tabDePortaSaidaMantemEdicao()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    ListaUnidade(janela);
    QTest::mouseClick(Edit12(*janela), Qt::LeftButton);
    QTest::keyClick(Edit12(*janela), Qt::Key_Backspace);
    QTest::keyClick(Edit12(*janela), Qt::Key_9);
    // Backspace and 9 replace the last digit of the loaded port, giving "3009".
    QTest::keyClick(Edit12(*janela), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Button6(*janela));
    QCOMPARE(Edit12(*janela)->text(), u"3009"_s);
    QVERIFY(Button6(*janela)->isEnabled());
    QTest::keyClick(Button6(*janela), Qt::Key_Space);
    QCOMPARE(janela.textosEnviados(), QStringList{u"$TIPP0300003009#"_s});
}

// Focus coming back to a box, from another window or a closed message box, is not an entry and
// does not reload it.
void TstEdicao::focoDeVoltaNaoRecarrega()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    ListaUnidade(janela);
    QTest::mouseClick(Edit10(*janela), Qt::LeftButton);
    QTest::keyClicks(Edit10(*janela), u"5"_s);

    // Another window takes the focus, then the operator comes back.
    QWidget outra;
    outra.show();
    outra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&outra));
    janela->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(janela.janela.get()));
    QTRY_COMPARE(QApplication::focusWidget(), Edit10(*janela));
    QCOMPARE(Edit10(*janela)->text(), u"255.255.255.05"_s);
    QVERIFY(Button6(*janela)->isEnabled());

    // A message box that closes gives the focus back without a reload either.
    {
        // information() returns within the observer's scope, and the observer records exactly one
        // box.
        ObservadorCaixas observador;
        QMessageBox::information(janela.janela.get(), u"t"_s, u"x"_s);
        QCOMPARE(observador.vistas.size(), size_t(1));
    }
    janela->activateWindow(); // the offscreen platform has no window manager to do it
    QTRY_COMPARE(QApplication::focusWidget(), Edit10(*janela));
    QCOMPARE(Edit10(*janela)->text(), u"255.255.255.05"_s);
}

// A reload disables CheckBox2 but leaves it checked. A later change in IP Local enables Button6
// and still leaves CheckBox2 disabled.
void TstEdicao::broadcastMarcadoSobreviveRecarga()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    ListaUnidade(janela);
    QTest::mouseClick(Edit3(*janela), Qt::LeftButton);
    QTest::keyClicks(Edit3(*janela), u"x"_s);
    QTest::mouseClick(CheckBox2(*janela), Qt::LeftButton);
    QTest::mouseClick(Edit7(*janela), Qt::LeftButton);
    QVERIFY(CheckBox2(*janela)->isChecked());
    QVERIFY(!CheckBox2(*janela)->isEnabled());
    QTest::keyClicks(Edit7(*janela), u"1"_s);
    QVERIFY(Button6(*janela)->isEnabled());
    QVERIFY(!CheckBox2(*janela)->isEnabled());
    QVERIFY(CheckBox2(*janela)->isChecked());
}

void TstEdicao::mudancaDoProgramaComCaixaDesabilitada()
{
    // Before the first reply the boxes are disabled: the program's own texts still count as changes,
    // and a search after a listed unit ends with the settings pair disabled again.
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    // The spy counts Change signals emitted by Edit11 while it is disabled.
    QSignalSpy mudancas(Edit11(*janela), &CaixaEdicao::Change);
    Edit11(*janela)->setText(u"1"_s);
    Edit11(*janela)->setText(u"1"_s); // the same text again: no change
    Edit11(*janela)->Limpa();
    Edit11(*janela)->Limpa(); // clearing an empty box: a change all the same
    // The three changes are: setText "1", the first Limpa from "1" to empty, and the second Limpa
    // on an already empty box.
    QCOMPARE(mudancas.count(), 3);
    QVERIFY(!Edit11(*janela)->isEnabled());
    QVERIFY(!Button6(*janela)->isEnabled()); // the list is empty: the rule does nothing
}

void TstEdicao::caracteresCompostos()
{
    // A dead key or an input method types its character by a commit, not a key press.
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    ListaUnidade(janela);
    // A QInputMethodEvent with only a commit string inserts text the way a dead key or input
    // method does, with no key press involved.
    auto compoe = [](CaixaEdicao *caixa, const QString &texto) {
        QInputMethodEvent evento;
        evento.setCommitString(texto);
        QApplication::sendEvent(caixa, &evento);
    };
    QTest::mouseClick(Edit8(*janela), Qt::LeftButton);
    compoe(Edit8(*janela), u"á5é."_s);
    QCOMPARE(Edit8(*janela)->text(), u"192.168.0.15."_s);

    // "PORTAO PRINCIPA" is fifteen characters and fills the name box, so the committed "ã" does
    // not fit.
    Digita(Edit3(*janela), u"PORTAO PRINCIPA"_s);
    compoe(Edit3(*janela), u"ã"_s);
    QCOMPARE(Edit3(*janela)->text(), u"PORTAO PRINCIPA"_s);
    Edit3(*janela)->setSelection(0, 1);
    // Replacing one selected character leaves room for only one: "Ã" goes in and "é" is dropped.
    compoe(Edit3(*janela), u"Ãé"_s);
    QCOMPARE(Edit3(*janela)->text(), u"ÃORTAO PRINCIPA"_s);

    // Ctrl+Backspace types character 127, which the address and port boxes refuse.
    QTest::mouseClick(Edit9(*janela), Qt::LeftButton);
    QTest::keyClick(Edit9(*janela), Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(Edit9(*janela)->text(), u"192.168.0.254"_s);
}

// Edit1, the command box, keeps only the pasted text before the first CR LF. A 40,000-character
// paste is kept whole.
void TstEdicao::caixaDeComando()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    QTest::mouseClick(Edit1(*janela), Qt::LeftButton);
    QApplication::clipboard()->setText(u"$ABC#\r\n$DEF#"_s);
    QTest::keyClick(Edit1(*janela), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Edit1(*janela)->text(), u"$ABC#"_s);
    // No length limit, and no filter.
    const QString longo(40000, u'x');
    QApplication::clipboard()->setText(longo);
    Edit1(*janela)->selectAll();
    QTest::keyClick(Edit1(*janela), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Edit1(*janela)->text(), longo);
}

QTEST_MAIN(TstEdicao)
#include "tst_edicao.moc"
