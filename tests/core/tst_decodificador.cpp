/*
 * Checks DecodificaResposta, which fills a UnidadeRemota slot from a discovery reply and the
 * sender's address, and also checks EntradaLista and MacDaSerie. RespostaDescoberta builds each
 * reply from a CamposDescoberta in the 496, 486 or 137 form. Each decoding case compares the slot,
 * field by field through Descreve, with a unit built by hand from Completa. The data functions
 * share the reply and expected columns that colunas sets up. formas covers accepted input,
 * danificadas covers wrong lengths and non-numeric fields, and naoDeixaValoresAntigos decodes over
 * a slot already filled by OutraUnidade, so any field left unwritten shows up.
 */
#include "unidades/decodificador.h"

#include "comum/respostas.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Registers UnidadeRemota with the meta-type system so it can be a QTest column type and be read
// back with QFETCH.
Q_DECLARE_METATYPE(UnidadeRemota)

namespace {

// Serial 12345: its MAC address (30 39) has two different bytes.
struct CamposResposta : CamposDescoberta
{
    // Only the serial departs from the CamposDescoberta defaults, so every row starts from serial
    // 12345 = 0x3039, whose MAC tail 30 39 would show if the two bytes were swapped.
    CamposResposta() { serie = u"12345"_s; }
};

// This is the sender address passed to DecodificaResposta; expected units take IPLocal from it
// even when nothing else decodes.
const QString Remetente = u"192.168.0.20"_s;

// One line per field, so a failed comparison names the field.
QStringList Descreve(const UnidadeRemota &u)
{
    return {u"Nome="_s + u.Nome,
            u"Modelo="_s + u.Modelo,
            u"VersaoFirmware="_s + u.VersaoFirmware,
            u"NumeroSerie="_s + u.NumeroSerie,
            u"Memoria="_s + u.Memoria,
            u"MacAddress="_s + u.MacAddress,
            u"IPLocal="_s + u.IPLocal,
            u"IPServidor="_s + u.IPServidor,
            u"Roteador="_s + u.Roteador,
            u"Mascara="_s + u.Mascara,
            u"PortaEntrada="_s + QString::number(u.PortaEntrada),
            u"PortaSaida="_s + QString::number(u.PortaSaida)};
}

// What the default fields of CamposResposta decode to.
UnidadeRemota Completa()
{
    // 512 Kbytes is the model-D value when the memory indicator is not 000, as the table in
    // formas_data lists.
    UnidadeRemota u;
    u.Nome = u"PORTARIA"_s;
    u.Modelo = u"DOVOVO Door"_s;
    u.VersaoFirmware = u"0183"_s;
    u.NumeroSerie = u"12345"_s;
    u.Memoria = u"512 Kbytes"_s;
    // The last two bytes are the serial 12345 in hexadecimal; every expected MAC in this file
    // starts with the same four bytes.
    u.MacAddress = u"5A 55 56 4F 30 39"_s;
    u.IPLocal = Remetente;
    u.IPServidor = u"192.168.0.1"_s;
    u.Roteador = u"192.168.0.254"_s;
    u.Mascara = u"255.255.255.0"_s;
    u.PortaEntrada = 3000;
    u.PortaSaida = 3001;
    return u;
}

// A unit of an earlier search, with every field different from the ones above.
UnidadeRemota OutraUnidade()
{
    UnidadeRemota u;
    u.Nome = u"ANTIGA"_s;
    u.Modelo = u"DOVOVO Generic"_s;
    u.VersaoFirmware = u"0170"_s;
    u.NumeroSerie = u"00007"_s;
    u.Memoria = u"1024 Kbytes"_s;
    u.MacAddress = u"5A 55 56 4F 00 07"_s;
    u.IPLocal = u"10.0.0.7"_s;
    u.IPServidor = u"10.0.0.1"_s;
    u.Roteador = u"10.0.0.254"_s;
    u.Mascara = u"255.0.0.0"_s;
    u.PortaEntrada = 1111;
    u.PortaSaida = 2222;
    return u;
}

} // namespace

