/*
 * Checks a typed value for one settable field, then derives from it the unit's command, the
 * already-set test and the texts for reports. VerificaValor is the entry point: it builds a
 * ValorSet whose `texto`, `ip12` or ports the other functions read by `campo`, so a value should
 * pass it before ComandoSet, JaConfigurado or ReportaValor see it. The table Campos serves the
 * three name lookups at the end.
 */
#include "motor/valorset.h"

#include "config/comandoconfiguracao.h"
#include "link/campos.h"
#include "link/comandos.h"
#include "link/conversao.h"
#include "link/erro.h"
#include "motor/nomeascii.h"

using namespace Qt::StringLiterals;

namespace {

struct NomeDeCampo
{
    CampoSet campo;
    const char16_t *nome;
};

// Its order is the order NomesCampos returns and the order the lookups scan; each field appears
// once, so NomeCampo and CampoDoNome undo each other.
constexpr NomeDeCampo Campos[] = {
    {CampoSet::Nome, u"name"},
    {CampoSet::IP, u"ip"},
    {CampoSet::Servidor, u"server"},
    {CampoSet::Roteador, u"gateway"},
    {CampoSet::Mascara, u"mask"},
    {CampoSet::PortaEntrada, u"in-port"},
    {CampoSet::PortaSaida, u"out-port"},
    {CampoSet::Portas, u"ports"},
};

// Null for a field with no stored address; JaConfigurado and ValorReportado call it only in their
// default branch, which their other cases leave to the four address fields.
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

namespace {

std::optional<qint32> LePortaJanela(const QString &texto)
{
    // The window's conversion (decimal, "$"/"0x" hexadecimal, a sign), then its range.
    if (texto.isEmpty())
        return std::nullopt;
    const std::optional<qint32> n = TentaStrToInt(texto);
    if (!n || *n < 0 || *n > 99999)
        return std::nullopt;
    return n;
}

} // namespace

std::optional<ValorSet> VerificaValor(CampoSet campo, const QString &texto, ValorRecusado &recusa, const QString &saida)
{
    using Motivo = ValorRecusado::Motivo;
    ValorSet valor;
    valor.campo = campo;
    valor.texto = texto;
    // `digitado` keeps the input even after a name's `texto` is replaced by its ASCII form.
    valor.digitado = texto;
    // Resets `recusa` before filling it, so a caller that adds `caractere` or `tamanho` must do so
    // after the call, as the name checks do.
    auto recusado = [&](Motivo motivo) {
        recusa = ValorRecusado{};
        recusa.motivo = motivo;
        recusa.texto = texto;
        return std::nullopt;
    };
    switch (campo) {
    case CampoSet::Nome: {
        // The units keep ASCII: the accents of Latin letters go (RECEPÇÃO is stored as RECEPCAO), an
        // autocorrect's dash becomes "-", and what is stored is what is checked and confirmed.
        QString fora;
        const std::optional<QString> ascii = NomeAscii(texto, &fora);
        if (!ascii) {
            recusado(Motivo::ForaDoAscii);
            recusa.caractere = fora;
            return std::nullopt;
        }
        // Set before the length check, so the limit is measured on the stored form, not on what
        // was typed.
        valor.texto = *ascii;
        if (ascii->size() > LarguraNome) {
            recusado(Motivo::LongoDemais);
            recusa.tamanho = ascii->size();
            return std::nullopt;
        }
        for (QChar c : *ascii) {
            // Below 32 or DEL; the scan stops at the first bad character, so a control character
            // before a "#" is reported as Controle.
            if (c.unicode() < 32 || c.unicode() == 127)
                return recusado(Motivo::Controle);
            if (c == u'#')
                return recusado(Motivo::Cerquilha);
        }
        return valor;
    }
    case CampoSet::IP:
    case CampoSet::Servidor:
    case CampoSet::Roteador:
    case CampoSet::Mascara: {
        // The window's address boxes take only digits and dots from the keyboard; a sign, a
        // blank or a hexadecimal part would pass the conversion and travel as a malformed field.
        for (QChar c : texto)
            if (c != u'.' && !(c >= u'0' && c <= u'9'))
                return recusado(Motivo::Endereco);
        try {
            // CompactaIP can throw or return an invalid result; either way the field is refused as
            // Endereco, and `ip12` is set only on success.
            const IPCompactado ip = CompactaIP(texto);
            if (!ip.valido)
                return recusado(Motivo::Endereco);
            valor.ip12 = ip.campo;
        } catch (const ErroConversao &) {
            return recusado(Motivo::Endereco);
        }
        return valor;
    }
    case CampoSet::PortaEntrada:
    case CampoSet::PortaSaida:
    case CampoSet::Portas: {
        const std::optional<qint32> porta = LePortaJanela(texto);
        if (!porta)
            return recusado(Motivo::Porta);
        valor.porta = *porta;
        // Only Portas reads `saida`; its refusal carries `saida` in `texto`, replacing the input
        // port the lambda stored.
        if (campo == CampoSet::Portas) {
            const std::optional<qint32> outra = LePortaJanela(saida);
            if (!outra) {
                recusado(Motivo::PortaSaida);
                recusa.texto = saida;
                return std::nullopt;
            }
            valor.portaSaida = *outra;
        }
        return valor;
    }
    }
    // Reached only for a value outside the enum, and `recusa` is left as it was.
    return std::nullopt;
}

// A single port field reuses the unit's other stored port, because ComandoPortas is given both;
// PrecisaPortas marks these two cases.
QString ComandoSet(const ValorSet &valor, const UnidadeRemota &unidade)
{
    switch (valor.campo) {
    case CampoSet::Nome: return ComandoNome(valor.texto);
    case CampoSet::IP: return ComandoIPLocal(valor.ip12, unidade.NumeroSerie);
    case CampoSet::Servidor: return ComandoEndereco(QString::fromUtf16(CodigoServidor), valor.ip12);
    case CampoSet::Roteador: return ComandoEndereco(QString::fromUtf16(CodigoRoteador), valor.ip12);
    case CampoSet::Mascara: return ComandoEndereco(QString::fromUtf16(CodigoMascara), valor.ip12);
    case CampoSet::PortaEntrada: return ComandoPortas(valor.porta, unidade.PortaSaida);
    case CampoSet::PortaSaida: return ComandoPortas(unidade.PortaEntrada, valor.porta);
    case CampoSet::Portas: return ComandoPortas(valor.porta, valor.portaSaida);
    }
    return {};
}

// An address is compared by its typed text, not by `ip12`, so only the same spelling as the stored
// one counts as set.
bool JaConfigurado(const ValorSet &valor, const UnidadeRemota &unidade)
{
    switch (valor.campo) {
    case CampoSet::Nome: return valor.texto == unidade.Nome;
    case CampoSet::PortaEntrada: return valor.porta == unidade.PortaEntrada;
    case CampoSet::PortaSaida: return valor.porta == unidade.PortaSaida;
    case CampoSet::Portas: return valor.porta == unidade.PortaEntrada && valor.portaSaida == unidade.PortaSaida;
    default: return valor.texto == *EnderecoArmazenado(valor.campo, unidade);
    }
}

// Both sides go through the same text forms below, so ports and port pairs compare as decimal
// text.
bool ReportaValor(const ValorSet &valor, const UnidadeRemota &unidade)
{
    return ValorReportado(valor.campo, unidade) == ValorPedido(valor);
}

QString ValorReportado(CampoSet campo, const UnidadeRemota &unidade)
{
    switch (campo) {
    case CampoSet::Nome: return unidade.Nome;
    case CampoSet::PortaEntrada: return QString::number(unidade.PortaEntrada);
    case CampoSet::PortaSaida: return QString::number(unidade.PortaSaida);
    case CampoSet::Portas: return u"%1 %2"_s.arg(unidade.PortaEntrada).arg(unidade.PortaSaida);
    default: return *EnderecoArmazenado(campo, unidade);
    }
}

QString ValorPedido(const ValorSet &valor)
{
    switch (valor.campo) {
    // Blanks are removed so that the request matches a decoded name.
    case CampoSet::Nome: return RemoveBrancos(valor.texto);
    case CampoSet::PortaEntrada:
    case CampoSet::PortaSaida: return QString::number(valor.porta);
    case CampoSet::Portas: return u"%1 %2"_s.arg(valor.porta).arg(valor.portaSaida);
    default: return ExpandeIP(valor.ip12); // twelve digits: always converts
    }
}

bool EsperaConfirmacao(CampoSet campo)
{
    return campo != CampoSet::Nome;
}

bool PrecisaPortas(CampoSet campo)
{
    return campo == CampoSet::PortaEntrada || campo == CampoSet::PortaSaida;
}

QStringList NomesCampos()
{
    QStringList nomes;
    for (const NomeDeCampo &c : Campos)
        nomes << QString::fromUtf16(c.nome);
    return nomes;
}

// An exact, case-sensitive match against the table's names; nothing for any other text.
std::optional<CampoSet> CampoDoNome(const QString &nome)
{
    for (const NomeDeCampo &c : Campos)
        if (nome == QString::fromUtf16(c.nome))
            return c.campo;
    return std::nullopt;
}

// Empty only for a value not in Campos.
QString NomeCampo(CampoSet campo)
{
    for (const NomeDeCampo &c : Campos)
        if (c.campo == campo)
            return QString::fromUtf16(c.nome);
    return {};
}
