/*
 * Checks the frame helpers on their own, against fixed tables and without a device. The CRC cases
 * compare known values first, then the byte order and the check of a complete frame. The length
 * cases feed the beginnings of requests and expect either a total length or nothing while it
 * cannot be told. The baud rate codes are looked up in both directions.
 */
#include <gtest/gtest.h>

#include <string>

#include "crc16.h"
#include "frame.h"

namespace sim {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Crc16, PublishedVectors) {
    struct Case {
        std::vector<std::uint8_t> data;
        std::uint16_t crc;
    } const cases[] = {
        {Bytes("123456789"), 0x4B37},
        {{0xFD, 0xFD, 0xFD, 0x00, 0x00}, 0x88E9},
        {{0x01, 0x03, 0x00, 0x01, 0x00, 0x01}, 0xCAD5},
        {{}, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.data));
        EXPECT_EQ(Crc16(c.data), c.crc);
    }
}

TEST(Crc16, AppendsLowByteFirstAndChecks) {
    std::vector<std::uint8_t> frame{0x01, 0x03, 0x00, 0x01, 0x00, 0x01};
    AppendCrc(frame);
    EXPECT_EQ(frame, (std::vector<std::uint8_t>{0x01, 0x03, 0x00, 0x01, 0x00, 0x01, 0xD5, 0xCA}));
    EXPECT_TRUE(CrcMatches(frame));
    std::swap(frame[6], frame[7]);
    EXPECT_FALSE(CrcMatches(frame));
    // FF FF is the correct CRC of an empty message, yet a frame with nothing but a CRC must not
    // pass.
    EXPECT_FALSE(CrcMatches(std::vector<std::uint8_t>{0xFF, 0xFF}));
}

// Lengths include the CRC. For a multiple write the byte count decides: 7 header bytes, 0x0E = 14
// data bytes and 2 CRC bytes make 23.
TEST(ExpectedRequestLength, FromTheFirstBytes) {
    struct Case {
        std::vector<std::uint8_t> start;
        std::optional<std::size_t> length;
    } const cases[] = {
        {{}, std::nullopt},
        {{0x01}, std::nullopt},
        {{0x01, 0x03}, 8},
        {{0x01, 0x06, 0x00}, 8},
        {{0x01, 0x10, 0x00, 0x60, 0x00}, std::nullopt},  // byte count not in yet
        {{0x01, 0x10, 0x00, 0x60, 0x00, 0x07, 0x0E}, 23},
        {{0x01, 0x04}, std::nullopt},  // unknown function: silence decides
        {{0xFD, 0xFD, 0xFD}, 7},
        {{0xFD, 0xFD}, std::nullopt},
        {{0xFD, 0x03}, 8},  // slave 253 reading
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.start));
        EXPECT_EQ(ExpectedRequestLength(c.start), c.length);
    }
}

TEST(BaudRateCodes, TableBothWays) {
    const std::uint32_t rates[] = {2400, 4800, 9600, 19200, 38400, 57600, 115200, 1200};
    for (std::uint8_t code = 1; code <= 8; ++code) {
        EXPECT_EQ(BaudRateOfCode(code), rates[code - 1]);
        EXPECT_EQ(CodeOfBaudRate(rates[code - 1]), code);
    }
    EXPECT_FALSE(BaudRateOfCode(0));
    EXPECT_FALSE(BaudRateOfCode(9));
    // An unknown rate gives 0, which is itself no valid code.
    EXPECT_EQ(CodeOfBaudRate(3600), 0);
}

}  // namespace
}  // namespace sim