class TestDecodificador : public QObject
{
    Q_OBJECT

private slots:
    void formas_data();
    void formas();
    void danificadas_data();
    void danificadas();
    void naoDeixaValoresAntigos_data();
    void naoDeixaValoresAntigos();
    void entradaLista_data();
    void entradaLista();
    void mac_data();
    void mac();

private:
    // Static because it only adds columns to the current QTest data table, so it must run at the
    // top of each decoding data function, before any row is added.
    static void colunas();
};

// Columns shared by the decoding tests: the reply, and what the slot must hold after it.
void TestDecodificador::colunas()
{
    QTest::addColumn<QString>("resposta");
    QTest::addColumn<UnidadeRemota>("esperada");
}

void TestDecodificador::formas_data()
{
    colunas();

    // base keeps every default field, so rows built on it expect Completa unchanged.
    const CamposResposta base;
    const UnidadeRemota completa = Completa();

    // The long and short forms of the default reply decode to the same unit.
    QTest::newRow("496 D") << RespostaDescoberta(base, 496, EnchimentoVisivel) << completa;
    QTest::newRow("137 D") << RespostaDescoberta(base, 137, EnchimentoVisivel) << completa;

    // Model and memory: the indicator exists only in the long forms; in the 137 form it reads as
    // empty, which is not "000".
    struct Modelo
    {
        char16_t letra;
        const char16_t *texto;
        const char16_t *com000;
        const char16_t *sem000;
    };
    // Each entry holds a model letter, the expected model text, the memory text with indicator
    // 000, and the memory text without it. Unknown letters and the lower-case d give an empty
    // model and the larger memory of the non-D models.
    const Modelo modelos[] = {
        {u'D', u"DOVOVO Door", u"256 Kbytes", u"512 Kbytes"},
        {u'G', u"DOVOVO Generic", u"512 Kbytes", u"1024 Kbytes"},
        {u'P', u"DOVOVO Time&Clock", u"512 Kbytes", u"1024 Kbytes"},
        {u'C', u"DOVOVO TurnStile", u"512 Kbytes", u"1024 Kbytes"},
        {u'X', u"", u"512 Kbytes", u"1024 Kbytes"},
        {u'd', u"", u"512 Kbytes", u"1024 Kbytes"},
    };
    for (const Modelo &m : modelos) {
        // Every letter is tried in both lengths and with both indicators, giving 6 × 2 × 2 = 24
        // rows.
        for (const int tamanho : {496, 137}) {
            for (const bool com000 : {true, false}) {
                CamposResposta c;
                c.modelo = QChar(m.letra);
                c.memoria = com000 ? u"000"_s : u"100"_s;
                UnidadeRemota u = completa;
                u.Modelo = QString::fromUtf16(m.texto);
                // The 000 text is expected only in the 496 form: for example, D in the 137 form
                // with 000 still gives 512 Kbytes.
                u.Memoria = QString::fromUtf16(com000 && tamanho != 137 ? m.com000 : m.sem000);
                QTest::addRow("%d %c memoria %s", tamanho, char(m.letra), com000 ? "000" : "100")
                    << RespostaDescoberta(c, tamanho, EnchimentoVisivel) << u;
            }
        }
    }
    {
        CamposResposta c;
        // Only the exact text 000 counts; 00 followed by a blank takes the default memory of
        // Completa.
        c.memoria = u"00 "_s;
        QTest::newRow("memoria quase 000") << RespostaDescoberta(c, 496, EnchimentoVisivel) << completa;
    }

    // The 486 form ends with the first character of the input port; the output port lies beyond it.
    {
        CamposResposta c;
        c.portaEntrada = u"54321"_s;
        UnidadeRemota u = completa;
        // From 54321 only the 5 falls inside the form, so the input port is 5.
        u.PortaEntrada = 5;
        u.PortaSaida = 0;
        QTest::newRow("486 porta de entrada de um digito") << RespostaDescoberta(c, 486, EnchimentoVisivel) << u;
    }
    {
        // The first character of the default input port reads as 0, so both ports come out 0.
        UnidadeRemota u = completa;
        u.PortaEntrada = 0;
        u.PortaSaida = 0;
        QTest::newRow("486 porta de entrada 0") << RespostaDescoberta(base, 486, EnchimentoVisivel) << u;
    }
    {
        CamposResposta c;
        // A blank as the only character read gives port 0 rather than an error.
        c.portaEntrada = u" 4321"_s;
        UnidadeRemota u = completa;
        u.PortaEntrada = 0;
        u.PortaSaida = 0;
        QTest::newRow("486 branco na porta de entrada") << RespostaDescoberta(c, 486, EnchimentoVisivel) << u;
    }

    // Name: every character of code 32 or below goes from both ends, inner blanks stay.
    {
        CamposResposta c;
        // The leading code-1 character and blank go, as do the trailing tab and blank; the two
        // blanks between RECEPCAO and A stay.
        c.nome = u"\u0001 RECEPCAO  A\t "_s;
        UnidadeRemota u = completa;
        u.Nome = u"RECEPCAO  A"_s;
        QTest::newRow("nome com brancos nas pontas") << RespostaDescoberta(c, 496, EnchimentoVisivel) << u;
    }
    {
        CamposResposta c;
        // Fifteen blanks trim to an empty name, in the short form too.
        c.nome = QString(15, u' ');
        UnidadeRemota u = completa;
        u.Nome.clear();
        QTest::newRow("nome de brancos") << RespostaDescoberta(c, 137, EnchimentoVisivel) << u;
    }
    {
        CamposResposta c;
        // Fifteen non-blank characters come back whole, so the last one is not cut off.
        c.nome = u"ABCDEFGHIJKLMNO"_s;
        UnidadeRemota u = completa;
        u.Nome = c.nome;
        QTest::newRow("nome de quinze") << RespostaDescoberta(c, 496, EnchimentoVisivel) << u;
    }

    // Serial number and MAC address.
    {
        CamposResposta c;
        // Serial 0 gives MAC tail 00 00, and the serial text keeps its leading zeros.
        c.serie = u"00000"_s;
        UnidadeRemota u = completa;
        u.NumeroSerie = c.serie;
        u.MacAddress = u"5A 55 56 4F 00 00"_s;
        QTest::newRow("serie 00000") << RespostaDescoberta(c, 496, EnchimentoVisivel) << u;
    }
    {
        CamposResposta c;
        // 65535 = 0xFFFF is the largest serial that still gets a MAC.
        c.serie = u"65535"_s;
        UnidadeRemota u = completa;
        u.NumeroSerie = c.serie;
        u.MacAddress = u"5A 55 56 4F FF FF"_s;
        QTest::newRow("serie 65535") << RespostaDescoberta(c, 137, EnchimentoVisivel) << u;
    }
    {
        // Outside 0 to 65535 the MAC address is left empty; the rest decodes on.
        CamposResposta c;
        c.serie = u"99999"_s;
        UnidadeRemota u = completa;
        u.NumeroSerie = c.serie;
        u.MacAddress.clear();
        QTest::newRow("serie 99999") << RespostaDescoberta(c, 496, EnchimentoVisivel) << u;
        // c and u are reused here, so only the serial changes from row to row; 65536 is one past
        // the range.
        c.serie = u"65536"_s;
        u.NumeroSerie = c.serie;
        QTest::newRow("serie 65536") << RespostaDescoberta(c, 496, EnchimentoVisivel) << u;
        // -0001 reads as the number -1 and so does not stop the decoding, but it falls below the
        // range and the MAC stays empty.
        c.serie = u"-0001"_s;
        u.NumeroSerie = c.serie;
        QTest::newRow("serie negativa") << RespostaDescoberta(c, 496, EnchimentoVisivel) << u;
    }
    {
        CamposResposta c;
        // A leading blank is accepted: 1234 = 0x04D2 gives tail 04 D2, and the serial text keeps
        // the blank. A trailing blank stops the decoding instead, as danificadas_data shows.
        c.serie = u" 1234"_s;
        UnidadeRemota u = completa;
        u.NumeroSerie = c.serie;
        u.MacAddress = u"5A 55 56 4F 04 D2"_s;
        QTest::newRow("serie com branco a esquerda") << RespostaDescoberta(c, 496, EnchimentoVisivel) << u;
    }

    // Firmware and addresses are taken as they come.
    {
        CamposResposta c;
        c.firmware = u"A1b?"_s;
        // An address is four groups of three digits with leading zeros dropped, so 010 000 000 005
        // becomes 10.0.0.5. No group is range-checked, so 999 passes through.
        c.servidor = u"010000000005"_s;
        c.roteador = u"999000000000"_s;
        c.mascara = u"000000000000"_s;
        c.portaEntrada = u"00000"_s;
        // Ports are not range-checked either: 99999 stays 99999.
        c.portaSaida = u"99999"_s;
        UnidadeRemota u = completa;
        u.VersaoFirmware = c.firmware;
        u.IPServidor = u"10.0.0.5"_s;
        u.Roteador = u"999.0.0.0"_s;
        u.Mascara = u"0.0.0.0"_s;
        u.PortaEntrada = 0;
        u.PortaSaida = 99999;
        QTest::newRow("valores nas pontas") << RespostaDescoberta(c, 496, EnchimentoVisivel) << u;
    }
}

