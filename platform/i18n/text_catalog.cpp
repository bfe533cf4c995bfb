/*
 * Keeps translations by context and source, and translates whole texts with them. Add fills both
 * maps, the second listing just the sources with places; Translate hands an exact lookup and the
 * patterns of the contexts asked to TranslateComposed.
 */
#include "text_catalog.h"

#include "text_translation.h"

namespace i18n {

void TextCatalog::Add(const TranslatedMessage& message) {
    auto& sources = translations_[message.context];
    // Asked before the assignment, which inserts the source: adding it again replaces the
    // translation without listing the pattern twice.
    const bool known = sources.contains(message.source);
    sources[message.source] = message.translation;
    if (!known && HasPlaces(message.source))
        patterns_[message.context].push_back(message.source);
}

void TextCatalog::Add(const std::vector<TranslatedMessage>& messages) {
    for (const TranslatedMessage& message : messages)
        Add(message);
}

std::optional<std::string> TextCatalog::Find(std::string_view context,
                                             const std::string& source) const {
    const auto sources = translations_.find(context);
    if (sources == translations_.end())
        return std::nullopt;
    const auto found = sources->second.find(source);
    if (found == sources->second.end())
        return std::nullopt;
    return found->second;
}

const std::vector<std::string>& TextCatalog::Patterns(std::string_view context) const {
    // Static, since the returned reference must outlive the call.
    static const std::vector<std::string> none;
    const auto found = patterns_.find(context);
    return found == patterns_.end() ? none : found->second;
}

std::string TextCatalog::Translate(std::string_view context, const std::string& text) const {
    return Translate(std::vector<std::string>{std::string(context)}, text);
}

std::string TextCatalog::Translate(const std::vector<std::string>& contexts,
                                   const std::string& text) const {
    // The first context that holds the source wins, also for a pattern that came from a later
    // context.
    const auto lookUp = [&](const std::string& source) -> std::optional<std::string> {
        for (const std::string& context : contexts) {
            if (auto found = Find(context, source))
                return found;
        }
        return std::nullopt;
    };
    std::vector<std::string> patterns;
    for (const std::string& context : contexts) {
        const std::vector<std::string>& own = Patterns(context);
        patterns.insert(patterns.end(), own.begin(), own.end());
    }
    // With "串口 %1 已断开" stored as "Port %1 closed", "串口 COM3 已断开" becomes "Port COM3 closed".
    return TranslateComposed(text, lookUp, patterns).value_or(text);
}

}  // namespace i18n
