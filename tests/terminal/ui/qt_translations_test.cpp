// Qt's own texts follow the system language where Qt has a translation for it. The one
// function serves both programs (platform/qt), so it is tested here once.

#include "qt/qt_translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include "qt_app.h"

namespace {

TEST(QtTranslations, ChineseWhereInstalledEnglishOtherwise) {
    skelmar::testing::EnsureApp();
    QCoreApplication& app = *QCoreApplication::instance();
    EXPECT_FALSE(InstallQtTranslations(app, QLocale(QLocale::Swahili)));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    ASSERT_TRUE(InstallQtTranslations(app, QLocale(QLocale::Chinese, QLocale::China)));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "取消");
    // The other tests see Qt as it was.
    for (QTranslator* t : app.findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

}  // namespace
