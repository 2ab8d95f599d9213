/*
 * Builds the default set-up queue of "Configura UR": the clock command, the firmware-dependent
 * "$TTO00001#", then fixed commands with the reader command among them. Reader names come from a
 * table looked up without regard to case, accents or surrounding blanks. The time is passed in
 * rather than read.
 */
#include "config/sequenciaconfiguracao.h"

#include "link/campos.h"
#include "link/conversao.h"

using namespace Qt::StringLiterals;

namespace {

struct Leitora
{
    const char16_t *nome;
    const char16_t *codigo;
};

// Several names share the code "02", so different choices in the list can produce the same "$BCP"
// command. The trailing blank in "Clock&Data " still matches typed text because IndiceLeitora
// trims both sides.
constexpr Leitora Leitoras[] = {
    {u"Wiegand", u"01"},
    {u"Clock&Data ", u"02"},
    {u"Magstripe", u"02"},
    {u"Abatrak", u"02"},
    {u"Mifare Tavro", u"03"},
    {u"Mifare Morvade", u"04"},
    {u"Código Barras Sulbex", u"05"},
    {u"Leitora/Teclado Tavro idTeck", u"06"},
};

constexpr auto ComandoTTO = u"$TTO00001#";

// The firmware versions above this one (characters 3 and 4) take "$TTO00001#".
constexpr int UltimaVersaoSemTTO = 83;

} // namespace

namespace {

// A reader's name as typed on any keyboard: "Codigo Barras Sulbex" is "Código Barras Sulbex".
QString SemAcentos(const QString &nome)
{
    QString simples;
    // Canonical decomposition splits "ó" into "o" plus a non-spacing mark, and dropping the marks
    // leaves "o".
    for (const QChar c : nome.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            simples += c;
    return simples;
}

} // namespace

QStringList NomesLeitoras()
{
    QStringList nomes;
    for (const Leitora &l : Leitoras)
        nomes << QString::fromUtf16(l.nome);
    return nomes;
}

std::optional<int> IndiceLeitora(const QString &nome)
{
    const QStringList nomes = NomesLeitoras();
    for (qsizetype i = 0; i < nomes.size(); ++i)
        if (SemAcentos(nomes.at(i).trimmed()).compare(SemAcentos(nome.trimmed()), Qt::CaseInsensitive) == 0)
            return int(i);
    return std::nullopt;
}

QString ComandoRelogio(const QDateTime &agora)
{
    // Qt's Monday 1 to Sunday 7 becomes Sunday 1 to Saturday 7: Sunday 7 % 7 + 1 = 1, Monday 1 % 7
    // + 1 = 2, Saturday 6 % 7 + 1 = 7.
    const int diaDaSemana = agora.date().dayOfWeek() % 7 + 1; // Qt counts Monday 1 to Sunday 7
    return u"$RSD"_s + agora.toString(u"ddMMyyHHmmss"_s) + u'0' + QString::number(diaDaSemana) + u'#';
}

QString ComandoLeitora(int indiceLeitora)
{
    // The index is used directly, so it has to be a position returned by IndiceLeitora.
    const QString codigo = QString::fromUtf16(Leitoras[size_t(indiceLeitora)].codigo);
    // arg() fills every %1 with the same code, so "01" gives "$BCP01E01S01C…".
    return u"$BCP%1E%1S%1C00A00A00A00A00A0000000001005010001008#"_s.arg(codigo);
}

QStringList MontaFilaConfiguracao(const QDateTime &agora, const QString &versaoFirmware, int indiceLeitora)
{
    QStringList fila{ComandoRelogio(agora)};
    // A version whose characters 3 and 4 are "84" gets "$TTO00001#", while "83" does not. That
    // makes the queue 15 commands long rather than 14.
    if (StrToInt(LeCampo(versaoFirmware, 3, 2)) > UltimaVersaoSemTTO)
        fila << QString::fromUtf16(ComandoTTO);
    fila << u"$PEC0401FF210141434553534F20204C4942455241444F03030303#"_s
         << u"$PEC0401FF210C5155454C4D4F2020202020202020202000000000#"_s
         << u"$LCP011401140114011400001300102#"_s
         << ComandoLeitora(indiceLeitora)
         << u"$SCP000000000000001541110000000005012001000000000000000000000000000000000000000000000000000000#"_s
         << u"$LAM001130010011012004010011012004010011012004010011012004010011012004010011012004010011012004010011012004#"_s
         << u"$LAA001010030030030000030030030030030030030030030030030030001003#"_s
         << u"$LAA001011030030030000030030030030030030030030030030030030001003#"_s
         << u"$LAA001012030030030000030030030030030030030030030030030030001007#"_s
         << u"$LAA001004030030030000030030030030030030030030030030030030001003#"_s
         << u"$LAA001154030030030000030030030030030030030030030030030030001003#"_s
         << u"$SCP000000000000001541000000000000000001000000000000000001000000000000001541000000000000001541#"_s
         << u"$LAL001051111111111111000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000#"_s;
    return fila;
}
