// A site's plan read and checked without a network: every reason to refuse it, the changes it
// makes, the round trip from "search --csv" (names a spreadsheet would run too), and the order in
// which a unit's commands go.

#include "cli/faltasplano.h"
#include "cli/listaunidades.h"
#include "config/sequenciaconfiguracao.h"
#include "motor/aplicacao.h"
#include "motor/csv.h"
#include "motor/plano.h"
#include "relato/registro.h"
#include "relato/textofaixa.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

UnidadeAchada Unidade(const QString &ip, const QString &serie, bool portas = true)
{
    UnidadeRemota u;
    u.Nome = u"UR"_s + serie;
    u.Modelo = u"DOVOVO Door"_s;
    u.VersaoFirmware = u"0183"_s;
    u.NumeroSerie = serie;
    u.IPLocal = ip;
    u.IPServidor = u"10.38.0.1"_s;
    u.Roteador = u"10.38.0.1"_s;
    u.Mascara = u"255.255.0.0"_s;
    u.PortaEntrada = portas ? 3000 : 0;
    u.PortaSaida = portas ? 3001 : 0;
    return UnidadeAchada(u, portas);
}

// Four fresh units on one factory address, one unit outside any plan, one without ports.
const QList<UnidadeAchada> Procura{Unidade(u"10.38.0.20"_s, u"00001"_s), Unidade(u"10.38.0.20"_s, u"00002"_s),
                                   Unidade(u"10.38.0.20"_s, u"00003"_s), Unidade(u"10.38.0.20"_s, u"00004"_s),
                                   Unidade(u"10.38.0.30"_s, u"00009"_s), Unidade(u"10.38.0.40"_s, u"00005"_s, false)};
const QStringList Proprios{u"10.38.0.1"_s};

// The faults and notes in the command line's words.
QStringList Textos(const QList<FaltaPlano> &faltas)
{
    // Sentences keep the faults' order, so tests can compare whole lists and see which stage spoke
    // first.
    QStringList textos;
    for (const FaltaPlano &f : faltas)
        textos << TextoFaltaPlano(f);
    return textos;
}

// Reads the CSV and checks it against Procura and Proprios only if the reader accepts it. Both
// stages append to the one erros list, the reader's faults first. resultado keeps its value when
// reading fails; otherwise it takes ConfrontaPlano's answer, which is empty when the check
// refuses.
QStringList Confronta(const QByteArray &csv, std::optional<QList<UnidadePlano>> &resultado)
{
    QList<FaltaPlano> erros;
    const std::optional<Plano> plano = LePlano(csv, erros);
    if (plano)
        resultado = ConfrontaPlano(*plano, Procura, Proprios, erros);
    return Textos(erros);
}

// A plan as one line per unit: "01234 ip=10.38.1.1 name=RECEPCAO reader=Wiegand", its values in
// the order of CampoSet.
QStringList Descreve(const Plano &plano)
{
    QStringList linhas;
    // Values follow the map's key order, which is CampoSet's and not the file's, so name comes
    // before ip even when the file lists ip first. The reader is an index into NomesLeitoras,
    // shown by its trimmed label.
    for (const LinhaPlano &l : plano.linhas) {
        QString linha = l.serie;
        for (auto v = l.valores.cbegin(); v != l.valores.cend(); ++v)
            linha += u' ' + NomeCampo(v.key()) + u'=' + ValorPedido(*v);
        if (l.leitora)
            linha += u" reader="_s + NomesLeitoras().value(*l.leitora).trimmed();
        linhas << linha;
    }
    return linhas;
}

QByteArray Planilha(const QString &nome)
{
    // PLANILHAS comes from the build as a directory path. A file that will not open stops the
    // whole run with qFatal instead of failing one row.
    QFile arquivo(QStringLiteral(PLANILHAS) + u'/' + nome);
    if (!arquivo.open(QIODevice::ReadOnly))
        qFatal("%s: %s", qPrintable(arquivo.fileName()), qPrintable(arquivo.errorString()));
    return arquivo.readAll();
}

// Whether a message would write a control character of its input to the terminal.
bool TemControle(const QString &mensagem)
{
    // Format characters such as the zero-width space count as well as controls. U+2028 and U+2029
    // are separators, not Cc or Cf, so they are named apart.
    return std::any_of(mensagem.cbegin(), mensagem.cend(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format || c == u'\u2028' || c == u'\u2029';
    });
}

} // namespace

// Each *_data slot fills a table that QTest feeds row by row to its namesake; the other slots run
// once.
class TstSitePlano : public QObject
{
    Q_OBJECT

private slots:
    void csv();
    void recusado_data();
    void recusado();
    void tipos_data();
    void tipos();
    void todosOsMotivos();
    void conferidoSemProcura_data();
    void conferidoSemProcura();
    void mudancas();
    void nomeSemZeros_data();
    void nomeSemZeros();
    void idaEVolta();
    void nomeQueEhFormula_data();
    void nomeQueEhFormula();
    void passos();
    void mascara_data();
    void mascara();
    void roteadas_data();
    void roteadas();
    void passosRoteada();
    void comoPlanilha_data();
    void comoPlanilha();
    void registroEhPlano();
    void faixasDoPlano_data();
    void faixasDoPlano();
};

// Traced: a,b ends at the CRLF. The quoted cell keeps its comma and turns each doubled quote into
// one, and the comma after it opens an empty last field. The blank line gives no record, and the
// last record needs no newline.
void TstSitePlano::csv()
{
    QList<QStringList> registros;
    for (const RegistroCsv &r : LeTabelaCsv("a,b\r\n\"x, \"\"y\"\"\",\n\n1,2").registros)
        registros << r.campos;
    QCOMPARE(registros, (QList<QStringList>{{u"a"_s, u"b"_s}, {u"x, \"y\""_s, QString()}, {u"1"_s, u"2"_s}}));
}

void TstSitePlano::recusado_data()
{
    // Each row gives a plan and a part of one refusal sentence; the plan may hold further faults,
    // which the test allows.
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("motivo");

    // nmae matches no known column or label, so the header line itself is at fault.
    QTest::newRow("unknown column") << QByteArray("serial,nmae\n1,A\n") << u"line 1: unknown column \"nmae\""_s;
    QTest::newRow("no serial column") << QByteArray("name\nA\n") << u"needs a \"serial\" column"_s;
    // Serial 1 is padded to 00001 before repeats are looked for, so the two rows clash.
    QTest::newRow("serial twice") << QByteArray("serial,name\n1,A\n00001,B\n") << u"line 3, serial: 00001 is already on line 2"_s;
    // Three parts are not a dotted address.
    QTest::newRow("bad address") << QByteArray("serial,ip\n1,10.38.1\n") << u"line 2, ip: \"10.38.1\" is not a dotted IPv4 address"_s;
    // A trailing letter makes the whole cell unreadable as a port, and the cell is quoted back as
    // given.
    QTest::newRow("bad port") << QByteArray("serial,in_port\n1,99999x\n") << u"line 2, in_port: \"99999x\" is not a port"_s;
    // A # is refused in a name; the full sentence in tipos says it would end the command early.
    QTest::newRow("name with #") << QByteArray("serial,name\n1,A#B\n") << u"line 2, name: \"A#B\" holds \"#\""_s;
    // The literal is closed after the control byte so that the hex escape does not take in the
    // following B as another hex digit.
    QTest::newRow("name with a control character") << QByteArray("serial,name\n1,A\x01"
                                                                 "B\n")
                                                   << u"control character"_s;
    // Sixteen letters are refused, and the sentence gives the count.
    QTest::newRow("name too long") << QByteArray("serial,name\n1,ABCDEFGHIJKLMNOP\n") << u"has 16 characters"_s;
    QTest::newRow("two units on one address") << QByteArray("serial,ip\n1,10.38.1.1\n2,10.38.1.1\n")
                                              << u"line 3, serial 00002: it would end on 10.38.1.1, as 00001 would"_s;
    // Units that keep their shared address would end on it together.
    QTest::newRow("shared address kept") << QByteArray("serial,name\n1,A\n2,B\n") << u"it would end on 10.38.0.20"_s;
    QTest::newRow("settings to a shared address") << QByteArray("serial,ip,name\n1,,A\n2,10.38.1.2,\n3,10.38.1.3,\n4,10.38.1.4,\n")
                                                  << u"line 2, serial 00001: it shares 10.38.0.20 with other units"_s;
    // Writing the shared address into the ip column does not make it the unit's own; it is the
    // same fault as leaving the cell empty.
    QTest::newRow("settings to a shared address it keeps") << QByteArray("serial,ip,name\n1,10.38.0.20,A\n2,10.38.1.2,\n3,10.38.1.3,\n4,10.38.1.4,\n")
                                                           << u"line 2, serial 00001: it shares 10.38.0.20 with other units"_s;
    QTest::newRow("address of a unit outside the plan") << QByteArray("serial,ip\n1,10.38.0.30\n")
                                                        << u"10.38.0.30 is held by the unit with serial number 00009, which is not in the plan"_s;
    QTest::newRow("the PC's address") << QByteArray("serial,ip\n1,10.38.0.1\n") << u"10.38.0.1 is this PC's own address"_s;
    QTest::newRow("network address") << QByteArray("serial,ip,mask\n1,10.38.1.0,255.255.255.0\n")
                                     << u"10.38.1.0 is the network address of mask 255.255.255.0"_s;
    QTest::newRow("broadcast address by the current mask") << QByteArray("serial,ip\n1,10.38.255.255\n")
                                                           << u"10.38.255.255 is the broadcast address of mask 255.255.0.0"_s;
    QTest::newRow("mask with a hole") << QByteArray("serial,ip,mask\n1,10.38.1.1,255.0.255.0\n")
                                      << u"mask: 255.0.255.0 is not contiguous ones"_s;
    // Onto the address a unit of the plan still answers from: the two would share it for a while.
    QTest::newRow("address of a unit of the plan") << QByteArray("serial,ip\n5,10.38.0.50\n1,10.38.0.40\n2,10.38.1.2\n3,10.38.1.3\n4,10.38.1.4\n")
                                                   << u"line 3, serial 00001: it would move to 10.38.0.40, where the unit of line 2 (serial 00005) answers now"_s;
    // A value under a heading left empty would be dropped without a word.
    QTest::newRow("cell under an empty heading") << QByteArray("serial,,name\n1,10.38.1.5,X\n")
                                                 << u"line 2: \"10.38.1.5\" stands in column 2, which has no name in the header"_s;
    // Unit 00005 was built without ports, so giving only in_port is refused; the other port's
    // value is not known.
    QTest::newRow("one port of a unit without ports") << QByteArray("serial,ip,in_port\n5,,4000\n")
                                                      << u"line 2, serial 00005: its discovery reply does not carry its ports"_s;
}

