#include "sitio/faltasplanositio.h"

#include "link/campos.h"
#include "motor/citacao.h"
#include "relato/textofaltas.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

// The context these words are translated in.
class FaltasSitio
{
    Q_DECLARE_TR_FUNCTIONS(FaltasSitio)
};

QString TextoValorRecusado(const ValorRecusado &r)
{
    using Motivo = ValorRecusado::Motivo;
    const QString texto = SemControles(r.texto);
    switch (r.motivo) {
    case Motivo::Endereco:
        return FaltasSitio::tr("\"%1\" is not a dotted IPv4 address (four numbers from 0 to 255, such as 192.168.0.10)").arg(texto);
    case Motivo::Porta: return FaltasSitio::tr("\"%1\" is not a port (a whole number from 0 to 99999)").arg(texto);
    case Motivo::PortaSaida: return FaltasSitio::tr("output port \"%1\" is not a port (a whole number from 0 to 99999)").arg(texto);
    case Motivo::ForaDoAscii: return FaltasSitio::tr("\"%1\" holds \"%2\"; a name travels as ASCII").arg(texto, SemControles(r.caractere));
    case Motivo::LongoDemais:
        return FaltasSitio::tr("\"%1\" has %2 characters; a name has at most %3").arg(texto).arg(r.tamanho).arg(LarguraNome);
    case Motivo::Controle: return FaltasSitio::tr("\"%1\" holds a control character; a name has printable ASCII characters only").arg(texto);
    case Motivo::Cerquilha: return FaltasSitio::tr("\"%1\" holds \"#\", which would end the command early").arg(texto);
    }
    return {};
}

} // namespace

QString TextoFaltaSitio(const FaltaPlano &f)
{
    // The engine's words (relato/textofaltas.h), but where the window's advice differs: its cells
    // say no column, and its plan is saved by its own button.
    using Tipo = FaltaPlano::Tipo;
    const QString texto = SemControles(f.texto);
    switch (f.tipo) {
    case Tipo::ArquivoNaoTexto:
        switch (f.arquivo) {
        case TipoArquivo::Xlsx: return FaltasSitio::tr("this is an .xlsx workbook, not CSV text: save it as CSV");
        case TipoArquivo::Ods: return FaltasSitio::tr("this is an .ods spreadsheet, not CSV text: save it as CSV");
        case TipoArquivo::Xls: return FaltasSitio::tr("this is an .xls workbook, not CSV text: save it as CSV");
        case TipoArquivo::Utf16: return FaltasSitio::tr("this is UTF-16 text, not CSV: save it as CSV");
        default: break;
        }
        break;
    case Tipo::ColunaDesconhecida: return FaltasSitio::tr("unknown column \"%1\"").arg(texto);
    case Tipo::ValorInvalido: return TextoValorRecusado(f.recusa);
    case Tipo::PortasDesconhecidas:
        return FaltasSitio::tr("its discovery reply does not carry its ports, and the port command sets both: give both ports");
    case Tipo::EnderecoPartilhado:
        return FaltasSitio::tr("it shares %1 with other units, and its settings sent there would reach them all: give it an address of "
                               "its own")
            .arg(f.endereco);
    case Tipo::LinhasAcima:
        if (f.linha == f.ultimaLinha)
            return FaltasSitio::tr("line %1 skipped: the header is line %2").arg(f.linha).arg(f.outraLinha);
        return FaltasSitio::tr("lines %1 to %2 skipped: the header is line %3").arg(f.linha).arg(f.ultimaLinha).arg(f.outraLinha);
    case Tipo::NomeArmazenado: return FaltasSitio::tr("%1 will be stored as %2").arg(texto, f.valor);
    default: break;
    }
    return TextoFalta(f);
}

QString TextoFaltaSitioComLugar(const FaltaPlano &f)
{
    if (f.linha <= 0)
        return TextoFaltaSitio(f);
    if (f.daProcura())
        return FaltasSitio::tr("line %1, serial %2: %3").arg(f.linha).arg(f.serie, TextoFaltaSitio(f));
    return FaltasSitio::tr("line %1: %2").arg(f.linha).arg(TextoFaltaSitio(f));
}

QString NomeCampoSitio(CampoSet campo)
{
    // The English words are the command line's, so that an English window reads as apply prints.
    switch (campo) {
    case CampoSet::Nome: return FaltasSitio::tr("name", "a setting");
    case CampoSet::IP: return FaltasSitio::tr("ip", "a setting");
    case CampoSet::Servidor: return FaltasSitio::tr("server", "a setting");
    case CampoSet::Roteador: return FaltasSitio::tr("gateway", "a setting");
    case CampoSet::Mascara: return FaltasSitio::tr("mask", "a setting");
    case CampoSet::PortaEntrada: return FaltasSitio::tr("in-port", "a setting");
    case CampoSet::PortaSaida: return FaltasSitio::tr("out-port", "a setting");
    case CampoSet::Portas: return FaltasSitio::tr("ports", "a setting");
    }
    return NomeCampo(campo);
}