void TestDecodificador::formas()
{
    QFETCH(QString, resposta);
    QFETCH(UnidadeRemota, esperada);

    // The slot starts empty, so only decoded fields and IPLocal can differ from a default
    // UnidadeRemota.
    UnidadeRemota unidade;
    DecodificaResposta(unidade, Remetente, resposta);
    QCOMPARE(Descreve(unidade), Descreve(esperada));
}

void TestDecodificador::danificadas_data()
{
    colunas();

    UnidadeRemota vazia;
    // Even an undecoded reply sets IPLocal to the sender; every other field keeps its default.
    vazia.IPLocal = Remetente;

    // Other lengths are not decoded at all.
    const QString longa = RespostaDescoberta(CamposResposta{}, 496, EnchimentoVisivel);
    const QString curta = RespostaDescoberta(CamposResposta{}, 137, EnchimentoVisivel);
    // These rows sit one character either side of 137, 486 and 496, plus the bare prefix and a
    // reply of 1000 characters.
    QTest::newRow("so o prefixo") << u"@VVCOK"_s << vazia;
    QTest::newRow("136") << curta.left(136) << vazia;
    QTest::newRow("138") << curta + u'*' << vazia;
    QTest::newRow("485") << longa.left(485) << vazia;
    QTest::newRow("487") << longa.left(487) << vazia;
    QTest::newRow("495") << longa.left(495) << vazia;
    QTest::newRow("497") << longa + u'*' << vazia;
    QTest::newRow("1000") << longa + QString(504, u'*') << vazia;

    // A field that is not a number ends the decoding there: what came before stays, the rest is empty.
    const UnidadeRemota completa = Completa();
    // Each broken field is tried in both the 496 and 137 forms and must stop the decoding at the
    // same field in each.
    for (const int tamanho : {496, 137}) {
        {
            CamposResposta c;
            // The serial is stored as text before its numeric check fails, so it stays while the
            // MAC and every later field are empty.
            c.serie = u"12a45"_s;
            UnidadeRemota u = completa;
            u.NumeroSerie = c.serie;
            u.MacAddress.clear();
            u.IPServidor.clear();
            u.Roteador.clear();
            u.Mascara.clear();
            u.PortaEntrada = 0;
            u.PortaSaida = 0;
            QTest::addRow("%d letra na serie", tamanho) << RespostaDescoberta(c, tamanho, EnchimentoVisivel) << u;
            // A trailing blank fails the check, unlike the leading blank accepted in formas_data.
            c.serie = u"1234 "_s;
            u.NumeroSerie = c.serie;
            QTest::addRow("%d branco no fim da serie", tamanho) << RespostaDescoberta(c, tamanho, EnchimentoVisivel) << u;
        }
        {
            CamposResposta c;
            // The letter O in place of a zero fails the server address; the serial and MAC before
            // it stay.
            c.servidor = u"192168000O01"_s;
            UnidadeRemota u = completa;
            u.IPServidor.clear();
            u.Roteador.clear();
            u.Mascara.clear();
            u.PortaEntrada = 0;
            u.PortaSaida = 0;
            QTest::addRow("%d letra no servidor", tamanho) << RespostaDescoberta(c, tamanho, EnchimentoVisivel) << u;
        }
        {
            CamposResposta c;
            c.roteador = u"192A68000254"_s;
            UnidadeRemota u = completa;
            u.Roteador.clear();
            u.Mascara.clear();
            u.PortaEntrada = 0;
            u.PortaSaida = 0;
            QTest::addRow("%d letra no roteador", tamanho) << RespostaDescoberta(c, tamanho, EnchimentoVisivel) << u;
        }
        {
            CamposResposta c;
            // Blanks fail a numeric group just as letters do.
            c.mascara = u"255255255   "_s;
            UnidadeRemota u = completa;
            u.Mascara.clear();
            u.PortaEntrada = 0;
            u.PortaSaida = 0;
            QTest::addRow("%d brancos na mascara", tamanho) << RespostaDescoberta(c, tamanho, EnchimentoVisivel) << u;
        }
        {
            CamposResposta c;
            c.portaEntrada = u"03O00"_s;
            UnidadeRemota u = completa;
            u.PortaEntrada = 0;
            u.PortaSaida = 0;
            QTest::addRow("%d letra na porta de entrada", tamanho) << RespostaDescoberta(c, tamanho, EnchimentoVisivel) << u;
        }
        {
            CamposResposta c;
            // The output port is the last field, so only it is lost.
            c.portaSaida = u"3001 "_s;
            UnidadeRemota u = completa;
            u.PortaSaida = 0;
            QTest::addRow("%d branco no fim da porta de saida", tamanho) << RespostaDescoberta(c, tamanho, EnchimentoVisivel) << u;
        }
    }
}

