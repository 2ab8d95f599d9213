/*
 * Checks MontaComandoConfiguracao, which compares the boxes of the configuration window with the
 * stored unit and builds the text command for a changed box. The window is replaced by FonteFalsa,
 * which starts every box from the stored unit and records each message and each aim at the
 * broadcast address. A test can then check both the returned command and the exact order of side
 * effects. Rows change a few boxes through Altera before the call. An invalid box gives a message
 * and the press goes on, while a conversion error ends it with no command.
 */
#include "config/comandoconfiguracao.h"
#include "link/erro.h"

#include <QHash>
#include <QTest>

#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

using Alteracoes = QList<std::pair<CaixaConfiguracao, QString>>;
// Registers the list of (box, text) changes so a row can carry it as a QTest column.
Q_DECLARE_METATYPE(Alteracoes)

namespace {

// These are the entries FonteFalsa records: Avisa prefixes each message with 'aviso: ', and
// ApontaBroadcast logs Broadcast.
const QString AvisoIP = u"aviso: Formato de IP Inválido"_s;
const QString AvisoPorta = u"aviso: Formato de Porta Inválido"_s;
const QString Broadcast = u"aponta broadcast"_s;

// The stored unit every row starts from. Its ports 2000 and 3001 are the ones a port command
// repeats when only the other port changes.
UnidadeRemota UnidadeArmazenada()
{
    UnidadeRemota u;
    u.Nome = u"PORTARIA"_s;
    u.Modelo = u"DOVOVO Door"_s;
    u.VersaoFirmware = u"0183"_s;
    u.NumeroSerie = u"01234"_s;
    u.IPLocal = u"192.168.0.5"_s;
    u.IPServidor = u"192.168.0.1"_s;
    u.Roteador = u"192.168.0.254"_s;
    u.Mascara = u"255.255.255.0"_s;
    u.PortaEntrada = 2000;
    u.PortaSaida = 3001;
    return u;
}

// The window as the press sees it: the boxes start as the stored unit shows them, and every
// message and the aiming at the broadcast address are recorded in the order they happen.
class FonteFalsa : public FonteConfiguracao
{
public:
    // Fills every box from the unit as the window would show it, with ports as plain decimal text,
    // so with no Altera call the rows expect no command.
    explicit FonteFalsa(const UnidadeRemota &unidade) : m_unidade(unidade)
    {
        m_caixas[CaixaConfiguracao::Nome] = unidade.Nome;
        m_caixas[CaixaConfiguracao::IPLocal] = unidade.IPLocal;
        m_caixas[CaixaConfiguracao::IPServidor] = unidade.IPServidor;
        m_caixas[CaixaConfiguracao::Roteador] = unidade.Roteador;
        m_caixas[CaixaConfiguracao::Mascara] = unidade.Mascara;
        m_caixas[CaixaConfiguracao::PortaEntrada] = QString::number(unidade.PortaEntrada);
        m_caixas[CaixaConfiguracao::PortaSaida] = QString::number(unidade.PortaSaida);
    }

    // Stands for the operator typing into one box before the press.
    void Altera(CaixaConfiguracao caixa, const QString &texto) { m_caixas[caixa] = texto; }
    // Gives a callback write access to the stored unit, which Unidade() only returns as const.
    UnidadeRemota &UnidadeArmazenada() { return m_unidade; }
    // Messages and broadcast aims in call order, compared whole against each row's expected list.
    QStringList eventos;
    // Runs while a message is open, as a received datagram may.
    std::function<void(FonteFalsa &)> aoAvisar;

    // value() returns an empty QString for a box never set.
    QString Texto(CaixaConfiguracao caixa) const override { return m_caixas.value(caixa); }
    // Returns the live stored unit, so a change made by aoAvisar is seen on the next read.
    const UnidadeRemota &Unidade() const override { return m_unidade; }
    void Avisa(const QString &mensagem) override
    {
        eventos << u"aviso: "_s + mensagem;
        // The callback runs after the message is logged, so any change it makes comes after that
        // message.
        if (aoAvisar)
            aoAvisar(*this);
    }
    void ApontaBroadcast() override { eventos << Broadcast; }

private:
    UnidadeRemota m_unidade;
    QHash<CaixaConfiguracao, QString> m_caixas;
};

} // namespace

class TestComandoConfiguracao : public QObject
{
    Q_OBJECT

private slots:
    void comando_data();
    void comando();
    void erroDeConversao_data();
    void erroDeConversao();
    void releAUnidadeACadaChecagem();
};

