// The 485-to-analog master module page against its simulated module.

#include <gtest/gtest.h>

#include "pages/analog_master_page.h"
#include "simulated_device.h"

namespace {

using Requests = std::vector<SimulatedDevice::Request>;
// The tests click the page's controls by number and compare what the page shows with what the
// simulated module holds. Writes are checked through the registers, the request log and the
// messages, each message with its text, title and icon. The log is cleared before a click that
// must send nothing, so an empty log afterwards proves that the input was refused before any
// request went out.
const FormMessage kInputError{"参数输入错误!", "警告", MessageIcon::Exclamation};
const FormMessage kWriteFailed{"写入失败", "警告", MessageIcon::Exclamation};
const FormMessage kWritten{"写入成功", "", MessageIcon::Information};

class AnalogMasterTest : public ::testing::Test {
  protected:
    // Hands over the messages and empties the recorder, so each check sees only what was reported
    // since the last one.
    std::vector<FormMessage> TakeMessages() {
        auto m = page.messages.Messages();
        page.messages.Clear();
        return m;
    }
    // Declared before the page, so the module is built first and destroyed last.
    SimulatedDevice link{"analog-master"};
    TestPage page{kAnalogMasterPage};
};

// A limit is two registers, high word first, and the type code decides how they are read. Code 0
// uses the low word alone: 0xFF38 is 65336. Code 2 reads the same word as signed: 65336 - 65536 =
// -200. Code 7 joins both words: 0x000186A0 is 100000.
TEST(AnalogMasterRange, LimitsReadByDataType) {
    EXPECT_EQ(RangeLimitText(0, 0xFFFF, 0xFF38), "65336");
    EXPECT_EQ(RangeLimitText(2, 0xFFFF, 0xFF38), "-200");
    EXPECT_EQ(RangeLimitText(7, 0x0001, 0x86A0), "100000");
    EXPECT_EQ(RangeLimitText(5, 0xFFFF, 0xEC78), "-5000");
    EXPECT_EQ(RangeLimitText(10, 0x41A4, 0x0000), "20.500000");
    // Codes beyond the thirteen the combo names are read as the float types they follow.
    EXPECT_EQ(RangeLimitText(12, 0xC1A4, 0x0000), "-20.500000");
    EXPECT_EQ(RangeLimitText(13, 0x41A4, 0x0000), "20.500000");
    EXPECT_EQ(RangeLimitText(255, 0x41A4, 0x0000), "20.500000");
}

TEST_F(AnalogMasterTest, ModeLineAndGridReads) {
    ASSERT_TRUE(link.Ready());
    // Apart from this register, the expected texts rest on the simulated module's own starting
    // values; changing those breaks this test.
    link.device.SetRegister(80, 5);
    page.Click(2002);
    EXPECT_EQ(page.Model().SelectedText(1998), "主站模式");
    EXPECT_EQ(page.Model().Text(1999), "1000");
    page.Click(2026);
    EXPECT_EQ(page.Model().Text(2022), "1A2B");
    EXPECT_EQ(page.Model().Text(2025), "FFFF");
    page.Click(2020);
    EXPECT_EQ(page.Model().SelectedText(2016), "03");
    EXPECT_EQ(page.Model().SelectedText(2019), "");
    page.Click(2052);
    EXPECT_EQ(page.Model().SelectedText(2041), "16位有符号大端");
    // 2044 to 2047 are the upper limits of channels 1 to 4 and 2048 to 2051 the lower ones, so
    // this is channel 2, read with the signed type checked above.
    EXPECT_EQ(page.Model().Text(2045), "-200");
    EXPECT_EQ(page.Model().Text(2046), "100000");
    EXPECT_EQ(page.Model().Text(2050), "-5000");
    EXPECT_EQ(page.Model().Text(2047), "20.500000");
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(AnalogMasterTest, AddressesAreTypedInHex) {
    ASSERT_TRUE(link.Ready());
    // The 0x prefix and lower case are both accepted. All digits count as hex, so 40001 means
    // 0x40001, of which the register receives the low 16 bits, 0x0001.
    const char* typed[] = {"40001", "0x10", "ffff", "0"};
    for (int n = 0; n < 4; ++n)
        page.Model().SetText(2022 + n, typed[n]);
    page.Click(2027);
    EXPECT_EQ(link.device.GetRegister(4144), 0x0001);
    EXPECT_EQ(link.device.GetRegister(4145), 0x0010);
    EXPECT_EQ(link.device.GetRegister(4146), 0xFFFF);
    EXPECT_EQ(TakeMessages(), std::vector<FormMessage>{kWritten});

    link.device.ClearLog();
    // One unreadable field out of four is enough to hold back the whole write.
    page.Model().SetText(2023, "xyz");
    page.Click(2027);
    EXPECT_EQ(TakeMessages(), std::vector<FormMessage>{kInputError});
    EXPECT_TRUE(link.device.Log().empty());
}

TEST_F(AnalogMasterTest, RangeSetWritesEachChannelInItsTypesLayout) {
    ASSERT_TRUE(link.Ready());
    // Entry 0 of each list is the empty choice, so the selection is one above the type code.
    const int types[] = {1, 3, 8, 11};  // codes 0, 2, 7, 10
    const char* upper[] = {"100000", "-200", "100000", "20.5"};
    for (int n = 0; n < 4; ++n) {
        page.Model().SetSelection(2040 + n, types[n]);
        page.Model().SetText(2044 + n, upper[n]);
        page.Model().SetText(2048 + n, "0");
    }
    link.device.ClearLog();
    page.Click(2053);
    // The four type codes go first, then the limits in two blocks of two channels. A channel takes
    // four registers: the upper limit's high and low word, then the lower limit's. Channel 4
    // therefore starts at 128 + 3 * 4 = 140.
    EXPECT_EQ(link.Requests(3), (Requests{{16, 4176, 4}, {16, 128, 8}, {16, 136, 8}}));
    EXPECT_EQ(link.device.GetRegister(128), 0x0001);
    EXPECT_EQ(link.device.GetRegister(129), 0x86A0);
    // The low word of channel 2's upper limit: -200 is 0xFF38 in 16 bits.
    EXPECT_EQ(link.device.GetRegister(133), 0xFF38);
    EXPECT_EQ(link.device.GetRegister(140), 0x41A4);
    EXPECT_EQ(link.device.GetRegister(141), 0x0000);
    EXPECT_EQ(link.device.GetRegister(4179), 10);
    EXPECT_EQ(TakeMessages(), std::vector<FormMessage>{kWritten});
}

TEST_F(AnalogMasterTest, WhatCannotBeDoneSendsNothingOrStops) {
    ASSERT_TRUE(link.Ready());
    // The output types need all four channels; the enable a choice on each.
    for (int n = 0; n < 3; ++n)
        page.Model().SetSelection(2034 + n, 1);
    link.device.ClearLog();
    // Channel 4 has no output type chosen and no channel has an enable choice, so each of the two
    // clicks gives one input error.
    page.Click(2039);
    page.Click(2009);
    EXPECT_TRUE(link.device.Log().empty());
    EXPECT_EQ(TakeMessages(), (std::vector<FormMessage>{kInputError, kInputError}));

    // A failed function-code write at channel 2 stops before channels 3 and 4.
    link.device.SetRegisterFault(4129, sim::Fault::Exception(4));
    page.Click(2021);
    // The refused request is in the log as well. Channel 1 was already written and is not put
    // back.
    EXPECT_EQ(link.Requests(2), (Requests{{6, 4128, 1}, {6, 4129, 1}}));
    EXPECT_EQ(TakeMessages(), std::vector<FormMessage>{kWriteFailed});

    // Data types that could not be read leave every limit empty.
    link.device.SetRegisterFault(4129, std::nullopt);
    link.device.SetRegisterFault(4176, sim::Fault::ShortReply(2));
    // Old text in the fields shows that the failed read really clears them.
    for (int n = 0; n < 4; ++n)
        page.Model().SetText(2044 + n, "stale");
    page.Click(2052);
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(page.Model().Text(2044 + n), "");
        EXPECT_EQ(page.Model().Selection(2040 + n), 0);
    }

    link.ClosePort();
    page.Click(2054);
    // With the port closed, this command reports its own failure text and not the port's state.
    EXPECT_EQ(TakeMessages(),
              (std::vector<FormMessage>{{"进入工作模式失败", "警告", MessageIcon::Exclamation}}));
}

}  // namespace
