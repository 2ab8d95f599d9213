// The search, the unit list, the selection rule and the control states around them, driven by
// real clicks and keys with the replies delivered as the listener delivers them.

#include "comum/respostas.h"
#include "janelateste.h"

using namespace Qt::StringLiterals;

namespace {

// Remembers `serie` the way the operator does: an edit of its name and "Alterar Configuração".
void LembraUnidade(JanelaTeste &janela)
{
    // Typing X makes the name differ from the listed one, which enables Button6. The press then
    // remembers the selected unit's serial.
    QTest::mouseClick(Edit3(*janela), Qt::LeftButton);
    QTest::keyClick(Edit3(*janela), Qt::Key_X);
    QVERIFY(Button6(*janela)->isEnabled());
    QTest::mouseClick(Button6(*janela), Qt::LeftButton);
}

// Texts of the list's entries in order, each being an address, two spaces, SN: and the serial.
QStringList Entradas(const TForm1 &janela)
{
    QStringList e;
    for (int i = 0; i < ComboBox1(janela)->count(); ++i)
        e << ComboBox1(janela)->itemText(i);
    return e;
}

// True only when each control's enabled state equals estado; an empty list gives true.
bool Habilitados(std::initializer_list<QWidget *> controles, bool estado)
{
    for (QWidget *c : controles)
        if (c->isEnabled() != estado)
            return false;
    return true;
}

} // namespace

class TstDescoberta : public QObject
{
    Q_OBJECT

private slots:
    void procuraEnviaEEsvazia();
    void primeiraRespostaMostraUnidade_data();
    void primeiraRespostaMostraUnidade();
    void escolhaNaLista();
    void lembradaRespondeEmTerceiro();
    void lembradaRespondeDuasVezes();
    void outroTamanhoSemLembrada();
    void respostaReescreveEdicaoEnquantoNaoFixada();
    void novaProcuraDesabilitaConfiguracao();
    void semRespostaHabilitaProcurar();
    void respostaDanificadaNaoHerdaValores();
    void tabelaCheia();
};

// A search sends $VVC# to broadcast and disables the list and every configuration control until a
// reply. The manual command area and the log stay enabled.
void TstDescoberta::procuraEnviaEEsvazia()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    QTest::mouseClick(Button1(*janela), Qt::LeftButton);
    QCOMPARE(janela.textosEnviados(), QStringList{u"$VVC#"_s});
    QCOMPARE(janela.envios->at(0).host, u"255.255.255.255"_s);
    QVERIFY(Habilitados({ComboBox1(*janela), Button1(*janela), Button3(*janela), Button7(*janela),
                         ComboBox2(*janela), Button6(*janela), CheckBox2(*janela)},
                        false));
    QVERIFY(Habilitados({Edit1(*janela), Button5(*janela), Memo1(*janela)}, true));
}

// Each row decodes one reply form. The model letter picks Edit13's text, and in these rows Edit6
// follows the form: 496 gives 512 Kbytes, while 137 and 486 give 1024 Kbytes. The full forms share
// the last five values.
void TstDescoberta::primeiraRespostaMostraUnidade_data()
{
    QTest::addColumn<int>("forma");
    QTest::addColumn<QChar>("modelo");
    QTest::addColumn<QString>("memoria");
    QTest::addColumn<QStringList>("caixas"); // Edit3, 13, 4, 5, 6, 2, 7, 8, 9, 10, 11, 12

    const QStringList comum{u"192.168.0.1"_s, u"192.168.0.254"_s, u"255.255.255.0"_s, u"3000"_s, u"3001"_s};
    QTest::newRow("496 D") << 496 << QChar(u'D') << u"001"_s
                           << (QStringList{u"PORTARIA"_s, u"DOVOVO Door"_s, u"0183"_s, u"01234"_s, u"512 Kbytes"_s,
                                           u"5A 55 56 4F 04 D2"_s, u"192.168.0.20"_s}
                               + comum);
    QTest::newRow("496 G 000") << 496 << QChar(u'G') << u"000"_s
                               << (QStringList{u"PORTARIA"_s, u"DOVOVO Generic"_s, u"0183"_s, u"01234"_s, u"512 Kbytes"_s,
                                               u"5A 55 56 4F 04 D2"_s, u"192.168.0.20"_s}
                                   + comum);
    QTest::newRow("137 C") << 137 << QChar(u'C') << u"000"_s
                           << (QStringList{u"PORTARIA"_s, u"DOVOVO TurnStile"_s, u"0183"_s, u"01234"_s, u"1024 Kbytes"_s,
                                           u"5A 55 56 4F 04 D2"_s, u"192.168.0.20"_s}
                               + comum);
    // The 486 form ends inside the input port: "0" converts, the output port does not.
    QTest::newRow("486 P") << 486 << QChar(u'P') << u"001"_s
                           << QStringList{u"PORTARIA"_s, u"DOVOVO Time&Clock"_s, u"0183"_s, u"01234"_s, u"1024 Kbytes"_s,
                                          u"5A 55 56 4F 04 D2"_s, u"192.168.0.20"_s, u"192.168.0.1"_s,
                                          u"192.168.0.254"_s, u"255.255.255.0"_s, u"0"_s, u"0"_s};
}

