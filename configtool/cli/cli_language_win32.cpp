#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdlib>

#include "cli_language.h"

CliLanguage SystemLanguage() {
    // A shell that sets the variables (MSYS2, Git Bash) says what it wants; else the language
    // of the user's Windows.
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    if (const auto chosen = LanguageFromVariables(variable))
        return *chosen;
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE ? CliLanguage::Chinese
                                                                     : CliLanguage::English;
}
