// "apply" against simulated units: fresh units that share one factory address get their own
// address, name and mask from a plan; a unit outside the plan is left alone; a plan with any fault
// is refused before a settings command goes out; a second run of the same plan changes nothing.

#include "comum/sitiofabrica.h"
#include "programacli.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

QString Ip(const QString &final)
{
    return lab::Prefixo() + u'.' + final;
}

// The four fresh units on one address, and one unit on an address of its own outside the plan.
const QStringList Site = UnidadesFabrica + QStringList{u"ip=10.38.0.30,serial=00009,name=FORA"_s};

const QByteArray Plano = "serial,ip,name,mask\n"
                         "1,10.38.1.1,PORTA 1,255.255.255.0\n"
                         "2,10.38.1.2,PORTA 2,255.255.255.0\n"
                         "3,10.38.1.3,PORTA 3,255.255.255.0\n"
                         "4,10.38.1.4,CATRACA,255.255.255.0\n";

// A search with its list in JSON.
cli::Resultado Busca()
{
    return cli::Roda({u"search"_s, u"--json"_s, u"--wait"_s, u"800"_s});
}

// The units a search lists.
QJsonArray Procura()
{
    return QJsonDocument::fromJson(Busca().saida.toUtf8()).array();
}

// apply on the plan, with these options after it.
cli::Resultado Aplica(const cli::ArquivoPlano &plano, const QStringList &opcoes)
{
    return cli::Roda(QStringList{u"apply"_s, plano.caminho()} + opcoes);
}

// The record apply --record writes, in a folder of its own that goes with it.
class ArquivoRegistro
{
public:
    explicit ArquivoRegistro(const QString &nome = u"registro.csv"_s) : m_caminho(m_pasta.filePath(nome)) {}
    QString caminho() const { return m_caminho; }
    // Its bytes; false when it cannot be read.
    bool le(QByteArray &bytes) const
    {
        QFile arquivo(m_caminho);
        if (!arquivo.open(QIODevice::ReadOnly))
            return false;
        bytes = arquivo.readAll();
        return true;
    }

private:
    QTemporaryDir m_pasta;
    QString m_caminho;
};

QJsonObject PorSerie(const QJsonArray &unidades, const QString &serie)
{
    for (const QJsonValue &v : unidades)
        if (v.toObject().value(u"serial"_s).toString() == serie)
            return v.toObject();
    return {};
}

// What reached the units that was not a search.
QStringList ComandosDeConfiguracao(const lab::UnidadesSimuladas &unidades)
{
    QStringList textos;
    for (const lab::Recebido &r : unidades.recebidos())
        if (r.texto != u"$VVC#")
            textos << r.texto;
    return textos;
}

} // namespace

class TstCliLabApply : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        EXIGE_LABORATORIO();
        QCOMPARE(lab::Prefixo(), u"10.38"_s); // the plan below is written out for this network
    }
    void procuraListaOsQuatro();
    void planoDoSitio();
    void simulacao();
    void planoRecusado_data();
    void planoRecusado();
    void unidadeQueRecusa();
    void nomeSemZerosMantido();
    void planoComLeitoras();
    void configuracaoRecusada();
    void registroEhPlano();
};

void TstCliLabApply::procuraListaOsQuatro()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), Site);
    QVERIFY(unidades.aguardaPronto());

    const cli::Resultado r = Busca();
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    const QJsonArray lista = QJsonDocument::fromJson(r.saida.toUtf8()).array();
    QCOMPARE(lista.size(), 5);
    for (const QString &serie : {u"00001"_s, u"00002"_s, u"00003"_s, u"00004"_s}) {
        const QJsonObject u = PorSerie(lista, serie);
        QCOMPARE(u.value(u"ip"_s).toString(), Ip(u"0.20"_s));
        QCOMPARE(u.value(u"shared_address"_s), QJsonValue(true));
    }
    QCOMPARE(PorSerie(lista, u"00009"_s).value(u"shared_address"_s), QJsonValue(false));
    // Warned about once, whatever order they answered in.
    QCOMPARE(r.erro.count(u"4 units answer from 10.38.0.20: serial numbers"_s), 1);
    for (const QString &serie : {u"00001"_s, u"00002"_s, u"00003"_s, u"00004"_s})
        QVERIFY2(r.erro.contains(serie), cli::Relato(r));

    // For a script: it ends as soon as the count answered.
    const cli::Resultado contagem = cli::Roda({u"search"_s, u"--count"_s, u"5"_s, u"--wait"_s, u"20000"_s}, 10000);
    QVERIFY2(contagem.codigo == 0, cli::Relato(contagem));
    QCOMPARE(contagem.saida.count(u'\n'), 6);
}

