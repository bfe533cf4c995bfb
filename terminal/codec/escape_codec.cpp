#include "escape_codec.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>
#include <vector>

#include "ascii.h"
#include "codec_messages.h"

namespace skelmar {
namespace {

// The three characters after the backslash as a decimal number: optional leading blanks, an
// optional sign, then digits only ("027", "300", "-01", " 12").
std::optional<int> ParseDecimal(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    if (i == s.size())
        return std::nullopt;
    int value = 0;
    for (; i < s.size(); ++i) {
        if (!ascii::IsDigit(s[i]))
            return std::nullopt;
        value = value * 10 + (s[i] - '0');
    }
    return negative ? -value : value;
}

std::optional<int> ParseHexPair(char high, char low) {
    const int h = ascii::HexValue(high);
    const int l = ascii::HexValue(low);
    if (h < 0 || l < 0)
        return std::nullopt;
    return h * 16 + l;
}

std::string RemoveSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != ' ')
            out.push_back(c);
    }
    return out;
}

class Parser {
  public:
    Parser(std::string_view text, std::size_t capacity, bool hexMode, EscapeStyle style)
        : text_(text), capacity_(capacity), hexMode_(hexMode), style_(style) {
        out_.reserve(text.size() < capacity ? text.size() : capacity);
    }

    // Empty when the whole text parsed, else the message (without prefix).
    std::string Run() {
        while (pos_ < text_.size()) {
            std::string error = text_[pos_] != '\\'        ? (hexMode_ ? HexPair() : Plain())
                                : style_ == EscapeStyle::C ? CEscape()
                                                           : Escape();
            if (!error.empty())
                return error;
        }
        return {};
    }

    const std::vector<std::uint8_t>& Bytes() const { return out_; }

  private:
    std::string Append(int value) {
        if (out_.size() >= capacity_)
            return messages::TooLongMessage(capacity_);
        out_.push_back(static_cast<std::uint8_t>(value & 0xFF));
        return {};
    }

    std::string Plain() { return Append(static_cast<unsigned char>(text_[pos_++])); }

    std::string HexPair() {
        if (pos_ + 1 == text_.size())
            return std::string(messages::kHexInputLength);
        const auto value = ParseHexPair(text_[pos_], text_[pos_ + 1]);
        if (!value)
            return std::string(messages::kHexInput);
        pos_ += 2;
        return Append(*value);
    }

    std::string Escape() {
        const std::size_t left = text_.size() - pos_;
        if (left == 1)
            return std::string(messages::kEscapeLength);
        const std::size_t k = left < 4 ? left : 4;
        std::string window(text_.substr(pos_, k));
        for (char& c : window)
            c = ascii::ToUpper(c);

        for (const NamedChar& entry : NamedCharTable) {
            if (window.starts_with(entry.name)) {
                pos_ += entry.name.size();
                return Append(entry.byte);
            }
        }
        if (k >= 3 && window[1] == 'R') {
            // The character after \r is taken as typed, not upper-cased.
            const auto literal = static_cast<unsigned char>(text_[pos_ + 2]);
            pos_ += 3;
            return Append(literal);
        }
        if (k == 4) {
            const auto value = window[1] == 'X' ? ParseHexPair(window[2], window[3])
                                                : ParseDecimal(std::string_view(window).substr(1));
            if (!value)
                return std::string(messages::kEscapeData);
            pos_ += 4;
            return Append(*value);
        }
        return std::string(messages::kEscapeLength);
    }

    // A C escape: case matters, as in C; anything C does not define is refused.
    std::string CEscape() {
        if (pos_ + 1 == text_.size())
            return std::string(messages::kEscapeLength);
        const char c = text_[pos_ + 1];
        static constexpr std::pair<char, std::uint8_t> kSimple[] = {
            {'a', 0x07}, {'b', 0x08},  {'t', 0x09},  {'n', 0x0A}, {'v', 0x0B}, {'f', 0x0C},
            {'r', 0x0D}, {'\\', 0x5C}, {'\'', 0x27}, {'"', 0x22}, {'?', 0x3F}};
        for (const auto& [name, byte] : kSimple) {
            if (c == name) {
                pos_ += 2;
                return Append(byte);
            }
        }
        if (c >= '0' && c <= '7') {
            int value = 0;
            std::size_t end = pos_ + 1;
            while (end < text_.size() && end < pos_ + 4 && text_[end] >= '0' && text_[end] <= '7')
                value = value * 8 + (text_[end++] - '0');
            if (value > 0xFF)
                return std::string(messages::kEscapeData);  // \400 and above name no byte
            pos_ = end;
            return Append(value);
        }
        if (c == 'x') {
            int value = 0;
            std::size_t end = pos_ + 2;
            while (end < text_.size() && end < pos_ + 4 && ascii::HexValue(text_[end]) >= 0)
                value = value * 16 + ascii::HexValue(text_[end++]);
            if (end == pos_ + 2)
                return std::string(messages::kEscapeData);
            pos_ = end;
            return Append(value);
        }
        return std::string(messages::kEscapeData);
    }

    std::string_view text_;
    std::size_t capacity_;
    bool hexMode_;
    EscapeStyle style_;
    std::size_t pos_ = 0;
    std::vector<std::uint8_t> out_;
};

}  // namespace

ParseResult ParseEscapedInput(bool isTerminator, std::string_view text,
                              std::span<std::uint8_t> buffer, bool hexMode, bool ignoreSpaces,
                              EscapeStyle style) {
    const std::string_view prefix = isTerminator ? messages::kTerminatorPrefix : "";
    std::string stripped;
    if (ignoreSpaces) {
        stripped = RemoveSpaces(text);
        text = stripped;
    }
    // The count comes back as an int; no terminator buffer comes near that size.
    const std::size_t capacity = std::min<std::size_t>(buffer.size(), INT_MAX);
    Parser parser(text, capacity, hexMode, style);
    if (std::string error = parser.Run(); !error.empty()) {
        return {-1, std::string(prefix) + error};
    }
    const std::vector<std::uint8_t>& bytes = parser.Bytes();
    if (bytes.empty()) {
        if (isTerminator)
            return {0, {}};
        return {0, std::string(messages::kNoInputData)};
    }
    std::copy(bytes.begin(), bytes.end(), buffer.begin());
    return {static_cast<int>(bytes.size()), {}};
}

std::string ByteToDisplayText(std::uint8_t byte) {
    if (byte < 0x7F) {
        for (const NamedChar& entry : NamedCharTable) {
            if (entry.byte == byte)
                return std::string(entry.name);
        }
        if (byte >= 0x20)
            return std::string(1, static_cast<char>(byte));
    }
    return {'\\', 'x', ascii::HexDigit(byte >> 4u), ascii::HexDigit(byte)};
}

std::string HexDisplayText(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size() * 3);
    for (std::uint8_t b : bytes) {
        out.push_back(ascii::HexDigit(b >> 4u));
        out.push_back(ascii::HexDigit(b));
        out.push_back(' ');
    }
    return out;
}

}  // namespace skelmar