// unidades stays empty whether the reader or the check refused, so one assertion covers both
// stages.
void TstSitePlano::recusado()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, motivo);

    std::optional<QList<UnidadePlano>> unidades;
    const QStringList erros = Confronta(csv, unidades);
    QVERIFY(!unidades);
    // Any sentence containing motivo passes, and on failure every sentence is printed.
    QVERIFY2(std::any_of(erros.cbegin(), erros.cend(), [&](const QString &e) { return e.contains(motivo); }),
             qPrintable(erros.join(u'\n')));
}

void TstSitePlano::tipos_data()
{
    // One row per kind of fault or note: where the reader or the check places it (line, column) and
    // the command line's sentence for it, whole.
    using T = FaltaPlano::Tipo;
    using C = ColunaPlano;
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<FaltaPlano::Tipo>("tipo");
    QTest::addColumn<int>("linha");
    QTest::addColumn<ColunaPlano>("coluna");
    // The campo column is compared only for rows whose coluna is ColunaPlano::Campo.
    QTest::addColumn<CampoSet>("campo");
    QTest::addColumn<QString>("texto");

    // A placeholder for faults not tied to a setting's column; tipos never compares it for those
    // rows.
    const CampoSet n = CampoSet::Nome; // no setting's column
    QTest::newRow("file not text") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10) << T::ArquivoNaoTexto << 0 << C::Nenhuma << n
                                   << u"this is an .xls workbook, not CSV text: save it as CSV (Excel: Save As, \"CSV UTF-8\")"_s;
    // Only blank lines, so there is no header at all.
    QTest::newRow("empty plan") << QByteArray("\n\n") << T::PlanoVazio << 0 << C::Nenhuma << n
                                << u"the plan is empty: it needs a header line with a \"serial\" column"_s;
    QTest::newRow("quote never closed") << QByteArray("serial,ip\n1,\"10.38.1.1\n") << T::AspasAbertas << 2 << C::Nenhuma << n
                                        << u"line 2: a quote (\") opens a cell that never closes"_s;
    // The sentence lists the accepted columns and labels and what is ignored, so a misspelt
    // heading can be checked against it.
    QTest::newRow("unknown column")
        << QByteArray("serial,nmae\n1,A\n") << T::ColunaDesconhecida << 1 << C::Nenhuma << n
        << u"line 1: unknown column \"nmae\" (the columns are serial, ip, name, server, gateway, mask, in_port, out_port and "
           u"reader, or the window's labels, such as \"IP Local\", and \"Leitora\"; model, firmware, mac, memory and a record's "
           u"result, setup, checked_at and utc_offset are ignored, and so is a column headed \"#...\")"_s;
    // IP Local is a window label for ip, so the same column appears twice.
    QTest::newRow("column twice") << QByteArray("serial,ip,IP Local\n1,10.38.1.1,10.38.1.1\n") << T::ColunaRepetida << 1 << C::Nenhuma
                                  << n << u"line 1: column \"IP Local\" appears twice"_s;
    QTest::newRow("no serial column") << QByteArray("name\nA\n") << T::SemColunaSerie << 1 << C::Nenhuma << n
                                      << u"line 1: the plan needs a \"serial\" column"_s;
    // The spaces around #N/D are trimmed before the cell is taken as a spreadsheet's error.
    QTest::newRow("spreadsheet's error") << QByteArray("serial,in_port\n1, #N/D \n") << T::ErroDePlanilha << 2 << C::Campo
                                         << CampoSet::PortaEntrada
                                         << u"line 2, in_port: \"#N/D\" is a spreadsheet's error (a formula that failed), not a value"_s;
    // Six digits, and serials are one to five characters.
    QTest::newRow("not a serial number") << QByteArray("serial,ip\n123456,10.38.1.1\n") << T::SerieInvalida << 2 << C::Serie << n
                                         << u"line 2, serial: \"123456\" is not a serial number (one to five characters)"_s;
    // Placed on the later line; the sentence names the earlier one.
    QTest::newRow("serial twice") << QByteArray("serial,name\n1,A\n00001,B\n") << T::SerieRepetida << 3 << C::Serie << n
                                  << u"line 3, serial: 00001 is already on line 2"_s;
    // Two extra cells past the header's two; the count includes all four fields.
    QTest::newRow("too many fields") << QByteArray("serial,ip\n1,10.38.1.1,x,y\n") << T::CamposDemais << 2 << C::Nenhuma << n
                                     << u"line 2: 4 fields, the header has 2"_s;
    // The sentence lists the reader types by name, so the right spelling can be copied.
    QTest::newRow("unknown reader") << QByteArray("serial,reader\n1,Proximidade\n") << T::LeitoraDesconhecida << 2 << C::Leitora << n
                                    << u"line 2, reader: \"Proximidade\" is not a reader type (the types are \"Wiegand\", "
                                       u"\"Clock&Data\", \"Magstripe\", \"Abatrak\", \"Mifare Tavro\", \"Mifare Morvade\", "
                                       u"\"Código Barras Sulbex\", \"Leitora/Teclado Tavro idTeck\")"_s;
    QTest::newRow("cell without a heading") << QByteArray("serial,,name\n1,10.38.1.5,X\n") << T::CelulaSemTitulo << 2 << C::Nenhuma << n
                                            << u"line 2: \"10.38.1.5\" stands in column 2, which has no name in the header"_s;
    // A $ where a digit belongs refuses the whole value.
    QTest::newRow("invalid value") << QByteArray("serial,gateway\n1,1.2.3.$FF\n") << T::ValorInvalido << 2 << C::Campo << CampoSet::Roteador
                                   << u"line 2, gateway: \"1.2.3.$FF\" is not a dotted IPv4 address (four numbers from 0 to 255, such "
                                      u"as 192.168.0.10)"_s;
    QTest::newRow("serial reported twice") << QByteArray("serial,ip\n6,10.38.1.6\n") << T::SerieEmVarias << 2 << C::Nenhuma << n
                                           << u"line 2, serial 00006: 2 units report this serial number (10.38.0.60, 10.38.0.61)"_s;
    // Unit 00005 carries no ports, and one port alone cannot form the command that sets both.
    QTest::newRow("one port, ports unknown") << QByteArray("serial,ip,in_port\n5,,4000\n") << T::PortasDesconhecidas << 2 << C::Nenhuma
                                             << n
                                             << u"line 2, serial 00005: its discovery reply does not carry its ports, and the port "
                                                u"command sets both: give both in_port and out_port"_s;
    // The full sentence for the shared-address case, with the way out: an ip of its own.
    QTest::newRow("settings to a shared address")
        << QByteArray("serial,ip,name\n1,,A\n2,10.38.1.2,\n3,10.38.1.3,\n4,10.38.1.4,\n") << T::EnderecoPartilhado << 2 << C::Nenhuma << n
        << u"line 2, serial 00001: it shares 10.38.0.20 with other units, and its settings sent there would reach them all: "
           u"give it an ip of its own in the plan"_s;
    // The mask fault is placed on the mask column, so its campo is checked.
    QTest::newRow("mask with a hole") << QByteArray("serial,ip,mask\n1,10.38.1.1,255.0.255.0\n") << T::MascaraDescontigua << 2 << C::Campo
                                      << CampoSet::Mascara << u"line 2, serial 00001, mask: 255.0.255.0 is not contiguous ones followed by zeros"_s;
    QTest::newRow("the PC's address") << QByteArray("serial,ip\n1,10.38.0.1\n") << T::EnderecoDoPc << 2 << C::Campo << CampoSet::IP
                                      << u"line 2, serial 00001, ip: 10.38.0.1 is this PC's own address"_s;
    QTest::newRow("network address") << QByteArray("serial,ip,mask\n1,10.38.1.0,255.255.255.0\n") << T::EnderecoDeRede << 2 << C::Campo
                                     << CampoSet::IP << u"line 2, serial 00001, ip: 10.38.1.0 is the network address of mask 255.255.255.0"_s;
    QTest::newRow("broadcast address") << QByteArray("serial,ip\n1,10.38.255.255\n") << T::EnderecoDeBroadcast << 2 << C::Campo
                                       << CampoSet::IP
                                       << u"line 2, serial 00001, ip: 10.38.255.255 is the broadcast address of mask 255.255.0.0"_s;
    // A fault between rows with no column: it is placed on the later row.
    QTest::newRow("two units on one address") << QByteArray("serial,ip\n1,10.38.1.1\n2,10.38.1.1\n") << T::EnderecoRepetido << 3
                                              << C::Nenhuma << n << u"line 3, serial 00002: it would end on 10.38.1.1, as 00001 would"_s;
    // The unit holding the address is named by its serial.
    QTest::newRow("address of a unit outside the plan")
        << QByteArray("serial,ip\n1,10.38.0.30\n") << T::EnderecoDeForaDoPlano << 2 << C::Nenhuma << n
        << u"line 2, serial 00001: 10.38.0.30 is held by the unit with serial number 00009, which is not in the plan"_s;
    QTest::newRow("address of a unit of the plan")
        << QByteArray("serial,ip\n5,10.38.0.50\n1,10.38.0.40\n2,10.38.1.2\n3,10.38.1.3\n4,10.38.1.4\n") << T::EnderecoDeUnidadeDoPlano << 3
        << C::Nenhuma << n
        << u"line 3, serial 00001: it would move to 10.38.0.40, where the unit of line 2 (serial 00005) answers now; give it "
           u"another address, or move that unit first in a plan of its own"_s;
    // The title line has no serial column, so it is skipped with a note, and semicolons work as
    // the delimiter.
    QTest::newRow("line above the header") << QByteArray("Obra\nserial;ip\n1;10.38.1.1\n") << T::LinhasAcima << 1 << C::Nenhuma << n
                                           << u"line 1 skipped: the header is line 2, the first with a \"serial\" column"_s;
    QTest::newRow("lines above the header") << QByteArray("Obra\nData\n\nserial;ip\n1;10.38.1.1\n") << T::LinhasAcima << 1
                                            << C::Nenhuma << n
                                            << u"lines 1 to 2 skipped: the header is line 4, the first with a \"serial\" column"_s;
    QTest::newRow("value restored") << QByteArray("serial,server\n1,10100100100\n") << T::ValorRestaurado << 2 << C::Campo
                                    << CampoSet::Servidor << u"line 2, server: 10100100100 read as 10.100.100.100"_s;
    // 1.234 loses its thousands separator and is padded: 1234 becomes 01234.
    QTest::newRow("serial restored") << QByteArray("serial;name\n1.234;A\n") << T::ValorRestaurado << 2 << C::Serie << n
                                     << u"line 2, serial: 1.234 read as 01234"_s;
    // Every spreadsheet drops them: said once for the plan.
    QTest::newRow("serial filled") << QByteArray("serial,ip\n71,10.38.1.71\n") << T::SeriesCompletadas << 2 << C::Serie << n
                                   << u"line 2, serial: 71 read as 00071 (a spreadsheet drops a number's leading zeros)"_s;
    QTest::newRow("serials filled") << QByteArray("serial,ip\n00071,10.38.1.71\n72,10.38.1.72\n73,10.38.1.73\n") << T::SeriesCompletadas << 3 << C::Serie << n
                                    << u"line 3, serial: 72 read as 00072, and 1 more serial number with their leading zeros "
                                       u"filled (a spreadsheet drops a number's leading zeros)"_s;
    // The name is folded and stored with a note giving the original, the result and each fold; the
    // plan stays readable.
    QTest::newRow("name stored") << "serial,name\n1,A\xC2\xA0\xE2\x80\x93"
                                    "B\n"_ba
                                 << T::NomeArmazenado << 2 << C::Campo << CampoSet::Nome
                                 << u"line 2, name: A\u00A0–B stored as A -B (no-break space as space, – as -)"_s;
    // In tipos the unit 00007 is named 0101, and the plan's 101 is that name without its zeros, so
    // the name is kept and only noted.
    QTest::newRow("name without its zeros") << QByteArray("serial,name\n7,101\n") << T::NomeSemZeros << 2 << C::Campo << CampoSet::Nome
                                            << u"line 2, name: 101 is the unit's name 0101 without its leading zeros, which a "
                                               u"spreadsheet drops: the name stays 0101"_s;
}