void TstCliLabApply::planoDoSitio()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), Site);
    QVERIFY(unidades.aguardaPronto());
    cli::ArquivoPlano plano(Plano);

    const cli::Resultado r = Aplica(plano, {u"--wait"_s, u"800"_s});
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    // A line per unit and setting, each confirmed by the final search.
    QCOMPARE(r.saida.count(u"  confirmed\n"_s), 12);
    QVERIFY2(r.saida.contains(u"SN:00004  10.38.0.20  ip: 10.38.0.20 -> 10.38.1.4  confirmed\n"_s), cli::Relato(r));
    QVERIFY2(r.saida.contains(u"SN:00004  10.38.0.20  name: UR00004 -> CATRACA  confirmed\n"_s), cli::Relato(r));

    // The address by broadcast (the serial number picks the unit), the rest to the new address.
    QCOMPARE(unidades.contagem(u"$TIPL01003800100100001#"_s), 1);
    QCOMPARE(unidades.textosPara(Ip(u"1.1"_s)), (QStringList{u"$TNPPORTA 1        #"_s, u"$TIPM255255255000#"_s}));
    QCOMPARE(unidades.textosPara(Ip(u"1.4"_s)), (QStringList{u"$TNPCATRACA        #"_s, u"$TIPM255255255000#"_s}));
    // Nothing went to the shared address itself, nor to the unit outside the plan.
    QCOMPARE(unidades.textosPara(Ip(u"0.20"_s)), QStringList{});
    QCOMPARE(unidades.textosPara(Ip(u"0.30"_s)), QStringList{});

    const QJsonArray depois = Procura();
    for (int i = 1; i <= 4; ++i) {
        const QJsonObject u = PorSerie(depois, u"0000%1"_s.arg(i));
        QCOMPARE(u.value(u"ip"_s).toString(), Ip(u"1.%1"_s.arg(i)));
        QCOMPARE(u.value(u"mask"_s).toString(), u"255.255.255.0"_s);
        QCOMPARE(u.value(u"shared_address"_s), QJsonValue(false));
    }
    QCOMPARE(PorSerie(depois, u"00003"_s).value(u"name"_s).toString(), u"PORTA 3"_s);
    const QJsonObject fora = PorSerie(depois, u"00009"_s);
    QCOMPARE(fora.value(u"ip"_s).toString(), Ip(u"0.30"_s));
    QCOMPARE(fora.value(u"name"_s).toString(), u"FORA"_s);
    QCOMPARE(fora.value(u"mask"_s).toString(), u"255.255.0.0"_s);

    // The same plan again: nothing to change, no settings command, exit 0.
    const int antes = int(ComandosDeConfiguracao(unidades).size());
    const cli::Resultado deNovo = Aplica(plano, {u"--wait"_s, u"800"_s, u"--json"_s});
    QVERIFY2(deNovo.codigo == 0, cli::Relato(deNovo));
    QCOMPARE(ComandosDeConfiguracao(unidades).size(), antes);
    const QJsonArray relatorio = QJsonDocument::fromJson(deNovo.saida.toUtf8()).array();
    QCOMPARE(relatorio.size(), 4);
    for (const QJsonValue &v : relatorio) {
        QCOMPARE(v.toObject().value(u"changes"_s).toArray().size(), 0);
        QCOMPARE(v.toObject().value(u"result"_s).toString(), u"ok"_s);
    }
}

void TstCliLabApply::simulacao()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), Site);
    QVERIFY(unidades.aguardaPronto());
    cli::ArquivoPlano plano(Plano);

    const cli::Resultado r = cli::Roda({u"apply"_s, u"--dry-run"_s, plano.caminho(), u"--wait"_s, u"600"_s});
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    QCOMPARE(r.saida.count(u"  planned\n"_s), 12);
    QCOMPARE(ComandosDeConfiguracao(unidades), QStringList{});
    QCOMPARE(unidades.recebidos().size(), 3); // one search, its discovery three times
}

