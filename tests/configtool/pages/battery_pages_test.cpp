// The battery monitor pages against the simulated module: cell listings across both outputs,
// the group readings, and the parameter blocks.

#include <gtest/gtest.h>

#include "pages/battery_text.h"
#include "simulated_device.h"

namespace {

using Requests = std::vector<SimulatedDevice::Request>;
// The formatting of records and alarms is checked first without a device, then the pages are
// driven by control number against the simulated module. Register addresses in the expected
// requests show how a cell number or a block maps to the module. After a failed read the page has
// to report it and let the user try again.
const FormMessage kReadFailed{"读取失败", "警告", MessageIcon::Exclamation};

class BatteryPagesTest : public ::testing::Test {
  protected:
    // Returns the logged requests and empties the log. Some calls ignore the result and only want
    // the log empty before the next click.
    std::vector<SimulatedDevice::Request> Take(std::size_t expected) {
        auto seen = link.Requests(expected);
        link.device.ClearLog();
        return seen;
    }
    SimulatedDevice link{"battery-monitor"};
};

// The first argument is the kind of record, in the order of the page's list, and the second is the
// cell number.
TEST(BatteryText, RecordLines) {
    const std::uint16_t voltage[] = {0x4006, 0x6666};  // 2.1
    EXPECT_EQ(CellRecordLine(1, 3, voltage), "通道3,电压值:2.1\r\n");
    // 0x21 has bits 0 and 5 set. Each alarm name is followed by a space, so the line ends with one
    // before the line break.
    const std::uint16_t alarms[] = {0x21};
    EXPECT_EQ(CellRecordLine(5, 8, alarms), "通道8,告警状态:温度超上限 SOC超下限 \r\n");
    const std::uint16_t offline[] = {0};
    EXPECT_EQ(CellRecordLine(4, 1, offline), "通道1,在线状态:离线\r\n");
    // The high word comes first. The count is above 2147483647, so reading it as a signed 32-bit
    // number would give a date before 1970.
    const std::uint16_t time[] = {0xF4D4, 0x1F80};  // 4107542400: 2100 is no leap year
    EXPECT_EQ(CellRecordLine(6, 2, time), "通道2,问询时间:2100-03-01 00:00:00\r\n");
    // A state without a name gives no line at all, not an error text.
    EXPECT_EQ(BatteryStateLine(3), "");
    EXPECT_EQ(BatteryStateLine(2), "放电状态\r\n");
    // 0x09 has bits 0 and 3 set; the lines follow the order of the bits.
    EXPECT_EQ(GroupAlarmLines(GroupAlarms::FloatCurrent, 0x09),
              "充电电流超上限\r\n浮充电流超下限\r\n");
}

TEST_F(BatteryPagesTest, ListsRecordsFromTheStartNumber) {
    ASSERT_TRUE(link.Ready());
    TestPage page(264);
    page.Model().SetSelection(2157, 1);  // 电压
    page.Model().SetText(2158, "3");
    page.Model().SetText(1056, "2");
    link.device.ClearLog();
    page.Click(2159);
    // A voltage takes two registers, so cell 3 is at 10400 + 2 * (3 - 1) = 10404. Each record is
    // read with a request of its own.
    EXPECT_EQ(Take(2), (Requests{{3, 10404, 2}, {3, 10406, 2}}));
    const std::string left = page.Model().Text(2160);
    EXPECT_TRUE(left.starts_with("通道3,电压值:")) << left;
    EXPECT_NE(left.find("\r\n通道4,电压值:"), std::string::npos) << left;
    EXPECT_EQ(page.Model().Text(2161), "");
    EXPECT_TRUE(page.Model().Enabled(2159));

    // SOC from cell 200 ends with the block, after one record.
    page.Model().SetSelection(2157, 3);
    page.Model().SetText(2158, "200");
    page.Model().SetText(1056, "5");
    page.Click(2159);
    // SOC takes one register per cell, so cell 200 is at 11200 + 199 = 11399. Five records were
    // asked for, but cell 200 is the last and no request goes beyond it.
    EXPECT_EQ(Take(1), (Requests{{3, 11399, 1}}));
    EXPECT_EQ(page.Model().Text(2160), "通道200,SOC值:99\r\n");
}

TEST_F(BatteryPagesTest, OneHundredAndFiftyRecordsFillBothOutputs) {
    ASSERT_TRUE(link.Ready());
    TestPage page(264);
    page.Model().SetSelection(2157, 3);
    page.Model().SetText(1056, "150");
    page.Click(2159);
    const std::string left = page.Model().Text(2160);
    const std::string right = page.Model().Text(2161);
    EXPECT_TRUE(left.starts_with("通道1,SOC值:")) << left.substr(0, 40);
    EXPECT_NE(left.find("通道100,"), std::string::npos);
    // The first output stops at 100 records and the second takes the rest. The comma closes the
    // number, so a search cannot match a longer one.
    EXPECT_EQ(left.find("通道101,"), std::string::npos);
    EXPECT_TRUE(right.starts_with("通道101,SOC值:")) << right.substr(0, 40);
    EXPECT_NE(right.find("通道150,"), std::string::npos);
    EXPECT_TRUE(page.messages.Messages().empty());
}

TEST_F(BatteryPagesTest, RefusesAStartBelowOneAndStopsAtAFailedRecord) {
    ASSERT_TRUE(link.Ready());
    TestPage page(264);
    // -70000 does not fit 16 bits: cut to an unsigned word it would be 61072 and pass a check for
    // at least 1, so the test has to be made on the full number.
    for (const char* start : {"0", "-70000", "x"}) {
        SCOPED_TRACE(start);
        page.Model().SetText(2158, start);
        link.device.ClearLog();
        page.Click(2159);
        EXPECT_TRUE(link.device.Log().empty());
        EXPECT_TRUE(page.Model().Enabled(2159));
        EXPECT_EQ(page.Model().Text(2160), "");
    }
    EXPECT_EQ(page.messages.Messages().size(), 3u);

    page.messages.Clear();
    page.Model().SetText(2158, "1");
    page.Model().SetText(1056, "5");
    // Register 10004 belongs to cell 3 of the kind selected when the page opens, so cells 1 and 2
    // are read before the failure.
    link.device.SetRegisterFault(10004, sim::Fault::NoReply());
    page.Click(2159);
    EXPECT_EQ(page.messages.Messages(), std::vector<FormMessage>{kReadFailed});
    const std::string left = page.Model().Text(2160);
    // Records read before the failure stay on show, and the button is enabled again.
    EXPECT_NE(left.find("通道2,"), std::string::npos);
    EXPECT_EQ(left.find("通道3,"), std::string::npos);
    EXPECT_TRUE(page.Model().Enabled(2159));
}

TEST_F(BatteryPagesTest, GroupReadings) {
    ASSERT_TRUE(link.Ready());
    TestPage page(266);
    link.device.SetRegister(58, 3);
    page.Model().SetSelection(2161, 5);  // 电池状态
    page.Click(2162);
    // State 3 has no text, so the output is empty although the read worked, and no message
    // appears.
    EXPECT_EQ(page.Model().Text(2163), "");
    // 0x11 has bits 0 and 4 set, which gives two lines.
    page.Model().SetSelection(2161, 3);  // 组电流告警状态 0x11
    page.Click(2162);
    EXPECT_EQ(page.Model().Text(2163), "充电电流超上限\r\n温度超上限\r\n");
    page.Model().SetSelection(2167, 0);
    link.device.SetF32(12280, 216.4f);
    page.Click(2169);
    EXPECT_EQ(page.Model().Text(2168), "216.4\r\n");
    EXPECT_TRUE(page.messages.Messages().empty());

    // The fault applies to one reply only. The earlier 216.4 has to disappear, so an old reading
    // is not taken for a new one.
    link.device.SetFault(sim::Fault::ShortReply(2).Times(1));
    page.Click(2169);
    EXPECT_EQ(page.Model().Text(2168), "");
    EXPECT_EQ(page.messages.Messages(), std::vector<FormMessage>{kReadFailed});
}

TEST_F(BatteryPagesTest, ParameterBlocks) {
    ASSERT_TRUE(link.Ready());
    TestPage page(262);
    link.device.SetRegisters(48, {1, 5, 0xFFFF, 200, 60, 0, 0, 3600});
    page.Click(2155);
    // Entry 0 is the empty choice, so register value 1 selects entry 2. A value outside the list,
    // such as 5, falls back to entry 0.
    EXPECT_EQ(page.Model().Selection(2151), 2);
    EXPECT_EQ(page.Model().Selection(2152), 0) << "5 is no mode";
    EXPECT_EQ(page.Model().Text(2153), "65535") << "the four integers are unsigned";
    EXPECT_EQ(page.Model().Text(1056), "3600");

    // The empty mode is no choice: nothing is sent.
    Take(1);
    page.Click(2156);
    EXPECT_TRUE(link.device.Log().empty());
    page.Model().SetSelection(2152, 2);
    page.Click(2156);
    EXPECT_EQ(Take(1), (Requests{{16, 48, 8}}));
    // Selection 2 goes out as 1, the reverse of the shift made when reading.
    EXPECT_EQ(link.device.GetRegister(49), 1);
    EXPECT_EQ(link.device.GetRegister(50), 0xFFFF);
    page.Model().SetText(2154, "40000");
    page.Click(2156);
    // 40000 is above 32767, so this also shows that typed numbers are not limited to the signed
    // range.
    EXPECT_EQ(link.device.GetRegister(51), 40000);
    // A negative number is refused, as is one beyond 16 bits.
    for (const char* typed : {"-1", "65536"}) {
        // Cut to 16 bits, -1 would become 65535 and 65536 would become 0, both valid values the
        // user did not type.
        page.Model().SetText(2154, typed);
        Take(1);
        page.Click(2156);
        EXPECT_TRUE(link.device.Log().empty()) << typed;
    }

    // The limits write 80-91 only.
    page.Click(2157);
    EXPECT_EQ(page.Model().Text(1057), "45.0");
    page.Model().SetText(1057, "50.5");
    Take(1);
    page.Click(2158);
    // Six float limits of two registers each, written as one block.
    EXPECT_EQ(Take(1), (Requests{{16, 80, 12}}));
    // 50.5 is exact in a float, so it can be compared without a tolerance.
    EXPECT_EQ(link.device.GetF32(80), 50.5f);
    // One message for each of the six write clicks, in order; the two reads that worked report
    // nothing.
    EXPECT_EQ(page.messages.Messages(),
              (std::vector<FormMessage>{{"参数输入错误!", "警告", MessageIcon::Exclamation},
                                        {"写入成功", "警告", MessageIcon::Exclamation},
                                        {"写入成功", "警告", MessageIcon::Exclamation},
                                        {"参数输入错误!", "警告", MessageIcon::Exclamation},
                                        {"参数输入错误!", "警告", MessageIcon::Exclamation},
                                        {"写入成功", "警告", MessageIcon::Exclamation}}));
}

}  // namespace
