#include "ts_file.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "utf8_append.h"

namespace i18n {

namespace {

// "#20AC" or "#x20AC" as the code point it names.
std::optional<std::uint32_t> CharacterReference(std::string_view name) {
    if (name.size() < 2 || name[0] != '#')
        return std::nullopt;
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    std::uint32_t code = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    if (error != std::errc() || end != digits.data() + digits.size() || code > 0x10FFFF)
        return std::nullopt;
    return code;
}

// XML character data with its entities resolved.
std::string Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t end = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
        if (end == std::string_view::npos) {
            out += text[i];
            continue;
        }
        const std::string_view name = text.substr(i + 1, end - i - 1);
        if (name == "amp")
            out += '&';
        else if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "quot")
            out += '"';
        else if (name == "apos")
            out += '\'';
        else if (const auto code = CharacterReference(name))
            AppendUtf8(out, *code);
        else
            out.append(text.substr(i, end - i + 1));
        i = end;
    }
    return out;
}

// The element `tag` found from `from` on, within [from, limit): its start tag's attributes
// and its content. False when there is none.
struct Element {
    std::string_view attributes;
    std::string_view content;
    std::size_t end = 0;  // just past the end tag
};

bool FindElement(std::string_view xml, std::string_view tag, std::size_t from, std::size_t limit,
                 Element& element) {
    const std::string open = std::string("<").append(tag);
    for (std::size_t at = xml.find(open, from); at < limit; at = xml.find(open, at + 1)) {
        const std::size_t after = at + open.size();
        if (after >= xml.size() || (xml[after] != '>' && xml[after] != ' ' && xml[after] != '/'))
            continue;
        const std::size_t close = xml.find('>', after);
        if (close == std::string_view::npos || close >= limit)
            return false;
        element.attributes = xml.substr(after, close - after);
        if (xml[close - 1] == '/') {  // <translation/>
            element.content = {};
            element.end = close + 1;
            return true;
        }
        const std::string endTag = std::string("</").append(tag).append(">");
        const std::size_t end = xml.find(endTag, close);
        if (end == std::string_view::npos || end >= limit)
            return false;
        element.content = xml.substr(close + 1, end - close - 1);
        element.end = end + endTag.size();
        return true;
    }
    return false;
}

}  // namespace

std::vector<TranslatedMessage> ReadTsMessages(std::string_view xml) {
    std::vector<TranslatedMessage> messages;
    Element context;
    for (std::size_t at = 0; FindElement(xml, "context", at, xml.size(), context);
         at = context.end) {
        const std::string_view body = context.content;
        Element name;
        if (!FindElement(body, "name", 0, body.size(), name))
            continue;
        Element message;
        for (std::size_t m = 0; FindElement(body, "message", m, body.size(), message);
             m = message.end) {
            const std::string_view inner = message.content;
            Element source;
            Element translation;
            if (!FindElement(inner, "source", 0, inner.size(), source) ||
                !FindElement(inner, "translation", 0, inner.size(), translation) ||
                translation.attributes.find("type=") != std::string_view::npos ||
                translation.content.empty()) {
                continue;
            }
            messages.push_back(
                {Unescape(name.content), Unescape(source.content), Unescape(translation.content)});
        }
    }
    return messages;
}

}  // namespace i18n
