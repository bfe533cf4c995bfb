#include "codec/checksum.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "codec/codec_messages.h"
#include "codec/escape_codec.h"

namespace skelmar {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

CheckSettings Settings(std::int32_t type, bool hex = true, bool loFirst = true, bool byte1 = true,
                       std::int32_t start = 1) {
    CheckSettings s;
    s.CheckType = type;
    s.Hex = hex;
    s.LoFirst = loFirst;
    s.Byte1 = byte1;
    s.Start = start;
    return s;
}

struct Outcome {
    bool ok;
    Bytes frame;  // data (as left in the buffer) followed by what was appended
    std::string message;
};

Outcome Append(const Bytes& data, const CheckSettings& settings) {
    std::array<std::uint8_t, kFrameBufferSize> buffer{};
    std::copy(data.begin(), data.end(), buffer.begin());
    std::size_t count = data.size();
    StepResult r = AppendChecksum(buffer, count, settings);
    return {r.ok, Bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count)),
            r.message};
}

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(AppendChecksum, WorkedValuesOfEveryMethodAndOption) {
    struct Case {
        const char* name;
        Bytes data;
        CheckSettings settings;
        Bytes appended;
    };
    const Bytes modbus = {0x01, 0x03, 0x00, 0x00, 0x00, 0x01};
    const Bytes ffff = {0xFF, 0xFF};
    const Case cases[] = {
        {"CRC16 Modbus request", modbus, Settings(kCheckCrc16), {0x84, 0x0A}},
        {"CRC16 ignores the ASCII choice",
         modbus,
         Settings(kCheckCrc16, false, false, false),
         {0x84, 0x0A}},
        {"CRC16 of the check string", Text("123456789"), Settings(kCheckCrc16), {0x37, 0x4B}},
        {"LRC of a Modbus ASCII request", Text("010300000001"), Settings(kCheckLrc), Text("FB")},
        {"LRC of a zero sum", Text("00"), Settings(kCheckLrc), Text("00")},
        {"XOR binary", Text("ABC"), Settings(kCheckXor), {0x40}},
        {"XOR ASCII high digit first", Text("ABC"), Settings(kCheckXor, false, false), Text("40")},
        {"XOR ASCII low digit first", Text("ABC"), Settings(kCheckXor, false, true), Text("04")},
        {"XOR ASCII letters upper case", {0x2A}, Settings(kCheckXor, false, false), Text("2A")},
        {"SUM one byte", ffff, Settings(kCheckSum, true, true, true), {0xFE}},
        {"SUM two bytes low first", ffff, Settings(kCheckSum, true, true, false), {0xFE, 0x01}},
        {"SUM two bytes high first", ffff, Settings(kCheckSum, true, false, false), {0x01, 0xFE}},
        {"SUM ASCII high digit first", ffff, Settings(kCheckSum, false, false), Text("FE")},
        {"SUM ASCII low digit first", ffff, Settings(kCheckSum, false, true), Text("EF")},
        {"SUM ASCII covers one byte only", ffff, Settings(kCheckSum, false, false, false),
         Text("FE")},
        {"start at the last byte",
         {0x10, 0x20, 0x33},
         Settings(kCheckXor, true, true, true, 3),
         {0x33}},
        {"start skips the first bytes",
         Concat({0xAA}, modbus),
         Settings(kCheckCrc16, true, true, true, 2),
         {0x84, 0x0A}},
        // Modbus ASCII frames start with a colon that the LRC does not cover.
        {"LRC from the start position", Text(":010300000001"),
         Settings(kCheckLrc, true, true, true, 2), Text("FB")},
        {"none", modbus, Settings(kCheckNone), {}},
        {"unknown method", modbus, Settings(7), {}},
        {"unknown method with a bad start", modbus, Settings(-1, true, true, true, 99), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o = Append(c.data, c.settings);
        EXPECT_TRUE(o.ok) << o.message;
        EXPECT_EQ(o.frame, Concat(c.data, c.appended));
    }
}

TEST(AppendChecksum, LrcUpperCasesTheFrameItSends) {
    Outcome o = Append(Text("0a0b"), Settings(kCheckLrc));
    ASSERT_TRUE(o.ok) << o.message;
    EXPECT_EQ(o.frame, Text("0A0BEB"));
}

TEST(AppendChecksum, RefusalsNameTheirReason) {
    struct Case {
        const char* name;
        Bytes data;
        CheckSettings settings;
        std::string_view message;
    };
    const Case cases[] = {
        {"start past the data",
         {1, 2},
         Settings(kCheckXor, true, true, true, 3),
         messages::kCheckStart},
        {"start before the data",
         {1, 2},
         Settings(kCheckSum, true, true, true, 0),
         messages::kCheckStart},
        {"negative start",
         {1, 2},
         Settings(kCheckCrc16, true, true, true, -5),
         messages::kCheckStart},
        {"LRC odd length", Text("01030"), Settings(kCheckLrc), messages::kLrcLength},
        {"LRC odd length after the start", Text("0103"), Settings(kCheckLrc, true, true, true, 2),
         messages::kLrcLength},
        {"LRC non-hex character", Text("01G3"), Settings(kCheckLrc), messages::kLrcCharacters},
        {"LRC space", Text("01 3"), Settings(kCheckLrc), messages::kLrcCharacters},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o = Append(c.data, c.settings);
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.message, c.message);
        EXPECT_EQ(o.frame.size(), c.data.size()) << "nothing appended";
    }
}

