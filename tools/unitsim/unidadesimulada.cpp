/*
 * Turns a unit's text description into a UnidadeSimulada, builds the discovery reply that unit
 * sends, and applies one command to it, saying what to answer. LeEspecificacao splits the text
 * into key=value pairs and hands each pair to AplicaChave, which checks the value and stores it.
 * Atende reads a command's fields by position and changes the unit's settings. It leaves an
 * address change to its caller through ipNovo. EscapaBytes and DesescapaTexto turn bytes into one
 * line of text and back; the "raw" key uses the second of them.
 */
#include "tools/unitsim/unidadesimulada.h"

#include "link/ascii.h"
#include "link/campos.h"
#include "link/comandos.h"
#include "link/conversao.h"
#include "link/erro.h"
#include "unidades/respostadescoberta.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// The filler character handed to MontaRespostaDescoberta along with the fields and the form.
constexpr QChar Enchimento = u'0';

// Turns the number into dotted text with TextoIP, then into the compact field that the discovery
// reply carries.
QString IP12(quint32 ip)
{
    return CompactaIP(TextoIP(ip)).campo;
}

// An IP12 field as the unit reads it: by the same group conversion the PC uses, then as an address.
std::optional<quint32> LeIP12(const QString &campo)
{
    // A field that ExpandeIP cannot convert yields empty instead of an exception, so Atende
    // answers it with an error.
    try {
        return LeIP(ExpandeIP(campo));
    } catch (const ErroConversao &) {
        return std::nullopt;
    }
}

// Five digits at most, so 0 to 99999, the same range that the "in" and "out" keys accept; negative
// values are refused.
std::optional<int> LePorta(const QString &texto)
{
    const std::optional<qint32> valor = TentaStrToInt(texto);
    if (!valor || *valor < 0 || *valor > 99999)
        return std::nullopt;
    return *valor;
}

// Removes trailing spaces and control characters (codes up to 32), so a name padded to LarguraNome
// is stored without its padding.
QString SemBrancosADireita(QString texto)
{
    while (!texto.isEmpty() && texto.back().unicode() <= 32)
        texto.chop(1);
    return texto;
}

// One key of a unit's description applied to the unit; false with the reason on a bad value.
bool AplicaChave(UnidadeSimulada &u, const QString &chave, const QString &valor, QString &erro)
{
    // Sets erro only when the check fails, for example: serial: needs 5 characters (got "AB").
    auto exige = [&](bool condicao, const QString &motivo) {
        if (!condicao)
            erro = chave + u": "_s + motivo + u" (got \""_s + valor + u"\")"_s;
        return condicao;
    };
    auto endereco = [&](quint32 &destino) {
        const std::optional<quint32> ip = LeIP(valor);
        if (!exige(ip.has_value(), u"needs a dotted IPv4 address"_s))
            return false;
        destino = *ip;
        return true;
    };
    auto inteiro = [&](int &destino, int maximo) {
        bool ok = false;
        const int n = valor.toInt(&ok);
        if (!exige(ok && n >= 0 && n <= maximo, u"needs a number from 0 to "_s + QString::number(maximo)))
            return false;
        destino = n;
        return true;
    };

    if (chave == u"ip") {
        if (!endereco(u.ip))
            return false;
        return exige(u.ip != 0 && u.ip != 0xFFFFFFFFu, u"needs a host address"_s);
    }
    // Some keys store the value before checking it; on a failure LeEspecificacao drops the whole
    // unit, so a bad stored value never survives.
    if (chave == u"serial") {
        u.serie = valor;
        return exige(valor.size() == 5, u"needs 5 characters"_s);
    }
    if (chave == u"model") {
        if (!exige(valor.size() == 1, u"needs one letter"_s))
            return false;
        u.modelo = valor.at(0);
        return true;
    }
    if (chave == u"fw") {
        u.firmware = valor;
        return exige(valor.size() == 4, u"needs 4 characters"_s);
    }
    if (chave == u"form") {
        bool ok = false;
        u.forma = valor.toInt(&ok);
        return exige(ok && (u.forma == 496 || u.forma == 486 || u.forma == 137), u"needs 496, 486 or 137"_s);
    }
    if (chave == u"name") {
        u.nome = valor;
        return exige(valor.size() <= LarguraNome, u"needs at most 15 characters"_s);
    }
    if (chave == u"server")
        return endereco(u.servidor);
    if (chave == u"gateway")
        return endereco(u.roteador);
    if (chave == u"mask")
        return endereco(u.mascara);
    if (chave == u"in")
        return inteiro(u.portaEntrada, 99999);
    if (chave == u"out")
        return inteiro(u.portaSaida, 99999);
    if (chave == u"mem") {
        u.memoria = valor;
        return exige(valor.size() == 3, u"needs 3 characters"_s);
    }
    // The upper bound is one day in milliseconds: 86,400,000.
    if (chave == u"delay")
        return inteiro(u.atrasoMs, 24 * 3600 * 1000);
    if (chave == u"silent") {
        u.silenciosa = valor == u"1";
        return exige(valor == u"0" || valor == u"1", u"needs 0 or 1"_s);
    }
    if (chave == u"loss") {
        const std::optional<double> perda = LePerda(valor);
        u.perda = perda.value_or(0);
        return exige(perda.has_value(), u"needs a probability from 0 to 1"_s);
    }
    if (chave == u"restart")
        return inteiro(u.reinicioMs, 24 * 3600 * 1000);
    if (chave == u"answer") {
        // Any other text is mapped to Ok first and is then refused by the check below.
        u.resposta = valor == u"err"    ? UnidadeSimulada::Resposta::Erro
                     : valor == u"bare" ? UnidadeSimulada::Resposta::Curta
                                        : UnidadeSimulada::Resposta::Ok;
        return exige(valor == u"ok" || valor == u"err" || valor == u"bare", u"needs ok, err or bare"_s);
    }
    if (chave == u"refuse") {
        u.recusa = valor;
        return exige(valor.size() >= 4 && valor.startsWith(u'$'), u"needs a command code such as $BCP"_s);
    }
    // The value runs to the end of the text, and DesescapaTexto never fails, so this key always
    // succeeds.
    if (chave == u"raw") {
        u.respostaBruta = DesescapaTexto(valor);
        return true;
    }
    // An empty key, as in "=x", also ends here.
    erro = u"unknown key \""_s + chave + u"\""_s;
    return false;
}

} // namespace

