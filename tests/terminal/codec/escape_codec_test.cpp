#include "codec/escape_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "codec/codec_messages.h"

namespace skelmar {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Parsed {
    int count;
    Bytes bytes;
    std::string message;
};

Parsed Parse(std::string_view text, bool hexMode = false, bool ignoreSpaces = false,
             bool isTerminator = false) {
    std::array<std::uint8_t, kFrameBufferSize> buffer{};
    ParseResult r = ParseEscapedInput(isTerminator, text, buffer, hexMode, ignoreSpaces);
    Bytes bytes;
    if (r.count > 0)
        bytes.assign(buffer.begin(), buffer.begin() + r.count);
    return {r.count, bytes, r.message};
}

TEST(ParseEscapedInput, NamedEscapesInAnyCase) {
    struct Case {
        const char* upper;
        const char* lower;
        std::uint8_t byte;
    };
    const Case cases[] = {
        {"\\\\", "\\\\", 0x5C},   {"\\LF", "\\lf", 0x0A},   {"\\CR", "\\cr", 0x0D},
        {"\\NUL", "\\nul", 0x00}, {"\\SOH", "\\soh", 0x01}, {"\\STX", "\\stx", 0x02},
        {"\\ETX", "\\etx", 0x03}, {"\\EOT", "\\eot", 0x04}, {"\\ENQ", "\\enq", 0x05},
        {"\\ACK", "\\ack", 0x06}, {"\\NAK", "\\nak", 0x15}, {"\\ESC", "\\esc", 0x1B},
    };
    for (const Case& c : cases) {
        for (const char* text : {c.upper, c.lower}) {
            SCOPED_TRACE(text);
            Parsed p = Parse(text);
            EXPECT_EQ(p.count, 1);
            EXPECT_EQ(p.bytes, Bytes{c.byte});
            EXPECT_EQ(p.message, "");
        }
    }
    EXPECT_EQ(Parse("\\Esc").bytes, Bytes{0x1B});
    EXPECT_EQ(Parse("\\cR").bytes, Bytes{0x0D});
}

TEST(ParseEscapedInput, EscapeFormsAndTheirErrors) {
    struct Case {
        const char* text;
        bool hexMode;
        bool ignoreSpaces;
        int count;
        Bytes bytes;
        std::string_view message;
    };
    const std::string_view kLength = messages::kEscapeLength;
    const std::string_view kData = messages::kEscapeData;
    const Case cases[] = {
        // \r takes the next character exactly as typed; names come first.
        {"\\rA", false, false, 1, {0x41}, ""},
        {"\\ra", false, false, 1, {0x61}, ""},
        {"\\rr", false, false, 1, {0x72}, ""},
        {"\\r\\", false, false, 1, {0x5C}, ""},
        {"\\rC", false, false, 1, {0x43}, ""},
        {"\\r", false, false, -1, {}, kLength},
        // Hexadecimal and decimal byte values.
        {"\\x1B", false, false, 1, {0x1B}, ""},
        {"\\x1b", false, false, 1, {0x1B}, ""},
        {"\\027", false, false, 1, {0x1B}, ""},
        {"\\065", false, false, 1, {0x41}, ""},
        {"\\300", false, false, 1, {0x2C}, ""},
        {"\\-01", false, false, 1, {0xFF}, ""},
        {"\\+12", false, false, 1, {0x0C}, ""},
        {"\\ 12", false, false, 1, {0x0C}, ""},
        {"\\xZZ", false, false, -1, {}, kData},
        {"\\x4G", false, false, -1, {}, kData},
        {"\\12A", false, false, -1, {}, kData},
        {"\\12 ", false, false, -1, {}, kData},
        {"\\QQQ", false, false, -1, {}, kData},
        // Too short for any form.
        {"\\", false, false, -1, {}, kLength},
        {"AB\\", false, false, -1, {}, kLength},
        {"AB\\x4", false, false, -1, {}, kLength},
        {"\\NU", false, false, -1, {}, kLength},
        {"\\Q", false, false, -1, {}, kLength},
        // A backslash pair is one backslash, so what follows it is plain text.
        {"\\\\x41", false, false, 4, {0x5C, 'x', '4', '1'}, ""},
        {"A\\\\B", false, false, 3, {0x41, 0x5C, 0x42}, ""},
        // Double-byte text goes out byte by byte; a trail byte 0x5C starts an escape.
        {"\xD6\xD0", false, false, 2, {0xD6, 0xD0}, ""},
        {"\x95\\CR", false, false, 2, {0x95, 0x0D}, ""},
        // HEX mode: pairs, escapes only where a pair would start.
        {"0a0B", true, false, 2, {0x0A, 0x0B}, ""},
        {"02 30", true, false, -1, {}, messages::kHexInput},
        {"02 30", true, true, 2, {0x02, 0x30}, ""},
        {"123", true, false, -1, {}, messages::kHexInputLength},
        {"12\\CR", true, false, 2, {0x12, 0x0D}, ""},
        {"1\\CR", true, false, -1, {}, messages::kHexInput},
        {"G0", true, false, -1, {}, messages::kHexInput},
        // Spaces.
        {" A B ", false, false, 5, {' ', 'A', ' ', 'B', ' '}, ""},
        {" A B ", false, true, 2, {'A', 'B'}, ""},
        {"   ", false, true, 0, {}, messages::kNoInputData},
        {"", false, false, 0, {}, messages::kNoInputData},
        {"", true, false, 0, {}, messages::kNoInputData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.hexMode ? " HEX" : " ASC") +
                     (c.ignoreSpaces ? " ignoring spaces" : ""));
        Parsed p = Parse(c.text, c.hexMode, c.ignoreSpaces);
        EXPECT_EQ(p.count, c.count);
        EXPECT_EQ(p.bytes, c.bytes);
        EXPECT_EQ(p.message, c.message);
    }
}

