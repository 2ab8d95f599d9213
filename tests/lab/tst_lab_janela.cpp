// The real window on port 38 in the lab's PC namespace, against simulated units: what the operator
// sees, and what the units received.

#include "laboratorio.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// Builds a unit address from the lab prefix, so host 11 gives "<prefix>.1.11"; EntradasMistas
// spells these as 10.38.1.x, so that comparison holds only when lab::Prefixo() is "10.38".
QString Ip(int host) { return u"%1.1.%2"_s.arg(lab::Prefixo(), QString::number(host)); }

// Six units of mixed forms and models.
QStringList UnidadesMistas()
{
    // Each string describes one simulated unit as comma-separated key=value pairs, and their order
    // sets the combo index: index 0 is host 11 and index 5 is host 16, whose serial 65535 and
    // model X test the edges.
    return {
        u"ip=%1,serial=00011,model=D,fw=0183,form=496,name=PORTARIA,server=10.38.0.1,gateway=10.38.0.254,mask=255.255.0.0,in=3000,out=3001"_s.arg(Ip(11)),
        u"ip=%1,serial=00012,model=G,fw=0184,form=486,name=GARAGEM,mem=000"_s.arg(Ip(12)),
        u"ip=%1,serial=00013,model=P,fw=0190,form=137,name=RELOGIO 1,in=5000,out=5001"_s.arg(Ip(13)),
        u"ip=%1,serial=00014,model=C,fw=0183,form=496,name=CATRACA"_s.arg(Ip(14)),
        u"ip=%1,serial=00015,model=D,fw=0183,form=137,name=DOCA,mem=000"_s.arg(Ip(15)),
        u"ip=%1,serial=65535,model=X,fw=0200,form=496,name=OUTRA"_s.arg(Ip(16)),
    };
}

const QStringList EntradasMistas{
    u"10.38.1.11  SN:00011"_s,
    u"10.38.1.12  SN:00012"_s,
    u"10.38.1.13  SN:00013"_s,
    u"10.38.1.14  SN:00014"_s,
    u"10.38.1.15  SN:00015"_s,
    u"10.38.1.16  SN:65535"_s,
};

// Clicks the search button, then polls through the event loop for up to 5 s until the combo holds
// exactly `unidades` entries, so the units' replies have time to arrive.
void Procura(TForm1 &janela, int unidades)
{
    QTest::mouseClick(Button1(janela), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(ComboBox1(janela)->count(), unidades, 5000);
}

} // namespace

class TstLabJanela : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test slot.
    void init() { EXIGE_LABORATORIO(); }
    void procuraListaTodas();
    void configuraURChegaEmOrdem();
    void alteraServidorEReprocura();
    void ipLocalPorBroadcastSoNaUnidadeDaSerie();
    void comandoManualSoNaSelecionada();
};

void TstLabJanela::procuraListaTodas()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), UnidadesMistas());
    QVERIFY(unidades.aguardaPronto());
    auto janela = lab::JanelaReal();
    QVERIFY(janela);
    Procura(*janela, 6);

    QCOMPARE(lab::Entradas(*janela), EntradasMistas);
    QCOMPARE(ComboBox1(*janela)->currentIndex(), 0);
    QCOMPARE(Edit3(*janela)->text(), u"PORTARIA"_s);
    QCOMPARE(Edit13(*janela)->text(), u"DOVOVO Door"_s);
    // The last two bytes carry the serial in hex, so 00011 shows as 00 0B; entry 5 below shows
    // 65535 as FF FF.
    QCOMPARE(Edit2(*janela)->text(), u"5A 55 56 4F 00 0B"_s);
    QCOMPARE(Edit8(*janela)->text(), u"10.38.0.1"_s);
    QCOMPARE(Edit9(*janela)->text(), u"10.38.0.254"_s);
    QCOMPARE(Edit10(*janela)->text(), u"255.255.0.0"_s);
    QCOMPARE(Edit11(*janela)->text(), u"3000"_s);
    QCOMPARE(Edit12(*janela)->text(), u"3001"_s);

    Seleciona(*janela, 2); // the 137-character form
    QCOMPARE(Edit13(*janela)->text(), u"DOVOVO Time&Clock"_s);
    QCOMPARE(Edit6(*janela)->text(), u"1024 Kbytes"_s);
    QCOMPARE(Edit3(*janela)->text(), u"RELOGIO 1"_s);
    QCOMPARE(Edit11(*janela)->text(), u"5000"_s);
    QCOMPARE(Edit12(*janela)->text(), u"5001"_s);
    Seleciona(*janela, 1); // the 486-character form: its output port lies past its end
    QCOMPARE(Edit6(*janela)->text(), u"512 Kbytes"_s);
    QCOMPARE(Edit12(*janela)->text(), u"0"_s);
    Seleciona(*janela, 5); // a model letter outside the table
    QCOMPARE(Edit13(*janela)->text(), QString());
    QCOMPARE(Edit2(*janela)->text(), u"5A 55 56 4F FF FF"_s);

    // One "$VVC#" to the broadcast address, from the PC's own address, reached every unit.
    const QList<lab::Recebido> recebidos = unidades.recebidos();
    // A count of one over the whole test shows that selecting entries 2, 1 and 5 sent nothing to
    // the units.
    QCOMPARE(recebidos.size(), 1);
    QCOMPARE(recebidos[0].texto, u"$VVC#"_s);
    QCOMPARE(recebidos[0].destino, u"255.255.255.255"_s);
    QCOMPARE(recebidos[0].origem, lab::Variavel("LAB_PC_ADDR_1"));
    // Discovery replies fill the fields but are not written to the log.
    QVERIFY(Memo1(*janela)->toPlainText().isEmpty());
}

