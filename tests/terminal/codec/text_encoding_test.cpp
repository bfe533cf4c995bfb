// The GBK conversions, on the system's own converter (iconv, or the Windows code page 936).

#include "codec/text_encoding.h"

#include <gtest/gtest.h>

namespace skelmar {
namespace {

TEST(TextEncoding, GbkTextGoesAndComesBack) {
    struct Case {
        const char* what;
        std::string utf8, gbk;
    };
    const Case cases[] = {
        {"ASCII stays as it is", "AT\\CR \"x\"", "AT\\CR \"x\""},
        {"Chinese", "读温度 01", "\xB6\xC1\xCE\xC2\xB6\xC8 01"},
        {"a second byte that is a backslash", "淺\\", "\x9C\x5C\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EncodeTypedText(c.utf8, TextEncoding::Gbk), c.gbk);
        EXPECT_EQ(DecodeGbkText(c.gbk), c.utf8);
    }
    EXPECT_FALSE(EncodeTypedText("한", TextEncoding::Gbk)) << "Hangul has no GBK form";
    EXPECT_FALSE(DecodeGbkText("\x81")) << "half a character";
}

}  // namespace
}  // namespace skelmar