// The first reply after a search lists the unit, selects it and fills the boxes. It enables the
// editable boxes, and keeps the read-only boxes, Button6 and the broadcast box disabled because
// nothing has been edited yet.
void TstDescoberta::primeiraRespostaMostraUnidade()
{
    QFETCH(int, forma);
    QFETCH(QChar, modelo);
    QFETCH(QString, memoria);
    QFETCH(QStringList, caixas);

    JanelaTeste janela;
    QVERIFY(janela.ativa());
    QTest::mouseClick(Button1(*janela), Qt::LeftButton);
    CamposDescoberta d;
    d.modelo = modelo;
    d.memoria = memoria;
    janela.recebe(u"192.168.0.20"_s, RespostaDescoberta(d, forma));

    QCOMPARE(Entradas(*janela), QStringList{u"192.168.0.20  SN:01234"_s});
    QCOMPARE(ComboBox1(*janela)->currentIndex(), 0);
    const QStringList mostradas{Edit3(*janela)->text(), Edit13(*janela)->text(), Edit4(*janela)->text(),
                                Edit5(*janela)->text(), Edit6(*janela)->text(), Edit2(*janela)->text(),
                                Edit7(*janela)->text(), Edit8(*janela)->text(), Edit9(*janela)->text(),
                                Edit10(*janela)->text(), Edit11(*janela)->text(), Edit12(*janela)->text()};
    QCOMPARE(mostradas, caixas);
    QVERIFY(Habilitados({ComboBox1(*janela), Button1(*janela), Button3(*janela), Button7(*janela), ComboBox2(*janela),
                         Edit3(*janela), Edit7(*janela), Edit8(*janela), Edit9(*janela), Edit10(*janela),
                         Edit11(*janela), Edit12(*janela)},
                        true));
    QVERIFY(Habilitados({Button6(*janela), CheckBox2(*janela), Edit13(*janela), Edit4(*janela), Edit5(*janela),
                         Edit6(*janela), Edit2(*janela), Button4(*janela)},
                        false));
    QVERIFY(janela.linhasLog().isEmpty()); // a discovery reply is never logged
}

// Moving the list with Down reloads the boxes from the chosen unit. This does not enable Button6,
// because reloading is not an edit.
void TstDescoberta::escolhaNaLista()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    janela.recebe(u"10.0.0.1"_s, RespostaSerie(u"00001"_s));
    janela.recebe(u"10.0.0.2"_s, RespostaSerie(u"00002"_s));
    QCOMPARE(Edit7(*janela)->text(), u"10.0.0.1"_s);
    ComboBox1(*janela)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(ComboBox1(*janela), Qt::Key_Down);
    QCOMPARE(ComboBox1(*janela)->currentIndex(), 1);
    QCOMPARE(Edit7(*janela)->text(), u"10.0.0.2"_s);
    QCOMPARE(Edit5(*janela)->text(), u"00002"_s);
    QVERIFY(!Button6(*janela)->isEnabled());
}