void TestDecodificador::danificadas()
{
    QFETCH(QString, resposta);
    QFETCH(UnidadeRemota, esperada);

    UnidadeRemota unidade;
    DecodificaResposta(unidade, Remetente, resposta);
    QCOMPARE(Descreve(unidade), Descreve(esperada));
}

void TestDecodificador::naoDeixaValoresAntigos_data()
{
    // Decoded into a slot that an earlier search's unit used: the fields the decoding does not
    // reach must not show that unit.
    colunas();

    UnidadeRemota vazia;
    vazia.IPLocal = Remetente;
    // A wrong length must clear every field of the earlier unit, except IPLocal, which takes the
    // sender.
    QTest::newRow("outro tamanho") << RespostaDescoberta(CamposResposta{}, 137, EnchimentoVisivel) + u'*' << vazia;

    {
        CamposResposta c;
        // An unknown letter clears the model rather than keeping the old one, and the memory takes
        // the non-D value of 1024 Kbytes.
        c.modelo = u'Z';
        UnidadeRemota u = Completa();
        u.Modelo.clear();
        u.Memoria = u"1024 Kbytes"_s;
        QTest::newRow("letra de modelo desconhecida") << RespostaDescoberta(c, 496, EnchimentoVisivel) << u;
    }
    {
        CamposResposta c;
        // The decoding stops at the router, so the old router, mask and ports must give way to
        // empty text and 0.
        c.roteador = u"abc168000254"_s;
        UnidadeRemota u = Completa();
        u.Roteador.clear();
        u.Mascara.clear();
        u.PortaEntrada = 0;
        u.PortaSaida = 0;
        QTest::newRow("parada no roteador") << RespostaDescoberta(c, 137, EnchimentoVisivel) << u;
    }
    {
        CamposResposta c;
        // In the 486 form a one-character input port reads 7, and the output port, beyond the
        // form, is reset to 0 rather than keeping 2222.
        c.portaEntrada = u"7"_s;
        UnidadeRemota u = Completa();
        u.PortaEntrada = 7;
        u.PortaSaida = 0;
        QTest::newRow("486 sem porta de saida") << RespostaDescoberta(c, 486, EnchimentoVisivel) << u;
    }
}

