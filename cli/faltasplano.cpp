#include "cli/faltasplano.h"

#include "link/campos.h"
#include "motor/citacao.h"
#include "motor/nomeascii.h"
#include "relato/textofaltas.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

// The context of this file's texts for translation.
struct FaltasPlano
{
    Q_DECLARE_TR_FUNCTIONS(FaltasPlano)
};

namespace {

// What is wrong, after where: "\"10.38.1\" is not a dotted IPv4 address (...)".
QString OQue(const FaltaPlano &f)
{
    if (f.tipo == FaltaPlano::Tipo::NomeArmazenado) {
        const QStringList trocas = TextoTrocas(f.trocas);
        return trocas.isEmpty() ? TextoFalta(f) : u"%1 (%2)"_s.arg(TextoFalta(f), trocas.join(u", "_s));
    }
    return TextoFalta(f);
}

} // namespace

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
    case Motivo::LongoDemais: motivo = FaltasPlano::tr("has %1 characters; a name has at most %2").arg(r.tamanho).arg(LarguraNome); break;
    case Motivo::Controle: motivo = FaltasPlano::tr("holds a control character; a name has printable ASCII characters only"); break;
    case Motivo::Cerquilha: motivo = FaltasPlano::tr("holds \"#\", which would end the command early"); break;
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
        case 0x00A0: nome = FaltasPlano::tr("no-break space"); break;
        case 0x2007: nome = FaltasPlano::tr("figure space"); break;
        case 0x202F: nome = FaltasPlano::tr("narrow no-break space"); break;
        default: nome = QString(c);
        }
        textos << FaltasPlano::tr("%1 as %2").arg(nome, ascii == u" " ? FaltasPlano::tr("space") : ascii);
    }
    return textos;
}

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
    if (f.linha > 0)
        onde << FaltasPlano::tr("line %1").arg(f.linha);
    if (f.daProcura())
        onde << FaltasPlano::tr("serial %1").arg(f.serie);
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
