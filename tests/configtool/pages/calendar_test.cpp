// The calendar of the device clocks: seconds since 1970 both ways across the leap-year rules,
// and BCD bytes that refuse what is no digit.

#include <gtest/gtest.h>

#include "pages/calendar.h"

namespace {

struct EpochCase {
    std::int64_t seconds;
    CivilTime civil;
};

// clang-format off
const EpochCase kEpochCases[] = {
    {0, {1970, 1, 1, 0, 0, 0}},
    {86399, {1970, 1, 1, 23, 59, 59}},
    {951782400, {2000, 2, 29, 0, 0, 0}},     // 2000 is a leap year (divisible by 400)
    {951868800, {2000, 3, 1, 0, 0, 0}},
    {1704067200, {2024, 1, 1, 0, 0, 0}},
    {1709629620, {2024, 3, 5, 9, 7, 0}},
    {4107542400, {2100, 3, 1, 0, 0, 0}},     // 2100 is not: no 29 February
    {4107542399, {2100, 2, 28, 23, 59, 59}},
    {4294967295, {2106, 2, 7, 6, 28, 15}},   // the largest count two registers hold
};
// clang-format on

TEST(Calendar, EpochSecondsBothWays) {
    for (const EpochCase& c : kEpochCases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(CivilFromEpochSeconds(c.seconds), c.civil);
        EXPECT_EQ(EpochSecondsFromCivil(c.civil), c.seconds);
        EXPECT_TRUE(IsValid(c.civil));
    }
    EXPECT_FALSE(IsValid({2100, 2, 29, 0, 0, 0}));
    EXPECT_TRUE(IsValid({2000, 2, 29, 0, 0, 0}));
    EXPECT_FALSE(IsValid({2024, 3, 5, 9, 7, 60}));
    EXPECT_EQ(ClampLeapSecond(60), 59);
    EXPECT_EQ(ClampLeapSecond(59), 59);
    EXPECT_EQ(ClampLeapSecond(0), 0);
}

TEST(Calendar, BcdBytes) {
    EXPECT_EQ(ToBcd(0), 0x00);
    EXPECT_EQ(ToBcd(24), 0x24);
    EXPECT_EQ(ToBcd(99), 0x99);
    EXPECT_EQ(ToBcd(100), std::nullopt);
    EXPECT_EQ(ToBcd(-1), std::nullopt);

    EXPECT_EQ(FromBcd(0x00), 0);
    EXPECT_EQ(FromBcd(0x59), 59);
    EXPECT_EQ(FromBcd(0x99), 99);
    // A nibble above 9 is no digit: high or low alike.
    for (int byte : {0x0A, 0x1F, 0xA0, 0xF9, 0xFF}) {
        SCOPED_TRACE(byte);
        EXPECT_EQ(FromBcd(static_cast<std::uint8_t>(byte)), std::nullopt);
    }
}

}  // namespace