void TestComandoConfiguracao::comando_data()
{
    QTest::addColumn<Alteracoes>("alteracoes");
    QTest::addColumn<QString>("serie"); // the stored serial number
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QStringList>("eventos");

    using C = CaixaConfiguracao;
    // The five-digit serial the local-address command appends after the address field.
    const QString serie = u"01234"_s;

    // With no box changed the result is an empty command and no events.
    QTest::newRow("nada difere") << Alteracoes{} << serie << QString() << QStringList{};

    // Name.
    QTest::newRow("nome de 2") << Alteracoes{{C::Nome, u"AB"_s}} << serie
                               << u"$TNPAB             #"_s << QStringList{};
    // An emptied name is still sent, as fifteen blanks between the prefix and '#'.
    QTest::newRow("nome apagado") << Alteracoes{{C::Nome, QString()}} << serie
                                  << u"$TNP               #"_s << QStringList{};
    QTest::newRow("nome de 15") << Alteracoes{{C::Nome, u"ABCDEFGHIJKLMNO"_s}} << serie
                                << u"$TNPABCDEFGHIJKLMNO#"_s << QStringList{};
    QTest::newRow("nome sem escape") << Alteracoes{{C::Nome, u"A#B$C"_s}} << serie
                                     << u"$TNPA#B$C          #"_s << QStringList{};
    // A trailing blank is enough to differ from the stored name, since names are compared as text.
    // The blank then disappears into the padding.
    QTest::newRow("nome so com espaco a mais") << Alteracoes{{C::Nome, u"PORTARIA "_s}} << serie
                                               << u"$TNPPORTARIA       #"_s << QStringList{};

    // Addresses: "IP Local" aims the sender at the broadcast address first, valid or not.
    QTest::newRow("ip local") << Alteracoes{{C::IPLocal, u"192.168.0.50"_s}} << serie
                              << u"$TIPL19216800005001234#"_s << QStringList{Broadcast};
    // With an empty stored serial nothing follows the address field.
    QTest::newRow("ip local sem serie") << Alteracoes{{C::IPLocal, u"192.168.0.50"_s}} << QString()
                                        << u"$TIPL192168000050#"_s << QStringList{Broadcast};
    // The aim at broadcast is logged before the message, so it happens ahead of the address check.
    QTest::newRow("ip local invalido") << Alteracoes{{C::IPLocal, u"256.1.1.1"_s}} << serie << QString()
                                       << QStringList{Broadcast, AvisoIP};
    QTest::newRow("ip servidor") << Alteracoes{{C::IPServidor, u"10.0.0.1"_s}} << serie
                                 << u"$TIPS010000000001#"_s << QStringList{};
    QTest::newRow("roteador") << Alteracoes{{C::Roteador, u"192.168.0.1"_s}} << serie
                              << u"$TIPG192168000001#"_s << QStringList{};
    QTest::newRow("mascara") << Alteracoes{{C::Mascara, u"255.255.0.0"_s}} << serie
                             << u"$TIPM255255000000#"_s << QStringList{};
    QTest::newRow("so a forma difere") << Alteracoes{{C::IPServidor, u"192.168.0.01"_s}} << serie
                                       << u"$TIPS192168000001#"_s << QStringList{};
    // An empty address box gives the invalid message and no conversion error.
    QTest::newRow("roteador vazio") << Alteracoes{{C::Roteador, QString()}} << serie << QString()
                                    << QStringList{AvisoIP};
    QTest::newRow("mascara com cinco partes") << Alteracoes{{C::Mascara, u"255.255.255.0.0"_s}} << serie
                                              << QString() << QStringList{AvisoIP};

    // Ports: the other port goes as stored.
    QTest::newRow("porta de entrada") << Alteracoes{{C::PortaEntrada, u"3000"_s}} << serie
                                      << u"$TIPP0300003001#"_s << QStringList{};
    // Ports go as two five-digit fields, input then output, and the unchanged one is taken from
    // the stored unit: here 02000 then 00000.
    QTest::newRow("porta de saida 0") << Alteracoes{{C::PortaSaida, u"0"_s}} << serie
                                      << u"$TIPP0200000000#"_s << QStringList{};
    QTest::newRow("porta 99999") << Alteracoes{{C::PortaEntrada, u"99999"_s}} << serie
                                 << u"$TIPP9999903001#"_s << QStringList{};
    // '$BB8' converts to 3000 and goes out in decimal.
    QTest::newRow("porta em hex") << Alteracoes{{C::PortaEntrada, u"$BB8"_s}} << serie
                                  << u"$TIPP0300003001#"_s << QStringList{};
    // Ports are compared by value, so '02000' and ' 3001' equal the stored 2000 and 3001 and send
    // nothing.
    QTest::newRow("porta igual com zeros") << Alteracoes{{C::PortaEntrada, u"02000"_s}} << serie
                                           << QString() << QStringList{};
    QTest::newRow("porta igual com espaco") << Alteracoes{{C::PortaSaida, u" 3001"_s}} << serie
                                            << QString() << QStringList{};
    // 100000 is above five digits and gives the port message. A negative value or an empty box
    // gives the same message.
    QTest::newRow("porta acima de 99999") << Alteracoes{{C::PortaEntrada, u"100000"_s}} << serie
                                          << QString() << QStringList{AvisoPorta};
    QTest::newRow("porta negativa") << Alteracoes{{C::PortaSaida, u"-5"_s}} << serie << QString()
                                    << QStringList{AvisoPorta};
    QTest::newRow("porta de entrada vazia") << Alteracoes{{C::PortaEntrada, QString()}} << serie
                                            << QString() << QStringList{AvisoPorta};
    // Each port box is checked on its own, so two bad boxes give two messages.
    QTest::newRow("as duas portas vazias")
        << Alteracoes{{C::PortaEntrada, QString()}, {C::PortaSaida, QString()}} << serie << QString()
        << QStringList{AvisoPorta, AvisoPorta};
    // When both ports differ, the output port check comes last and builds from the stored input
    // port 2000, not the typed 3000, so only the output change is sent.
    QTest::newRow("as duas portas diferem")
        << Alteracoes{{C::PortaEntrada, u"3000"_s}, {C::PortaSaida, u"4000"_s}} << serie
        << u"$TIPP0200004000#"_s << QStringList{};

    // The last box that differs and is valid gives the command; a message does not stop the press.
    QTest::newRow("endereco invalido e porta")
        << Alteracoes{{C::IPServidor, u"1.2.3.4.5"_s}, {C::PortaSaida, u"4000"_s}} << serie
        << u"$TIPP0200004000#"_s << QStringList{AvisoIP};
    // Each valid change replaces the command built so far, so the output port command replaces the
    // server address one.
    QTest::newRow("endereco valido e porta")
        << Alteracoes{{C::IPServidor, u"10.0.0.1"_s}, {C::PortaSaida, u"4000"_s}} << serie
        << u"$TIPP0200004000#"_s << QStringList{};
    QTest::newRow("nome e mascara")
        << Alteracoes{{C::Nome, u"AB"_s}, {C::Mascara, u"255.0.0.0"_s}} << serie
        << u"$TIPM255000000000#"_s << QStringList{};
    // The broadcast aim stays in the log even when a later box's command wins.
    QTest::newRow("ip local e servidor")
        << Alteracoes{{C::IPLocal, u"192.168.0.50"_s}, {C::IPServidor, u"10.0.0.1"_s}} << serie
        << u"$TIPS010000000001#"_s << QStringList{Broadcast};
    // A later invalid box logs its message but keeps the name command built before it.
    QTest::newRow("invalido depois nao apaga o anterior")
        << Alteracoes{{C::Nome, u"AB"_s}, {C::IPLocal, u".1.2.3"_s}} << serie
        << u"$TNPAB             #"_s << QStringList{Broadcast, AvisoIP};
    // Every invalid box is reported in order: the local address with its broadcast aim first, then
    // the router, then the port.
    QTest::newRow("dois invalidos e uma porta vazia")
        << Alteracoes{{C::IPLocal, u"1234.1.1.1"_s}, {C::Roteador, u"300.1.1.1"_s}, {C::PortaSaida, QString()}}
        << serie << QString() << QStringList{Broadcast, AvisoIP, AvisoIP, AvisoPorta};
    QTest::newRow("porta invalida depois nao apaga o endereco")
        << Alteracoes{{C::Roteador, u"10.0.0.254"_s}, {C::PortaEntrada, u"-1"_s}} << serie
        << u"$TIPG010000000254#"_s << QStringList{AvisoPorta};
}

