/*
 * Asks the installer, through Qt's file and input dialogs, for what the window's buttons need, all
 * worded in the window's translation context. Each asking function shows one dialog, or two in
 * turn, and returns the answer; a cancelled dialog gives an empty path or no value.
 * SugestaoRegistro shows no dialog and only builds the record's default path.
 */
#include "sitio/dialogossitio.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>

using namespace Qt::StringLiterals;

// The words are the window's, and keep its translation context.

QString PedePlanoAAbrir(QWidget *pai)
{
    // No start folder is passed, so Qt chooses it; the first filter entry offers .csv and .txt
    // files, the second offers any file.
    return QFileDialog::getOpenFileName(pai, QCoreApplication::translate("JanelaSitio", "Open plan"), {},
                                        QCoreApplication::translate("JanelaSitio", "Plans (*.csv *.txt);;All files (*)"));
}

QString SugestaoRegistro(const QString &plano)
{
    // The name carries the time down to the minute, e.g. record-YYYY-MM-DD-HHmm.csv; the %1 lets a
    // translation rename the file but keep the stamp.
    const QString nome =
        QCoreApplication::translate("JanelaSitio", "record-%1.csv").arg(QDateTime::currentDateTime().toString(u"yyyy-MM-dd-HHmm"_s));
    // With no plan open, the bare name is returned. Otherwise the name is joined to the plan's
    // absolute folder, so /site/plan.csv gives /site/record-….csv.
    const QString pasta = plano.isEmpty() ? QString() : QFileInfo(plano).absolutePath();
    return pasta.isEmpty() ? nome : QDir(pasta).filePath(nome);
}

std::optional<QString> PedePrimeiroEndereco(QWidget *pai)
{
    // `ok` tells a cancel from an accepted empty text.
    bool ok = false;
    const QString primeiro = QInputDialog::getText(pai, QCoreApplication::translate("JanelaSitio", "Fill addresses"),
                                                   QCoreApplication::translate("JanelaSitio",
                                                                               "First address (the selected rows, in the table's order; "
                                                                               "addresses in use are skipped):"),
                                                   QLineEdit::Normal, {}, &ok);
    // An accepted empty text comes back as an empty string, not as nothing.
    return ok ? std::optional<QString>(primeiro) : std::nullopt;
}

std::optional<std::pair<QString, int>> PedeNomes(QWidget *pai)
{
    bool ok = false;
    // Both dialogs share one title, as two steps of one request.
    const QString titulo = QCoreApplication::translate("JanelaSitio", "Fill names");
    const QString padrao = QInputDialog::getText(pai, titulo,
                                                 QCoreApplication::translate("JanelaSitio", "Name pattern, {n} for the number (e.g. PORTA {n}):"),
                                                 QLineEdit::Normal, u"PORTA {n}"_s, &ok);
    if (!ok)
        return std::nullopt;
    // Default 1, limits 0 to 99999, step 1. The pattern is not checked here for a {n}.
    const int primeiro =
        QInputDialog::getInt(pai, titulo, QCoreApplication::translate("JanelaSitio", "First number:"), 1, 0, 99999, 1, &ok);
    // A cancel at either step gives nothing, and the pattern typed first is dropped.
    if (!ok)
        return std::nullopt;
    return std::pair(padrao, primeiro);
}

std::optional<QString> PedeFaixas(QWidget *pai, const QString &atuais)
{
    bool ok = false;
    // The box starts with the current ranges, so the installer edits them rather than retyping.
    // Accepting an empty box returns an empty string.
    const QString faixas = QInputDialog::getText(
        pai, QCoreApplication::translate("JanelaSitio", "Search addresses"),
        QCoreApplication::translate("JanelaSitio", "Units behind a router, which no broadcast reaches: the addresses to ask "
                                                   "one by one besides the broadcast, as an address, a block (10.20.0.0/22), a "
                                                   "range (10.20.0.10-200) or a comma-separated list of these. Every search "
                                                   "and Commission sweep them; empty: the broadcast alone."),
        QLineEdit::Normal, atuais, &ok);
    return ok ? std::optional<QString>(faixas) : std::nullopt;
}