void TstSitePlano::tipos()
{
    QFETCH(QByteArray, csv);
    QFETCH(FaltaPlano::Tipo, tipo);
    QFETCH(int, linha);
    QFETCH(ColunaPlano, coluna);
    QFETCH(CampoSet, campo);
    QFETCH(QString, texto);

    // The factory units, one outside the plan, one without ports, two that report one serial
    // number, and one named 0101.
    UnidadeAchada zeros = Unidade(u"10.38.0.70"_s, u"00007"_s);
    // A name made of digits with a leading zero, for the NomeSemZeros row.
    zeros.Nome = u"0101"_s;
    // Appended after Procura: two units that report serial 00006, and the one named 0101.
    const QList<UnidadeAchada> procura =
        Procura + QList<UnidadeAchada>{Unidade(u"10.38.0.60"_s, u"00006"_s), Unidade(u"10.38.0.61"_s, u"00006"_s), zeros};
    QList<FaltaPlano> faltas;
    QList<FaltaPlano> notas;
    // Notes go to their own list; anything in faltas refuses the plan.
    const std::optional<Plano> plano = LePlano(csv, faltas, &notas);
    // The check runs only on a plan that was read, and the serials note is added only when the
    // check accepts the plan as well.
    if (plano && ConfrontaPlano(*plano, procura, Proprios, faltas, &notas))
        if (const std::optional<FaltaPlano> series = NotaSeriesCompletadas(*plano))
            notas << *series;
    // Faults first, then notes, so the index of a match tells which list it came from.
    const QList<FaltaPlano> todas = faltas + notas;
    // The first entry of the wanted kind is the one checked, even when more of that kind exist.
    const auto achada = std::find_if(todas.cbegin(), todas.cend(), [&](const FaltaPlano &f) { return f.tipo == tipo; });
    QVERIFY2(achada != todas.cend(), qPrintable(Textos(todas).join(u'\n')));
    QCOMPARE(achada->linha, linha);
    QCOMPARE(achada->coluna, coluna);
    if (coluna == ColunaPlano::Campo)
        QCOMPARE(achada->campo, campo);
    // A note leaves the plan readable; a fault refuses it.
    QCOMPARE(achada - todas.cbegin() >= faltas.size(), achada->nota());
    // The whole sentence must match, not a part of it.
    QCOMPARE(TextoFaltaPlano(*achada), texto);
}

void TstSitePlano::todosOsMotivos()
{
    // Every fault is listed, not only the first.
    std::optional<QList<UnidadePlano>> unidades;
    const QStringList erros = Confronta("serial,ip,name,nmae\n1,10.38.1\n2,10.38.1.2,A#\n3,10.38.1.2,\n2,,\n", unidades);
    QCOMPARE(erros.size(), 4); // the plan's own faults; the search's checks need a readable plan
    // This plan reads fine and is then checked. It gives three faults: the PC's address, the
    // address of 00009 (which is outside the plan), and 00003 and 00004 on one address.
    const QStringList mais = Confronta("serial,ip\n1,10.38.0.1\n2,10.38.0.30\n3,10.38.1.3\n4,10.38.1.3\n", unidades);
    QCOMPARE(mais.size(), 3);
}