void TstCliLabApply::planoRecusado_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("motivo");

    // Not "nome": the window's label "Nome" names the name column.
    QTest::newRow("unknown column") << QByteArray("serial,ip,obs\n1,10.38.1.1,A\n") << u"unknown column \"obs\""_s;
    QTest::newRow("serial twice") << QByteArray("serial,ip\n1,10.38.1.1\n1,10.38.1.2\n") << u"00001 is already on line 2"_s;
    QTest::newRow("bad value") << QByteArray("serial,ip,gateway\n1,10.38.1.1,10.38.0\n") << u"line 2, gateway: \"10.38.0\""_s;
    QTest::newRow("one address for two") << QByteArray("serial,ip\n1,10.38.1.1\n2,10.38.1.1\n3,10.38.1.3\n4,10.38.1.4\n")
                                         << u"it would end on 10.38.1.1, as 00001 would"_s;
    // Said with the reader's faults, not only once they are mended.
    QTest::newRow("one address for two, and a bad value")
        << QByteArray("serial,ip,gateway\n1,10.38.1.1,10.38.0\n2,10.38.1.1,\n")
        << u"  line 2, gateway: \"10.38.0\" is not a dotted IPv4 address (four numbers from 0 to 255, such as 192.168.0.10)\n"
           u"  line 3, serial 00002: it would end on 10.38.1.1, as 00001 would\n"_s;
    QTest::newRow("shared address kept") << QByteArray("serial,name\n1,A\n2,B\n") << u"it would end on 10.38.0.20"_s;
    QTest::newRow("outsider's address") << QByteArray("serial,ip\n1,10.38.0.30\n")
                                        << u"10.38.0.30 is held by the unit with serial number 00009"_s;
    QTest::newRow("the PC's address") << QByteArray("serial,ip\n1,10.38.0.1\n") << u"10.38.0.1 is this PC's own address"_s;
    QTest::newRow("network address") << QByteArray("serial,ip,mask\n1,10.38.1.0,255.255.255.0\n") << u"network address"_s;
    QTest::newRow("broadcast address") << QByteArray("serial,ip\n1,10.38.255.255\n") << u"broadcast address"_s;
    QTest::newRow("mask with a hole") << QByteArray("serial,ip,mask\n1,10.38.1.1,255.255.0.255\n") << u"not contiguous"_s;
    QTest::newRow("name with #") << QByteArray("serial,ip,name\n1,10.38.1.1,A#1\n") << u"holds \"#\""_s;
    QTest::newRow("unknown reader") << QByteArray("serial,ip,reader\n1,10.38.1.1,Wiegand\n2,10.38.1.2,Proximidade\n")
                                    << u"line 3, reader: \"Proximidade\" is not a reader type (the types are \"Wiegand\""_s;
    QTest::newRow("name too long") << QByteArray("serial,ip,name\n1,10.38.1.1,PORTARIA PRINCIPAL\n") << u"has 18 characters"_s;
    // What reaches the terminal quotes the input with its control characters escaped.
    QTest::newRow("escape in a name") << QByteArray("serial,ip,name\n1,10.38.1.1,A\x1B[2J\n")
                                      << u"line 2, name: \"A\\x1B[2J\" holds a control character"_s;
    QTest::newRow("workbook") << QByteArray("PK\x03\x04\x14\0\0\0\x1B[2J[Content_Types].xml\x1B]0;x\x07xl/workbook.xml", 52)
                              << u"this is an .xlsx workbook, not CSV text: save it as CSV"_s;
    QTest::newRow("formula's error") << QByteArray("serial,ip,name\n1,10.38.1.1,Err:502\n")
                                     << u"line 2, name: \"Err:502\" is a spreadsheet's error"_s;
}

