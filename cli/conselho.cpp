/*
 * Gives the link's failure texts the command line's name, the other programs that may hold the
 * port, and its adapter option.
 */
#include "cli/conselho.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

ConselhoFalhas ConselhoCli()
{
    return {u"radozodiri-cli"_s, QCoreApplication::translate("Conselho", "the RADOzodiri window, or another radozodiri-cli"),
            u"--interface: "_s};
}