void TstSitePlano::conferidoSemProcura_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<bool>("aceito");
    QTest::addColumn<QStringList>("faltas");

    // The reader's faults in the file's order, then what the rows it read say among themselves.
    QTest::newRow("every fault at once")
        << QByteArray("serial,ip,name\n1,10.38.1\n2,10.38.1.2,A#\n3,10.38.1.2,\n2,,\n") << false
        << QStringList{u"line 2, ip: \"10.38.1\" is not a dotted IPv4 address (four numbers from 0 to 255, such as 192.168.0.10)"_s,
                       u"line 3, name: \"A#\" holds \"#\", which would end the command early"_s,
                       u"line 5, serial: 00002 is already on line 3"_s,
                       u"line 4, serial 00003: it would end on 10.38.1.2, as 00002 would"_s};
    // A refused cell or serial plans nothing: two refused addresses are not one address for two.
    QTest::newRow("refused addresses") << QByteArray("serial,ip\n1,10.38.1\n2,10.38.1\n") << false
                                       << QStringList{u"line 2, ip: \"10.38.1\" is not a dotted IPv4 address (four numbers from 0 "
                                                      u"to 255, such as 192.168.0.10)"_s,
                                                      u"line 3, ip: \"10.38.1\" is not a dotted IPv4 address (four numbers from 0 "
                                                      u"to 255, such as 192.168.0.10)"_s};
    QTest::newRow("refused serial") << QByteArray("serial,ip\n123456,10.38.1.1\n2,10.38.1.1\n") << false
                                    << QStringList{u"line 2, serial: \"123456\" is not a serial number (one to five characters)"_s};
    // Nothing is read, so only the file fault remains.
    QTest::newRow("nothing read") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10) << false
                                  << QStringList{u"this is an .xls workbook, not CSV text: save it as CSV (Excel: Save As, \"CSV "
                                                 u"UTF-8\")"_s};
    // A plan the reader takes is checked whole against the search, its one address for two too.
    QTest::newRow("taken, checked later") << QByteArray("serial,ip\n1,10.38.1.1\n2,10.38.1.1\n") << true << QStringList{};
}

void TstSitePlano::conferidoSemProcura()
{
    QFETCH(QByteArray, csv);
    QFETCH(bool, aceito);
    QFETCH(QStringList, faltas);

    QList<FaltaPlano> erros;
    QList<FaltaPlano> avisos;
    // ConferePlano reads the CSV and, with no search at hand, checks the rows among themselves;
    // its notes go to avisos.
    const std::optional<Plano> plano = ConferePlano(csv, erros, &avisos);
    QCOMPARE(plano.has_value(), aceito);
    QCOMPARE(Textos(erros), faltas);
    // The reader's own faults and notes are the same as LePlano's, the check's come after them.
    QList<FaltaPlano> doLeitor;
    QList<FaltaPlano> avisosDoLeitor;
    QCOMPARE(LePlano(csv, doLeitor, &avisosDoLeitor).has_value(), aceito);
    // The reader's faults form the head of erros, in the order LePlano gives them.
    QCOMPARE(Textos(erros.mid(0, doLeitor.size())), Textos(doLeitor));
    QCOMPARE(Textos(avisos), Textos(avisosDoLeitor));
}

void TstSitePlano::nomeSemZeros_data()
{
    QTest::addColumn<QString>("atual");
    QTest::addColumn<QString>("planejado");
    QTest::addColumn<bool>("mantido"); // kept, with a note; else renamed
    // The plan's 101 is 0101 with its leading zeros dropped, so the unit keeps 0101.
    QTest::newRow("0101 as 101: kept") << u"0101"_s << u"101"_s << true;
    QTest::newRow("0010 as 10: kept") << u"0010"_s << u"10"_s << true;
    // Even an all-zero name counts: 00 and 0 are taken as the same name.
    QTest::newRow("00 as 0: kept") << u"00"_s << u"0"_s << true;
    // Adding zeros is a real change, so the unit is renamed to 0101.
    QTest::newRow("101 to 0101: a rename") << u"101"_s << u"0101"_s << false;
    QTest::newRow("0101 to 102") << u"0101"_s << u"102"_s << false;
    // 1 drops more than the zeros of 0101, so it is a rename.
    QTest::newRow("0101 to 1: more than its zeros") << u"0101"_s << u"1"_s << false;
    // A name with a letter is not a number a spreadsheet could have shortened.
    QTest::newRow("not all digits") << u"A0101"_s << u"101"_s << false;
    // Equal names give no change and, by the check below, no note.
    QTest::newRow("0101 to 0101: nothing") << u"0101"_s << u"0101"_s << true;
}

void TstSitePlano::nomeSemZeros()
{
    QFETCH(QString, atual);
    QFETCH(QString, planejado);
    QFETCH(bool, mantido);
    UnidadeAchada u = Unidade(u"10.38.0.20"_s, u"00001"_s);
    u.Nome = atual;
    QList<FaltaPlano> erros;
    QList<FaltaPlano> notas;
    // The planned name goes into a one-row CSV for serial 1, which pads to the built unit's 00001.
    const std::optional<Plano> plano = LePlano(u"serial,name\n1,%1\n"_s.arg(planejado).toUtf8(), erros, &notas);
    QVERIFY2(plano, qPrintable(Textos(erros).join(u'\n')));
    // Checked against this one unit only.
    const auto unidades = ConfrontaPlano(*plano, {u}, Proprios, erros, &notas);
    QVERIFY2(unidades, qPrintable(Textos(erros).join(u'\n')));
    // The row sets only the name, so a kept name means no change at all.
    QCOMPARE(unidades->first().mudancas.isEmpty(), mantido);
    // Said only when the plan's name differs from the unit's.
    const bool dito = mantido && atual != planejado;
    // At most one note, and only for a kept name that differs from the unit's.
    QCOMPARE(notas.size(), qsizetype(dito));
    if (dito) {
        // texto carries the plan's value and valor the unit's current name.
        QCOMPARE(notas.first().texto, planejado);
        QCOMPARE(notas.first().valor, atual);
        QCOMPARE(notas.first().serie, u"00001"_s);
    }
    // Without a list for the notes, the name is kept all the same.
    QCOMPARE(ConfrontaPlano(*plano, {u}, Proprios, erros)->first().mudancas.isEmpty(), mantido);
}

void TstSitePlano::mudancas()
{
    std::optional<QList<UnidadePlano>> unidades;
    const QStringList erros = Confronta("Serial,IP,Name,Mask,In-Port,Out_Port,model\n"
                                        "1,10.38.1.1,HALL,255.255.255.0,,,anything\n"
                                        "2,10.38.1.2,,,3000,3001,\n"
                                        "3,10.38.1.3,UR00003,,,4001,\n"
                                        "4,10.38.1.4,,,,,\n"
                                        "5,,,,4000,4001,\n"
                                        "77,10.38.1.77,,,,,\n",
                                        unidades);
    QVERIFY2(erros.isEmpty(), qPrintable(erros.join(u'\n')));
    // Six units come back, 77 among them although the search never found it.
    QCOMPARE(unidades->size(), 6);
    // One unit's changes, written as field=new value in the order they are kept.
    auto campos = [&](int i) {
        QStringList c;
        for (const Mudanca &m : unidades->at(i).mudancas)
            c << NomeCampo(m.campo) + u'=' + m.novo;
        return c.join(u' ');
    };
    // The address first; a value the unit has already is no change; ports travel together.
    QCOMPARE(campos(0), u"ip=10.38.1.1 name=HALL mask=255.255.255.0"_s);
    // Unit 2 gives 3000 and 3001, the ports it already has, so ip is its only change.
    QCOMPARE(campos(1), u"ip=10.38.1.2"_s);
    // Unit 3's name UR00003 is its current one, and only out_port is given, yet the change carries
    // both ports, with the in port kept at 3000.
    QCOMPARE(campos(2), u"ip=10.38.1.3 ports=3000 4001"_s);
    QVERIFY(unidades->at(0).partilhada);
    QCOMPARE(unidades->at(0).ipFinal, u"10.38.1.1"_s);
    // Unknown ports are always sent, both given.
    QCOMPARE(campos(4), u"ports=4000 4001"_s);
    // The reply carried no ports, so the old value is the word unknown.
    QCOMPARE(unidades->at(4).mudancas.first().antigo, u"unknown"_s);
    // A unit that did not answer the search is kept, to fail when the plan runs.
    QVERIFY(!unidades->at(5).achada);
}

