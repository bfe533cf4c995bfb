#include "settings/rtf_writer.h"

#include <gtest/gtest.h>

#include "project_version.h"

namespace skelmar {
namespace {

constexpr RgbColour kBlack{0, 0, 0};
constexpr RgbColour kGreen{0, 128, 0};
constexpr RgbColour kBlue{0, 0, 255};

std::size_t Find(const std::string& haystack, const std::string& needle) {
    const std::size_t at = haystack.find(needle);
    EXPECT_NE(at, std::string::npos) << "missing: " << needle << "\nin: " << haystack;
    return at;
}

TEST(RtfWriter, HeaderInBlackThenColouredData) {
    std::vector<RtfRun> runs = BuildRtfHeader("COM3", "9600", "8", "N 无", "1");
    runs.push_back({"\r\n01 03 ", kGreen});
    runs.push_back({"\r\n01 03 02 00 0A ", kBlue});
    const std::string rtf = BuildRtf(runs);

    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi", 0), 0u);
    EXPECT_EQ(rtf.substr(rtf.size() - 3), "}\r\n");
    const std::size_t table = Find(
        rtf,
        "{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green128\\blue0;\\red0\\green0\\blue255;}");
    // The version skelmar --version prints. 通 is U+901A (written as a signed 16-bit number),
    // 讯 U+8BAF, 数 U+6570, 据 U+636E.
    const std::size_t header = Find(rtf, "\\cf1 Skelmar " + std::string(project::Version()) +
                                             " \\u-28646?\\u-29777?\\u25968?\\u25454?\\par\r\n");
    const std::size_t port = Find(rtf, "\\u20018?\\u21475?:COM3\\par\r\n");  // 串口:COM3
    Find(rtf, ":N \\u26080?\\par\r\n");                                      // 校验位:N 无
    // Line 7 and the empty line 8 end the header, then the sent and the received data.
    const std::size_t data =
        Find(rtf, "\\par\r\n\\par\r\n\\cf2 \\par\r\n01 03 \\cf3 \\par\r\n01 03 02 00 0A }");
    EXPECT_LT(table, header);
    EXPECT_LT(header, port);
    EXPECT_LT(port, data);
}

TEST(RtfWriter, TheDateItWasSavedGoesBeforeTheEmptyLine) {
    const std::vector<RtfRun> runs =
        BuildRtfHeader("COM3", "9600", "8", "N 无", "1", {}, "2026-12-18 09:05:03");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].text.ends_with(
        "绿色：发送数据；蓝色：接收数据\r\n保存时间:2026-12-18 09:05:03\r\n\r\n"))
        << runs[0].text;
    EXPECT_EQ(runs[0].text.rfind(
                  "Skelmar " + std::string(project::Version()) + " 通讯数据\r\n串口:COM3\r\n", 0),
              0u);
}

TEST(RtfWriter, EscapesWhatRtfReserves) {
    struct Case {
        std::string text;
        std::string written;
    };
    const Case cases[] = {
        {"\\CR{x}", "\\\\CR\\{x\\}"},
        {"a\tb", "a\\tab b"},
        {"a\nb\rc\r\nd", "a\\par\r\nb\\par\r\nc\\par\r\nd"},
        {"\x01", ""},                                 // no control characters in a document
        {"\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"},  // beyond the basic plane: a surrogate pair
        {"\xB0z", "\\u-3?z"},                         // a stray byte becomes U+FFFD, not a stall
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string rtf = BuildRtf({{c.text, kBlack}});
        const std::string body = rtf.substr(rtf.find("\\cf1 ") + 5);
        EXPECT_EQ(body, c.written + "}\r\n");
    }
}

}  // namespace
}  // namespace skelmar
