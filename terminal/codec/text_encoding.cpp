#include "text_encoding.h"

#include <algorithm>

namespace skelmar {

// Converts UTF-8 to GBK; one file per system.
std::optional<std::string> Utf8ToGbk(std::string_view utf8);

TextEncoding TextEncodingFromName(std::string_view name) {
    return name == "UTF-8" ? TextEncoding::Utf8 : TextEncoding::Gbk;
}

const char* TextEncodingName(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? "UTF-8" : "GBK";
}

std::optional<std::string> EncodeTypedText(std::string_view utf8, TextEncoding encoding) {
    const bool ascii = std::all_of(utf8.begin(), utf8.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii || encoding == TextEncoding::Utf8)
        return std::string(utf8);
    return Utf8ToGbk(utf8);
}

}  // namespace skelmar