void TstSitePlano::idaEVolta()
{
    // "search --csv" as the plan: nothing to change, once the shared address is out of the list.
    const QList<UnidadeAchada> proprias{Unidade(u"10.38.0.30"_s, u"00009"_s), Unidade(u"10.38.0.40"_s, u"00005"_s, false)};
    QList<FaltaPlano> erros;
    // TextoCsv writes the units as search --csv does, and the text is read back here as a plan.
    const std::optional<Plano> plano = LePlano(TextoCsv(proprias).toUtf8(), erros);
    QVERIFY2(plano, qPrintable(Textos(erros).join(u'\n')));
    const auto unidades = ConfrontaPlano(*plano, proprias, Proprios, erros);
    QVERIFY2(unidades, qPrintable(Textos(erros).join(u'\n')));
    // Each value read matches its unit, so no row plans a change.
    for (const UnidadePlano &u : *unidades)
        QVERIFY2(u.mudancas.isEmpty(), qPrintable(u.linha.serie));

    // A sweep's CSV, with how each unit was reached: read back without a note of a column left out.
    QList<FaltaPlano> notas;
    // The first unit is marked as reached by address, and TextoCsv is called with its second
    // argument true so the output records how each unit was reached.
    UnidadeAchada longe = proprias.front();
    longe.porEndereco = true;
    const std::optional<Plano> varrido = LePlano(TextoCsv({longe, proprias.back()}, true).toUtf8(), erros, &notas);
    QVERIFY2(varrido, qPrintable(Textos(erros).join(u'\n')));
    // The reader knows that column, so it makes no note about it.
    QVERIFY2(notas.isEmpty(), qPrintable(Textos(notas).join(u'\n')));
    // The swept listing must pass the check against the same units.
    QVERIFY(ConfrontaPlano(*varrido, proprias, Proprios, erros));
}

void TstSitePlano::nomeQueEhFormula_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("celula"); // the name's cell in the listing and in the record

    // Names anyone on the network can give a unit, which a spreadsheet would run.
    QTest::newRow("=") << u"=2+3"_s << u"'=2+3"_s;
    // @, + and - start formulas as = does, so each gets the apostrophe.
    QTest::newRow("@") << u"@SUM(1)"_s << u"'@SUM(1)"_s;
    QTest::newRow("+") << u"+1+1"_s << u"'+1+1"_s;
    QTest::newRow("-") << u"-2+3"_s << u"'-2+3"_s;
    // A name that already has an apostrophe before = gets one more, so reading strips exactly one
    // and gets '=2+3 back.
    QTest::newRow("apostrofo antes de =") << u"'=2+3"_s << u"''=2+3"_s;
    // An apostrophe before an ordinary letter is written as it is, and reading leaves it, since
    // writing would not have added it.
    QTest::newRow("apostrofo do nome") << u"'PORTA"_s << u"'PORTA"_s;
    QTest::newRow("comum") << u"PORTA 1"_s << u"PORTA 1"_s;
}

void TstSitePlano::nomeQueEhFormula()
{
    // "search --csv" and the record of such a unit, given back as the plan: the name read is the
    // unit's, so nothing changes. A tab and a carriage return, which no plan's name may hold, in
    // columns the plan reads and leaves alone.
    QFETCH(QString, nome);
    QFETCH(QString, celula);

    UnidadeAchada unidade = Unidade(u"10.38.0.30"_s, u"00009"_s);
    unidade.Nome = nome;
    // The model starts with a tab and the memory with a carriage return, each before a formula;
    // the expected row shows both escaped with an apostrophe and quoted.
    unidade.Modelo = u"\t=2+3"_s;
    unidade.Memoria = u"\r=2+3"_s;
    const QList<UnidadeAchada> procura{unidade};
    // One record entry for the same unit, found and seen, so TextoRegistro writes its row.
    std::vector<AndamentoUnidade> andamentos(1);
    andamentos[0].unidade.linha.serie = unidade.NumeroSerie;
    andamentos[0].unidade.achada = unidade;
    andamentos[0].vista = unidade;
    andamentos[0].vistaEm = QDateTime::currentDateTime();

    const QString listagem = TextoCsv(procura);
    // section drops the header line. The expected row fixes the column order: ip, serial, model,
    // firmware, name, an empty mac, server, gateway, mask, the two ports and memory.
    QCOMPARE(listagem.section(u'\n', 1),
             u"10.38.0.30,00009,\"'\t=2+3\",0183,%1,,10.38.0.1,10.38.0.1,255.255.0.0,3000,3001,\"'\r=2+3\"\n"_s.arg(celula));
    const QString registro = TextoRegistro(andamentos);
    // The record writes the name cell the same way, between commas.
    QVERIFY2(registro.contains(u",%1,"_s.arg(celula)), qPrintable(registro));
    // Both outputs must read back to the unit's own name and to no change.
    for (const QString &csv : {listagem, registro}) {
        QList<FaltaPlano> erros;
        const std::optional<Plano> plano = LePlano(csv.toUtf8(), erros);
        QVERIFY2(plano, qPrintable(Textos(erros).join(u'\n')));
        QCOMPARE(plano->linhas.size(), 1);
        QCOMPARE(plano->linhas.at(0).valores.value(CampoSet::Nome).texto, nome);
        const auto unidades = ConfrontaPlano(*plano, procura, Proprios, erros);
        QVERIFY2(unidades, qPrintable(Textos(erros).join(u'\n')));
        QVERIFY2(unidades->at(0).mudancas.isEmpty(), qPrintable(csv));
    }
}

void TstSitePlano::passos()
{
    std::optional<QList<UnidadePlano>> unidades;
    Confronta("serial,ip,name\n1,10.38.1.1,HALL\n2,10.38.1.2,\n3,10.38.1.3,\n4,10.38.1.4,\n9,10.38.0.31,X\n", unidades);
    QVERIFY(unidades);
    // A shared address: "$TIPL" by broadcast, answered from the old address; the rest to the new one.
    const std::vector<PassoPlano> p = PassosDe(unidades->at(0));
    // Two steps: the new address, then the name.
    QCOMPARE(p.size(), size_t(2));
    const QString broadcast = u"255.255.255.255"_s;
    // The new ip with each part padded to three digits, followed by the serial: 010 038 001 001
    // and then 00001.
    QCOMPARE(p[0].passo.comando, u"$TIPL01003800100100001#"_s);
    // A shared address cannot single the unit out, so the address command goes by broadcast.
    QCOMPARE(p[0].passo.destino, broadcast);
    // The reply is expected from where the unit still is.
    QCOMPARE(p[0].passo.origens.first(), u"10.38.0.20"_s);
    // HALL is padded with spaces to 15 characters.
    QCOMPARE(p[1].passo.comando, u"$TNPHALL           #"_s);
    QCOMPARE(p[1].passo.destino, u"10.38.1.1"_s);
    QCOMPARE(p[1].passo.origens.first(), u"10.38.1.1"_s);
    // An address of its own: to that address.
    const std::vector<PassoPlano> q = PassosDe(unidades->at(4));
    // An address of its own is addressed directly. The address step's reply comes from the old
    // address and the next step's from the new one.
    QCOMPARE(q[0].passo.destino, u"10.38.0.30"_s);
    QCOMPARE(q[0].passo.origens.first(), u"10.38.0.30"_s);
    QCOMPARE(q[1].passo.origens.first(), u"10.38.0.31"_s);
}

void TstSitePlano::mascara_data()
{
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<bool>("contigua");
    QTest::newRow("/24") << u"255.255.255.0"_s << true;
    // /0 and /32, with no ones or no zeros at all, count as contiguous.
    QTest::newRow("/0") << u"0.0.0.0"_s << true;
    QTest::newRow("/32") << u"255.255.255.255"_s << true;
    // The ones may end inside an octet: 128 is a single one bit.
    QTest::newRow("/17") << u"255.255.128.0"_s << true;
    QTest::newRow("hole") << u"255.255.0.255"_s << false;
    // A lone low bit has zeros above it, so it is not contiguous.
    QTest::newRow("low bit") << u"0.0.0.1"_s << false;
}

void TstSitePlano::mascara()
{
    QFETCH(QString, mascara);
    QFETCH(bool, contigua);
    QCOMPARE(MascaraContigua(mascara), contigua);
}

namespace {

// A unit that only a sweep reached, behind a router, on 10.39.0.0/24 with its gateway on it.
UnidadeAchada Roteada(const QString &ip, const QString &serie)
{
    UnidadeAchada u = Unidade(ip, serie);
    u.Roteador = u"10.39.0.1"_s;
    u.Mascara = u"255.255.255.0"_s;
    u.porEndereco = true;
    return u;
}

} // namespace

