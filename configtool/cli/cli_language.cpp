#include "cli_language.h"

CliLanguage LanguageOfLocale(const std::string& name) {
    const bool chinese = name.size() >= 2 && (name[0] == 'z' || name[0] == 'Z') &&
                         (name[1] == 'h' || name[1] == 'H');
    return chinese ? CliLanguage::Chinese : CliLanguage::English;
}

std::optional<CliLanguage> LanguageFromVariables(
    const std::function<std::string(const char* name)>& variable) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = variable(name);
        // LANGUAGE lists languages by preference: "zh_CN:en".
        value = value.substr(0, value.find(':'));
        if (!value.empty())
            return LanguageOfLocale(value);
    }
    return std::nullopt;
}

LanguageArg TakeLanguageArg(std::vector<std::string>& args) {
    LanguageArg taken;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string value;
        if (args[i] == "--lang") {
            if (i + 1 == args.size()) {
                taken.error = "--lang: zh or en expected";
                break;
            }
            value = args[++i];
        } else if (args[i].starts_with("--lang=")) {
            value = args[i].substr(7);
        } else {
            rest.push_back(args[i]);
            continue;
        }
        if (value == "zh") {
            taken.language = CliLanguage::Chinese;
        } else if (value == "en") {
            taken.language = CliLanguage::English;
        } else {
            taken.error = "--lang: zh or en expected, not \"" + value + "\"";
        }
    }
    args = std::move(rest);
    return taken;
}
