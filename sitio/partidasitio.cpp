/*
 * Starts the site program: installs the translations for QLocale(), reads the command line, and
 * shows the window on the UDP link with the plan named as its argument, if there is one, before it
 * runs the event loop.
 */
#include "sitio/partidasitio.h"

#include "sitio/janelasitio.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

bool InstalaTraducao(QApplication &aplicacao)
{
    // Qt's own texts (the file dialogs' buttons) from Qt's translations, when they are installed.
    auto *traducaoQt = new QTranslator(&aplicacao);
    if (traducaoQt->load(QLocale(), u"qtbase"_s, u"_"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traducaoQt);
    auto *traducao = new QTranslator(&aplicacao);
    // The program's own texts come from the resources; when they do not load, the translator is
    // deleted and false means the texts stay English.
    if (!traducao->load(QLocale(), u"radozodiri-site"_s, u"_"_s, u":/traducoes"_s)) {
        delete traducao;
        return false;
    }
    return QCoreApplication::installTranslator(traducao);
}

int IniciaSitio(QApplication &aplicacao)
{
    // Set before process(), which answers --version from the name and version.
    aplicacao.setApplicationName(u"radozodiri-site"_s);
    aplicacao.setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    aplicacao.setDesktopFileName(QStringLiteral(RADO_ID_SITIO));
    QIcon icone;
    for (int tamanho : {16, 32, 48, 128})
        icone.addFile(u":/sitio/radozodiri-site-%1.png"_s.arg(tamanho));
    aplicacao.setWindowIcon(icone);

    // The user's language, when there is a translation for it; English otherwise.
    InstalaTraducao(aplicacao);

    // Built after the translation is installed, so the description and the argument's help are in
    // the user's language; process() ends the program for --help and --version.
    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(
        QCoreApplication::translate("IniciaSitio", "Commission a whole site of access-control units from a table."));
    opcoes.addHelpOption();
    opcoes.addVersionOption();
    opcoes.addPositionalArgument(u"PLAN.csv"_s, QCoreApplication::translate("IniciaSitio", "A plan to open."), u"[PLAN.csv]"_s);
    opcoes.process(aplicacao);

    JanelaSitio janela(&AbreEnlaceUdp);
    if (!opcoes.positionalArguments().isEmpty())
        janela.abrePlano(opcoes.positionalArguments().constFirst());
    janela.show();
    return aplicacao.exec();
}