void TestComandoConfiguracao::comando()
{
    QFETCH(Alteracoes, alteracoes);
    QFETCH(QString, serie);
    QFETCH(QString, comando);
    QFETCH(QStringList, eventos);

    UnidadeRemota unidade = UnidadeArmazenada();
    // The serial is set before building the source, because FonteFalsa keeps its own copy of the
    // unit.
    unidade.NumeroSerie = serie;
    FonteFalsa fonte(unidade);
    for (const auto &[caixa, texto] : alteracoes)
        fonte.Altera(caixa, texto);

    // These rows expect no exception, so any Erro raised fails the row with its text.
    try {
        QCOMPARE(MontaComandoConfiguracao(fonte), comando);
    } catch (const Erro &erro) {
        QFAIL(qPrintable(u"raised: "_s + erro.texto()));
    }
    // Events are compared after the call, including those logged on the way to a returned command.
    QCOMPARE(fonte.eventos, eventos);
}

void TestComandoConfiguracao::erroDeConversao_data()
{
    QTest::addColumn<Alteracoes>("alteracoes");
    QTest::addColumn<QString>("recusado"); // the text the error names
    QTest::addColumn<QStringList>("eventos");

    using C = CaixaConfiguracao;

    // Three parts raise with an empty text named, after the broadcast aim was already logged.
    QTest::newRow("ip local com tres partes")
        << Alteracoes{{C::IPLocal, u"1.2.3"_s}} << QString() << QStringList{Broadcast};
    QTest::newRow("letra no servidor")
        << Alteracoes{{C::IPServidor, u"1.a.3.4"_s}} << u"a"_s << QStringList{};
    // Ports are converted whole, so the error names the full box text.
    QTest::newRow("porta com letra")
        << Alteracoes{{C::PortaEntrada, u"30a0"_s}} << u"30a0"_s << QStringList{};
    // Blanks alone fail the port conversion, unlike an empty box, which only gives the port
    // message.
    QTest::newRow("porta de brancos")
        << Alteracoes{{C::PortaSaida, u"  "_s}} << u"  "_s << QStringList{};
    // A command already built is not sent either.
    QTest::newRow("nome e porta com letra")
        << Alteracoes{{C::Nome, u"AB"_s}, {C::PortaSaida, u"x"_s}} << u"x"_s << QStringList{};
    // Messages logged before the error stay in the log.
    QTest::newRow("mensagem antes do erro")
        << Alteracoes{{C::IPServidor, u"1.2.3.4.5"_s}, {C::PortaEntrada, u"abc"_s}} << u"abc"_s
        << QStringList{AvisoIP};
    // The press ends at the error: the empty port box after it is not checked.
    QTest::newRow("erro antes da porta vazia")
        << Alteracoes{{C::IPLocal, u"1..2.3"_s}, {C::PortaSaida, QString()}} << QString()
        << QStringList{Broadcast};
}