TEST(AppendChecksum, RefusesWhenTheChecksumDoesNotFit) {
    std::array<std::uint8_t, 5> storage{1, 2, 3, 0xEE, 0xEE};
    const std::span<std::uint8_t> buffer(storage.data(), 4);
    std::size_t count = 3;
    StepResult crc = AppendChecksum(buffer, count, Settings(kCheckCrc16));
    EXPECT_FALSE(crc.ok);
    EXPECT_EQ(crc.message, messages::TooLongMessage(4));
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(storage[3], 0xEE);
    EXPECT_EQ(storage[4], 0xEE);

    StepResult xorByte = AppendChecksum(buffer, count, Settings(kCheckXor));
    EXPECT_TRUE(xorByte.ok);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(storage[3], 0x00);
    EXPECT_EQ(storage[4], 0xEE);
}

TEST(CheckCaption, FollowsTheBoxAndTheMethod) {
    struct Case {
        bool checked;
        std::int32_t type;
        const char* final;
        std::string_view caption;
    };
    const Case cases[] = {
        {false, kCheckCrc16, "\\CR", "无冗余校验"}, {true, kCheckNone, "", "无冗余校验"},
        {true, kCheckNone, "\\CR", "结束符"},       {true, kCheckXor, "", "XOR异或"},
        {true, kCheckSum, "\\CR", "SUM累加"},       {true, kCheckCrc16, "", "ModbusRTU"},
        {true, kCheckLrc, "", "ModbusASCII"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.checked ? " checked" : " unchecked"));
        CheckSettings s = Settings(c.type);
        s.Final = c.final;
        EXPECT_EQ(CheckCaption(c.checked, s), c.caption);
    }
}

TEST(VisibleCheckPanels, ShowOnlyTheOptionsThatApply) {
    struct Case {
        std::int32_t type;
        bool ascii;
        CheckPanels panels;
    };
    const Case cases[] = {
        {kCheckNone, false, {}},
        {kCheckXor, false, {true, false, false}},
        {kCheckXor, true, {true, true, false}},
        {kCheckSum, false, {true, true, true}},
        {kCheckSum, true, {true, true, false}},
        {kCheckCrc16, true, {}},
        {kCheckLrc, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.ascii ? " ASCII" : " HEX"));
        EXPECT_EQ(VisibleCheckPanels(c.type, c.ascii), c.panels);
    }
}

}  // namespace
}  // namespace skelmar