void TestDecodificador::naoDeixaValoresAntigos()
{
    QFETCH(QString, resposta);
    QFETCH(UnidadeRemota, esperada);

    // Every field of OutraUnidade differs from what the rows expect, so any field the decoding
    // leaves unwritten fails the comparison.
    UnidadeRemota unidade = OutraUnidade();
    DecodificaResposta(unidade, Remetente, resposta);
    QCOMPARE(Descreve(unidade), Descreve(esperada));
}

void TestDecodificador::entradaLista_data()
{
    QTest::addColumn<QString>("remetente");
    QTest::addColumn<QString>("resposta");
    QTest::addColumn<QString>("entrada");

    CamposResposta c;
    c.serie = u"01234"_s;
    // The entry is the sender, two blanks, then SN: and the serial text.
    QTest::newRow("decodificada") << u"192.168.0.20"_s << RespostaDescoberta(c, 496, EnchimentoVisivel) << u"192.168.0.20  SN:01234"_s;
    c.serie = u"12a45"_s;
    // A serial that stops the decoding still appears, since it is stored before its check.
    QTest::newRow("serie que nao e numero") << u"10.1.2.3"_s << RespostaDescoberta(c, 137, EnchimentoVisivel) << u"10.1.2.3  SN:12a45"_s;
    // Cut to 100 characters, the reply is not decoded, so the serial part is empty.
    QTest::newRow("nao decodificada") << u"192.168.0.20"_s << RespostaDescoberta(c, 137, EnchimentoVisivel).left(100)
                                      << u"192.168.0.20  SN:"_s;
}