void TstSitePlano::roteadas_data()
{
    // A plan's rows against two units behind a router (00201 alone at 10.39.0.10; 00202 and 00203
    // sharing 10.39.0.50) and the PC's own segment: every fault, in the command line's words, or none.
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("faltas");

    const QString prefixo = u"line 2, serial 00201, "_s;
    // Name and server leave its address, mask and gateway alone, so nothing cuts it off.
    QTest::newRow("name and server") << QByteArray("serial,name,server\n201,PORTAO,10.39.0.5\n") << QStringList{};
    QTest::newRow("address within its network") << QByteArray("serial,ip\n201,10.39.0.30\n") << QStringList{};
    // Giving the gateway it already has is not a new gateway.
    QTest::newRow("its own gateway again") << QByteArray("serial,gateway\n201,10.39.0.1\n") << QStringList{};
    QTest::newRow("wider mask") << QByteArray("serial,mask\n201,255.255.0.0\n") << QStringList{};
    // A /25 covers .0 to .127, which holds both .10 and the gateway .1.
    QTest::newRow("narrower mask, gateway kept") << QByteArray("serial,mask\n201,255.255.255.128\n") << QStringList{};
    // A unit of the PC's own segment moves where the plan says, as it always did.
    QTest::newRow("a local unit to another network") << QByteArray("serial,ip,gateway\n9,10.40.0.10,10.40.0.1\n") << QStringList{};
    // On the PC's segment, four units may still leave the shared 10.38.0.20.
    QTest::newRow("local units sharing an address") << QByteArray("serial,ip\n1,10.38.1.1\n2,10.38.1.2\n3,10.38.1.3\n4,10.38.1.4\n")
                                                    << QStringList{};

    // Any other gateway is refused for a routed unit.
    QTest::newRow("new gateway") << QByteArray("serial,gateway\n201,10.39.0.254\n")
                                 << QStringList{prefixo + u"gateway: 10.39.0.10 was reached through a router: a new gateway would "
                                                          u"cut it off; change it on its own segment"_s};
    QTest::newRow("another segment") << QByteArray("serial,ip\n201,10.40.0.10\n")
                                     << QStringList{prefixo + u"ip: 10.39.0.10 was reached through a router: a new address off its "
                                                              u"network (10.40.0.10, mask 255.255.255.0) would cut it off; change "
                                                              u"it on its own segment"_s};
    // Its router's segment is a /16, but the unit's own network is what its mask says.
    QTest::newRow("off its network by its mask") << QByteArray("serial,ip\n201,10.39.1.10\n")
                                                 << QStringList{prefixo + u"ip: 10.39.0.10 was reached through a router: a new "
                                                                          u"address off its network (10.39.1.10, mask 255.255.255.0) "
                                                                          u"would cut it off; change it on its own segment"_s};
    QTest::newRow("off its network by its new mask")
        << QByteArray("serial,ip,mask\n201,10.39.0.200,255.255.255.128\n")
        << QStringList{prefixo + u"ip: 10.39.0.10 was reached through a router: a new address off its network (10.39.0.200, mask "
                                 u"255.255.255.128) would cut it off; change it on its own segment"_s,
                       prefixo + u"mask: 10.39.0.10 was reached through a router: a new mask (255.255.255.128) that leaves its "
                                 u"gateway off its network would cut it off; change it on its own segment"_s};
    // A /29 puts .10 in .8 to .15 and the gateway .1 in .0 to .7, so the gateway would be off its
    // network.
    QTest::newRow("mask that leaves its gateway off")
        << QByteArray("serial,mask\n201,255.255.255.248\n")
        << QStringList{prefixo + u"mask: 10.39.0.10 was reached through a router: a new mask (255.255.255.248) that leaves its "
                                 u"gateway off its network would cut it off; change it on its own segment"_s};
    // The address fault and the gateway fault of one row are both listed, ip first.
    QTest::newRow("every fault of the row")
        << QByteArray("serial,ip,gateway\n201,10.41.0.10,10.41.0.1\n")
        << QStringList{prefixo + u"ip: 10.39.0.10 was reached through a router: a new address off its network (10.41.0.10, mask "
                                 u"255.255.255.0) would cut it off; change it on its own segment"_s,
                       prefixo + u"gateway: 10.39.0.10 was reached through a router: a new gateway would cut it off; change it "
                                 u"on its own segment"_s};
    // Only a broadcast tells units that share an address apart, and none crosses the router.
    QTest::newRow("shared address behind a router")
        << QByteArray("serial,ip\n202,10.39.0.51\n203,10.39.0.52\n")
        << QStringList{u"line 2, serial 00202, ip: 10.39.0.50 was reached through a router, and other units there share it: its "
                       u"new address would go by broadcast, which no router passes; change it on its own segment"_s,
                       u"line 3, serial 00203, ip: 10.39.0.50 was reached through a router, and other units there share it: its "
                       u"new address would go by broadcast, which no router passes; change it on its own segment"_s};
}

void TstSitePlano::roteadas()
{
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, faltas);

    // Procura plus three routed units; 00202 and 00203 share 10.39.0.50.
    const QList<UnidadeAchada> procura =
        Procura + QList<UnidadeAchada>{Roteada(u"10.39.0.10"_s, u"00201"_s), Roteada(u"10.39.0.50"_s, u"00202"_s), Roteada(u"10.39.0.50"_s, u"00203"_s)};
    QList<FaltaPlano> erros;
    const std::optional<Plano> plano = LePlano(csv, erros);
    QVERIFY2(plano, qPrintable(Textos(erros).join(u'\n')));
    const std::optional<QList<UnidadePlano>> unidades = ConfrontaPlano(*plano, procura, Proprios, erros);
    // The faults must match exactly and in order, not merely contain the expected ones.
    QCOMPARE(Textos(erros), faltas);
    // Refused whole, before anything is sent, or accepted with no fault at all.
    QCOMPARE(unidades.has_value(), faltas.isEmpty());
    // Each fault here comes from the search's checks, and none is a note.
    for (const FaltaPlano &f : erros)
        QVERIFY(f.daProcura() && !f.nota());
}

void TstSitePlano::passosRoteada()
{
    // A unit reached through a router: every command to its address, its address change too.
    QList<FaltaPlano> erros;
    // 00201 moves within its /24 and gets a name.
    const std::optional<Plano> plano = LePlano("serial,ip,name\n201,10.39.0.30,PORTAO\n", erros);
    QVERIFY(plano);
    const auto unidades = ConfrontaPlano(*plano, {Roteada(u"10.39.0.10"_s, u"00201"_s)}, Proprios, erros);
    QVERIFY2(unidades, qPrintable(Textos(erros).join(u'\n')));
    const std::vector<PassoPlano> p = PassosDe(unidades->first());
    QCOMPARE(p.size(), size_t(2));
    QCOMPARE(p[0].passo.comando, u"$TIPL01003900003000201#"_s);
    // No broadcast: the command goes straight to its current address, which a router passes.
    QCOMPARE(p[0].passo.destino, u"10.39.0.10"_s);
    // A reply from either address, old or new, is accepted.
    QCOMPARE(p[0].passo.origens, (QStringList{u"10.39.0.10"_s, u"10.39.0.30"_s}));
    // The name goes to the new address once the unit has moved.
    QCOMPARE(p[1].passo.destino, u"10.39.0.30"_s);
}

