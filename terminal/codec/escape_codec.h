#pragma once

// The escape syntax of the send area and the terminator, and its reverse for the display.
// Everything works on bytes: typed text is sent byte by byte as the editor encodes it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace skelmar {

// Size of every frame buffer of the terminal: the send frame, the terminator, a receive chunk.
inline constexpr std::size_t kFrameBufferSize = 4096;

struct NamedChar {
    std::string_view name;  // as displayed, upper case, backslash included
    std::uint8_t byte;
};

// Scanned in this order: the first name that is a prefix of the typed escape wins, so "\\"
// always means one backslash and "\CR" is a name before "\r" takes the next character.
inline constexpr std::array<NamedChar, 12> NamedCharTable{{
    {"\\\\", 0x5C},
    {"\\LF", 0x0A},
    {"\\CR", 0x0D},
    {"\\NUL", 0x00},
    {"\\SOH", 0x01},
    {"\\STX", 0x02},
    {"\\ETX", 0x03},
    {"\\EOT", 0x04},
    {"\\ENQ", 0x05},
    {"\\ACK", 0x06},
    {"\\NAK", 0x15},
    {"\\ESC", 0x1B},
}};

// Which backslash escapes the parser reads. Classic: the named characters, \r followed by a
// literal character, \xHH and three decimal digits (the table above). C: what the escapes
// mean in C, so that "AT\r\n" is 41 54 0D 0A: \a \b \t \n \v \f \r \\ \' \" \?,
// one to three octal digits (\0 is NUL) and \x with one or two hexadecimal digits.
enum class EscapeStyle : std::uint8_t { Classic = 0, C = 1 };

// What parsing a text gave: count > 0 bytes were placed in the buffer; 0 the text gave no
// bytes; -1 an error. message is the text to show in a message box, empty when there is none
// (a successful parse, or an empty terminator).
struct ParseResult {
    int count = 0;
    std::string message;
};

// Turns typed text into bytes. isTerminator puts "结束符," in front of every message and
// makes an empty result silent; hexMode reads plain characters as hexadecimal byte pairs;
// ignoreSpaces drops every space (0x20) before parsing. A result that does not fit the buffer
// is refused with a message and the buffer is left untouched.
ParseResult ParseEscapedInput(bool isTerminator, std::string_view text,
                              std::span<std::uint8_t> buffer, bool hexMode, bool ignoreSpaces,
                              EscapeStyle style = EscapeStyle::Classic);

// The display form of one byte in ASC display mode: the byte itself (one character) or an
// escape of 2 to 4 characters that ParseEscapedInput reads back as the same byte.
std::string ByteToDisplayText(std::uint8_t byte);

// The display form in HEX display mode: each byte as two upper-case digits and one space.
std::string HexDisplayText(std::span<const std::uint8_t> bytes);

}  // namespace skelmar
