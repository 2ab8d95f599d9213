/*
 * Fills the window's failure advice with its program name and the programs it names as port
 * holders.
 */
#include "sitio/conselhositio.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

ConselhoFalhas ConselhoSitio()
{
    return {u"radozodiri-site"_s, QCoreApplication::translate("ConselhoSitio", "the RADOzodiri window, or radozodiri-cli"), {}};
}
