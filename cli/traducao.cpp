/*
 * Chooses the message language from the environment the way gettext does. It then installs Qt's
 * own translation when one exists and the program's compiled-in one. Only "pt_BR" or English can
 * come out.
 */
#include "cli/traducao.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

// "pt_BR.UTF-8@euro" -> "pt_BR"
QString SemCodificacao(const QString &locale)
{
    // Anything after the first '.' is dropped before the '@' is looked for, so "pt_BR@euro" also
    // becomes "pt_BR".
    return locale.section(u'.', 0, 0).section(u'@', 0, 0);
}

} // namespace

QString LinguaTraducao(const QString &localeMensagens, const QString &linguas)
{
    const QString mensagens = SemCodificacao(localeMensagens);
    // An unset locale, C or POSIX means English, and LANGUAGE is not even looked at.
    if (mensagens.isEmpty() || mensagens == u"C" || mensagens == u"POSIX")
        return {};
    // With no LANGUAGE the locale itself is the one candidate. Skipping empty parts makes "de::pt"
    // behave as "de:pt".
    const QStringList lista = linguas.isEmpty() ? QStringList{mensagens} : linguas.split(u':', Qt::SkipEmptyParts);
    for (const QString &item : lista) {
        // Region and encoding are dropped, so "pt_PT.UTF-8" and "pt-BR" both become "pt". With
        // LANGUAGE "de:pt_PT:en", "de" has no translation and is passed over, then "pt" gives
        // "pt_BR".
        const QString lingua = SemCodificacao(item).section(u'_', 0, 0).section(u'-', 0, 0);
        if (lingua == u"en")
            return {};
        if (lingua == u"pt")
            return u"pt_BR"_s;
    }
    return {};
}

bool InstalaTraducao(QCoreApplication &programa)
{
    QString localeMensagens;
    // The first non-empty variable wins, in gettext's order of precedence.
    for (const char *variavel : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        localeMensagens = qEnvironmentVariable(variavel);
        if (!localeMensagens.isEmpty())
            break;
    }
    const QString lingua = LinguaTraducao(localeMensagens, qEnvironmentVariable("LANGUAGE"));
    if (lingua.isEmpty())
        return false;
    // Qt's own texts (a socket's error) from Qt's translations, when they are installed.
    auto *traducaoQt = new QTranslator(&programa);
    // A missing Qt translation is not an error. The unloaded translator simply stays owned by
    // programa.
    if (traducaoQt->load(u"qtbase_"_s + lingua, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traducaoQt);
    auto *traducao = new QTranslator(&programa);
    // If the program's own translation is missing, the function returns false, though Qt's
    // translation, when it was loaded, stays installed.
    if (!traducao->load(u"radozodiri-cli_"_s + lingua, u":/traducoes"_s)) {
        delete traducao;
        return false;
    }
    return QCoreApplication::installTranslator(traducao);
}