void TestDecodificador::entradaLista()
{
    QFETCH(QString, remetente);
    QFETCH(QString, resposta);
    QFETCH(QString, entrada);

    UnidadeRemota unidade;
    DecodificaResposta(unidade, remetente, resposta);
    QCOMPARE(EntradaLista(unidade), entrada);
}

void TestDecodificador::mac_data()
{
    QTest::addColumn<qint32>("serie");
    QTest::addColumn<QString>("mac");

    QTest::newRow("12345") << 12345 << u"5A 55 56 4F 30 39"_s;
    QTest::newRow("0") << 0 << u"5A 55 56 4F 00 00"_s;
    // 255 = 0x00FF: each byte is written as two upper-case hex digits, so the high byte shows as
    // 00.
    QTest::newRow("255") << 255 << u"5A 55 56 4F 00 FF"_s;
    QTest::newRow("65535") << 65535 << u"5A 55 56 4F FF FF"_s;
    // Outside 0 to 65535, on either side, MacDaSerie gives an empty string.
    QTest::newRow("65536") << 65536 << QString();
    QTest::newRow("99999") << 99999 << QString();
    QTest::newRow("-1") << -1 << QString();
}

void TestDecodificador::mac()
{
    QFETCH(qint32, serie);
    QFETCH(QString, mac);

    QCOMPARE(MacDaSerie(serie), mac);
}

// Every slot calls plain functions only, so QTEST_APPLESS_MAIN runs them without an application
// object.
QTEST_APPLESS_MAIN(TestDecodificador)
#include "tst_decodificador.moc"
