#include "relato/registro.h"

#include "config/sequenciaconfiguracao.h"
#include "link/linhalog.h"
#include "motor/colunas.h"
#include "motor/csv.h"
#include "relato/csvunidade.h"
#include "relato/textodesfecho.h"

#include <QSaveFile>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// "ok", "did not answer the search" for a unit no search found, or "failed: " and why.
QString ResultadoRegistro(const AndamentoUnidade &e, bool interrompido)
{
    const DesfechoUnidade desfecho = DesfechoDe(e, interrompido);
    switch (desfecho.tipo) {
    case DesfechoUnidade::Tipo::Ok: return u"ok"_s;
    case DesfechoUnidade::Tipo::NaoAchada: return TextoDesfecho(desfecho, NomeCampo, ConselhoRegistro(), Idioma::Arquivo);
    default: return u"failed: "_s + TextoDesfecho(desfecho, NomeCampo, ConselhoRegistro(), Idioma::Arquivo);
    }
}

// "UTC-03:00": a text no spreadsheet takes for a time of day.
QString DeslocamentoUtc(int segundos)
{
    const int minutos = std::abs(segundos) / 60;
    return u"UTC%1%2:%3"_s.arg(QChar(segundos < 0 ? u'-' : u'+'))
        .arg(minutos / 60, 2, 10, QChar(u'0'))
        .arg(minutos % 60, 2, 10, QChar(u'0'));
}

} // namespace

ConselhoFalhas ConselhoRegistro()
{
    // Neither front end's: the file is the same whichever wrote it.
    return {u"radozodiri-cli"_s, u"another RADOzodiri program"_s, {}};
}

QString SituacaoProvisionamento(const AndamentoUnidade &e)
{
    if (e.provisionamento.estado == ProvisionamentoPlano::Estado::Nenhuma)
        return {};
    const std::optional<DesfechoProvisionamento> desfecho = DesfechoDoProvisionamento(e);
    if (!desfecho)
        return u"completed"_s;
    return u"failed: "_s + TextoDesfechoProvisionamento(*desfecho, ConselhoRegistro(), Idioma::Arquivo);
}

QStringList ChavesRegistro(bool comAlcance)
{
    QStringList chaves = ChavesUnidade();
    chaves.swapItemsAt(0, 1); // the serial number first: it is what picks the unit
    chaves << QString::fromUtf16(ChaveLeitora);
    for (const char16_t *chave : ColunasRegistro)
        chaves << QString::fromUtf16(chave);
    if (comAlcance)
        chaves << QString::fromUtf16(ColunaAlcance.chave);
    return chaves;
}

QString TextoRegistro(const std::vector<AndamentoUnidade> &andamentos, bool interrompido, bool comAlcance)
{
    // The byte-order mark: without it Excel, and often LibreOffice, take UTF-8 for the system's
    // eight-bit code page and show "CÃ³digo".
    QString texto = u"\uFEFF"_s + ChavesRegistro(comAlcance).join(u',') + u'\n';
    for (const AndamentoUnidade &e : andamentos) {
        QStringList campos;
        if (e.vista) {
            campos = CamposCsv(*e.vista);
            campos.swapItemsAt(0, 1);
        } else {
            // Never seen: the plan's serial number alone says which unit the line is.
            campos = QStringList(ChavesUnidade().size(), QString());
            campos[0] = CelulaCsv(e.unidade.linha.serie);
        }
        const QString provisionamento = SituacaoProvisionamento(e);
        // Local time in the form spreadsheets take for a date and time, its offset beside it.
        const QDateTime local = e.vistaEm.toLocalTime();
        campos << CelulaCsv(e.unidade.linha.leitora ? NomesLeitoras().value(*e.unidade.linha.leitora).trimmed() : QString())
               << CelulaCsv(ResultadoRegistro(e, interrompido)) << CelulaCsv(provisionamento)
               << CelulaCsv(e.vista ? local.toString(u"yyyy-MM-dd HH:mm:ss"_s) : QString())
               << CelulaCsv(e.vista ? DeslocamentoUtc(local.offsetFromUtc()) : QString());
        // As the first search reached it: the later ones ask only where they expect it.
        if (comAlcance)
            campos << CelulaCsv(e.unidade.achada ? TextoAlcance(*e.unidade.achada) : QString());
        texto += campos.join(u',') + u'\n';
    }
    return texto;
}

bool GravaRegistro(const QString &caminho, const std::vector<AndamentoUnidade> &andamentos, bool interrompido, QString &erro,
                   bool comAlcance)
{
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(TextoRegistro(andamentos, interrompido, comAlcance).toUtf8()) < 0
        || !arquivo.commit()) {
        erro = arquivo.errorString();
        return false;
    }
    return true;
}