void TstSitePlano::comoPlanilha_data()
{
    // What a spreadsheet does to a plan: the plan read to the values the installer meant (one line
    // per unit, by Descreve) or refused (no lines), and what is said about it (errors and notes).
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QStringList>("mensagens");

    // Saved by LibreOffice Calc in a pt-BR locale (planilhas/README.md).
    QTest::newRow("libreoffice: addresses as numbers, Err:502, dash")
        << Planilha(u"erros-ptbr.csv"_s) << QStringList()
        << QStringList{u"line 3, name: \"Err:502\" is a spreadsheet's error (a formula that failed), not a value"_s,
                       u"line 4, name: \"#NUM!\" is a spreadsheet's error"_s, u"line 2, server: 10100100100 read as 10.100.100.100"_s,
                       u"line 3, server: 192168100200 read as 192.168.100.200"_s, u"line 3, mask: 255255255128 read as 255.255.255.128"_s,
                       u"line 2, name: PORTÃO – A stored as PORTAO - A (– as -)"_s};
    // A sample file with a title line and the window's labels; it is read, with a note for the
    // skipped line and one for a restored address.
    QTest::newRow("libreoffice: title, window's labels, notes")
        << Planilha(u"titulo-ptbr.csv"_s)
        << QStringList{u"01234 name=RECEPCAO ip=10.38.1.1 server=10.100.100.100 mask=255.255.255.0 in-port=3000 out-port=3001 reader=Wiegand"_s,
                       u"01235 name=GARAGEM - SUB ip=10.38.1.2 server=192.168.100.200 mask=255.255.255.128 in-port=3000 "
                       u"out-port=3001 reader=Código Barras Sulbex"_s}
        << QStringList{u"line 1 skipped: the header is line 3, the first with a \"serial\" column"_s,
                       u"line 4, server: 10100100100 read as 10.100.100.100"_s};
    // Workbooks and UTF-16 text are told apart and refused with how to save them as CSV.
    QTest::newRow("libreoffice: xlsx") << Planilha(u"titulo.xlsx"_s) << QStringList()
                                       << QStringList{u"this is an .xlsx workbook, not CSV text: save it as CSV"_s};
    QTest::newRow("libreoffice: ods") << Planilha(u"titulo.ods"_s) << QStringList()
                                      << QStringList{u"this is an .ods spreadsheet, not CSV text: save it as CSV"_s};
    QTest::newRow("libreoffice: utf-16 text") << Planilha(u"titulo-unicode.txt"_s) << QStringList()
                                              << QStringList{u"this is UTF-16 text (Excel's \"Unicode text\"), not CSV"_s};
    // The workbook signature followed by an ESC sequence; the message names the format and, as
    // comoPlanilha checks, carries no control character.
    QTest::newRow("old excel workbook") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\x1B[2J", 14) << QStringList()
                                        << QStringList{u"this is an .xls workbook"_s};
    // A NUL in the header; the explicit length 11 keeps it.
    QTest::newRow("nul bytes") << QByteArray("serial\0,ip\n", 11) << QStringList() << QStringList{u"holds NUL bytes"_s};

    // A formula's error is never a value, in any column that is read.
    QTest::newRow("Err:502 as a name") << QByteArray("serial,name\n1,Err:502\n") << QStringList()
                                       << QStringList{u"line 2, name: \"Err:502\" is a spreadsheet's error"_s};
    QTest::newRow("#N/A as an address") << QByteArray("serial,ip\n1,#N/A\n") << QStringList()
                                        << QStringList{u"line 2, ip: \"#N/A\" is a spreadsheet's error"_s};
    QTest::newRow("#VALOR! as a serial") << QByteArray("serial,name\n#VALOR!,A\n") << QStringList()
                                         << QStringList{u"line 2, serial: \"#VALOR!\" is a spreadsheet's error"_s};
    QTest::newRow("#NOME? as a reader") << QByteArray("serial,reader\n1,#NOME?\n") << QStringList()
                                        << QStringList{u"line 2, reader: \"#NOME?\" is a spreadsheet's error"_s};
    QTest::newRow("#N/D as a port") << QByteArray("serial,in_port\n1, #N/D \n") << QStringList()
                                    << QStringList{u"line 2, in_port: \"#N/D\" is a spreadsheet's error"_s};
    // model is ignored, so a failed formula in it is no fault.
    QTest::newRow("an error in an ignored column") << QByteArray("serial,model\n1,Err:508\n") << QStringList{u"00001"_s} << QStringList();

    // Addresses a pt-BR sheet saved as numbers, and serial numbers with a thousands separator.
    QTest::newRow("addresses as numbers") << QByteArray("serial,ip,server,gateway,mask\n1,1100100100,10100100100,192168100254,255255255000\n")
                                          << QStringList{u"00001 ip=1.100.100.100 server=10.100.100.100 gateway=192.168.100.254 mask=255.255.255.0"_s}
                                          << QStringList{u"line 2, ip: 1100100100 read as 1.100.100.100"_s,
                                                         u"line 2, mask: 255255255000 read as 255.255.255.0"_s};
    QTest::newRow("a number with a part above 255") << QByteArray("serial,server\n1,10300100100\n") << QStringList()
                                                    << QStringList{u"line 2, server: \"10300100100\" is not a dotted IPv4 address"_s};
    // Nine digits are refused; ten, as in 1100100100, are the fewest these rows restore.
    QTest::newRow("a number too short for an address") << QByteArray("serial,server\n1,101001001\n") << QStringList()
                                                       << QStringList{u"line 2, server: \"101001001\" is not a dotted IPv4 address"_s};
    // Only address columns are restored, and a number in name is left as typed.
    QTest::newRow("a number in a name stays a name") << QByteArray("serial,name\n1,10100100100\n")
                                                     << QStringList{u"00001 name=10100100100"_s} << QStringList();
    // 12.345 has five digits once the separator is dropped, so it needs no padding.
    QTest::newRow("serial with a thousands separator") << QByteArray("serial;name\n1.234;A\n12.345;B\n")
                                                       << QStringList{u"01234 name=A"_s, u"12345 name=B"_s}
                                                       << QStringList{u"line 2, serial: 1.234 read as 01234"_s,
                                                                      u"line 3, serial: 12.345 read as 12345"_s};

    // The record's own columns are ignored: a record is a plan.
    QTest::newRow("record")
        << QByteArray("\xEF\xBB\xBFserial,ip,model,firmware,name,mac,server,gateway,mask,in_port,out_port,memory,reader,result,setup,"
                      "checked_at,utc_offset\n"
                      "00001,10.38.1.1,DOVOVO Door,0183,PORTA 1,5A 55 56 4F 00 01,10.38.0.1,10.38.0.1,255.255.255.0,3000,3001,"
                      "512 Kbytes,Wiegand,ok,completed,2026-12-15 13:53:55,UTC-03:00\n"
                      "00002,,,,,,,,,,,,,did not answer the search,,,\n")
        << QStringList{u"00001 name=PORTA 1 ip=10.38.1.1 server=10.38.0.1 gateway=10.38.0.1 mask=255.255.255.0 in-port=3000 "
                       u"out-port=3001 reader=Wiegand"_s,
                       u"00002"_s}
        << QStringList();

    // Headers as people write them.
    QTest::newRow("title lines above the header") << "Obra: Condomínio Sol, Bloco A\nData: 15/12/2026\n\nserial;ip\n1;10.38.1.1\n"_ba
                                                  << QStringList{u"00001 ip=10.38.1.1"_s}
                                                  << QStringList{u"lines 1 to 2 skipped: the header is line 4"_s};
    // Labels match regardless of case, accents and doubled spaces. Modelo, Versão FirmWare,
    // Quantidade Memória and Mac Address are ignored, so their x cells raise nothing.
    QTest::newRow("the window's labels") << "Número Série;NOME;ip local;Mascara de rede;PORTA  ENTRADA;Porta Saída;IP Servidor;Roteador;"
                                            "Modelo;Versão FirmWare;Quantidade Memória;Mac Address\n"
                                            "1;A;10.38.1.1;255.255.255.0;3000;3001;10.38.0.1;10.38.0.254;x;x;x;x\n"_ba
                                         << QStringList{u"00001 name=A ip=10.38.1.1 server=10.38.0.1 gateway=10.38.0.254 mask=255.255.255.0 "
                                                        u"in-port=3000 out-port=3001"_s}
                                         << QStringList();
    // série with its accent and Leitora match, and wiegand is matched regardless of case and shown
    // as Wiegand.
    QTest::newRow("série and leitora") << "série,Leitora\n1,wiegand\n"_ba << QStringList{u"00001 reader=Wiegand"_s} << QStringList();
    // Columns headed with #, the bare # too, are ignored.
    QTest::newRow("a notes column") << "serial,# notas,name,#\n1,porta de vidro,A,x\n"_ba << QStringList{u"00001 name=A"_s} << QStringList();
    // The unknown column's sentence lists the accepted names and how to head a notes column.
    QTest::newRow("an unknown column says the names")
        << "serial,obs\n1,x\n"_ba << QStringList()
        << QStringList{u"line 1: unknown column \"obs\" (the columns are serial, ip, name, server, gateway, mask, in_port, out_port "
                       u"and reader, or the window's labels"_s,
                       u"a column headed \"#...\""_s};

    // Characters a spreadsheet or a paste brings into a name: folded and said.
    QTest::newRow("en dash") << "serial,name\n1,BLOCO – PORTÃO\n"_ba << QStringList{u"00001 name=BLOCO - PORTAO"_s}
                             << QStringList{u"line 2, name: BLOCO – PORTÃO stored as BLOCO - PORTAO (– as -)"_s};
    // The em dash folds to a hyphen as the en dash does.
    QTest::newRow("em dash") << "serial,name\n1,A—B\n"_ba << QStringList{u"00001 name=A-B"_s}
                             << QStringList{u"line 2, name: A—B stored as A-B (— as -)"_s};
    // The literal is split so that the hex escape ends before the 1.
    QTest::newRow("no-break space") << "serial,name\n1,PORTA\xC2\xA0"
                                       "1\n"_ba
                                    << QStringList{u"00001 name=PORTA 1"_s}
                                    << QStringList{u"stored as PORTA 1 (no-break space as space)"_s};
    // Curly double and single quotes are folded, and each fold is named.
    QTest::newRow("typographic quotes") << "serial,name\n1,“A” ‘B’\n"_ba << QStringList{u"00001 name=\"A\" 'B'"_s}
                                        << QStringList{u"(“ as \", ” as \", ‘ as ', ’ as ')"_s};
    // Reader names match regardless of case and accent.
    QTest::newRow("reader without its accent") << "serial,reader\n1,codigo barras sulbex\n"_ba
                                               << QStringList{u"00001 reader=Código Barras Sulbex"_s} << QStringList();

    // No control character of the input reaches a message: escaped.
    QTest::newRow("escape in a name") << "serial,name\n1,A\x1B[2JB\n"_ba << QStringList()
                                      << QStringList{u"line 2, name: \"A\\x1B[2JB\" holds a control character"_s};
    // A quoted CR LF stays inside the cell and is shown escaped in the sentence.
    QTest::newRow("line break in a name") << "serial,name\n1,\"A\r\nB\"\n"_ba << QStringList()
                                          << QStringList{u"line 2, name: \"A\\r\\nB\" holds a control character"_s};
    // A line break in a heading is escaped the same way.
    QTest::newRow("line break in a heading") << "serial,\"na\nme\"\n1,A\n"_ba << QStringList()
                                             << QStringList{u"line 1: unknown column \"na\\nme\""_s};
    // A C1 control before the serial is shown as an escape in the message.
    QTest::newRow("C1 control in a serial") << "serial,name\n\xC2\x9B"
                                               "1,A\n"_ba
                                            << QStringList()
                                            << QStringList{u"line 2, serial: \"\\x9B1\" is not a serial number"_s};
    // The zero-width space is a format character; it is shown escaped, and the reader type does
    // not match.
    QTest::newRow("zero-width space in a reader") << "serial,reader\n1,Wie\xE2\x80\x8Bgand\n"_ba << QStringList()
                                                  << QStringList{u"line 2, reader: \"Wie\\u200Bgand\" is not a reader type"_s};
}

void TstSitePlano::comoPlanilha()
{
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, linhas);
    QFETCH(QStringList, mensagens);

    QList<FaltaPlano> erros;
    QList<FaltaPlano> avisos;
    // Notes go to avisos, and the sentences of both lists are searched.
    const std::optional<Plano> plano = LePlano(csv, erros, &avisos);
    const QStringList todas = Textos(erros) + Textos(avisos);
    // An empty linhas means the plan must be refused.
    QCOMPARE(plano.has_value(), !linhas.isEmpty());
    if (plano)
        QCOMPARE(Descreve(*plano), linhas);
    // Each expected message need only be contained in some sentence; extra messages are allowed.
    for (const QString &m : mensagens)
        QVERIFY2(std::any_of(todas.cbegin(), todas.cend(), [&](const QString &e) { return e.contains(m); }),
                 qPrintable(m + u"\n not in:\n"_s + todas.join(u'\n')));
    // No sentence may carry a control or format character, so input text must be shown escaped.
    for (const QString &m : todas)
        QVERIFY2(!TemControle(m), qPrintable(m));
}

