#pragma once

// The site window's settings (the ranges of Search addresses…, which every search then sweeps) in
// a folder of the tests' own, never the user's: a test makes a session or a window only after this.

#include <QSettings>
#include <QTemporaryDir>

inline void ConfiguracaoDeTeste()
{
    static QTemporaryDir pasta;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pasta.path());
}
