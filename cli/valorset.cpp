/*
 * Checks one value given to "set" for its field and turns it into the unit command. It then
 * compares it with what the stored or reported unit holds. VerificaValor produces the ValorSet,
 * with the name's text, the compact IP12 field or the port number. ComandoSet, JaConfigurado,
 * ReportaValor and ValorPedido all work from that ValorSet and a UnidadeRemota.
 */
#include "cli/valorset.h"

#include "config/comandoconfiguracao.h"
#include "link/campos.h"
#include "link/conversao.h"
#include "link/erro.h"

using namespace Qt::StringLiterals;

namespace {

// Null for the name and the ports. JaConfigurado and ValorReportado handle those before their
// default branch, so the default dereferences this only for address fields.
const QString *EnderecoArmazenado(CampoSet campo, const UnidadeRemota &u)
{
    switch (campo) {
    case CampoSet::IP: return &u.IPLocal;
    case CampoSet::Servidor: return &u.IPServidor;
    case CampoSet::Roteador: return &u.Roteador;
    case CampoSet::Mascara: return &u.Mascara;
    default: return nullptr;
    }
}

} // namespace

std::optional<ValorSet> VerificaValor(CampoSet campo, const QString &texto, QString &erro)
{
    // The text is kept as given; ip12 and porta are filled only for their own kinds of field.
    ValorSet valor{campo, texto, {}, 0};
    try {
        switch (campo) {
        case CampoSet::Nome:
            // The length is counted in UTF-16 code units.
            if (texto.size() > LarguraNome) {
                erro = u"a name has at most %1 characters, \"%2\" has %3"_s.arg(
                    QString::number(LarguraNome), texto, QString::number(texto.size()));
                return std::nullopt;
            }
            for (QChar c : texto) {
                // The error shows the first character above 127 that it finds.
                if (c.unicode() > 127) {
                    erro = u"a name travels as ASCII: \"%1\" cannot be sent"_s.arg(c);
                    return std::nullopt;
                }
            }
            return valor;
        case CampoSet::IP:
        case CampoSet::Servidor:
        case CampoSet::Roteador:
        case CampoSet::Mascara: {
            // The window's address boxes take only digits and dots from the keyboard; a sign, a
            // blank or a hexadecimal part would pass the conversion and travel as a malformed field.
            for (QChar c : texto) {
                if (c != u'.' && !(c >= u'0' && c <= u'9')) {
                    erro = QString::fromUtf16(MensagemIPInvalido);
                    return std::nullopt;
                }
            }
            const IPCompactado ip = CompactaIP(texto);
            if (!ip.valido) {
                erro = QString::fromUtf16(MensagemIPInvalido);
                return std::nullopt;
            }
            valor.ip12 = ip.campo;
            return valor;
        }
        case CampoSet::PortaEntrada:
        case CampoSet::PortaSaida:
            // An empty port is refused before conversion; a non-numeric one makes StrToInt raise
            // ErroConversao, whose text becomes the error below.
            if (texto.isEmpty()) {
                erro = QString::fromUtf16(MensagemPortaInvalida);
                return std::nullopt;
            }
            valor.porta = StrToInt(texto);
            // Five digits at most, so 99999 passes and 100000 is refused.
            if (valor.porta < 0 || valor.porta > 99999) {
                erro = QString::fromUtf16(MensagemPortaInvalida);
                return std::nullopt;
            }
            return valor;
        }
    } catch (const ErroConversao &e) {
        erro = e.texto();
    }
    // Reached after a conversion error has set `erro`.
    return std::nullopt;
}

QString ComandoSet(const ValorSet &valor, const UnidadeRemota &unidade)
{
    switch (valor.campo) {
    case CampoSet::Nome: return ComandoNome(valor.texto);
    case CampoSet::IP: return ComandoIPLocal(valor.ip12, unidade.NumeroSerie);
    case CampoSet::Servidor: return ComandoEndereco(u"$TIPS"_s, valor.ip12);
    case CampoSet::Roteador: return ComandoEndereco(u"$TIPG"_s, valor.ip12);
    case CampoSet::Mascara: return ComandoEndereco(u"$TIPM"_s, valor.ip12);
    // The ports command always carries both ports, so the one not being set comes from the stored
    // unit. Setting the entry port to 4001 with a stored exit port of 3002 sends both 4001 and
    // 3002.
    case CampoSet::PortaEntrada: return ComandoPortas(valor.porta, unidade.PortaSaida);
    case CampoSet::PortaSaida: return ComandoPortas(unidade.PortaEntrada, valor.porta);
    }
    // Reached only for a field outside the seven cases.
    return {};
}

bool JaConfigurado(const ValorSet &valor, const UnidadeRemota &unidade)
{
    switch (valor.campo) {
    // Names and addresses are compared as typed with the stored text, not in the normalized form
    // ValorPedido gives.
    case CampoSet::Nome: return valor.texto == unidade.Nome;
    case CampoSet::PortaEntrada: return valor.porta == unidade.PortaEntrada;
    case CampoSet::PortaSaida: return valor.porta == unidade.PortaSaida;
    default: return valor.texto == *EnderecoArmazenado(valor.campo, unidade);
    }
}

bool ReportaValor(const ValorSet &valor, const UnidadeRemota &unidade)
{
    // Both sides are in normalized form: ports as decimal numbers, so "03001" is expected back as
    // "3001", and addresses expanded from the IP12 field.
    return ValorReportado(valor.campo, unidade) == ValorPedido(valor);
}

QString ValorReportado(CampoSet campo, const UnidadeRemota &unidade)
{
    switch (campo) {
    case CampoSet::Nome: return unidade.Nome;
    case CampoSet::PortaEntrada: return QString::number(unidade.PortaEntrada);
    case CampoSet::PortaSaida: return QString::number(unidade.PortaSaida);
    default: return *EnderecoArmazenado(campo, unidade);
    }
}

QString ValorPedido(const ValorSet &valor)
{
    switch (valor.campo) {
    case CampoSet::Nome: return RemoveBrancos(valor.texto);
    case CampoSet::PortaEntrada:
    case CampoSet::PortaSaida: return QString::number(valor.porta);
    default: return ExpandeIP(valor.ip12); // twelve digits: always converts
    }
}

bool EsperaConfirmacao(CampoSet campo)
{
    // True for every field except the name.
    return campo != CampoSet::Nome;
}
