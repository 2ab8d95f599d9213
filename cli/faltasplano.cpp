#include "cli/faltasplano.h"

#include "config/sequenciaconfiguracao.h"
#include "link/campos.h"
#include "motor/citacao.h"
#include "motor/nomeascii.h"

using namespace Qt::StringLiterals;

namespace {

QString FalhaArquivo(TipoArquivo tipo)
{
    switch (tipo) {
    case TipoArquivo::Xlsx:
        return u"this is an .xlsx workbook, not CSV text: save it as CSV (Excel: Save As, \"CSV UTF-8\"; LibreOffice: "
               u"Save As, \"Text CSV\")"_s;
    case TipoArquivo::Ods: return u"this is an .ods spreadsheet, not CSV text: save it as CSV (LibreOffice: Save As, \"Text CSV\")"_s;
    case TipoArquivo::Xls: return u"this is an .xls workbook, not CSV text: save it as CSV (Excel: Save As, \"CSV UTF-8\")"_s;
    case TipoArquivo::Zip: return u"this is a ZIP archive, not CSV text: save the plan as CSV"_s;
    case TipoArquivo::Utf16:
        return u"this is UTF-16 text (Excel's \"Unicode text\"), not CSV: save it as CSV (Excel: Save As, \"CSV UTF-8\")"_s;
    case TipoArquivo::Binario: return u"this file holds NUL bytes, which no CSV text has: save the plan as CSV"_s;
    case TipoArquivo::Texto: break;
    }
    return {};
}

// What is wrong, after where: "\"10.38.1\" is not a dotted IPv4 address (...)".
QString OQue(const FaltaPlano &f)
{
    using Tipo = FaltaPlano::Tipo;
    const QString texto = SemControles(f.texto);
    switch (f.tipo) {
    case Tipo::ArquivoNaoTexto: return FalhaArquivo(f.arquivo);
    case Tipo::PlanoVazio: return u"the plan is empty: it needs a header line with a \"serial\" column"_s;
    case Tipo::AspasAbertas: return u"a quote (\") opens a cell that never closes"_s;
    case Tipo::ColunaDesconhecida:
        return u"unknown column \"%1\" (the columns are serial, ip, name, server, gateway, mask, in_port, out_port "
               u"and reader, or the window's labels, such as \"IP Local\", and \"Leitora\"; model, firmware, mac, memory and a record's "
               u"result, setup, checked_at and utc_offset are ignored, and so is a column headed \"#...\")"_s.arg(texto);
    case Tipo::ColunaRepetida: return u"column \"%1\" appears twice"_s.arg(texto);
    case Tipo::SemColunaSerie: return u"the plan needs a \"serial\" column"_s;
    case Tipo::ErroDePlanilha: return u"\"%1\" is a spreadsheet's error (a formula that failed), not a value"_s.arg(texto);
    case Tipo::SerieInvalida: return u"\"%1\" is not a serial number (one to five characters)"_s.arg(texto);
    case Tipo::SerieRepetida: return u"%1 is already on line %2"_s.arg(f.serie).arg(f.outraLinha);
    case Tipo::CamposDemais: return u"%1 fields, the header has %2"_s.arg(f.quantidade).arg(f.total);
    case Tipo::LeitoraDesconhecida: {
        QStringList nomes;
        for (const QString &n : NomesLeitoras())
            nomes << u"\"%1\""_s.arg(n.trimmed());
        return u"\"%1\" is not a reader type (the types are %2)"_s.arg(texto, nomes.join(u", "_s));
    }
    case Tipo::CelulaSemTitulo:
        return u"\"%1\" stands in column %2, which has no name in the header"_s.arg(texto, QString::number(f.posicao));
    case Tipo::ValorInvalido: return {}; // worded whole with its field, by TextoValorRecusado
    case Tipo::SerieEmVarias:
        return u"%1 units report this serial number (%2)"_s.arg(f.quantidade).arg(f.enderecos.join(u", "_s));
    case Tipo::PortasDesconhecidas:
        return u"its discovery reply does not carry its ports, and the port command sets both: give both in_port and "
               u"out_port"_s;
    case Tipo::EnderecoPartilhado:
        return u"it shares %1 with other units, and its settings sent there would reach them all: give it an ip of its "
               u"own in the plan"_s.arg(f.endereco);
    case Tipo::MascaraDescontigua: return u"%1 is not contiguous ones followed by zeros"_s.arg(f.mascara);
    case Tipo::EnderecoDoPc: return u"%1 is this PC's own address"_s.arg(f.endereco);
    case Tipo::EnderecoDeRede: return u"%1 is the network address of mask %2"_s.arg(f.endereco, f.mascara);
    case Tipo::EnderecoDeBroadcast: return u"%1 is the broadcast address of mask %2"_s.arg(f.endereco, f.mascara);
    case Tipo::EnderecoRepetido: return u"it would end on %1, as %2 would"_s.arg(f.endereco, f.outraSerie);
    case Tipo::EnderecoDeForaDoPlano:
        return u"%1 is held by the unit with serial number %2, which is not in the plan"_s.arg(f.endereco, f.outraSerie);
    case Tipo::EnderecoDeUnidadeDoPlano:
        return u"it would move to %1, where the unit of line %2 (serial %3) answers now; give it another address, or "
               u"move that unit first in a plan of its own"_s.arg(f.endereco)
                   .arg(f.outraLinha)
                   .arg(f.outraSerie);
    case Tipo::LinhasAcima: return {}; // worded whole
    case Tipo::ValorRestaurado: return u"%1 read as %2"_s.arg(SemControles(f.texto.trimmed()), f.valor);
    case Tipo::NomeArmazenado: {
        const QString nota = u"%1 stored as %2"_s.arg(texto, f.valor);
        const QStringList trocas = TextoTrocas(f.trocas);
        return trocas.isEmpty() ? nota : u"%1 (%2)"_s.arg(nota, trocas.join(u", "_s));
    }
    case Tipo::NomeSemZeros:
        return u"%1 is the unit's name %2 without its leading zeros, which a spreadsheet drops: the name stays %2"_s.arg(texto, f.valor);
    case Tipo::SeriesCompletadas:
        if (f.quantidade == 1)
            return u"%1 read as %2 (a spreadsheet drops a number's leading zeros)"_s.arg(SemControles(f.texto), f.valor);
        return u"%1 read as %2, and %3 more serial number%4 with their leading zeros filled (a spreadsheet drops a "
               u"number's leading zeros)"_s.arg(SemControles(f.texto), f.valor)
                   .arg(f.quantidade - 1)
                   .arg(f.quantidade == 2 ? u""_s : u"s"_s);
    }
    return {};
}

} // namespace

