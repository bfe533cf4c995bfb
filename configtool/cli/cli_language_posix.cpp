#include <cstdlib>

#include "cli_language.h"

CliLanguage SystemLanguage() {
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    return LanguageFromVariables(variable).value_or(CliLanguage::English);
}