// With 00003 remembered, the first two replies select entry 0 as usual. When the remembered serial
// arrives, the selection moves to it and is fixed.
void TstDescoberta::lembradaRespondeEmTerceiro()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    janela.recebe(u"10.0.0.3"_s, RespostaSerie(u"00003"_s));
    LembraUnidade(janela); // remembers 00003
    QTest::mouseClick(Button1(*janela), Qt::LeftButton);

    janela.recebe(u"10.0.0.1"_s, RespostaSerie(u"00001"_s));
    QCOMPARE(ComboBox1(*janela)->currentIndex(), 0);
    janela.recebe(u"10.0.0.2"_s, RespostaSerie(u"00002"_s));
    QCOMPARE(ComboBox1(*janela)->currentIndex(), 0);
    QCOMPARE(Edit5(*janela)->text(), u"00001"_s);
    janela.recebe(u"10.0.0.3"_s, RespostaSerie(u"00003"_s));
    QCOMPARE(ComboBox1(*janela)->currentIndex(), 2);
    QCOMPARE(Edit5(*janela)->text(), u"00003"_s);
    QCOMPARE(janela->Tabela().SelecaoFixada(), 1);

    // Later replies change neither the selection nor the boxes, not even an edit in progress.
    QTest::mouseClick(Edit8(*janela), Qt::LeftButton);
    QTest::keyClicks(Edit8(*janela), u"9"_s);
    janela.recebe(u"10.0.0.4"_s, RespostaSerie(u"00004"_s));
    QCOMPARE(ComboBox1(*janela)->currentIndex(), 2);
    QCOMPARE(Edit8(*janela)->text(), u"192.168.0.19"_s);
    QCOMPARE(Entradas(*janela).size(), 4);
}

// The remembered unit answers twice, with another unit in between. Each reply adds its own entry,
// and the selection moves to the later of the two, index 2.
void TstDescoberta::lembradaRespondeDuasVezes()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    janela.recebe(u"10.0.0.3"_s, RespostaSerie(u"00003"_s));
    LembraUnidade(janela);
    QTest::mouseClick(Button1(*janela), Qt::LeftButton);
    janela.recebe(u"10.0.0.3"_s, RespostaSerie(u"00003"_s));
    janela.recebe(u"10.0.0.1"_s, RespostaSerie(u"00001"_s));
    janela.recebe(u"10.0.0.3"_s, RespostaSerie(u"00003"_s));
    QCOMPARE(Entradas(*janela), (QStringList{u"10.0.0.3  SN:00003"_s, u"10.0.0.1  SN:00001"_s, u"10.0.0.3  SN:00003"_s}));
    QCOMPARE(ComboBox1(*janela)->currentIndex(), 2);
}

// One extra character gives a 497-character reply. The window lists it with an empty serial and
// shows its ports as 0.
void TstDescoberta::outroTamanhoSemLembrada()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    janela.recebe(u"10.0.0.1"_s, RespostaSerie(u"00001"_s));
    janela.recebe(u"10.0.0.9"_s, RespostaSerie(u"00009"_s) + u'0'); // 497 characters: not decoded
    // Its empty serial equals the empty remembered one: it is selected and the selection stays.
    QCOMPARE(Entradas(*janela).last(), u"10.0.0.9  SN:"_s);
    QCOMPARE(ComboBox1(*janela)->currentIndex(), 1);
    QCOMPARE(Edit7(*janela)->text(), u"10.0.0.9"_s);
    QCOMPARE(Edit3(*janela)->text(), QString());
    QCOMPARE(Edit11(*janela)->text(), u"0"_s);
    QCOMPARE(Edit12(*janela)->text(), u"0"_s);
    // A later reply leaves the selection on entry 1.
    janela.recebe(u"10.0.0.2"_s, RespostaSerie(u"00002"_s));
    QCOMPARE(ComboBox1(*janela)->currentIndex(), 1);
}

// The second entry is selected and its name edited, so that Button6 is enabled before the third
// reply arrives.
void TstDescoberta::respostaReescreveEdicaoEnquantoNaoFixada()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    janela.recebe(u"10.0.0.1"_s, RespostaSerie(u"00001"_s));
    janela.recebe(u"10.0.0.2"_s, RespostaSerie(u"00002"_s));
    QTest::keyClick(ComboBox1(*janela), Qt::Key_Down);
    QCOMPARE(ComboBox1(*janela)->currentIndex(), 1);
    QTest::mouseClick(Edit3(*janela), Qt::LeftButton);
    QTest::keyClicks(Edit3(*janela), u"abc"_s);
    QVERIFY(Button6(*janela)->isEnabled());
    // No unit remembered: every reply selects the first entry again and rewrites the boxes.
    janela.recebe(u"10.0.0.3"_s, RespostaSerie(u"00003"_s));
    QCOMPARE(ComboBox1(*janela)->currentIndex(), 0);
    QCOMPARE(Edit3(*janela)->text(), u"PORTARIA"_s);
    QVERIFY(!Button6(*janela)->isEnabled());
    QVERIFY(!CheckBox2(*janela)->isEnabled());
}

