/*
 * Builds the one settings command of a press of "Alterar Configuração". The name, the local IP,
 * the three other addresses and then the two ports are compared with the stored unit in that
 * order. Each box that differs and is valid overwrites `comando`, so the last one wins. Invalid
 * boxes report through fonte.Avisa and leave the earlier command in place. The ComandoX helpers
 * build the command texts and are also used for single values elsewhere.
 */
#include "config/comandoconfiguracao.h"

#include "link/campos.h"
#include "link/comandos.h"
#include "link/conversao.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A pointer to a UnidadeRemota member lets one loop compare and build all three address boxes.
struct ChecagemEndereco
{
    CaixaConfiguracao caixa;
    QString UnidadeRemota::*campo;
    const char16_t *codigo;
};

constexpr ChecagemEndereco ChecagensEndereco[] = {
    {CaixaConfiguracao::IPServidor, &UnidadeRemota::IPServidor, CodigoServidor},
    {CaixaConfiguracao::Roteador, &UnidadeRemota::Roteador, CodigoRoteador},
    {CaixaConfiguracao::Mascara, &UnidadeRemota::Mascara, CodigoMascara},
};

// The IP12 field of a box, or empty after the message when the text breaks the address rules.
QString CampoEndereco(FonteConfiguracao &fonte, CaixaConfiguracao caixa)
{
    // When the address is invalid, the message is shown and the returned field is empty, which
    // callers take to mean no command.
    const IPCompactado ip = CompactaIP(fonte.Texto(caixa));
    if (!ip.valido)
        fonte.Avisa(QString::fromUtf16(MensagemIPInvalido));
    return ip.campo;
}

// A port box's new value when it differs from the stored one and is valid.
std::optional<qint32> PortaAlterada(FonteConfiguracao &fonte, CaixaConfiguracao caixa, qint32 armazenada)
{
    const QString texto = fonte.Texto(caixa);
    // An emptied box warns even though it no longer matches the stored port.
    if (texto.isEmpty()) {
        fonte.Avisa(QString::fromUtf16(MensagemPortaInvalida));
        return std::nullopt;
    }
    const qint32 porta = StrToInt(texto);
    // An unchanged port gives no command and no message; non-numeric text has already raised
    // ErroConversao in StrToInt.
    if (porta == armazenada)
        return std::nullopt;
    // A negative port (only pasted text can hold one) would make a malformed five-digit field.
    if (porta > 99999 || porta < 0) {
        fonte.Avisa(QString::fromUtf16(MensagemPortaInvalida));
        return std::nullopt;
    }
    return porta;
}

} // namespace

QString ComandoNome(const QString &nome)
{
    return QString::fromUtf16(CodigoNome) + CampoNome(nome) + u'#';
}

QString ComandoIPLocal(const QString &ip12, const QString &numeroSerie)
{
    return QString::fromUtf16(CodigoIPLocal) + ip12 + numeroSerie + u'#';
}

QString ComandoEndereco(const QString &codigo, const QString &ip12)
{
    return codigo + ip12 + u'#';
}

QString ComandoPortas(qint32 entrada, qint32 saida)
{
    return QString::fromUtf16(CodigoPortas) + CompletaPorta(entrada) + CompletaPorta(saida) + u'#';
}

QString MontaComandoConfiguracao(FonteConfiguracao &fonte)
{
    QString comando;

    // The name is compared as text only; no check is made on it here.
    if (fonte.Texto(CaixaConfiguracao::Nome) != fonte.Unidade().Nome)
        comando = ComandoNome(fonte.Texto(CaixaConfiguracao::Nome));

    if (fonte.Texto(CaixaConfiguracao::IPLocal) != fonte.Unidade().IPLocal) {
        // The sender is aimed at broadcast before the address is checked, so an invalid local IP
        // still leaves it aimed there.
        fonte.ApontaBroadcast();
        const QString campo = CampoEndereco(fonte, CaixaConfiguracao::IPLocal);
        if (!campo.isEmpty())
            comando = ComandoIPLocal(campo, fonte.Unidade().NumeroSerie);
    }

    for (const ChecagemEndereco &checagem : ChecagensEndereco) {
        // The boxes and the unit are read afresh for every check, since a datagram may change the
        // unit while an earlier message is open.
        if (fonte.Texto(checagem.caixa) == fonte.Unidade().*checagem.campo)
            continue;
        const QString campo = CampoEndereco(fonte, checagem.caixa);
        if (!campo.isEmpty())
            comando = ComandoEndereco(QString::fromUtf16(checagem.codigo), campo);
    }

    // When both ports changed, the exit port's command replaces this one and carries the stored
    // entry port. Stored 3001/3002 with boxes 4001/4002 ends as ComandoPortas(3001, 4002).
    if (const auto entrada = PortaAlterada(fonte, CaixaConfiguracao::PortaEntrada, fonte.Unidade().PortaEntrada))
        comando = ComandoPortas(*entrada, fonte.Unidade().PortaSaida);
    if (const auto saida = PortaAlterada(fonte, CaixaConfiguracao::PortaSaida, fonte.Unidade().PortaSaida))
        comando = ComandoPortas(fonte.Unidade().PortaEntrada, *saida);

    return comando;
}