void TstCliLabApply::planoRecusado()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, motivo);

    lab::UnidadesSimuladas unidades(lab::NsUnidades(), Site);
    QVERIFY(unidades.aguardaPronto());
    cli::ArquivoPlano plano(csv);
    const cli::Resultado r = Aplica(plano, {u"--wait"_s, u"500"_s});
    QVERIFY2(r.codigo == 2, cli::Relato(r));
    QVERIFY2(r.erro.startsWith(u"radozodiri-cli: the plan is refused, nothing was changed:\n"_s), cli::Relato(r));
    QVERIFY2(r.erro.contains(motivo), cli::Relato(r));
    QVERIFY2(std::none_of(r.erro.cbegin(), r.erro.cend(), [](QChar c) { return c != u'\n' && c.category() == QChar::Other_Control; }),
             cli::Relato(r));
    QCOMPARE(ComandosDeConfiguracao(unidades), QStringList{});
}

void TstCliLabApply::nomeSemZerosMantido()
{
    // A spreadsheet made 0101 of the plan 101: the unit keeps its name, and apply says why.
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=10.38.0.20,serial=00001,name=0101"_s});
    QVERIFY(unidades.aguardaPronto());
    cli::ArquivoPlano plano(QByteArray("serial,name\n1,101\n"));
    const cli::Resultado r = Aplica(plano, {u"--wait"_s, u"500"_s});
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    QVERIFY2(r.erro.contains(u"radozodiri-cli: line 2, name: 101 is the unit's name 0101 without its leading zeros, which a "
                             u"spreadsheet drops: the name stays 0101\n"_s),
             cli::Relato(r));
    QCOMPARE(ComandosDeConfiguracao(unidades), QStringList{});
}

void TstCliLabApply::unidadeQueRecusa()
{
    // One unit refuses everything; the others of the plan go on and end as planned.
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=10.38.0.20,serial=00001"_s, u"ip=10.38.0.20,serial=00002,answer=err"_s,
                                                        u"ip=10.38.0.21,serial=00003,answer=bare"_s});
    QVERIFY(unidades.aguardaPronto());
    cli::ArquivoPlano plano("serial,ip,name\n1,10.38.1.1,UM\n2,10.38.1.2,DOIS\n3,10.38.1.3,TRES\n");
    const cli::Resultado r = Aplica(plano, {u"--wait"_s, u"600"_s, u"--retries"_s, u"1"_s});
    QVERIFY2(r.codigo == 1, cli::Relato(r));
    QVERIFY2(r.saida.contains(u"SN:00002  10.38.0.20  ip: 10.38.0.20 -> 10.38.1.2  failed: refused: the unit answered \"@ERR#\"\n"_s),
             cli::Relato(r));
    QVERIFY2(r.saida.contains(u"SN:00002  10.38.0.20  name: UR00002 -> DOIS  failed: not sent"_s), cli::Relato(r));
    // A unit that answers a bare "@TIP" and "@TNP" takes its settings like any other.
    QVERIFY2(r.saida.contains(u"SN:00003  10.38.0.21  name: UR00003 -> TRES  confirmed\n"_s), cli::Relato(r));
    QVERIFY2(r.saida.contains(u"SN:00001  10.38.0.20  name: UR00001 -> UM  confirmed\n"_s), cli::Relato(r));
    QCOMPARE(unidades.contagem(u"$TIPL01003800100200002#"_s), 1);
    QCOMPARE(unidades.contagem(u"$TNPDOIS           #"_s), 0);
}

// The first characters of the reader command, with a reader type's code.
QString Leitora(const QString &codigo)
{
    return u"$BCP%1E%1S%1C"_s.arg(codigo);
}

QStringList ComecandoCom(const QStringList &textos, const QString &inicio)
{
    QStringList achados;
    for (const QString &t : textos)
        if (t.startsWith(inicio))
            achados << t;
    return achados;
}