TEST(ParseEscapedInput, TerminatorMessagesCarryThePrefixAndEmptyIsSilent) {
    Parsed bad = Parse("\\CR \\LF", true, false, true);
    EXPECT_EQ(bad.count, -1);
    EXPECT_EQ(bad.message, "结束符,HEX输入错误");
    EXPECT_EQ(Parse("\\x4", false, false, true).message, "结束符,转义符长度错误");

    for (const char* empty : {"", "  "}) {
        Parsed p = Parse(empty, false, true, true);
        EXPECT_EQ(p.count, 0);
        EXPECT_EQ(p.message, "");
    }
}

TEST(ParseEscapedInput, AscAndHexSpellingsOfOneFrameAgree) {
    const Bytes expected = {0x02, '0', '1',  '1', '2', '3',  '4', 'R',
                            '0',  '1', 0x03, '5', '7', 0x0D, 0x0A};
    Parsed asc = Parse("\\stx011234R01\\etx57\\cr\\lf", false, false);
    Parsed hex = Parse("02 30 31 31 32 33 34 \\rR 30 31 03 \\r5 \\r7 \\cr\\lf", true, true);
    EXPECT_EQ(asc.count, 15);
    EXPECT_EQ(asc.bytes, expected);
    EXPECT_EQ(hex.count, 15);
    EXPECT_EQ(hex.bytes, expected);
}

// Input that does not fit is refused whole: nothing is cut and nothing is written.
TEST(ParseEscapedInput, RefusesWhatDoesNotFitTheBuffer) {
    std::array<std::uint8_t, 8> storage{};
    storage.fill(0xEE);
    const std::span<std::uint8_t> four(storage.data(), 4);

    ParseResult fits = ParseEscapedInput(false, "AB\\CRD", four, false, false);
    EXPECT_EQ(fits.count, 4);

    storage.fill(0xEE);
    for (const char* text : {"ABCDE", "\\x41\\x42\\x43\\x44\\x45", "0102030405"}) {
        SCOPED_TRACE(text);
        const bool hex = text[0] == '0';
        ParseResult r = ParseEscapedInput(false, text, four, hex, false);
        EXPECT_EQ(r.count, -1);
        EXPECT_EQ(r.message, messages::TooLongMessage(4));
        for (std::uint8_t b : storage)
            EXPECT_EQ(b, 0xEE);
    }
    EXPECT_EQ(ParseEscapedInput(true, "ABCDE", four, false, false).message,
              "结束符," + messages::TooLongMessage(4));

    EXPECT_EQ(Parse(std::string(kFrameBufferSize, 'A')).count, 4096);
    Parsed over = Parse(std::string(kFrameBufferSize + 1, 'A'));
    EXPECT_EQ(over.count, -1);
    EXPECT_NE(over.message.find("4096"), std::string::npos);
}

