#include "motor/csv.h"

#include <QRegularExpression>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {

// Windows-1252 where it differs from Latin-1: 0x80 to 0x9F. The five bytes it leaves undefined
// become the C1 control of the same number, as Windows itself decodes them. A table of our own,
// since QStringConverter has Windows-1252 only when Qt is built with ICU.
constexpr char16_t Windows1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char16_t Separadores[] = {u',', u';', u'\t'};

bool EhSeparador(QChar c)
{
    return c == u',' || c == u';' || c == u'\t';
}

bool EhFimDeLinha(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// The delimiter of the header line, counted outside quotes. Which quotes open a cell depends on the
// delimiter still unknown, so any of the three counts as a cell's start here.
QChar SeparadorDoCabecalho(const QString &texto)
{
    int contagem[3] = {};
    bool conteudo = false;
    bool aspas = false;
    QChar anterior = u'\n';
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (aspas) {
            if (c == u'"' && i + 1 < texto.size() && texto.at(i + 1) == u'"')
                ++i;
            else if (c == u'"')
                aspas = false;
            anterior = c;
            continue;
        }
        if (EhFimDeLinha(c)) {
            if (conteudo)
                break;
            // Blanks and delimiters only: an empty row, not the header.
            contagem[0] = contagem[1] = contagem[2] = 0;
        } else if (c == u'"' && (EhFimDeLinha(anterior) || EhSeparador(anterior))) {
            aspas = true;
            conteudo = true;
        } else {
            for (int s = 0; s < 3; ++s)
                contagem[s] += c == Separadores[s];
            conteudo = conteudo || !(EhSeparador(c) || c.isSpace());
        }
        anterior = c;
    }
    int melhor = 0;
    for (int s = 1; s < 3; ++s) {
        if (contagem[s] > contagem[melhor])
            melhor = s;
    }
    return contagem[melhor] > 0 ? QChar(Separadores[melhor]) : QChar(u',');
}

// An empty line, also as a spreadsheet writes an empty row (";;;"), whichever the delimiter.
bool Vazio(const QStringList &campos)
{
    for (const QString &campo : campos) {
        for (const QChar c : campo) {
            if (!EhSeparador(c) && !c.isSpace())
                return false;
        }
    }
    return true;
}

// Where a cell's text starts once its own leading apostrophes are passed over, if what is there
// would make a spreadsheet run it; -1 otherwise.
qsizetype InicioDeFormula(QStringView celula)
{
    qsizetype i = 0;
    while (i < celula.size() && celula.at(i) == u'\'')
        ++i;
    if (i == celula.size())
        return -1;
    const QChar c = celula.at(i);
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r' ? i : -1;
}

// A cell without the apostrophe CelulaCsv put before it. Only there: an apostrophe before anything
// else is the cell's own text, and so is every apostrophe after the first.
QString SemApostrofo(QString celula)
{
    if (celula.startsWith(u'\'') && InicioDeFormula(celula) > 0)
        celula.remove(0, 1);
    return celula;
}

} // namespace

QString CelulaCsv(const QString &texto)
{
    static const QRegularExpression especial(u"[,;\t\"\r\n]"_s);
    const QString celula = InicioDeFormula(texto) >= 0 ? u'\'' + texto : texto;
    if (!celula.contains(especial))
        return celula;
    return u'"' + QString(celula).replace(u"\""_s, u"\"\""_s) + u'"';
}

QString DecodificaTexto(const QByteArray &bytes, QString *codificacao)
{
    const QByteArray corpo = bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
    // ConvertInitialBom: a second byte-order mark is text, not dropped as well. Stateless: a sequence
    // cut short at the end is an error, not the start of more bytes to come.
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    QString texto = utf8.decode(corpo);
    if (!utf8.hasError()) {
        if (codificacao)
            *codificacao = u"UTF-8"_s;
        return texto;
    }
    texto.clear();
    texto.reserve(corpo.size());
    for (const char c : corpo) {
        const auto b = static_cast<unsigned char>(c);
        texto += QChar(b >= 0x80 && b <= 0x9F ? Windows1252[b - 0x80] : char16_t(b));
    }
    if (codificacao)
        *codificacao = u"Windows-1252"_s;
    return texto;
}

TabelaCsv LeTabelaCsv(const QByteArray &bytes, QChar separador)
{
    TabelaCsv tabela;
    const QString texto = DecodificaTexto(bytes, &tabela.codificacao);
    tabela.separador = separador.isNull() ? SeparadorDoCabecalho(texto) : separador;

    RegistroCsv registro;
    QString campo;
    bool iniciado = false; // something of the record was read, if only a delimiter
    bool aspas = false;
    bool inicioDeCampo = true;
    int linha = 1;
    int linhaDasAspas = 0;
    auto fechaRegistro = [&] {
        registro.campos << SemApostrofo(campo);
        if (!Vazio(registro.campos))
            tabela.registros << registro;
        registro = {};
        campo.clear();
        iniciado = false;
        inicioDeCampo = true;
    };

    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (!iniciado) {
            registro.linha = linha;
            iniciado = true;
        }
        if (EhFimDeLinha(c)) {
            // CRLF is one line end; a lone CR (old Mac spreadsheets) is one too.
            const qsizetype inicio = i;
            if (c == u'\r' && i + 1 < texto.size() && texto.at(i + 1) == u'\n')
                ++i;
            ++linha;
            if (aspas)
                campo += QStringView(texto).sliced(inicio, i - inicio + 1);
            else
                fechaRegistro();
            continue;
        }
        if (aspas) {
            if (c == u'"' && i + 1 < texto.size() && texto.at(i + 1) == u'"') {
                campo += u'"';
                ++i;
            } else if (c == u'"') {
                aspas = false;
            } else {
                campo += c;
            }
            continue;
        }
        if (c == tabela.separador) {
            registro.campos << SemApostrofo(campo);
            campo.clear();
            inicioDeCampo = true;
        } else if (c == u'"' && inicioDeCampo) {
            aspas = true;
            linhaDasAspas = linha;
            inicioDeCampo = false;
        } else {
            campo += c;
            inicioDeCampo = false;
        }
    }
    if (iniciado)
        fechaRegistro();
    if (aspas)
        tabela.linhaAspasAbertas = linhaDasAspas;
    return tabela;
}

bool CamposAlemVazios(const QStringList &campos, qsizetype largura)
{
    for (qsizetype i = largura; i < campos.size(); ++i) {
        if (!campos.at(i).trimmed().isEmpty())
            return false;
    }
    return true;
}
