#pragma once

// The language of ravelto-cli's messages on standard error: the system's ("zh*" → Chinese,
// anything else → English) unless --lang says. What goes to standard output (JSON) never
// depends on it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class CliLanguage { Chinese, English };

// "zh_CN.UTF-8", "zh" → Chinese; "C", "en_US.UTF-8", "de" → English.
CliLanguage LanguageOfLocale(const std::string& name);

// From the variables that name the language of messages, in the order they count: LANGUAGE
// (its first entry), LC_ALL, LC_MESSAGES, LANG. None when none is set.
std::optional<CliLanguage> LanguageFromVariables(
    const std::function<std::string(const char* name)>& variable);

// The system's language: the variables, else the user's interface language where the system
// keeps one (Windows), else English.
CliLanguage SystemLanguage();

// "--lang zh|en" or "--lang=zh|en", taken out of `args` wherever it stands; the last one
// counts. `error` says what is wrong with a value that is neither.
struct LanguageArg {
    std::optional<CliLanguage> language;
    std::string error;
};
LanguageArg TakeLanguageArg(std::vector<std::string>& args);