void TstLabJanela::configuraURChegaEmOrdem()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), UnidadesMistas());
    QVERIFY(unidades.aguardaPronto());
    auto janela = lab::JanelaReal();
    QVERIFY(janela);
    Procura(*janela, 6);
    Seleciona(*janela, 1); // firmware 0184: fifteen commands
    QTest::mouseClick(Button7(*janela), Qt::LeftButton);
    QVERIFY(ProgressBar2(*janela)->isVisible());
    // The progress bar takes the button's place during the run; once Configurando() turns false,
    // within 10 s, the button must be back and the bar hidden.
    QTRY_VERIFY_WITH_TIMEOUT(!janela->Execucao().Configurando(), 10000);
    QVERIFY(Button7(*janela)->isVisible());
    QVERIFY(!ProgressBar2(*janela)->isVisible());

    // Only the first, second, sixth and last of the fifteen commands are checked by content.
    const QStringList recebidos = unidades.textosPara(Ip(12));
    QCOMPARE(recebidos.size(), 15);
    QVERIFY(recebidos[0].startsWith(u"$RSD"_s));
    QCOMPARE(recebidos[1], u"$TTO00001#"_s);
    QCOMPARE(recebidos[5], u"$BCP01E01S01C00A00A00A00A00A0000000001005010001008#"_s);
    QVERIFY(recebidos[14].startsWith(u"$LAL"_s));
    // The other five units must have received nothing: configuring reaches only the selected unit.
    for (int host : {11, 13, 14, 15, 16})
        QVERIFY(unidades.textosPara(Ip(host)).isEmpty());
    QVERIFY(Memo1(*janela)->toPlainText().isEmpty()); // the answers were the run's, not the log's
}

void TstLabJanela::alteraServidorEReprocura()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), UnidadesMistas());
    QVERIFY(unidades.aguardaPronto());
    auto janela = lab::JanelaReal();
    QVERIFY(janela);
    Procura(*janela, 6);
    Seleciona(*janela, 3);
    Digita(Edit8(*janela), u"10.38.0.77"_s);
    QTest::mouseClick(Button6(*janela), Qt::LeftButton);

    // The unit's "@TIP" reply is logged and brings one search 3 seconds later.
    QTRY_VERIFY_WITH_TIMEOUT(Memo1(*janela)->toPlainText().contains(u"@TIPSOK"_s), 3000);
    // The search button stays disabled while the follow-up search is pending.
    QVERIFY(!Button1(*janela)->isEnabled());
    // Two discoveries in total: the first search and the one the "@TIP" reply triggered.
    QTRY_COMPARE_WITH_TIMEOUT(unidades.contagem(u"$VVC#"_s), 2, 6000);
    QTRY_COMPARE_WITH_TIMEOUT(ComboBox1(*janela)->count(), 6, 5000);
    QCOMPARE(unidades.textosPara(Ip(14)), QStringList{u"$TIPS010038000077#"_s});
    // The changed unit is selected again, with its new value.
    QCOMPARE(ComboBox1(*janela)->currentIndex(), 3);
    QCOMPARE(Edit8(*janela)->text(), u"10.38.0.77"_s);
    QVERIFY(Button1(*janela)->isEnabled());
}

void TstLabJanela::ipLocalPorBroadcastSoNaUnidadeDaSerie()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), UnidadesMistas());
    QVERIFY(unidades.aguardaPronto());
    auto janela = lab::JanelaReal();
    QVERIFY(janela);
    Procura(*janela, 6);
    Seleciona(*janela, 4);
    Digita(Edit3(*janela), u"X"_s); // an edit that makes "Broadcast" usable
    QTest::mouseClick(CheckBox2(*janela), Qt::LeftButton);
    QVERIFY(CheckBox2(*janela)->isChecked());
    Digita(Edit7(*janela), Ip(115));
    QTest::mouseClick(Button6(*janela), Qt::LeftButton);

    // The longer timeout covers the wait before the follow-up search.
    QTRY_COMPARE_WITH_TIMEOUT(unidades.contagem(u"$VVC#"_s), 2, 8000);
    QTRY_COMPARE_WITH_TIMEOUT(ComboBox1(*janela)->count(), 6, 5000);
    QStringList esperadas = EntradasMistas;
    // Only entry 4 (serial 00015) changes, to its new address.
    esperadas[4] = u"10.38.1.115  SN:00015"_s;
    QCOMPARE(lab::Entradas(*janela), esperadas);
    QCOMPARE(unidades.textosPara(u"255.255.255.255"_s).at(1), u"$TIPL01003800111500015#"_s);
}

void TstLabJanela::comandoManualSoNaSelecionada()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), UnidadesMistas());
    QVERIFY(unidades.aguardaPronto());
    auto janela = lab::JanelaReal();
    QVERIFY(janela);
    Procura(*janela, 6);
    Seleciona(*janela, 2);
    // The command text is set directly, with no typing helper.
    Edit1(*janela)->setText(u"$ABC123#"_s);
    QTest::mouseClick(Button3(*janela), Qt::LeftButton);
    // The log line has the form "address:port: reply", here from host 13 on port 38.
    QTRY_VERIFY_WITH_TIMEOUT(Memo1(*janela)->toPlainText().contains(u"10.38.1.13:38: @ABCOK"_s), 3000);
    int vezes = 0;
    for (const lab::Recebido &r : unidades.recebidos()) {
        if (r.texto == u"$ABC123#"_s) {
            ++vezes;
            QCOMPARE(r.destino, Ip(13));
        }
    }
    // Exactly one copy, sent to the selected unit's own address, neither repeated nor broadcast.
    QCOMPARE(vezes, 1);
}

// Supplies main(), creating the application object the window needs and running every private
// slot.
QTEST_MAIN(TstLabJanela)
#include "tst_lab_janela.moc"
