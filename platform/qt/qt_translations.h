#pragma once

#include <QLocale>

class QCoreApplication;

// Qt's own texts (the file dialogs, the standard buttons, the text fields' context menus) in
// the language of `locale`, from the translations Qt was installed with (Debian:
// qt6-translations-l10n). Without them for that language Qt stays in English. Returns whether
// a translation was installed; it lives as long as the application.
bool InstallQtTranslations(QCoreApplication& app, const QLocale& locale = QLocale::system());
