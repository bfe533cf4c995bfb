#include "ui_language.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTranslator>
#include <vector>

#include "i18n/qm_file.h"
#include "i18n/text_catalog.h"
#include "qt_translations.h"

namespace {

constexpr const char* kLanguageKey = "ui/language";

UiLanguage installed = UiLanguage::Chinese;
// What our installed translators hold, read from the same files: Qt's translators answer tr()
// but cannot list their sources, and texts composed at run time are matched against the
// sources with places (%1, ...) among them.
i18n::TextCatalog ourMessages;

}  // namespace

UiLanguage LanguageForLocaleName(const QString& localeName) {
    return localeName.startsWith("zh", Qt::CaseInsensitive) ? UiLanguage::Chinese
                                                            : UiLanguage::English;
}

std::optional<UiLanguage> ChosenLanguage(const QSettings& settings) {
    const QString value = settings.value(kLanguageKey).toString();
    if (value == "zh")
        return UiLanguage::Chinese;
    if (value == "en")
        return UiLanguage::English;
    return std::nullopt;
}

void RememberLanguage(QSettings& settings, std::optional<UiLanguage> language) {
    if (!language)
        settings.remove(kLanguageKey);
    else
        settings.setValue(kLanguageKey, *language == UiLanguage::Chinese ? "zh" : "en");
}

UiLanguage StartupLanguage(const QSettings& settings) {
    if (const auto chosen = ChosenLanguage(settings))
        return *chosen;
    // uiLanguages() follows LANGUAGE and the desktop's list, name() only the first locale.
    const QStringList preferred = QLocale::system().uiLanguages();
    return LanguageForLocaleName(preferred.isEmpty() ? QLocale::system().name()
                                                     : preferred.front());
}

bool InstallUiLanguage(QCoreApplication& app, UiLanguage language) {
    installed = language;
    if (language == UiLanguage::Chinese) {
        InstallQtTranslations(app, QLocale(QLocale::Chinese, QLocale::China));
        return true;
    }
    const QStringList files = QDir(":/i18n").entryList({"*_en.qm"}, QDir::Files, QDir::Name);
    bool any = false;
    for (const QString& file : files) {
        auto* translator = new QTranslator(&app);
        if (translator->load(":/i18n/" + file) && QCoreApplication::installTranslator(translator)) {
            any = true;
            QFile compiled(":/i18n/" + file);
            if (compiled.open(QIODevice::ReadOnly))
                ourMessages.Add(i18n::ReadQmMessages(compiled.readAll().toStdString()));
        } else {
            delete translator;
        }
    }
    return any;
}

UiLanguage InstalledLanguage() {
    return installed;
}

bool IsTranslated(const char* context, const QString& text) {
    return installed == UiLanguage::Chinese ||
           ourMessages.Find(context, text.toStdString()).has_value();
}

QString TranslateCoreText(const char* context, const std::string& text) {
    return TranslateCoreText(std::vector<const char*>{context}, text);
}

QString TranslateCoreText(const std::vector<const char*>& contexts, const std::string& text) {
    if (installed == UiLanguage::Chinese)
        return QString::fromStdString(text);
    return QString::fromStdString(
        ourMessages.Translate(std::vector<std::string>(contexts.begin(), contexts.end()), text));
}

QMenu* MakeLanguageMenu(QWidget* parent) {
    auto* menu = new QMenu("语言 / Language", parent);
    auto* group = new QActionGroup(menu);
    const std::optional<UiLanguage> current = ChosenLanguage(QSettings());
    const auto add = [&](const QString& label, std::optional<UiLanguage> language) {
        QAction* action = menu->addAction(label);
        action->setCheckable(true);
        action->setChecked(current == language);
        group->addAction(action);
        QObject::connect(action, &QAction::triggered, menu, [parent, language] {
            QSettings settings;
            RememberLanguage(settings, language);
            QMessageBox::information(
                parent, "语言 / Language",
                "重新启动程序后使用新的语言。\nThe new language applies when the program is "
                "started again.");
        });
    };
    add("跟随系统 / System", std::nullopt);
    add("中文", UiLanguage::Chinese);
    add("English", UiLanguage::English);
    return menu;
}
