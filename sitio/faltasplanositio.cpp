/*
 * Words the engine's plan faults and notes for the site window, in the FaltasSitio context.
 * TextoFaltaSitio has one case per kind, handing a file that is not text to TextoArquivo and a
 * refused cell value to TextoValorRecusado. TextoFaltaSitioComLugar puts the line, and for some
 * faults the serial, in front of that text. Quoted cell text goes through SemControles first.
 * NomeCampoSitio words a setting's name in the same context.
 */
#include "sitio/faltasplanositio.h"

#include "config/sequenciaconfiguracao.h"
#include "link/campos.h"
#include "motor/citacao.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

// The context these words are translated in.
class FaltasSitio
{
    Q_DECLARE_TR_FUNCTIONS(FaltasSitio)
};

// A plain text file has no fault to word, so Texto, like any value outside the cases, gives an
// empty string.
QString TextoArquivo(TipoArquivo tipo)
{
    switch (tipo) {
    case TipoArquivo::Xlsx: return FaltasSitio::tr("this is an .xlsx workbook, not CSV text: save it as CSV");
    case TipoArquivo::Ods: return FaltasSitio::tr("this is an .ods spreadsheet, not CSV text: save it as CSV");
    case TipoArquivo::Xls: return FaltasSitio::tr("this is an .xls workbook, not CSV text: save it as CSV");
    case TipoArquivo::Zip: return FaltasSitio::tr("this is a ZIP archive, not CSV text: save the plan as CSV");
    case TipoArquivo::Utf16: return FaltasSitio::tr("this is UTF-16 text, not CSV: save it as CSV");
    case TipoArquivo::Binario: return FaltasSitio::tr("this file holds NUL bytes, which no CSV text has: save the plan as CSV");
    case TipoArquivo::Texto: break;
    }
    return {};
}

QString TextoValorRecusado(const ValorRecusado &r)
{
    using Motivo = ValorRecusado::Motivo;
    const QString texto = SemControles(r.texto);
    switch (r.motivo) {
    case Motivo::Endereco:
        return FaltasSitio::tr("\"%1\" is not a dotted IPv4 address (four numbers from 0 to 255, such as 192.168.0.10)").arg(texto);
    case Motivo::Porta: return FaltasSitio::tr("\"%1\" is not a port (a whole number from 0 to 99999)").arg(texto);
    case Motivo::PortaSaida: return FaltasSitio::tr("output port \"%1\" is not a port (a whole number from 0 to 99999)").arg(texto);
    // Both the whole text and the one character outside ASCII are quoted, each through
    // SemControles.
    case Motivo::ForaDoAscii: return FaltasSitio::tr("\"%1\" holds \"%2\"; a name travels as ASCII").arg(texto, SemControles(r.caractere));
    case Motivo::LongoDemais:
        // The arguments fill %1 to %3 in order: the quoted name, r.tamanho as its length, then
        // LarguraNome as the most a name may hold.
        return FaltasSitio::tr("\"%1\" has %2 characters; a name has at most %3").arg(texto).arg(r.tamanho).arg(LarguraNome);
    case Motivo::Controle: return FaltasSitio::tr("\"%1\" holds a control character; a name has printable ASCII characters only").arg(texto);
    case Motivo::Cerquilha: return FaltasSitio::tr("\"%1\" holds \"#\", which would end the command early").arg(texto);
    }
    return {};
}

} // namespace

