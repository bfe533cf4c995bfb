#pragma once

// The translations of a program held as plain strings: context → source → translation, and
// for each context the sources with places, which composed texts are matched against.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace i18n {

struct TranslatedMessage {
    std::string context;
    std::string source;
    std::string translation;
};

class TextCatalog {
  public:
    void Add(const TranslatedMessage& message);
    void Add(const std::vector<TranslatedMessage>& messages);
    bool Empty() const { return translations_.empty(); }

    std::optional<std::string> Find(std::string_view context, const std::string& source) const;
    // The sources of `context` that have places ("串口 %1 已断开").
    const std::vector<std::string>& Patterns(std::string_view context) const;
    // `text` in the catalog's language (TranslateComposed), or as it is.
    std::string Translate(std::string_view context, const std::string& text) const;
    // The same under several contexts: each is asked in turn for a translation, and the
    // patterns of all of them are tried.
    std::string Translate(const std::vector<std::string>& contexts, const std::string& text) const;

  private:
    std::map<std::string, std::map<std::string, std::string>, std::less<>> translations_;
    std::map<std::string, std::vector<std::string>, std::less<>> patterns_;
};

}  // namespace i18n
