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

#include "i18n/text_catalog.h"
#include "i18n/ts_file.h"
#include "qt_translations.h"

namespace {

constexpr const char* kLanguageKey = "ui/language";

UiLanguage installed = UiLanguage::Chinese;
// Every English text of the program's embedded translations: what tr() is answered from, and
// what texts the core composed at run time are matched against (their sources with places).
i18n::TextCatalog ourMessages;

// tr() and QCoreApplication::translate answered from ourMessages.
class CatalogTranslator : public QTranslator {
  public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return ourMessages.Empty(); }
    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (!context || !sourceText)
            return {};
        const std::optional<std::string> found = ourMessages.Find(context, sourceText);
        return found ? QString::fromStdString(*found) : QString();
    }
};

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
    const QStringList files = QDir(":/i18n").entryList({"*_en.ts"}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        QFile source(":/i18n/" + file);
        if (source.open(QIODevice::ReadOnly))
            ourMessages.Add(i18n::ReadTsMessages(source.readAll().toStdString()));
    }
    if (ourMessages.Empty())
        return false;
    return QCoreApplication::installTranslator(new CatalogTranslator(&app));
}

UiLanguage InstalledLanguage() {
    return installed;
}

bool IsTranslated(const char* context, const QString& text) {
    return installed == UiLanguage::Chinese || ourMessages.Find(context, text.toStdString());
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
