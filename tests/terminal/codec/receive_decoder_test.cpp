#include "codec/receive_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skelmar {
namespace {

// The display text of the reads, escapes in braces: "{\xE6}".
std::string Shown(ReceiveDecoder& decoder, const std::vector<std::string>& reads,
                  bool flush = true) {
    std::vector<DecodedPiece> pieces;
    for (const std::string& read : reads) {
        decoder.Decode(std::span(reinterpret_cast<const std::uint8_t*>(read.data()), read.size()),
                       pieces);
    }
    if (flush)
        decoder.Flush(pieces);
    std::string out;
    for (const DecodedPiece& piece : pieces)
        out += piece.escape ? "{" + piece.text + "}" : piece.text;
    return out;
}

TEST(ReceiveDecoder, ShowsValidTextAsCharactersAndEverythingElseAsEscapes) {
    struct Case {
        const char* name;
        ReceiveEncoding encoding;
        std::vector<std::string> reads;
        std::string shown;
    };
    const Case cases[] = {
        {"none: byte by byte", ReceiveEncoding::None, {"温\r\n"}, "{\\xE6\\xB8\\xA9\\CR\\LF}"},
        {"UTF-8 text", ReceiveEncoding::Utf8, {"温度=21\r\n"}, "温度=21{\\CR\\LF}"},
        {"UTF-8 split in every place",
         ReceiveEncoding::Utf8,
         {"\xE6", "\xB8", "\xA9\xE5\xBA", "\xA6"},
         "温度"},
        {"UTF-8 broken sequence",
         ReceiveEncoding::Utf8,
         {"\xE6\xB8"
          "A"},
         "{\\xE6\\xB8}A"},
        {"UTF-8 overlong and surrogate",
         ReceiveEncoding::Utf8,
         {"\xC0\xAF\xED\xA0\x80"},
         "{\\xC0\\xAF\\xED\\xA0\\x80}"},
        {"UTF-8 cut off for good", ReceiveEncoding::Utf8, {"ok\xE6\xB8"}, "ok{\\xE6\\xB8}"},
        {"GBK text", ReceiveEncoding::Gbk, {"\xCE\xC2\xB6\xC8:25"}, "温度:25"},
        {"GBK pair split across reads", ReceiveEncoding::Gbk, {"\xCE", "\xC2\xB6", "\xC8"}, "温度"},
        {"GBK lead before a control", ReceiveEncoding::Gbk, {"\xCE\n\xB6\xC8"}, "{\\xCE\\LF}度"},
        {"GBK bytes outside the code",
         ReceiveEncoding::Gbk,
         {"\x80\xFF"
          "A"},
         "{\\x80\\xFF}A"},
#ifndef _WIN32
        // Windows' code page gives the user-defined pairs private-use characters instead.
        {"GBK unassigned pair among text",
         ReceiveEncoding::Gbk,
         {"\xCE\xC2\xA2\xA0\xB6\xC8"},
         "温{\\xA2\\xA0}度"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReceiveDecoder decoder;
        decoder.SetEncoding(c.encoding);
        EXPECT_EQ(Shown(decoder, c.reads), c.shown);
        EXPECT_FALSE(decoder.Holding());
    }
}

TEST(ReceiveDecoder, HoldsTheStartOfACharacterUntilItsNextBytes) {
    ReceiveDecoder decoder;
    decoder.SetEncoding(ReceiveEncoding::Utf8);
    EXPECT_EQ(Shown(decoder, {"A\xE6\xB8"}, false), "A");
    EXPECT_TRUE(decoder.Holding());
    EXPECT_EQ(Shown(decoder, {"\xA9"}, false), "温");
    EXPECT_FALSE(decoder.Holding());
    EXPECT_EQ(ReceiveEncodingFromName("GBK"), ReceiveEncoding::Gbk);
    EXPECT_EQ(ReceiveEncodingFromName(ReceiveEncodingName(ReceiveEncoding::Utf8)),
              ReceiveEncoding::Utf8);
    EXPECT_EQ(ReceiveEncodingFromName("anything"), ReceiveEncoding::None);
}

}  // namespace
}  // namespace skelmar
