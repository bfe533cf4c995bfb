#pragma once

// A text for a person in the language it is shown in. The plain C++ cores of both programs
// write Chinese; where they compose a text for a file, a log line or a message, the caller may
// hand them a translator that gives each text as it is shown. None (empty) keeps the Chinese.

#include <functional>
#include <string>
#include <string_view>

namespace i18n {

using TextTranslator = std::function<std::string(const std::string& text)>;

inline std::string Translated(const TextTranslator& translate, std::string_view text) {
    std::string chinese(text);
    return translate ? translate(chinese) : chinese;
}

}  // namespace i18n
