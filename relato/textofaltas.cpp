/*
 * Puts a plan's faults and notes into words; the front end says where each one stands. TextoFalta
 * picks a text by the fault's kind and fills in that kind's fields. A file that is not CSV text is
 * handed to TextoArquivo, which gives advice for that kind of file. The user's text is put through
 * SemControles before it is quoted. ValorInvalido, LinhasAcima and a plain-text ArquivoNaoTexto
 * give an empty text. Every text is looked up under the "TextoFaltas" context.
 */
#include "relato/textofaltas.h"

#include "config/sequenciaconfiguracao.h"
#include "link/campos.h"
#include "motor/citacao.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

constexpr char Contexto[] = "TextoFaltas";

// The count is passed on for the texts marked with QT_TRANSLATE_N_NOOP, which here is only the
// SeriesCompletadas text.
QString T(const char *fonte, Idioma idioma, int n = -1)
{
    return Palavras(Contexto, fonte, idioma, n);
}

// Gives advice on saving as CSV, matched to the kind of file the plan turned out to be, with the
// menu names of the spreadsheet programs that make such files.
QString TextoArquivo(TipoArquivo tipo, Idioma idioma)
{
    switch (tipo) {
    case TipoArquivo::Xlsx:
        return T(QT_TRANSLATE_NOOP("TextoFaltas", "this is an .xlsx workbook, not CSV text: save it as CSV (Excel: Save As, \"CSV "
                                                  "UTF-8\"; LibreOffice: Save As, \"Text CSV\")"),
                 idioma);
    case TipoArquivo::Ods:
        return T(QT_TRANSLATE_NOOP("TextoFaltas", "this is an .ods spreadsheet, not CSV text: save it as CSV (LibreOffice: Save As, "
                                                  "\"Text CSV\")"),
                 idioma);
    case TipoArquivo::Xls:
        return T(QT_TRANSLATE_NOOP("TextoFaltas", "this is an .xls workbook, not CSV text: save it as CSV (Excel: Save As, \"CSV UTF-8\")"),
                 idioma);
    case TipoArquivo::Zip: return T(QT_TRANSLATE_NOOP("TextoFaltas", "this is a ZIP archive, not CSV text: save the plan as CSV"), idioma);
    case TipoArquivo::Utf16:
        return T(QT_TRANSLATE_NOOP("TextoFaltas", "this is UTF-16 text (Excel's \"Unicode text\"), not CSV: save it as CSV (Excel: "
                                                  "Save As, \"CSV UTF-8\")"),
                 idioma);
    case TipoArquivo::Binario:
        return T(QT_TRANSLATE_NOOP("TextoFaltas", "this file holds NUL bytes, which no CSV text has: save the plan as CSV"), idioma);
    // Plain text is no fault of this kind, so it breaks out to the empty return, which TextoFalta
    // passes on as it is.
    case TipoArquivo::Texto: break;
    }
    return {};
}

} // namespace