QString TextoValorRecusado(const ValorRecusado &r, const QString &nomeCampo)
{
    using Motivo = ValorRecusado::Motivo;
    const QString endereco = u"is not a dotted IPv4 address (four numbers from 0 to 255, such as 192.168.0.10)"_s;
    const QString porta = u"is not a port (a whole number from 0 to 99999)"_s;
    QString motivo;
    switch (r.motivo) {
    case Motivo::Endereco: motivo = endereco; break;
    case Motivo::Porta: motivo = porta; break;
    case Motivo::PortaSaida: return u"%1: output port \"%2\" %3"_s.arg(nomeCampo, SemControles(r.texto), porta);
    case Motivo::ForaDoAscii: motivo = u"holds \"%1\"; a name travels as ASCII"_s.arg(SemControles(r.caractere)); break;
    case Motivo::LongoDemais: motivo = u"has %1 characters; a name has at most %2"_s.arg(r.tamanho).arg(LarguraNome); break;
    case Motivo::Controle: motivo = u"holds a control character; a name has printable ASCII characters only"_s; break;
    case Motivo::Cerquilha: motivo = u"holds \"#\", which would end the command early"_s; break;
    }
    return u"%1: \"%2\" %3"_s.arg(nomeCampo, SemControles(r.texto), motivo);
}

QStringList TextoTrocas(const QList<QChar> &trocas)
{
    QStringList textos;
    for (const QChar c : trocas) {
        const QString ascii = NomeAscii(QString(c)).value_or(QString());
        QString nome;
        switch (c.unicode()) {
        case 0x00A0: nome = u"no-break space"_s; break;
        case 0x2007: nome = u"figure space"_s; break;
        case 0x202F: nome = u"narrow no-break space"_s; break;
        default: nome = QString(c);
        }
        textos << u"%1 as %2"_s.arg(nome, ascii == u" " ? u"space"_s : ascii);
    }
    return textos;
}

QString TextoFaltaPlano(const FaltaPlano &f)
{
    using Tipo = FaltaPlano::Tipo;
    if (f.tipo == Tipo::LinhasAcima) {
        const QString linhas = f.linha == f.ultimaLinha ? u"line %1"_s.arg(f.linha) : u"lines %1 to %2"_s.arg(f.linha).arg(f.ultimaLinha);
        return u"%1 skipped: the header is line %2, the first with a \"serial\" column"_s.arg(linhas).arg(f.outraLinha);
    }
    // Where: "line 3", then the unit's "serial 00002" for a fault against the search, then the column.
    QStringList onde;
    if (f.linha > 0)
        onde << u"line %1"_s.arg(f.linha);
    if (f.daProcura())
        onde << u"serial %1"_s.arg(f.serie);
    const QString chave = ChaveDaColuna(f.coluna, f.campo);
    if (f.tipo == Tipo::ValorInvalido) {
        onde << TextoValorRecusado(f.recusa, chave);
        return onde.join(u", "_s);
    }
    if (!chave.isEmpty())
        onde << chave;
    if (onde.isEmpty())
        return OQue(f);
    return onde.join(u", "_s) + u": "_s + OQue(f);
}
