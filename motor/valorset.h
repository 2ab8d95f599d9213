#pragma once

#include "unidades/unidaderemota.h"

#include <QString>
#include <QStringList>

#include <optional>

// The settable fields of a unit, by the names the command line and a plan's columns use them.
// `Portas` is both ports in one "$TIPP", for a unit whose discovery reply did not carry them.
enum class CampoSet
{
    Nome,
    IP,
    Servidor,
    Roteador,
    Mascara,
    PortaEntrada,
    PortaSaida,
    Portas
};

// The names that a field goes by, in the window's order of its boxes, then "ports".
QStringList NomesCampos();
std::optional<CampoSet> CampoDoNome(const QString &nome);
QString NomeCampo(CampoSet campo);

// The VALUE of "set", checked by the rules of the window's boxes, and what follows from it: the
// window's command for a unit's stored settings, and whether a unit already shows the value.

struct ValorSet
{
    CampoSet campo = CampoSet::Nome;
    QString texto;         // as typed (a name: without its accents)
    QString ip12;          // an address field, twelve digits
    qint32 porta = 0;      // a port; the input port of `Portas`
    qint32 portaSaida = 0; // the output port of `Portas`
    QString digitado;      // as typed, when `texto` is a name without its accents
};

// Why the window would refuse a value (by its conversion rules: an address by CompactaIP, a port
// by the text-to-number conversion, 0 to 99999): the front end names the field and words it.
struct ValorRecusado
{
    enum class Motivo
    {
        Endereco,    // not a dotted IPv4 address
        Porta,       // not a port
        PortaSaida,  // the output port of `Portas` is not a port: `texto` is that port
        ForaDoAscii, // a name holds `caractere`, outside ASCII once its accents are gone
        LongoDemais, // a name of `tamanho` characters once stored, more than LarguraNome
        Controle,    // a name holds a control character
        Cerquilha,   // a name holds "#", which would end the command early
    } motivo = Motivo::Endereco;
    QString texto;     // the value as given
    QString caractere; // the first character outside ASCII, whole (both halves of a surrogate pair)
    qsizetype tamanho = 0;
};

// Nothing, with why in `recusa`, when the window would refuse the text. An address holds only
// digits and dots, as the window's keyboard rule lets through; a name, once the accents of its Latin
// letters are removed and its typographic characters replaced (NomeAscii), at most fifteen ASCII
// characters, none of them "#" (which would end the command early) or a control character. `saida`
// is the output port of `Portas`.
std::optional<ValorSet> VerificaValor(CampoSet campo, const QString &texto, ValorRecusado &recusa, const QString &saida = {});

// The command the window sends for this value to a unit whose settings a search found.
QString ComandoSet(const ValorSet &valor, const UnidadeRemota &unidade);

// The window sends nothing when the box equals the stored value: by text for a name and an
// address, by number for a port.
bool JaConfigurado(const ValorSet &valor, const UnidadeRemota &unidade);

// Whether a unit, as a new search decoded it, reports the value: an address by its dotted form
// without leading zeros, a name without the blanks the decoder drops.
bool ReportaValor(const ValorSet &valor, const UnidadeRemota &unidade);

// The field's value as a unit reports it, and the value asked for, both as text for messages.
QString ValorReportado(CampoSet campo, const UnidadeRemota &unidade);
QString ValorPedido(const ValorSet &valor);

// Addresses and ports are acknowledged with "@TIP..."; a name need not be.
bool EsperaConfirmacao(CampoSet campo);
// Whether the command needs the ports that the unit's discovery reply carried (one port of a pair).
bool PrecisaPortas(CampoSet campo);
