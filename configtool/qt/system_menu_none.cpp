/*
 * Reports no system menu, so callers must place About elsewhere.
 */
#include "system_menu.h"

bool AddAboutToSystemMenu(QWidget*, const QString&) {
    return false;
}

bool IsAboutSystemCommand(const QByteArray&, void*) {
    return false;
}
