#include "qt/ui_language.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace {

TEST(UiLanguage, ChineseLocalesChooseChineseAndEveryOtherEnglish) {
    const std::pair<const char*, UiLanguage> cases[] = {
        {"zh_CN", UiLanguage::Chinese}, {"zh-Hant-TW", UiLanguage::Chinese},
        {"zh", UiLanguage::Chinese},    {"en_US", UiLanguage::English},
        {"de_DE", UiLanguage::English}, {"", UiLanguage::English},
        {"C", UiLanguage::English},
    };
    for (const auto& [name, language] : cases)
        EXPECT_EQ(LanguageForLocaleName(name), language) << name;
}

TEST(UiLanguage, ARememberedChoiceWinsOverTheSystemUntilItIsCleared) {
    QTemporaryDir dir;
    QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
    EXPECT_EQ(ChosenLanguage(settings), std::nullopt);
    RememberLanguage(settings, UiLanguage::English);
    EXPECT_EQ(StartupLanguage(settings), UiLanguage::English);
    RememberLanguage(settings, UiLanguage::Chinese);
    EXPECT_EQ(StartupLanguage(settings), UiLanguage::Chinese);
    RememberLanguage(settings, std::nullopt);
    EXPECT_EQ(ChosenLanguage(settings), std::nullopt);
    settings.setValue("ui/language", "klingon");  // a damaged value: the system decides
    EXPECT_EQ(ChosenLanguage(settings), std::nullopt);
}

// One application for the whole program: English is installed once, as a program does.
TEST(UiLanguage, CoreTextsAreTranslatedWholeOrWithTheirNumbersPutBack) {
    int argc = 1;
    char name[] = "platform_qt_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    EXPECT_EQ(TranslateCoreText("Status", "请求 12 正常 11"), "请求 12 正常 11");  // Chinese yet
    ASSERT_TRUE(InstallUiLanguage(app, UiLanguage::English));
    EXPECT_EQ(InstalledLanguage(), UiLanguage::English);

    const std::pair<const char*, const char*> cases[] = {
        {"查询", "Read"},
        {"请求 12 正常 11", "Requests 12, good 11"},
        {"PM2.5", "PM2.5"},                              // whole before numbers
        {"偏移 -0.25", "Offset -0.25"},                  // sign and decimals stay with the number
        {"偏移 %2", "偏移 %2"},                          // no number: as it is
        {"串口 COM3 已断开", "Port COM3 disconnected"},  // a name at a place of the pattern
        {"未知 3", "未知 3"},                            // untranslated: as it is
        {"", ""},
    };
    for (const auto& [source, shown] : cases)
        EXPECT_EQ(TranslateCoreText("Status", source), QString::fromUtf8(shown)) << source;
    EXPECT_EQ(TranslateCoreText("Other", "查询"), "查询");             // contexts stay apart
    EXPECT_EQ(QCoreApplication::translate("Status", "查询"), "Read");  // tr() answered too
    EXPECT_EQ(QCoreApplication::translate("Other", "查询"), "查询");

    EXPECT_TRUE(IsTranslated("Status", "PM2.5"));
    EXPECT_FALSE(IsTranslated("Status", "未知"));
}

}  // namespace
