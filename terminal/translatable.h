#pragma once

// Texts for a person that the plain C++ core of the terminal writes. The core writes them in
// Chinese; the window shows them in its language through Qt's translations. TRANSLATABLE
// marks such a text where it is written, so that lupdate collects it (as an alias of
// QT_TRANSLATE_NOOP, see scripts/update-translations); it leaves the text as it is.
// The windows look these texts up under kCoreTextContext.

#include <initializer_list>
#include <string>
#include <string_view>

#include "i18n/text_translator.h"

#define TRANSLATABLE(context, text) text

namespace skelmar {

inline constexpr const char* kCoreTextContext = "TerminalCore";

// Gives a text marked TRANSLATABLE in the language shown; none (empty) keeps the Chinese.
using i18n::TextTranslator;
using i18n::Translated;

// The format with %1..%9 replaced by the parts, in one pass: a part that holds "%2" stays as
// it is.
inline std::string FillText(std::string_view format, std::initializer_list<std::string> parts) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char next = i + 1 < format.size() ? format[i + 1] : '\0';
        const auto index = static_cast<std::size_t>(next - '1');
        if (format[i] == '%' && next >= '1' && next <= '9' && index < parts.size()) {
            out += *(parts.begin() + index);
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

// A text whose parts come from outside (a device name, a typed word), kept apart from its
// marked format so that a window can translate the format and fill the same parts in.
struct CoreText {
    std::string_view format;  // marked TRANSLATABLE; "%1" where the part goes
    std::string part;

    std::string Chinese() const { return FillText(format, {part}); }
};

}  // namespace skelmar
