#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skelmar {

// How typed text becomes bytes on the line. GBK, the Chinese ANSI code page, is what the
// terminal has always sent; UTF-8 is offered for devices that expect it.
enum class TextEncoding { Gbk, Utf8 };

TextEncoding TextEncodingFromName(std::string_view name);  // "UTF-8", else GBK
const char* TextEncodingName(TextEncoding encoding);

// The typed text (UTF-8) in the encoding; nothing when a character has no form in it. ASCII
// is the same in both, so escapes and hexadecimal input pass unchanged. The conversion is the
// platform's own: iconv, or the Windows code-page functions.
std::optional<std::string> EncodeTypedText(std::string_view utf8, TextEncoding encoding);

// GBK text as UTF-8; nothing when the bytes are not GBK. ASCII stays as it is.
std::optional<std::string> DecodeGbkText(std::string_view gbk);

}  // namespace skelmar