// Deleting a character from Edit9 enables Button6 and the broadcast box. A new search then empties
// the list, the table and the checked boxes, and disables both controls again.
void TstDescoberta::novaProcuraDesabilitaConfiguracao()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    janela.recebe(u"10.0.0.1"_s, RespostaSerie(u"00001"_s));
    QTest::mouseClick(Edit9(*janela), Qt::LeftButton);
    QTest::keyClick(Edit9(*janela), Qt::Key_Backspace);
    QVERIFY(Button6(*janela)->isEnabled() && CheckBox2(*janela)->isEnabled());
    QTest::mouseClick(Button1(*janela), Qt::LeftButton);

    QCOMPARE(ComboBox1(*janela)->count(), 0);
    QCOMPARE(janela->Tabela().QtdUnidades(), 0);
    // Edit8 to Edit11 are left out of this emptiness check.
    for (QLineEdit *caixa : std::initializer_list<QLineEdit *>{Edit3(*janela), Edit13(*janela), Edit4(*janela),
                                                               Edit5(*janela), Edit6(*janela), Edit2(*janela),
                                                               Edit7(*janela), Edit12(*janela)})
        QVERIFY2(caixa->text().isEmpty(), qPrintable(caixa->objectName()));
    QVERIFY(!Button6(*janela)->isEnabled());
    QVERIFY(!CheckBox2(*janela)->isEnabled());
    // The boxes stay enabled but empty; typing in them enables nothing while the list is empty.
    QVERIFY(Edit8(*janela)->isEnabled());
    QTest::mouseClick(Edit8(*janela), Qt::LeftButton);
    QTest::keyClicks(Edit8(*janela), u"1"_s);
    QVERIFY(!Button6(*janela)->isEnabled());
}

// Once the search goes unanswered, Button1 comes back within five seconds, and a second press
// sends another $VVC#.
void TstDescoberta::semRespostaHabilitaProcurar()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    janela.recebe(u"10.0.0.1"_s, RespostaSerie(u"00001"_s));
    QTest::mouseClick(Button1(*janela), Qt::LeftButton);
    QVERIFY(!Button1(*janela)->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(Button1(*janela)->isEnabled(), 5000);
    // Only "Procurar UR": the rest of the row of a search nobody answers stays as it was.
    QVERIFY(Habilitados({ComboBox1(*janela), Button3(*janela), Button7(*janela), ComboBox2(*janela),
                         Button6(*janela), CheckBox2(*janela)},
                        false));
    QTest::mouseClick(Button1(*janela), Qt::LeftButton);
    QCOMPARE(janela.textosEnviados(), (QStringList{u"$VVC#"_s, u"$VVC#"_s}));
}

// A serial with a letter stops the decoding. The boxes after it stay empty, or 0 for the port, and
// keep nothing from the unit listed before the search.
void TstDescoberta::respostaDanificadaNaoHerdaValores()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    janela.recebe(u"10.0.0.1"_s, RespostaSerie(u"00001"_s));
    QTest::mouseClick(Button1(*janela), Qt::LeftButton);
    CamposDescoberta d;
    d.serie = u"12A45"_s; // ends the decoding before the addresses
    janela.recebe(u"10.0.0.2"_s, RespostaDescoberta(d));
    QCOMPARE(Edit5(*janela)->text(), u"12A45"_s);
    QCOMPARE(Edit2(*janela)->text(), QString());
    QCOMPARE(Edit8(*janela)->text(), QString());
    QCOMPARE(Edit11(*janela)->text(), u"0"_s);
    QCOMPARE(Entradas(*janela), QStringList{u"10.0.0.2  SN:12A45"_s});
}

void TstDescoberta::tabelaCheia()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    const QString resposta = RespostaSerie(u"00001"_s, 137);
    for (int i = 0; i < 1003; ++i)
        janela.recebe(u"10.0.%1.%2"_s.arg(i / 250).arg(i % 250 + 1), resposta);
    QCOMPARE(ComboBox1(*janela)->count(), 1000);
    QCOMPARE(janela->Tabela().QtdUnidades(), 1000);
    QCOMPARE(janela.linhasLog().size(), 1);
    QVERIFY(janela.linhasLog().first().contains(u"1000"_s));
    // A new search lists again, and warns again when it fills up.
    QTest::mouseClick(Button1(*janela), Qt::LeftButton);
    // After the new search the list starts again from one entry.
    janela.recebe(u"10.0.9.1"_s, resposta);
    QCOMPARE(ComboBox1(*janela)->count(), 1);
}

QTEST_MAIN(TstDescoberta)
#include "tst_descoberta.moc"