QString TextoFaltaSitio(const FaltaPlano &f)
{
    using Tipo = FaltaPlano::Tipo;
    const QString texto = SemControles(f.texto);
    switch (f.tipo) {
    case Tipo::ArquivoNaoTexto: return TextoArquivo(f.arquivo);
    case Tipo::PlanoVazio: return FaltasSitio::tr("the plan is empty: it needs a header line with a \"serial\" column");
    case Tipo::AspasAbertas: return FaltasSitio::tr("a quote (\") opens a cell that never closes");
    case Tipo::ColunaDesconhecida: return FaltasSitio::tr("unknown column \"%1\"").arg(texto);
    case Tipo::ColunaRepetida: return FaltasSitio::tr("column \"%1\" appears twice").arg(texto);
    case Tipo::SemColunaSerie: return FaltasSitio::tr("the plan needs a \"serial\" column");
    case Tipo::ErroDePlanilha: return FaltasSitio::tr("\"%1\" is a spreadsheet's error (a formula that failed), not a value").arg(texto);
    case Tipo::SerieInvalida: return FaltasSitio::tr("\"%1\" is not a serial number (one to five characters)").arg(texto);
    case Tipo::SerieRepetida: return FaltasSitio::tr("%1 is already on line %2").arg(f.serie).arg(f.outraLinha);
    // quantidade is the row's count of fields and total is the header's: 7 and 5 give "7 fields,
    // the header has 5".
    case Tipo::CamposDemais: return FaltasSitio::tr("%1 fields, the header has %2").arg(f.quantidade).arg(f.total);
    case Tipo::LeitoraDesconhecida: {
        // Each name NomesLeitoras gives is trimmed and quoted, and the names are joined with
        // commas.
        QStringList nomes;
        for (const QString &n : NomesLeitoras())
            nomes << u"\"%1\""_s.arg(n.trimmed());
        return FaltasSitio::tr("\"%1\" is not a reader type (the types are %2)").arg(texto, nomes.join(u", "_s));
    }
    case Tipo::CelulaSemTitulo:
        // posicao is turned into a string so that both values go through the two-string arg().
        return FaltasSitio::tr("\"%1\" stands in column %2, which has no name in the header").arg(texto, QString::number(f.posicao));
    case Tipo::ValorInvalido: return TextoValorRecusado(f.recusa);
    // Worded with how many units answered with the serial and their addresses joined by commas.
    case Tipo::SerieEmVarias: return FaltasSitio::tr("%1 units report this serial number (%2)").arg(f.quantidade).arg(f.enderecos.join(u", "_s));
    case Tipo::PortasDesconhecidas:
        return FaltasSitio::tr("its discovery reply does not carry its ports, and the port command sets both: give both ports");
    case Tipo::EnderecoPartilhado:
        return FaltasSitio::tr("it shares %1 with other units, and its settings sent there would reach them all: give it an address of "
                               "its own")
            .arg(f.endereco);
    case Tipo::MascaraDescontigua: return FaltasSitio::tr("%1 is not contiguous ones followed by zeros").arg(f.mascara);
    case Tipo::EnderecoDoPc: return FaltasSitio::tr("%1 is this PC's own address").arg(f.endereco);
    case Tipo::EnderecoDeRede: return FaltasSitio::tr("%1 is the network address of mask %2").arg(f.endereco, f.mascara);
    case Tipo::EnderecoDeBroadcast: return FaltasSitio::tr("%1 is the broadcast address of mask %2").arg(f.endereco, f.mascara);
    case Tipo::EnderecoRepetido: return FaltasSitio::tr("it would end on %1, as %2 would").arg(f.endereco, f.outraSerie);
    case Tipo::EnderecoDeForaDoPlano:
        return FaltasSitio::tr("%1 is held by the unit with serial number %2, which is not in the plan").arg(f.endereco, f.outraSerie);
    case Tipo::CortaRota: {
        QString mudanca;
        // Only an address change or a mask change is named with its value. Any other field, not
        // only the gateway, falls to "a new gateway".
        switch (f.campo) {
        case CampoSet::IP: mudanca = FaltasSitio::tr("a new address off its network (%1, mask %2)").arg(f.valor, f.mascara); break;
        case CampoSet::Mascara: mudanca = FaltasSitio::tr("a new mask (%1) that leaves its gateway off its network").arg(f.valor); break;
        default: mudanca = FaltasSitio::tr("a new gateway"); break;
        }
        return FaltasSitio::tr("%1 was reached through a router: %2 would cut it off; change it on its own segment").arg(f.endereco, mudanca);
    }
    case Tipo::PartilhadoAlemDoRoteador:
        return FaltasSitio::tr("%1 was reached through a router, and other units there share it: its new address would go by "
                               "broadcast, which no router passes; change it on its own segment")
            .arg(f.endereco);
    case Tipo::EnderecoDeUnidadeDoPlano:
        return FaltasSitio::tr("it would move to %1, where the unit of line %2 (serial %3) answers now; give it another address, or move "
                               "that unit first in a plan of its own")
            .arg(f.endereco)
            .arg(f.outraLinha)
            .arg(f.outraSerie);
    case Tipo::LinhasAcima:
        if (f.linha == f.ultimaLinha)
            return FaltasSitio::tr("line %1 skipped: the header is line %2").arg(f.linha).arg(f.outraLinha);
        return FaltasSitio::tr("lines %1 to %2 skipped: the header is line %3").arg(f.linha).arg(f.ultimaLinha).arg(f.outraLinha);
    // The text is trimmed before it is quoted, unlike the other cases.
    case Tipo::ValorRestaurado: return FaltasSitio::tr("%1 read as %2").arg(SemControles(f.texto.trimmed()), f.valor);
    case Tipo::NomeArmazenado: return FaltasSitio::tr("%1 will be stored as %2").arg(texto, f.valor);
    case Tipo::NomeSemZeros:
        // %2 appears twice, so valor fills both places.
        return FaltasSitio::tr("%1 is the unit's name %2 without its leading zeros, which a spreadsheet drops: the name stays %2").arg(texto, f.valor);
    case Tipo::SeriesCompletadas:
        // The first serial is named and the other quantidade - 1 are counted: a quantidade of 4
        // gives "and 3 more serial number(s)", with the plural form chosen in translation.
        return FaltasSitio::tr("%1 read as %2, and %n more serial number(s) with their leading zeros filled", nullptr, f.quantidade - 1)
            .arg(SemControles(f.texto), f.valor);
    }
    return {};
}

QString TextoFaltaSitioComLugar(const FaltaPlano &f)
{
    // A fault with no line of its own (zero or less) is worded alone.
    if (f.linha <= 0)
        return TextoFaltaSitio(f);
    // When daProcura() holds, the serial goes with the line.
    if (f.daProcura())
        return FaltasSitio::tr("line %1, serial %2: %3").arg(f.linha).arg(f.serie, TextoFaltaSitio(f));
    return FaltasSitio::tr("line %1: %2").arg(f.linha).arg(TextoFaltaSitio(f));
}

QString NomeCampoSitio(CampoSet campo)
{
    // The English words are the command line's, so that an English window reads as apply prints.
    switch (campo) {
    // The disambiguation "a setting" keeps these words apart in translation from the same English
    // words used elsewhere.
    case CampoSet::Nome: return FaltasSitio::tr("name", "a setting");
    case CampoSet::IP: return FaltasSitio::tr("ip", "a setting");
    case CampoSet::Servidor: return FaltasSitio::tr("server", "a setting");
    case CampoSet::Roteador: return FaltasSitio::tr("gateway", "a setting");
    case CampoSet::Mascara: return FaltasSitio::tr("mask", "a setting");
    case CampoSet::PortaEntrada: return FaltasSitio::tr("in-port", "a setting");
    case CampoSet::PortaSaida: return FaltasSitio::tr("out-port", "a setting");
    case CampoSet::Portas: return FaltasSitio::tr("ports", "a setting");
    }
    // A field outside the cases falls back to the command line's NomeCampo.
    return NomeCampo(campo);
}
