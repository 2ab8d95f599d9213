#pragma once

#include "unidades/unidaderemota.h"

#include <QString>

// The settings command of one press of "Alterar Configuração": the seven boxes are compared with
// the stored unit in a fixed order, and the last box that differs and is valid gives the command.

enum class CaixaConfiguracao
{
    Nome,
    IPLocal,
    IPServidor,
    Roteador,
    Mascara,
    PortaEntrada,
    PortaSaida
};

inline constexpr auto MensagemIPInvalido = u"Formato de IP Inválido";
inline constexpr auto MensagemPortaInvalida = u"Formato de Porta Inválido";

// What the press reads and does while it runs. The boxes and the unit are read at each check, as
// a datagram may be handled while a message box of an earlier check is open.
class FonteConfiguracao
{
public:
    virtual ~FonteConfiguracao() = default;
    virtual QString Texto(CaixaConfiguracao caixa) const = 0;
    virtual const UnidadeRemota &Unidade() const = 0;
    // Shows a validation message and returns when the operator has closed it.
    virtual void Avisa(const QString &mensagem) = 0;
    // Aims the sender at 255.255.255.255 without sending (the "IP Local" check does this first).
    virtual void ApontaBroadcast() = 0;
};

// The command to send, or the empty text when no box gives one. Raises ErroConversao when an
// address part or a port is not a number; then nothing is to be sent.
QString MontaComandoConfiguracao(FonteConfiguracao &fonte);

// The commands themselves, from already valid fields.
QString ComandoNome(const QString &nome);
QString ComandoIPLocal(const QString &ip12, const QString &numeroSerie);
// "$TIPS", "$TIPG" or "$TIPM" with an IP12 field.
QString ComandoEndereco(const QString &codigo, const QString &ip12);
QString ComandoPortas(qint32 entrada, qint32 saida);
