/*
 * Turns the plan's faults and notes, and a refused value, into the command line's translated
 * sentences. TextoFaltaPlano builds the location first (line, serial for a fault against the
 * search, column) and then appends OQue's wording for the kind of fault. ValorInvalido and
 * LinhasAcima are worded whole before OQue is reached, so OQue returns empty for them. Quoted text
 * passes through SemControles before it is shown, and TextoTrocas names the typographic characters
 * that a stored name had replaced.
 */
#include "cli/faltasplano.h"

#include "config/sequenciaconfiguracao.h"
#include "link/campos.h"
#include "motor/citacao.h"
#include "motor/nomeascii.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

// The context of this file's texts for translation.
struct FaltasPlano
{
    Q_DECLARE_TR_FUNCTIONS(FaltasPlano)
};

namespace {

// Only the non-text kinds have a wording; Texto falls through to an empty string, since a text
// file has no file-level fault.
QString FalhaArquivo(TipoArquivo tipo)
{
    switch (tipo) {
    case TipoArquivo::Xlsx:
        return FaltasPlano::tr("this is an .xlsx workbook, not CSV text: save it as CSV (Excel: Save As, \"CSV UTF-8\"; LibreOffice: "
                               "Save As, \"Text CSV\")");
    case TipoArquivo::Ods: return FaltasPlano::tr("this is an .ods spreadsheet, not CSV text: save it as CSV (LibreOffice: Save As, \"Text CSV\")");
    case TipoArquivo::Xls: return FaltasPlano::tr("this is an .xls workbook, not CSV text: save it as CSV (Excel: Save As, \"CSV UTF-8\")");
    case TipoArquivo::Zip: return FaltasPlano::tr("this is a ZIP archive, not CSV text: save the plan as CSV");
    case TipoArquivo::Utf16:
        return FaltasPlano::tr("this is UTF-16 text (Excel's \"Unicode text\"), not CSV: save it as CSV (Excel: Save As, \"CSV UTF-8\")");
    case TipoArquivo::Binario: return FaltasPlano::tr("this file holds NUL bytes, which no CSV text has: save the plan as CSV");
    case TipoArquivo::Texto: break;
    }
    return {};
}

// What is wrong, after where: "\"10.38.1\" is not a dotted IPv4 address (...)".
QString OQue(const FaltaPlano &f)
{
    using Tipo = FaltaPlano::Tipo;
    // Escaped once here for every kind that quotes f.texto as it is; ValorRestaurado escapes its
    // own trimmed copy instead.
    const QString texto = SemControles(f.texto);
    switch (f.tipo) {
    case Tipo::ArquivoNaoTexto: return FalhaArquivo(f.arquivo);
    case Tipo::PlanoVazio: return FaltasPlano::tr("the plan is empty: it needs a header line with a \"serial\" column");
    case Tipo::AspasAbertas: return FaltasPlano::tr("a quote (\") opens a cell that never closes");
    case Tipo::ColunaDesconhecida:
        return FaltasPlano::tr("unknown column \"%1\" (the columns are serial, ip, name, server, gateway, mask, in_port, out_port "
                               "and reader, or the window's labels, such as \"IP Local\", and \"Leitora\"; model, firmware, mac, memory and a record's "
                               "result, setup, checked_at and utc_offset are ignored, and so is a column headed \"#...\")")
            .arg(texto);
    case Tipo::ColunaRepetida: return FaltasPlano::tr("column \"%1\" appears twice").arg(texto);
    case Tipo::SemColunaSerie: return FaltasPlano::tr("the plan needs a \"serial\" column");
    case Tipo::ErroDePlanilha: return FaltasPlano::tr("\"%1\" is a spreadsheet's error (a formula that failed), not a value").arg(texto);
    case Tipo::SerieInvalida: return FaltasPlano::tr("\"%1\" is not a serial number (one to five characters)").arg(texto);
    case Tipo::SerieRepetida: return FaltasPlano::tr("%1 is already on line %2").arg(f.serie).arg(f.outraLinha);
    case Tipo::CamposDemais: return FaltasPlano::tr("%1 fields, the header has %2").arg(f.quantidade).arg(f.total);
    // Lists every reader name, trimmed and quoted, so the installer sees the accepted spellings
    // beside the rejected one.
    case Tipo::LeitoraDesconhecida: {
        QStringList nomes;
        for (const QString &n : NomesLeitoras())
            nomes << u"\"%1\""_s.arg(n.trimmed());
        return FaltasPlano::tr("\"%1\" is not a reader type (the types are %2)").arg(texto, nomes.join(u", "_s));
    }
    case Tipo::CelulaSemTitulo:
        return FaltasPlano::tr("\"%1\" stands in column %2, which has no name in the header").arg(texto, QString::number(f.posicao));
    // Returns empty: TextoFaltaPlano returns early for this kind, before OQue is called.
    case Tipo::ValorInvalido: return {}; // worded whole with its field, by TextoValorRecusado
    case Tipo::SerieEmVarias:
        return FaltasPlano::tr("%1 units report this serial number (%2)").arg(f.quantidade).arg(f.enderecos.join(u", "_s));
    case Tipo::PortasDesconhecidas:
        return FaltasPlano::tr("its discovery reply does not carry its ports, and the port command sets both: give both in_port and "
                               "out_port");
    case Tipo::EnderecoPartilhado:
        return FaltasPlano::tr("it shares %1 with other units, and its settings sent there would reach them all: give it an ip of its "
                               "own in the plan")
            .arg(f.endereco);
    case Tipo::MascaraDescontigua: return FaltasPlano::tr("%1 is not contiguous ones followed by zeros").arg(f.mascara);
    case Tipo::EnderecoDoPc: return FaltasPlano::tr("%1 is this PC's own address").arg(f.endereco);
    case Tipo::EnderecoDeRede: return FaltasPlano::tr("%1 is the network address of mask %2").arg(f.endereco, f.mascara);
    case Tipo::EnderecoDeBroadcast: return FaltasPlano::tr("%1 is the broadcast address of mask %2").arg(f.endereco, f.mascara);
    case Tipo::EnderecoRepetido: return FaltasPlano::tr("it would end on %1, as %2 would").arg(f.endereco, f.outraSerie);
    case Tipo::EnderecoDeForaDoPlano:
        return FaltasPlano::tr("%1 is held by the unit with serial number %2, which is not in the plan").arg(f.endereco, f.outraSerie);
    // Only IP and Mascara get a specific wording; the default covers the gateway and any other
    // field.
    case Tipo::CortaRota: {
        // The reason as the installer reads it at the unit's row: what would cut the unit off.
        QString mudanca;
        switch (f.campo) {
        case CampoSet::IP: mudanca = FaltasPlano::tr("a new address off its network (%1, mask %2)").arg(f.valor, f.mascara); break;
        case CampoSet::Mascara: mudanca = FaltasPlano::tr("a new mask (%1) that leaves its gateway off its network").arg(f.valor); break;
        default: mudanca = FaltasPlano::tr("a new gateway"); break;
        }
        return FaltasPlano::tr("%1 was reached through a router: %2 would cut it off; change it on its own segment").arg(f.endereco, mudanca);
    }
    case Tipo::PartilhadoAlemDoRoteador:
        return FaltasPlano::tr("%1 was reached through a router, and other units there share it: its new address would go by "
                               "broadcast, which no router passes; change it on its own segment")
            .arg(f.endereco);
    case Tipo::EnderecoDeUnidadeDoPlano:
        return FaltasPlano::tr("it would move to %1, where the unit of line %2 (serial %3) answers now; give it another address, or "
                               "move that unit first in a plan of its own")
            .arg(f.endereco)
            .arg(f.outraLinha)
            .arg(f.outraSerie);
    case Tipo::LinhasAcima: return {}; // worded whole
    case Tipo::ValorRestaurado: return FaltasPlano::tr("%1 read as %2").arg(SemControles(f.texto.trimmed()), f.valor);
    // The replaced characters, when there are any, follow in parentheses: "RECEPÇÃO stored as
    // RECEPCAO (– as -)".
    case Tipo::NomeArmazenado: {
        const QString nota = FaltasPlano::tr("%1 stored as %2").arg(texto, f.valor);
        const QStringList trocas = TextoTrocas(f.trocas);
        return trocas.isEmpty() ? nota : u"%1 (%2)"_s.arg(nota, trocas.join(u", "_s));
    }
    case Tipo::NomeSemZeros:
        return FaltasPlano::tr("%1 is the unit's name %2 without its leading zeros, which a spreadsheet drops: the name stays %2").arg(texto, f.valor);
    // One filled serial is worded alone; otherwise %n counts the others, so quantidade 3 reads
    // "and 2 more serial numbers".
    case Tipo::SeriesCompletadas:
        if (f.quantidade == 1)
            return FaltasPlano::tr("%1 read as %2 (a spreadsheet drops a number's leading zeros)").arg(SemControles(f.texto), f.valor);
        // English plurals chosen here, so that English needs no translation; Portuguese's from %n.
        return (f.quantidade == 2 ? FaltasPlano::tr("%1 read as %2, and %n more serial number with their leading zeros filled (a "
                                                    "spreadsheet drops a number's leading zeros)",
                                                    nullptr, f.quantidade - 1)
                                  : FaltasPlano::tr("%1 read as %2, and %n more serial numbers with their leading zeros filled (a "
                                                    "spreadsheet drops a number's leading zeros)",
                                                    nullptr, f.quantidade - 1))
            .arg(SemControles(f.texto), f.valor);
    }
    // Reached only by a kind that no case above returns for, giving no wording.
    return {};
}

} // namespace