void TstSitePlano::registroEhPlano()
{
    // The site's record as "apply --record" writes it, read back as the plan: nothing to change,
    // and the unit that never answered is still the plan's, to fail again when it runs.
    const QList<UnidadeAchada> procura{Unidade(u"10.38.0.30"_s, u"00009"_s), Unidade(u"10.38.0.40"_s, u"00005"_s, false)};
    // Three entries: two units found and seen, and 00077, known only by its serial.
    std::vector<AndamentoUnidade> andamentos(3);
    for (int i = 0; i < 2; ++i) {
        andamentos[i].unidade.linha.serie = procura.at(i).NumeroSerie;
        andamentos[i].unidade.achada = procura.at(i);
        andamentos[i].vista = procura.at(i);
        andamentos[i].vistaEm = QDateTime::currentDateTime();
    }
    // Reader 6 and a finished setup go into the record, and the reader must come back as 6.
    andamentos[0].unidade.linha.leitora = 6;
    andamentos[0].provisionamento.estado = ProvisionamentoPlano::Estado::Concluida;
    // Only its serial is set.
    andamentos[2].unidade.linha.serie = u"00077"_s;

    QList<FaltaPlano> erros;
    QList<FaltaPlano> avisos;
    // The record read as a plan gives no notes: its own columns are known and ignored.
    const std::optional<Plano> plano = LePlano(TextoRegistro(andamentos).toUtf8(), erros, &avisos);
    QVERIFY2(plano, qPrintable(Textos(erros).join(u'\n')));
    QCOMPARE(Textos(avisos), QStringList());
    QCOMPARE(plano->linhas.size(), 3);
    QCOMPARE(plano->linhas.at(0).leitora, std::optional<int>(6));
    // Checked against the two units found.
    const auto unidades = ConfrontaPlano(*plano, procura, Proprios, erros);
    QVERIFY2(unidades, qPrintable(Textos(erros).join(u'\n')));
    QVERIFY(unidades->at(0).mudancas.isEmpty());
    QVERIFY(unidades->at(1).mudancas.isEmpty());
    // 00077 stays in the plan although the search never found it.
    QVERIFY(!unidades->at(2).achada);
}

// Defines main, which runs every slot without a QApplication; the definitions after it are still
// members of the class.
QTEST_APPLESS_MAIN(TstSitePlano)
void TstSitePlano::faixasDoPlano_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("dadas"); // ranges given elsewhere (apply's --range)
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<qint64>("tamanho");
    QTest::addColumn<QString>("falta");

    // One unit row shared by all but one case; the range lines go above it.
    const QByteArray corpo = "serial,ip\n1,10.38.1.1\n";
    // No range lines and none given: size 0 and no fault.
    QTest::newRow("none") << corpo << QString() << QStringList() << qint64(0) << QString();
    QTest::newRow("none, the given ones kept") << corpo << u"10.40.0.1-10"_s << QStringList() << qint64(10) << QString();
    // A list's commas are the plan's delimiter too: the line reads whole.
    QTest::newRow("read back with their lines") << "# range 10.20.0.0/30\n#RANGE 10.20.1.5, 10.20.1.7-8\n" + corpo << QString()
                                                << QStringList{u"1 10.20.0.0/30"_s, u"2 10.20.1.5, 10.20.1.7-8"_s} << qint64(5) << QString();
    // A title and a range line, both with trailing empty cells from semicolons; the range keeps
    // its line number 2 and counts one address.
    QTest::newRow("beside a title, semicolons") << QByteArray("Site A;;\n# range 10.20.0.7;;\nserial;ip\n1;10.38.1.1\n") << QString()
                                                << QStringList{u"2 10.20.0.7"_s} << qint64(1) << QString();
    // The given 1-10 and the plan's 8-12 overlap, and 8 to 10 count once, so the total is twelve.
    QTest::newRow("merged with the given ones") << "# range 10.40.0.8-12\n" + corpo << u"10.40.0.1-10"_s << QStringList{u"1 10.40.0.8-12"_s}
                                                << qint64(12) << QString();
    QTest::newRow("a bad one by its line") << "# range 10.20.0.0/30\n# range 10.20.0.300\n" + corpo << u"10.40.0.1"_s
                                           << QStringList{u"1 10.20.0.0/30"_s, u"2 10.20.0.300"_s} << qint64(1)
                                           << u"plan.csv, line 2: \"10.20.0.300\" is not an address, a block (10.20.0.0/22) or a "
                                              u"range (10.20.0.10-200) of dotted IPv4 addresses"_s;
    // Two commas in a row leave an empty item, and nothing is added.
    QTest::newRow("an empty item") << "# range 10.20.0.1,,10.20.0.3\n" + corpo << QString() << QStringList{u"1 10.20.0.1,,10.20.0.3"_s}
                                   << qint64(0) << u"plan.csv, line 1: an empty item in \"10.20.0.1,,10.20.0.3\""_s;
    // The limit holds for the whole: each part alone is within it.
    QTest::newRow("too many in all") << "# range 10.20.0.0/29\n" + corpo << u"10.40.0.0/16"_s << QStringList{u"1 10.20.0.0/29"_s}
                                     << qint64(65534)
                                     << u"the ranges hold 65540 addresses; one search sweeps at most 65536 (a /16): split them into "
                                        u"several searches"_s;
}

void TstSitePlano::faixasDoPlano()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, dadas);
    QFETCH(QStringList, linhas);
    QFETCH(qint64, tamanho);
    QFETCH(QString, falta);

    QList<FaltaPlano> erros, avisos;
    const std::optional<Plano> plano = LePlano(csv, erros, &avisos);
    QVERIFY2(plano, qPrintable(Textos(erros).join(u'\n')));
    // The rows are read as without the lines, which are not lines skipped above the header either.
    QCOMPARE(Descreve(*plano), QStringList{u"00001 ip=10.38.1.1"_s});
    QStringList lidas;
    // Each range keeps its line in the file and its text after the keyword.
    for (const FaixaPlano &f : plano->faixas)
        lidas << QString::number(f.linha) + u' ' + f.texto;
    QCOMPARE(lidas, linhas);
    // Only the Site case has a title line above the header, which is skipped with a note;
    // elsewhere the range lines bring no note.
    if (!csv.startsWith("Site"))
        QVERIFY2(avisos.isEmpty(), qPrintable(Textos(avisos).join(u'\n')));

    FaixaEnderecos faixa;
    // AcrescentaFaixa answers nullopt when the given ranges are taken.
    if (!dadas.isEmpty())
        QVERIFY(AcrescentaFaixa(faixa, dadas) == std::nullopt);
    // Merges the plan's ranges into faixa and returns a fault when one is bad or the total is too
    // large.
    const std::optional<FaltaFaixa> f = JuntaFaixasPlano(faixa, plano->faixas);
    // The fault's sentence names the file given and, for a bad range, its line.
    QCOMPARE(f ? TextoFaltaFaixa(*f, u"plan.csv"_s) : QString(), falta);
    QCOMPARE(faixa.tamanho(), tamanho); // a fault leaves the given ones as they were
}

#include "tst_motor_plano.moc"
