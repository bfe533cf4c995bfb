#include "serial/termios_options.h"

#include <gtest/gtest.h>

#include <cstring>

namespace serial::posix {
namespace {

TEST(TermiosOptions, EverySettingRoundTrips) {
    const LineSettings cases[] = {
        {9600, 8, Parity::None, StopBits::One},   {1200, 7, Parity::Even, StopBits::Two},
        {115200, 5, Parity::Odd, StopBits::One},  {250000, 6, Parity::Mark, StopBits::Two},
        {14400, 8, Parity::Space, StopBits::One}, {3000000, 8, Parity::None, StopBits::Two},
    };
    for (const LineSettings& want : cases) {
        SCOPED_TRACE(want.baudRate);
        termios2 t{};
        ASSERT_TRUE(ApplyLineSettings(t, want).ok());
        EXPECT_EQ(ReadLineSettings(t), want);
    }
}

TEST(TermiosOptions, NonStandardRateUsesBother) {
    termios2 t{};
    ASSERT_TRUE(SetBaudRate(t, 14400).ok());
    EXPECT_EQ(t.c_cflag & CBAUD, static_cast<tcflag_t>(BOTHER));
    ASSERT_TRUE(SetBaudRate(t, 9600).ok());
    EXPECT_EQ(t.c_cflag & CBAUD, static_cast<tcflag_t>(B9600));
}

TEST(TermiosOptions, RefusalsGiveAReasonAndLeaveTheRecordAlone) {
    termios2 t{};
    ASSERT_TRUE(ApplyLineSettings(t, {9600, 8, Parity::None, StopBits::One}).ok());
    const termios2 before = t;
    const LineSettings refused[] = {
        {9600, 9, Parity::None, StopBits::One},
        {9600, 8, Parity::None, StopBits::OnePointFive},
        {0, 8, Parity::None, StopBits::One},
    };
    for (const LineSettings& s : refused) {
        Status st = ApplyLineSettings(t, s);
        EXPECT_FALSE(st.ok());
        EXPECT_FALSE(st.reason().empty());
        EXPECT_EQ(0, std::memcmp(&t, &before, sizeof t));
    }
    EXPECT_NE(SetStopBits(t, StopBits::OnePointFive).reason().find("1.5"), std::string::npos);
}

}  // namespace
}  // namespace serial::posix