// Every reason shares the shape "field: "text" reason" except PortaSaida, which names the output
// port inside its own sentence.
QString TextoValorRecusado(const ValorRecusado &r, const QString &nomeCampo)
{
    using Motivo = ValorRecusado::Motivo;
    const QString endereco = FaltasPlano::tr("is not a dotted IPv4 address (four numbers from 0 to 255, such as 192.168.0.10)");
    const QString porta = FaltasPlano::tr("is not a port (a whole number from 0 to 99999)");
    QString motivo;
    switch (r.motivo) {
    case Motivo::Endereco: motivo = endereco; break;
    case Motivo::Porta: motivo = porta; break;
    case Motivo::PortaSaida: return FaltasPlano::tr("%1: output port \"%2\" %3").arg(nomeCampo, SemControles(r.texto), porta);
    case Motivo::ForaDoAscii: motivo = FaltasPlano::tr("holds \"%1\"; a name travels as ASCII").arg(SemControles(r.caractere)); break;
    // The limit comes from LarguraNome, so the message stays in step with the width that names are
    // checked against.
    case Motivo::LongoDemais: motivo = FaltasPlano::tr("has %1 characters; a name has at most %2").arg(r.tamanho).arg(LarguraNome); break;
    case Motivo::Controle: motivo = FaltasPlano::tr("holds a control character; a name has printable ASCII characters only"); break;
    case Motivo::Cerquilha: motivo = FaltasPlano::tr("holds \"#\", which would end the command early"); break;
    }
    return u"%1: \"%2\" %3"_s.arg(nomeCampo, SemControles(r.texto), motivo);
}