QString TextoIP(quint32 ip)
{
    return u"%1.%2.%3.%4"_s.arg(ip >> 24).arg((ip >> 16) & 0xFF).arg((ip >> 8) & 0xFF).arg(ip & 0xFF);
}

std::optional<quint32> LeIP(const QString &texto)
{
    const QStringList partes = texto.split(u'.');
    if (partes.size() != 4)
        return std::nullopt;
    quint32 ip = 0;
    for (const QString &parte : partes) {
        bool ok = false;
        const uint n = parte.toUInt(&ok);
        // The first-character test refuses a leading sign or space, which toUInt would accept; an
        // empty part already fails at ok.
        if (!ok || parte.size() > 3 || !parte.at(0).isDigit() || n > 255)
            return std::nullopt;
        ip = ip << 8 | n;
    }
    return ip;
}

std::optional<double> LePerda(const QString &texto)
{
    bool ok = false;
    const double p = texto.toDouble(&ok);
    // Written as "not inside" so that NaN is refused as well.
    if (!ok || !(p >= 0 && p <= 1))
        return std::nullopt;
    return p;
}

std::optional<UnidadeSimulada> LeEspecificacao(const QString &especificacao, const UnidadeSimulada &base,
                                               QString &erro)
{
    // Starts from base, so that keys left out keep its values.
    UnidadeSimulada u = base;
    bool temIp = false;
    qsizetype posicao = 0;
    const QString texto = especificacao.trimmed();
    while (posicao < texto.size()) {
        const qsizetype igual = texto.indexOf(u'=', posicao);
        if (igual < 0) {
            erro = u"\""_s + texto.mid(posicao) + u"\" is not key=value"_s;
            return std::nullopt;
        }
        const QString chave = texto.mid(posicao, igual - posicao).trimmed();
        // "raw" takes everything after its "=", commas included, so any key written after it
        // becomes part of its value.
        qsizetype fim = chave == u"raw" ? texto.size() : texto.indexOf(u',', igual + 1);
        if (fim < 0)
            fim = texto.size();
        if (!AplicaChave(u, chave, texto.mid(igual + 1, fim - igual - 1), erro))
            return std::nullopt;
        temIp = temIp || chave == u"ip";
        // Steps past the comma; a trailing comma ends the loop without adding an empty pair.
        posicao = fim + 1;
    }
    // The ip key must be written even when base already has an address.
    if (!temIp) {
        erro = u"ip is required"_s;
        return std::nullopt;
    }
    return u;
}

QString RespostaDescoberta(const UnidadeSimulada &u)
{
    CamposDescoberta campos;
    campos.modelo = u.modelo;
    campos.firmware = u.firmware;
    campos.serie = u.serie;
    campos.servidor = IP12(u.servidor);
    campos.roteador = IP12(u.roteador);
    campos.mascara = IP12(u.mascara);
    campos.memoria = u.memoria;
    // With no name set, the name is "UR" followed by the serial number.
    campos.nome = u.nome.value_or(u"UR"_s + u.serie);
    campos.portaEntrada = CompletaPorta(u.portaEntrada);
    campos.portaSaida = CompletaPorta(u.portaSaida);
    return MontaRespostaDescoberta(campos, u.forma, Enchimento);
}

