#pragma once

// Translating a text composed at run time ("串口 COM3 已断开", "请求 12 正常 11") from
// translations written for its patterns ("串口 %1 已断开", "请求 %1 正常 %2"). Pure C++: the
// windows and ravelto-cli share it, each through a TextCatalog of its translations.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace i18n {

// The translation of one exact source text in the context meant, or nothing.
using LookUp = std::function<std::optional<std::string>(const std::string& source)>;

// `text` translated, or nothing when no translation fits. Tried in turn:
// 1. the text itself;
// 2. the text with every number in it as %1, %2, ... (at most nine), the numbers put back;
// 3. each of `patterns` (sources with places %1, %2, ...) matched against the whole text, the
//    most specific first: the words found at the places are translated in the same way where
//    they can be, and put back. A word holding "%" and a digit is never put back (it would read
//    as a place of its own), so such a text stays as it is.
std::optional<std::string> TranslateComposed(const std::string& text, const LookUp& lookUp,
                                             const std::vector<std::string>& patterns);

// `translation` with %1, %2, ... (up to %99) replaced by `words` in one pass: a word that holds
// "%2" is not replaced again. A place with no word stays as it is.
std::string FillPlaces(std::string_view translation, const std::vector<std::string>& words);

// Whether `source` has places (%1 ... %99) and so serves as a pattern.
bool HasPlaces(std::string_view source);

}  // namespace i18n