QString TextoFalta(const FaltaPlano &f, Idioma idioma)
{
    using Tipo = FaltaPlano::Tipo;
    // The cell is made fit to quote once, for every case that uses `texto`. ValorRestaurado and
    // SeriesCompletadas clean the raw text themselves.
    const QString texto = SemControles(f.texto);
    switch (f.tipo) {
    case Tipo::ArquivoNaoTexto: return TextoArquivo(f.arquivo, idioma);
    case Tipo::PlanoVazio:
        return T(QT_TRANSLATE_NOOP("TextoFaltas", "the plan is empty: it needs a header line with a \"serial\" column"), idioma);
    case Tipo::AspasAbertas: return T(QT_TRANSLATE_NOOP("TextoFaltas", "a quote (\") opens a cell that never closes"), idioma);
    case Tipo::ColunaDesconhecida:
        // The accepted and ignored columns are written out in the text itself, not taken from any
        // list in the code, so a change to the plan's columns must be made here as well.
        return T(QT_TRANSLATE_NOOP("TextoFaltas", "unknown column \"%1\" (the columns are serial, ip, name, server, gateway, mask, "
                                                  "in_port, out_port and reader, or the window's labels, such as \"IP Local\", and "
                                                  "\"Leitora\"; model, firmware, mac, memory and a record's result, setup, checked_at "
                                                  "and utc_offset are ignored, and so is a column headed \"#...\")"),
                 idioma)
            .arg(texto);
    case Tipo::ColunaRepetida: return T(QT_TRANSLATE_NOOP("TextoFaltas", "column \"%1\" appears twice"), idioma).arg(texto);
    case Tipo::SemColunaSerie: return T(QT_TRANSLATE_NOOP("TextoFaltas", "the plan needs a \"serial\" column"), idioma);
    case Tipo::ErroDePlanilha:
        return T(QT_TRANSLATE_NOOP("TextoFaltas", "\"%1\" is a spreadsheet's error (a formula that failed), not a value"), idioma).arg(texto);
    case Tipo::SerieInvalida:
        return T(QT_TRANSLATE_NOOP("TextoFaltas", "\"%1\" is not a serial number (one to five characters)"), idioma).arg(texto);
    // %2 is the line where the same serial number first appeared.
    case Tipo::SerieRepetida: return T(QT_TRANSLATE_NOOP("TextoFaltas", "%1 is already on line %2"), idioma).arg(f.serie).arg(f.outraLinha);
    case Tipo::CamposDemais:
        // For example, "7 fields, the header has 6".
        return T(QT_TRANSLATE_NOOP("TextoFaltas", "%1 fields, the header has %2"), idioma).arg(f.quantidade).arg(f.total);
    case Tipo::LeitoraDesconhecida: {
        QStringList nomes;
        // The reader types come from NomesLeitoras(), trimmed and quoted, so the list follows the
        // configured names rather than fixed words.
        for (const QString &n : NomesLeitoras())
            nomes << u"\"%1\""_s.arg(n.trimmed());
        return T(QT_TRANSLATE_NOOP("TextoFaltas", "\"%1\" is not a reader type (the types are %2)"), idioma).arg(texto, nomes.join(u", "_s));
    }
    case Tipo::CelulaSemTitulo:
        // The column's position is turned into text here and given with the cell's text in a
        // single arg call.
        return T(QT_TRANSLATE_NOOP("TextoFaltas", "\"%1\" stands in column %2, which has no name in the header"), idioma)
            .arg(texto, QString::number(f.posicao));
    // Empty: the front end words an invalid value itself, naming its own column or control.
    case Tipo::ValorInvalido: return {};
    case Tipo::SerieEmVarias:
        // %2 lists the addresses of every unit that reports the serial number, joined by commas.
        return T(QT_TRANSLATE_NOOP("TextoFaltas", "%1 units report this serial number (%2)"), idioma)
            .arg(f.quantidade)
            .arg(f.enderecos.join(u", "_s));
    case Tipo::PortasDesconhecidas:
        return T(QT_TRANSLATE_NOOP("TextoFaltas", "its discovery reply does not carry its ports, and the port command sets both: give "
                                                  "both in_port and out_port"),
                 idioma);
    case Tipo::EnderecoPartilhado:
        return T(QT_TRANSLATE_NOOP("TextoFaltas", "it shares %1 with other units, and its settings sent there would reach them all: "
                                                  "give it an ip of its own in the plan"),
                 idioma)
            .arg(f.endereco);
    case Tipo::MascaraDescontigua: return T(QT_TRANSLATE_NOOP("TextoFaltas", "%1 is not contiguous ones followed by zeros"), idioma).arg(f.mascara);
    case Tipo::EnderecoDoPc: return T(QT_TRANSLATE_NOOP("TextoFaltas", "%1 is this PC's own address"), idioma).arg(f.endereco);
    case Tipo::EnderecoDeRede:
        return T(QT_TRANSLATE_NOOP("TextoFaltas", "%1 is the network address of mask %2"), idioma).arg(f.endereco, f.mascara);
    case Tipo::EnderecoDeBroadcast:
        return T(QT_TRANSLATE_NOOP("TextoFaltas", "%1 is the broadcast address of mask %2"), idioma).arg(f.endereco, f.mascara);
    // %2 is the serial number of the other unit in the plan that would end on the same address.
    case Tipo::EnderecoRepetido: return T(QT_TRANSLATE_NOOP("TextoFaltas", "it would end on %1, as %2 would"), idioma).arg(f.endereco, f.outraSerie);
    case Tipo::EnderecoDeForaDoPlano:
        return T(QT_TRANSLATE_NOOP("TextoFaltas", "%1 is held by the unit with serial number %2, which is not in the plan"), idioma)
            .arg(f.endereco, f.outraSerie);
    case Tipo::CortaRota: {
        // What would cut the unit off, as the installer reads it at the unit's row.
        QString mudanca;
        switch (f.campo) {
        case CampoSet::IP:
            mudanca = T(QT_TRANSLATE_NOOP("TextoFaltas", "a new address off its network (%1, mask %2)"), idioma).arg(f.valor, f.mascara);
            break;
        case CampoSet::Mascara:
            mudanca = T(QT_TRANSLATE_NOOP("TextoFaltas", "a new mask (%1) that leaves its gateway off its network"), idioma).arg(f.valor);
            break;
        // Any setting other than the address or the mask is worded as a new gateway.
        default: mudanca = T(QT_TRANSLATE_NOOP("TextoFaltas", "a new gateway"), idioma); break;
        }
        return T(QT_TRANSLATE_NOOP("TextoFaltas", "%1 was reached through a router: %2 would cut it off; change it on its own segment"), idioma)
            .arg(f.endereco, mudanca);
    }
    case Tipo::PartilhadoAlemDoRoteador:
        return T(QT_TRANSLATE_NOOP("TextoFaltas", "%1 was reached through a router, and other units there share it: its new address "
                                                  "would go by broadcast, which no router passes; change it on its own segment"),
                 idioma)
            .arg(f.endereco);
    case Tipo::EnderecoDeUnidadeDoPlano:
        // Three args fill the text in order: the target address, then the line and serial number
        // of the unit that answers there now.
        return T(QT_TRANSLATE_NOOP("TextoFaltas", "it would move to %1, where the unit of line %2 (serial %3) answers now; give it "
                                                  "another address, or move that unit first in a plan of its own"),
                 idioma)
            .arg(f.endereco)
            .arg(f.outraLinha)
            .arg(f.outraSerie);
    // Empty, for the front end to word.
    case Tipo::LinhasAcima: return {};
    // The raw text is trimmed before it is quoted, unlike the cases that use `texto`, and %2 is
    // the value it was read as.
    case Tipo::ValorRestaurado: return T(QT_TRANSLATE_NOOP("TextoFaltas", "%1 read as %2"), idioma).arg(SemControles(f.texto.trimmed()), f.valor);
    case Tipo::NomeArmazenado: return T(QT_TRANSLATE_NOOP("TextoFaltas", "%1 stored as %2"), idioma).arg(texto, f.valor);
    case Tipo::NomeSemZeros:
        return T(QT_TRANSLATE_NOOP("TextoFaltas", "%1 is the unit's name %2 without its leading zeros, which a spreadsheet drops: the "
                                                  "name stays %2"),
                 idioma)
            .arg(texto, f.valor);
    case Tipo::SeriesCompletadas:
        // With one serial number filled, the plain text is used. For more, %n counts the others: a
        // `quantidade` of 3 gives "..., and 2 more serial numbers with their leading zeros
        // filled".
        if (f.quantidade == 1)
            return T(QT_TRANSLATE_NOOP("TextoFaltas", "%1 read as %2 (a spreadsheet drops a number's leading zeros)"), idioma)
                .arg(SemControles(f.texto), f.valor);
        return T(QT_TRANSLATE_N_NOOP("TextoFaltas", "%1 read as %2, and %n more serial number(s) with their leading zeros filled (a "
                                                    "spreadsheet drops a number's leading zeros)"),
                 idioma, f.quantidade - 1)
            .arg(SemControles(f.texto), f.valor);
    }
    // Reached only by a value outside the enumeration, which gets an empty text.
    return {};
}
