#include "link/crc16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Crc16, PublishedVectors) {
    struct Case {
        std::vector<std::uint8_t> data;
        std::uint16_t crc;
    };
    const std::string check = "123456789";
    const Case cases[] = {
        {{check.begin(), check.end()}, 0x4B37},
        {{0xFD, 0xFD, 0xFD, 0x00, 0x00}, 0x88E9},
        {{0x01, 0x03, 0x00, 0x01, 0x00, 0x01}, 0xCAD5},
        {{}, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.data));
        EXPECT_EQ(CalcCrc16(c.data.data(), static_cast<std::uint16_t>(c.data.size())), c.crc);
    }
}

TEST(Crc16, TravelsLowByteFirst) {
    std::uint8_t frame[7] = {0xFD, 0xFD, 0xFD, 0x00, 0x00};
    AppendCrc16(frame, 5);
    EXPECT_EQ(frame[5], 0xE9);
    EXPECT_EQ(frame[6], 0x88);
    EXPECT_TRUE(FrameCrcMatches(frame, 7));
    std::swap(frame[5], frame[6]);
    EXPECT_FALSE(FrameCrcMatches(frame, 7));
}
