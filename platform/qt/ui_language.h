#pragma once

// The language of the windows' texts. The sources are Chinese; English comes from the
// translations the program embeds as ":/i18n/<name>_en.qm". The choice is the system's
// ("zh*" → Chinese, anything else → English) unless the user picked one in the
// "语言 / Language" menu; a new choice applies at the next start.

#include <QString>
#include <optional>
#include <string>
#include <vector>

class QCoreApplication;
class QMenu;
class QSettings;
class QWidget;

enum class UiLanguage { Chinese, English };

// "zh", "zh_CN", "zh-Hant-TW" → Chinese; anything else, empty included → English.
UiLanguage LanguageForLocaleName(const QString& localeName);

// The remembered choice ("ui/language": "zh" or "en"); none when the system decides.
std::optional<UiLanguage> ChosenLanguage(const QSettings& settings);
void RememberLanguage(QSettings& settings, std::optional<UiLanguage> language);

// The language to start in: the remembered choice, else the system's.
UiLanguage StartupLanguage(const QSettings& settings);

// Installs the texts of `language` for the whole program: for English every ":/i18n/*_en.qm"
// embedded; for Chinese no translation of ours. Qt's own texts (file dialogs, standard
// buttons) follow: Chinese from Qt's installed translations, English as Qt is. Returns false
// when English was asked for and the program embeds no English texts. Call once, before any
// window is made.
bool InstallUiLanguage(QCoreApplication& app, UiLanguage language);

// The language installed by InstallUiLanguage (Chinese before any call).
UiLanguage InstalledLanguage();

// Whether `text` has a translation under `context` in the installed texts (a translation equal
// to its source counts). Always true while Chinese is installed.
bool IsTranslated(const char* context, const QString& text);

// A text the core made, shown in the installed language: its translation under `context`;
// when it has none, the text with every number in it replaced by %1, %2, ... is looked up and
// the numbers are put back ("请求 12 正常 11" → "请求 %1 正常 %2" → "Requests 12, good 11");
// when that has none either, the text is matched against the context's sources with places
// ("串口 COM3 已断开" fits "串口 %1 已断开"), the words found translated where they can be
// and put back (i18n/text_translation.h). Untranslated texts are shown as they are.
QString TranslateCoreText(const char* context, const std::string& text);
// The same under several contexts at once: a translation is looked up in each in turn, and a
// composed text may take its pattern from one and its words from another ("“%1”：%2" from a
// dialog's context, the row's label from the pages').
QString TranslateCoreText(const std::vector<const char*>& contexts, const std::string& text);

// The "语言 / Language" menu: 跟随系统 / System, 中文, English, the current choice checked.
// Choosing remembers it in the program's settings (QSettings()) and says, in both languages,
// that it applies at the next start. The menu belongs to `parent`.
QMenu* MakeLanguageMenu(QWidget* parent);
