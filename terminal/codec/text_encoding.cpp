#include "text_encoding.h"

#include <algorithm>

namespace skelmar {

// Convert UTF-8 to GBK and back; one file per system.
std::optional<std::string> Utf8ToGbk(std::string_view utf8);
std::optional<std::string> GbkToUtf8(std::string_view gbk);

namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

TextEncoding TextEncodingFromName(std::string_view name) {
    return name == "UTF-8" ? TextEncoding::Utf8 : TextEncoding::Gbk;
}

const char* TextEncodingName(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? "UTF-8" : "GBK";
}

std::optional<std::string> EncodeTypedText(std::string_view utf8, TextEncoding encoding) {
    if (IsAscii(utf8) || encoding == TextEncoding::Utf8)
        return std::string(utf8);
    return Utf8ToGbk(utf8);
}

std::optional<std::string> DecodeGbkText(std::string_view gbk) {
    if (IsAscii(gbk))
        return std::string(gbk);
    return GbkToUtf8(gbk);
}

}  // namespace skelmar