void TestComandoConfiguracao::erroDeConversao()
{
    QFETCH(Alteracoes, alteracoes);
    QFETCH(QString, recusado);
    QFETCH(QStringList, eventos);

    // Every row here uses the stored serial.
    FonteFalsa fonte(UnidadeArmazenada());
    for (const auto &[caixa, texto] : alteracoes)
        fonte.Altera(caixa, texto);

    try {
        const QString comando = MontaComandoConfiguracao(fonte);
        // A returned command means nothing was thrown, which fails the row.
        QFAIL(qPrintable(u"no error; command: "_s + comando));
    } catch (const ErroConversao &erro) {
        QCOMPARE(erro.texto(), u"''%1'' is not a valid integer value"_s.arg(recusado));
    }
    QCOMPARE(fonte.eventos, eventos);
}

void TestComandoConfiguracao::releAUnidadeACadaChecagem()
{
    // While the address message is open a search replaces the unit's output port, and the window
    // shows it; the input port check after it must send the output port stored then.
    FonteFalsa fonte(UnidadeArmazenada());
    // The mask's five parts raise the message. The mask box is checked before the input port box,
    // so the callback's change lands in between.
    fonte.Altera(CaixaConfiguracao::Mascara, u"1.2.3.4.5"_s);
    fonte.Altera(CaixaConfiguracao::PortaEntrada, u"3000"_s);
    // Sets both the stored port and its box to 4000, so the output box stays equal to the unit and
    // adds no command of its own.
    fonte.aoAvisar = [](FonteFalsa &f) {
        f.UnidadeArmazenada().PortaSaida = 4000;
        f.Altera(CaixaConfiguracao::PortaSaida, u"4000"_s);
    };

    // The command carries output 04000, so the unit is read again at the input port check and not
    // once at the start.
    QCOMPARE(MontaComandoConfiguracao(fonte), u"$TIPP0300004000#"_s);
    QCOMPARE(fonte.eventos, QStringList{AvisoIP});
}

QTEST_APPLESS_MAIN(TestComandoConfiguracao)
#include "tst_comandoconfiguracao.moc"