// "C 风格转义": the escapes mean what they mean in C, case included.
TEST(ParseEscapedInput, CStyleEscapes) {
    struct Case {
        const char* text;
        bool hexMode;
        int count;
        Bytes bytes;
        std::string message;
    };
    const std::string length(messages::kEscapeLength);
    const std::string data(messages::kEscapeData);
    const Case cases[] = {
        {"AT\\r\\n", false, 4, {0x41, 0x54, 0x0D, 0x0A}, ""},
        {"\\t\\0\\\\", false, 3, {0x09, 0x00, 0x5C}, ""},
        {"\\x1b\\xA", false, 2, {0x1B, 0x0A}, ""},
        {"\\x414", false, 2, {0x41, '4'}, ""},  // two hexadecimal digits at most
        {"\\101\\0007", false, 3, {0x41, 0x00, '7'}, ""},
        {"\\a\\b\\f\\v\\'\\\"\\?", false, 7, {0x07, 0x08, 0x0C, 0x0B, 0x27, 0x22, 0x3F}, ""},
        {"01 \\r\\n", true, 3, {0x01, 0x0D, 0x0A}, ""},
        {"\\CR", false, -1, {}, data},  // upper case is not C's
        {"\\xZ", false, -1, {}, data},
        {"\\400", false, -1, {}, data},
        {"\\q", false, -1, {}, data},
        {"AT\\", false, -1, {}, length},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::array<std::uint8_t, kFrameBufferSize> buffer{};
        const ParseResult r =
            ParseEscapedInput(false, c.text, buffer, c.hexMode, true, EscapeStyle::C);
        EXPECT_EQ(r.count, c.count);
        if (r.count > 0) {
            EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + r.count), c.bytes);
        }
        EXPECT_EQ(r.message, c.message);
    }
}

TEST(ByteToDisplayText, ShowsPrintablesPlainAndEverythingElseAsEscapes) {
    struct Case {
        std::uint8_t byte;
        const char* text;
    };
    const Case cases[] = {
        {0x41, "A"},     {0x20, " "},     {0x7E, "~"},     {0x0D, "\\CR"},  {0x0A, "\\LF"},
        {0x00, "\\NUL"}, {0x15, "\\NAK"}, {0x1B, "\\ESC"}, {0x5C, "\\\\"},  {0x07, "\\x07"},
        {0x1F, "\\x1F"}, {0x7F, "\\x7F"}, {0xB0, "\\xB0"}, {0xFF, "\\xFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(ByteToDisplayText(c.byte), c.text);
    }
}

// Displayed data can be copied back into the send area.
TEST(ByteToDisplayText, EveryDisplayFormParsesBackToItsByte) {
    std::string all;
    Bytes expected;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        SCOPED_TRACE(b);
        Parsed p = Parse(ByteToDisplayText(byte));
        EXPECT_EQ(p.bytes, Bytes{byte});
        all += ByteToDisplayText(byte);
        expected.push_back(byte);
    }
    EXPECT_EQ(Parse(all).bytes, expected);
    EXPECT_EQ(Parse(HexDisplayText(expected), true, true).bytes, expected);
}

TEST(HexDisplayText, PairsEachFollowedByASpace) {
    EXPECT_EQ(HexDisplayText(Bytes{0x01, 0x03, 0x02, 0x00, 0x0A}), "01 03 02 00 0A ");
    EXPECT_EQ(HexDisplayText(Bytes{0xAB, 0xff}), "AB FF ");
    EXPECT_EQ(HexDisplayText(Bytes{}), "");
}

}  // namespace
}  // namespace skelmar