void TstCliLabApply::planoComLeitoras()
{
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), Site);
    QVERIFY(unidades.aguardaPronto());
    // Two reader types and one row without a reader, in the plan that gives the addresses.
    cli::ArquivoPlano plano("serial,ip,name,reader\n"
                            "1,10.38.1.1,PORTA 1,Wiegand\n"
                            "2,10.38.1.2,PORTA 2, mifare tavro \n"
                            "3,10.38.1.3,PORTA 3,Wiegand\n"
                            "4,10.38.1.4,CATRACA,\n");
    ArquivoRegistro registro;

    // The dry run lists the set-ups it would run, and sends nothing but the search.
    const cli::Resultado simulacao = cli::Roda({u"apply"_s, u"--dry-run"_s, u"--provision"_s, plano.caminho(), u"--wait"_s, u"600"_s});
    QVERIFY2(simulacao.codigo == 0, cli::Relato(simulacao));
    QVERIFY2(simulacao.saida.contains(u"SN:00002  10.38.0.20  set-up: Mifare Tavro  planned\n"_s), cli::Relato(simulacao));
    QCOMPARE(simulacao.saida.count(u"set-up:"_s), 3);
    QCOMPARE(ComandosDeConfiguracao(unidades), QStringList{});

    const cli::Resultado r = Aplica(plano, {u"--wait"_s, u"800"_s, u"--provision"_s, u"--record"_s, registro.caminho()});
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    QVERIFY2(r.saida.contains(u"SN:00001  10.38.0.20  set-up: Wiegand, 14/14 answered\n"_s), cli::Relato(r));
    QVERIFY2(r.saida.contains(u"SN:00002  10.38.0.20  set-up: Mifare Tavro, 14/14 answered\n"_s), cli::Relato(r));
    QVERIFY2(!r.saida.contains(u"SN:00004  10.38.0.20  set-up"_s), cli::Relato(r));
    // Each set-up at the unit's new address, its reader command with its row's code.
    QCOMPARE(ComecandoCom(unidades.textosPara(Ip(u"1.1"_s)), u"$BCP"_s).size(), 1);
    QCOMPARE(ComecandoCom(unidades.textosPara(Ip(u"1.1"_s)), Leitora(u"01"_s)).size(), 1);
    QCOMPARE(ComecandoCom(unidades.textosPara(Ip(u"1.2"_s)), Leitora(u"03"_s)).size(), 1);
    QCOMPARE(ComecandoCom(unidades.textosPara(Ip(u"1.3"_s)), Leitora(u"01"_s)).size(), 1);
    QCOMPARE(unidades.textosPara(Ip(u"1.2"_s)).size(), 1 + 14); // the name, then the set-up
    // The row without a reader: its name, and no set-up.
    QCOMPARE(unidades.textosPara(Ip(u"1.4"_s)), QStringList{u"$TNPCATRACA        #"_s});

    QByteArray bytes;
    QVERIFY(registro.le(bytes));
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF")); // UTF-8 that a spreadsheet recognises as such
    const QStringList linhas = QString::fromUtf8(bytes.sliced(3)).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(linhas.size(), 1 + 4);
    QCOMPARE(linhas.first(), u"serial,ip,model,firmware,name,mac,server,gateway,mask,in_port,out_port,memory,reader,result,setup,"
                             u"checked_at,utc_offset"_s);
    for (int i = 1; i <= 4; ++i) {
        const QStringList campos = linhas.at(i).split(u',');
        QCOMPARE(campos.size(), 17);
        QCOMPARE(campos.at(0), u"0000%1"_s.arg(i));
        QCOMPARE(campos.at(1), Ip(u"1.%1"_s.arg(i)));
        QCOMPARE(campos.at(13), u"ok"_s);
        QCOMPARE(campos.at(14), i == 4 ? QString() : u"completed"_s);
        // Local time as spreadsheets take a date and time, and its offset in a column of its own.
        QVERIFY2(QDateTime::fromString(campos.at(15), u"yyyy-MM-dd HH:mm:ss"_s).isValid(), qPrintable(campos.at(15)));
        QVERIFY2(QRegularExpression(u"^UTC[+-]\\d\\d:\\d\\d$"_s).match(campos.at(16)).hasMatch(), qPrintable(campos.at(16)));
    }
    QCOMPARE(linhas.at(2).section(u',', 12, 12), u"Mifare Tavro"_s);

    // Without --provision the column is only checked: a second apply sends nothing but searches.
    const int antes = int(ComandosDeConfiguracao(unidades).size());
    const cli::Resultado deNovo = Aplica(plano, {u"--wait"_s, u"800"_s});
    QVERIFY2(deNovo.codigo == 0, cli::Relato(deNovo));
    QCOMPARE(ComandosDeConfiguracao(unidades).size(), antes);
}