// Each replaced character is paired with what NomeAscii turns it into, or with an empty text when
// NomeAscii gives none.
QStringList TextoTrocas(const QList<QChar> &trocas)
{
    QStringList textos;
    for (const QChar c : trocas) {
        const QString ascii = NomeAscii(QString(c)).value_or(QString());
        QString nome;
        switch (c.unicode()) {
        // These three spacing characters are named in words, since printed as they are they would
        // look like an ordinary space.
        case 0x00A0: nome = FaltasPlano::tr("no-break space"); break;
        case 0x2007: nome = FaltasPlano::tr("figure space"); break;
        case 0x202F: nome = FaltasPlano::tr("narrow no-break space"); break;
        default: nome = QString(c);
        }
        // A plain space as the result is spelled "space", so "no-break space as space" stays
        // readable.
        textos << FaltasPlano::tr("%1 as %2").arg(nome, ascii == u" " ? FaltasPlano::tr("space") : ascii);
    }
    return textos;
}

// Builds "where: what" from the fault's fields, skipping each part of the location that the fault
// lacks.
QString TextoFaltaPlano(const FaltaPlano &f)
{
    using Tipo = FaltaPlano::Tipo;
    if (f.tipo == Tipo::LinhasAcima) {
        if (f.linha == f.ultimaLinha)
            return FaltasPlano::tr("line %1 skipped: the header is line %2, the first with a \"serial\" column")
                .arg(f.linha)
                .arg(f.outraLinha);
        return FaltasPlano::tr("lines %1 to %2 skipped: the header is line %3, the first with a \"serial\" column")
            .arg(f.linha)
            .arg(f.ultimaLinha)
            .arg(f.outraLinha);
    }
    // Where: "line 3", then the unit's "serial 00002" for a fault against the search, then the column.
    QStringList onde;
    // A note that has no line, such as a stored name, carries no line number.
    if (f.linha > 0)
        onde << FaltasPlano::tr("line %1").arg(f.linha);
    // A fault found against the search names the unit by its serial, after the line.
    if (f.daProcura())
        onde << FaltasPlano::tr("serial %1").arg(f.serie);
    const QString chave = ChaveDaColuna(f.coluna, f.campo);
    // TextoValorRecusado already puts the column's name in front of its reason, so it replaces the
    // key rather than following it.
    if (f.tipo == Tipo::ValorInvalido) {
        onde << TextoValorRecusado(f.recusa, chave);
        return onde.join(u", "_s);
    }
    if (!chave.isEmpty())
        onde << chave;
    // With no location at all, the sentence is the reason alone, without a leading colon.
    if (onde.isEmpty())
        return OQue(f);
    return onde.join(u", "_s) + u": "_s + OQue(f);
}