Atendimento Atende(UnidadeSimulada &u, const QString &comando)
{
    // Returned for malformed commands and bad values.
    const Atendimento erro{true, "@ERR", std::nullopt};
    auto ok = [&u](const QString &codigo) {
        const QString curto = codigo.startsWith(u"TIP") ? u"TIP"_s : codigo;
        // For example "TNP" gives "@TNPOK", or "@TNP" when the answer mode is bare; in bare mode
        // every code that starts with "TIP" gives "@TIP".
        return Atendimento{true, TextoParaBytes(u'@' + (u.resposta == UnidadeSimulada::Resposta::Curta ? curto : codigo + u"OK"_s)), {}};
    };

    if (!comando.startsWith(u'$'))
        return erro;
    // The fields are read by position; a short command leaves its "#" out of the last one.
    const QString corpo = comando.endsWith(u'#') ? comando.chopped(1) : comando;

    // Discovery is answered before the refusal code and the err mode are checked, so it is
    // answered in every mode.
    if (comando.startsWith(QStringView(CodigoDescoberta))) {
        return {true, u.respostaBruta ? *u.respostaBruta : TextoParaBytes(RespostaDescoberta(u)), {}};
    }
    if (!u.recusa.isEmpty() && comando.startsWith(u.recusa))
        return {true, "@ERR#", std::nullopt};
    if (u.resposta == UnidadeSimulada::Resposta::Erro) {
        // It refuses whatever it is sent, but an "IP Local" command only if its serial number is there.
        if (comando.startsWith(QStringView(CodigoIPLocal)) && LeCampo(corpo, 18, 5) != u.serie)
            return {};
        return {true, "@ERR#", std::nullopt};
    }
    if (comando.startsWith(QStringView(CodigoNome))) {
        u.nome = SemBrancosADireita(LeCampo(corpo, 5, LarguraNome));
        return ok(u"TNP"_s);
    }
    if (comando.startsWith(QStringView(CodigoIPLocal))) {
        // Broadcast to every unit; only the one with this serial number takes it.
        if (LeCampo(corpo, 18, 5) != u.serie)
            return {};
        const std::optional<quint32> ip = LeIP12(LeCampo(corpo, 6, 12));
        if (!ip || *ip == 0 || *ip == 0xFFFFFFFFu)
            return erro;
        Atendimento a = ok(u"TIPL"_s);
        // ipNovo is left empty when the unit already has the requested address, so a repeated
        // command is acknowledged again without any change.
        if (*ip != u.ip)
            a.ipNovo = *ip;
        return a;
    }
    // These three commands share one layout: a 12-character address field at position 6. The
    // acknowledgement code is the command code without its first character.
    for (auto [codigo, campo] : {std::pair{CodigoServidor, &u.servidor}, {CodigoRoteador, &u.roteador}, {CodigoMascara, &u.mascara}}) {
        if (comando.startsWith(QStringView(codigo))) {
            const std::optional<quint32> ip = LeIP12(LeCampo(corpo, 6, 12));
            if (!ip)
                return erro;
            *campo = *ip;
            return ok(QStringView(codigo).mid(1).toString());
        }
    }
    if (comando.startsWith(QStringView(CodigoPortas))) {
        // The two ports are read as five characters each, at positions 6 and 11; both must be
        // valid before either one is stored.
        const std::optional<int> entrada = LePorta(LeCampo(corpo, 6, 5));
        const std::optional<int> saida = LePorta(LeCampo(corpo, 11, 5));
        if (!entrada || !saida)
            return erro;
        u.portaEntrada = *entrada;
        u.portaSaida = *saida;
        return ok(u"TIPP"_s);
    }
    // Any other command is acknowledged by the three characters at position 2 and changes nothing;
    // an empty code gives the error.
    const QString codigo = LeCampo(corpo, 2, 3);
    return codigo.isEmpty() ? erro : ok(codigo);
}

QString EscapaBytes(const QByteArray &dados)
{
    QString texto;
    texto.reserve(dados.size());
    for (const char c : dados) {
        const auto b = static_cast<unsigned char>(c);
        // The backslash is escaped as well, so DesescapaTexto can rebuild the original bytes
        // exactly.
        if (b < 0x20 || b == '\\' || b >= 0x7F)
            texto += u"\\x"_s + QString::number(b, 16).toUpper().rightJustified(2, u'0');
        else
            texto += QChar(char16_t(b));
    }
    return texto;
}

QByteArray DesescapaTexto(const QString &texto)
{
    QByteArray dados;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        bool ok = false;
        // The size test ensures that two characters follow "\x". When they are not hexadecimal,
        // the backslash is taken as a plain character and the scan continues. For example "A\x0Db"
        // gives 'A', the byte 0x0D, then 'b'.
        if (texto.at(i) == u'\\' && texto.mid(i + 1, 1) == u"x" && texto.size() >= i + 4) {
            const uint b = texto.mid(i + 2, 2).toUInt(&ok, 16);
            if (ok) {
                dados += static_cast<char>(b);
                i += 3;
                continue;
            }
        }
        dados += TextoParaBytes(texto.mid(i, 1));
    }
    return dados;
}