void TstCliLabApply::configuracaoRecusada()
{
    // One unit takes its settings but refuses its reader command: exit 1, and the record says why.
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), {u"ip=10.38.0.20,serial=00001"_s, u"ip=10.38.0.20,serial=00002,refuse=$BCP"_s});
    QVERIFY(unidades.aguardaPronto());
    cli::ArquivoPlano plano("serial,ip,reader\n1,10.38.1.1,Wiegand\n2,10.38.1.2,Wiegand\n");
    ArquivoRegistro registro;
    const cli::Resultado r = Aplica(plano, {u"--wait"_s, u"600"_s, u"--provision"_s, u"--record"_s, registro.caminho()});
    QVERIFY2(r.codigo == 1, cli::Relato(r));
    QVERIFY2(r.saida.contains(u"SN:00002  10.38.0.20  set-up: Wiegand, failed: $BCP refused: \"@ERR#\"\n"_s), cli::Relato(r));
    QVERIFY2(r.saida.contains(u"SN:00001  10.38.0.20  set-up: Wiegand, 14/14 answered\n"_s), cli::Relato(r));
    QByteArray bytes;
    QVERIFY(registro.le(bytes));
    const QString texto = QString::fromUtf8(bytes);
    QVERIFY2(texto.contains(u",Wiegand,\"failed: set-up: $BCP refused: \"\"@ERR#\"\"\",\"failed: $BCP refused: \"\"@ERR#\"\"\","_s),
             qPrintable(texto));
    QVERIFY2(texto.contains(u",Wiegand,ok,completed,"_s), qPrintable(texto));
}

void TstCliLabApply::registroEhPlano()
{
    // The site's record fed back as the plan: the units are as it says, so nothing to change. The
    // plan as a pt-BR sheet saves it: a title line, semicolons, the window's labels, a note column,
    // an autocorrect's dash and an accent in a name, a mask saved as a number.
    lab::UnidadesSimuladas unidades(lab::NsUnidades(), Site);
    QVERIFY(unidades.aguardaPronto());
    cli::ArquivoPlano plano("Obra: Condom\xC3\xADnio Sol;;;;\n"
                            "S\xC3\xA9rie;IP Local;Nome;M\xC3\xA1scara de Rede;Reader;# obs\n"
                            "1;10.38.1.1;PORT\xC3\x83O \xE2\x80\x93 A;255255255000;Wiegand;entrada\n"
                            "2;10.38.1.2;PORTA 2;255.255.255.0;Mifare Tavro;\n"
                            "3;10.38.1.3;PORTA 3;255.255.255.0;;\n"
                            "4;10.38.1.4;CATRACA;255.255.255.0;Wiegand;\n");
    ArquivoRegistro registro(u"R.csv"_s);
    const cli::Resultado r = Aplica(plano, {u"--wait"_s, u"800"_s, u"--provision"_s, u"--record"_s, registro.caminho()});
    QVERIFY2(r.codigo == 0, cli::Relato(r));
    QVERIFY2(r.erro.contains(u"line 1 skipped: the header is line 2"_s), cli::Relato(r));
    QVERIFY2(r.erro.contains(u"line 3, mask: 255255255000 read as 255.255.255.0"_s), cli::Relato(r));
    QVERIFY2(r.erro.contains(u"line 3, name: PORTÃO – A stored as PORTAO - A (– as -)"_s), cli::Relato(r));
    QVERIFY2(r.saida.contains(u"SN:00001  10.38.0.20  name: UR00001 -> PORTAO - A  confirmed\n"_s), cli::Relato(r));

    const int antes = int(ComandosDeConfiguracao(unidades).size());
    const cli::Resultado deNovo = cli::Roda({u"apply"_s, u"--dry-run"_s, registro.caminho(), u"--wait"_s, u"800"_s});
    QVERIFY2(deNovo.codigo == 0, cli::Relato(deNovo));
    QCOMPARE(deNovo.saida.count(u"  nothing to change\n"_s), 4);
    QCOMPARE(deNovo.saida.count(u'\n'), 4);
    QCOMPARE(ComandosDeConfiguracao(unidades).size(), antes);
}

QTEST_GUILESS_MAIN(TstCliLabApply)
#include "tst_cli_lab_apply.moc"
