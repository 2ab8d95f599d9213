/*
 * Turns a discovery reply into a UnidadeRemota. DecodificaResposta picks the long or short field
 * layout by the text's length and runs Decodifica, whose number conversions may raise
 * ErroConversao, which DecodificaResposta catches. The other functions build the model, memory,
 * MAC and list-entry texts.
 */
#include "unidades/decodificador.h"

#include "link/campos.h"
#include "link/conversao.h"
#include "link/erro.h"

using namespace Qt::StringLiterals;

namespace {

// One-based start positions of the fields whose place differs between the forms; the fields before
// them sit at the same positions in both.
struct Posicoes
{
    int nome;
    int portaEntrada;
    int portaSaida;
};

constexpr Posicoes PosicoesLongas{471, 486, 491};
constexpr Posicoes PosicoesCurtas{112, 127, 132};

void Decodifica(UnidadeRemota &u, const QString &texto, const Posicoes &pos)
{
    // Position 7 holds the model letter; a text too short to have it gives a null letter, which
    // ModeloDaLetra leaves unmatched.
    const QChar letra = LeCampo(texto, 7, 1).isEmpty() ? QChar() : texto.at(6);
    const QString modelo = ModeloDaLetra(letra);
    // An unknown letter leaves Modelo as DecodificaResposta emptied it.
    if (!modelo.isEmpty())
        u.Modelo = modelo;
    u.Memoria = MemoriaDe(letra, LeCampo(texto, 458, 3));
    u.Nome = RemoveBrancos(LeCampo(texto, pos.nome, LarguraNome));
    u.VersaoFirmware = LeCampo(texto, 8, 4);
    u.NumeroSerie = LeCampo(texto, 12, 5);
    // From here on a field that is not a number ends the decoding; what came before stays.
    u.MacAddress = MacDaSerie(StrToInt(u.NumeroSerie));
    u.IPServidor = ExpandeIP(LeCampo(texto, 29, 12));
    u.Roteador = ExpandeIP(LeCampo(texto, 41, 12));
    u.Mascara = ExpandeIP(LeCampo(texto, 53, 12));
    u.PortaEntrada = StrToInt(LeCampo(texto, pos.portaEntrada, 5));
    u.PortaSaida = StrToInt(LeCampo(texto, pos.portaSaida, 5));
}

} // namespace

QString ModeloDaLetra(QChar letra)
{
    switch (letra.unicode()) {
    case u'D': return u"DOVOVO Door"_s;
    case u'G': return u"DOVOVO Generic"_s;
    case u'P': return u"DOVOVO Time&Clock"_s;
    case u'C': return u"DOVOVO TurnStile"_s;
    default: return {};
    }
}

QString MemoriaDe(QChar letra, const QString &indicador)
{
    const bool reduzida = indicador == u"000"_s;
    if (letra == u'D')
        return reduzida ? u"256 Kbytes"_s : u"512 Kbytes"_s;
    // Every letter other than D, the null letter included, takes the larger pair: "000" gives 512
    // Kbytes, any other indicator 1024 Kbytes.
    return reduzida ? u"512 Kbytes"_s : u"1024 Kbytes"_s;
}

QString MacDaSerie(qint32 serie)
{
    // Above 0xFFFF the four hex digits would not fit two bytes; 4660 is 0x1234 and gives 5A 55 56
    // 4F 12 34.
    if (serie < 0 || serie > 0xFFFF)
        return {};
    const QString hex = IntToHex(serie, 4);
    return u"5A 55 56 4F %1 %2"_s.arg(hex.left(2), hex.mid(2, 2));
}

bool DecodificaResposta(UnidadeRemota &unidade, const QString &remetente, const QString &texto)
{
    unidade = UnidadeRemota{};
    unidade.IPLocal = remetente;
    try {
        switch (texto.size()) {
        case 496:
        case 486: // ends inside its input port: never whole
            Decodifica(unidade, texto, PosicoesLongas);
            return true;
        case 137:
            Decodifica(unidade, texto, PosicoesCurtas);
            return true;
        default:
            return false; // not decoded: empty texts and ports 0, with the sender's address
        }
    } catch (const ErroConversao &) {
        // A field that is not a number ends the decoding silently.
        return false;
    }
}

QString EntradaLista(const UnidadeRemota &unidade)
{
    return unidade.IPLocal + u"  SN:"_s + unidade.NumeroSerie;
}
