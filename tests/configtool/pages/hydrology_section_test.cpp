// The value combos and blocks of the hydrology pages: the Doppler meter's section shape and its
// sixty coordinates, and the radar flow meter's channel type with the rows it hides.

#include <gtest/gtest.h>

#include "pages/channel_section_page.h"
#include "pages/radar_flow_page.h"
#include "simulated_device.h"

namespace {

// Drives two hydrology pages through their controls against a simulated device. The section page
// moves sixty float coordinates in six blocks of twenty registers from 528 and keeps its shape
// combo in register 36; the flow page keeps its channel type in register 1042 and hides or shows
// rows by it. A test prepares registers, fields and faults, clears the log, clicks, and then
// compares requests, registers, fields and messages, so the log must be cleared after the
// preparation. Each test gets its own device and page from its fixture.
std::vector<int> AllCoordinateEdits() {
    std::vector<int> ids;
    for (int p = 0; p < kPolylines; ++p) {
        for (int k = 0; k < kPointsPerPolyline; ++k) {
            ids.push_back(SectionXEdit(p, k));
            ids.push_back(SectionYEdit(p, k));
        }
    }
    return ids;
}

// Expected log of a section transfer: block i starts at 528 + 20 * i, so six blocks start at 528
// to 628 and end at register 647. The cast is needed because braces refuse to narrow an int.
std::vector<SimulatedDevice::Request> Blocks(std::uint8_t function, int count) {
    std::vector<SimulatedDevice::Request> blocks;
    for (int i = 0; i < count; ++i)
        blocks.push_back({function, static_cast<std::uint16_t>(528 + 20 * i), 20});
    return blocks;
}

class ChannelSectionTest : public testing::Test {
  protected:
    // Fatal assertions cannot be used in a constructor, so a device that is not ready is recorded
    // as a failure but the test body still runs.
    ChannelSectionTest() { EXPECT_TRUE(link.Ready()); }

    void FillEdits(const std::string& text) {
        for (int id : AllCoordinateEdits())
            page.Model().SetText(id, text);
    }

    SimulatedDevice link{"doppler-flow"};
    TestPage page{kChannelSectionPage};
};

TEST_F(ChannelSectionTest, QueryFillsTheSixtyCoordinatesInSixBlocks) {
    // Each coordinate is a float with its high word first, and X and Y alternate: 0x3FC0 0x0000 is
    // 1.5 for X of the first point, 0x4049 0x0FDB is 3.141593 for its Y.
    link.device.SetRegisters(528, {0x3FC0, 0x0000, 0x4049, 0x0FDB});
    // Point k of polyline p has its X at 528 + 4 * (10 * p + k) and its Y two registers on, so
    // point 9 of polyline 2 gives 528 + 116 + 2 = 646.
    link.device.SetF32(647 - 1, -2.25f);  // Y of the right bank's last point
    link.device.ClearLog();

    page.Click(kButtonReadSection);

    EXPECT_EQ(link.Requests(6), Blocks(3, 6));
    EXPECT_EQ(page.Model().Text(SectionXEdit(0, 0)), "1.500000");
    EXPECT_EQ(page.Model().Text(SectionYEdit(0, 0)), "3.141593");
    EXPECT_EQ(page.Model().Text(SectionXEdit(1, 0)), "2.000000");
    EXPECT_EQ(page.Model().Text(SectionYEdit(2, 9)), "-2.250000");
    for (int id : AllCoordinateEdits())
        EXPECT_NE(page.Model().Text(id), "") << id;
    EXPECT_TRUE(page.messages.Messages().empty());
}

// Both requests of a polyline must bring their twenty registers: a short second one empties
// that polyline and the later ones, shows one message, and sends nothing more.
TEST_F(ChannelSectionTest, AFailedBlockEmptiesItsPolylineAndTheLaterOnes) {
    FillEdits("9");
    // A polyline is forty registers, two blocks, so 588 is the second half of polyline 1. Its
    // first half at 568 arrives whole and must still not be shown.
    link.device.SetRegisterFault(588, sim::Fault::ShortReply().Times(1));
    link.device.ClearLog();

    page.Click(kButtonReadSection);

    EXPECT_EQ(link.Requests(4), Blocks(3, 4));
    EXPECT_FALSE(link.device.WaitForLog(5, std::chrono::milliseconds(200)));
    for (int k = 0; k < kPointsPerPolyline; ++k) {
        EXPECT_NE(page.Model().Text(SectionXEdit(0, k)), "9");
        EXPECT_NE(page.Model().Text(SectionXEdit(0, k)), "");
        for (int p : {1, 2}) {
            EXPECT_EQ(page.Model().Text(SectionXEdit(p, k)), "");
            EXPECT_EQ(page.Model().Text(SectionYEdit(p, k)), "");
        }
    }
    EXPECT_EQ(page.messages.Messages(),
              (std::vector<FormMessage>{{"读取格式错误", "警告", MessageIcon::Exclamation}}));
}

TEST_F(ChannelSectionTest, ASilentDeviceEmptiesEverything) {
    FillEdits("9");
    link.device.SetFault(sim::Fault::NoReply());
    page.Click(kButtonReadSection);
    for (int id : AllCoordinateEdits())
        EXPECT_EQ(page.Model().Text(id), "") << id;
    EXPECT_EQ(page.messages.Messages(),
              (std::vector<FormMessage>{{"读取格式错误", "警告", MessageIcon::Exclamation}}));
}

TEST_F(ChannelSectionTest, SetWritesSixBlocks) {
    FillEdits("2.5");
    link.device.ClearLog();

    page.Click(kButtonSetSection);

    EXPECT_EQ(link.Requests(6), Blocks(16, 6));
    std::vector<std::uint16_t> expected;
    // 2.5f is 0x40200000, so each of the sixty coordinates becomes 0x4020 0x0000, 120 registers in
    // all.
    for (int i = 0; i < 60; ++i)
        expected.insert(expected.end(), {0x4020, 0x0000});
    EXPECT_EQ(link.device.GetRegisters(528, 120), expected);
    EXPECT_EQ(page.messages.Messages(),
              (std::vector<FormMessage>{{"写入成功", "", MessageIcon::Exclamation}}));
}

// A refused block stops the set: its failure is what the user sees, never "写入成功".
TEST_F(ChannelSectionTest, SetStopsAtTheFirstFailure) {
    FillEdits("2.5");
    // Registers 568 to 647 belong to the four blocks after the refused one; comparing them with
    // this copy shows that none was written.
    const std::vector<std::uint16_t> before = link.device.GetRegisters(568, 80);
    link.device.SetRegisterFault(548, sim::Fault::Exception(4).Times(1));
    link.device.ClearLog();

    page.Click(kButtonSetSection);

    EXPECT_EQ(link.Requests(2), Blocks(16, 2));
    EXPECT_FALSE(link.device.WaitForLog(3, std::chrono::milliseconds(200)));
    EXPECT_EQ(link.device.GetRegisters(568, 80), before);
    EXPECT_EQ(page.messages.Messages(),
              (std::vector<FormMessage>{
                  {"设备拒绝：从站设备故障(异常04)", "警告", MessageIcon::Exclamation}}));
}

TEST_F(ChannelSectionTest, SetRefusesACoordinateThatIsNoNumber) {
    FillEdits("2.5");
    // The bad text is in the very last coordinate, so the test passes only if all sixty are parsed
    // before the first block goes out.
    page.Model().SetText(SectionYEdit(2, 9), "2,5");
    link.device.ClearLog();
    page.Click(kButtonSetSection);
    EXPECT_FALSE(link.device.WaitForLog(1, std::chrono::milliseconds(200)));
    EXPECT_EQ(page.messages.Messages(),
              (std::vector<FormMessage>{{"参数输入错误!", "警告", MessageIcon::Exclamation}}));
}

// Register 36: 0 rectangle, 1 circle, 2 trapezoid, 4 irregular; 3 has no item.
TEST_F(ChannelSectionTest, ShapeCombo) {
    EXPECT_EQ(page.Model().Items(2107),
              (std::vector<std::string>{"", "矩形", "圆形", "梯形", "不规则截面"}));
    // -1 is no selection at all, which a fresh page has; it differs from index 0, the empty item.
    EXPECT_EQ(page.Model().Selection(2107), -1);
    // Register value and expected item. The item is not simply the value plus one: 4 maps to item
    // 4, and 3 must fall back to item 0 right after item 4 was selected.
    const std::pair<std::uint16_t, int> reads[] = {{0, 1}, {1, 2}, {2, 3}, {4, 4}, {3, 0}, {9, 0}};
    for (auto [value, index] : reads) {
        SCOPED_TRACE(value);
        link.device.SetRegister(36, value);
        page.Click(2108);
        EXPECT_EQ(page.Model().Selection(2107), index);
    }
    const std::pair<int, std::uint16_t> writes[] = {{1, 0}, {2, 1}, {3, 2}, {4, 4}};
    for (auto [index, value] : writes) {
        SCOPED_TRACE(index);
        // 9 matches no item, so a write that did not happen cannot pass, not even for the
        // rectangle, whose value is 0.
        link.device.SetRegister(36, 9);
        page.Model().SetSelection(2107, index);
        link.device.ClearLog();
        page.Click(1362);
        EXPECT_EQ(link.device.GetRegister(36), value);
        EXPECT_EQ(link.Requests(1), (std::vector<SimulatedDevice::Request>{{6, 36, 1}}));
    }
    EXPECT_EQ(page.messages.Messages(),
              std::vector<FormMessage>(4, {"写入成功", "", MessageIcon::Information}));

    // The empty item names no shape: nothing is written for it.
    page.messages.Clear();
    page.Model().SetSelection(2107, 0);
    link.device.ClearLog();
    page.Click(1362);
    EXPECT_FALSE(link.device.WaitForLog(1, std::chrono::milliseconds(200)));
    EXPECT_EQ(page.messages.Messages(),
              (std::vector<FormMessage>{{"参数输入错误!", "警告", MessageIcon::Exclamation}}));
}

const std::vector<int> kDimensionRows = {2229, 2154, 2155, 2156, 2230, 2157, 2158, 2159};

class ChannelTypeTest : public testing::Test {
  protected:
    ChannelTypeTest() { EXPECT_TRUE(link.Ready()); }

    // The eight rows must switch together. A count between 1 and 7 fails the test here and returns
    // false, the same as all hidden.
    bool RowsVisible() {
        int visible = 0;
        for (int id : kDimensionRows)
            visible += page.Model().Visible(id) ? 1 : 0;
        EXPECT_TRUE(visible == 0 || visible == 8) << visible;
        return visible == 8;
    }
    void Choose(int index) {
        page.Model().SetSelection(kComboChannelType, index);
        page.page->OnSelectionChanged(kComboChannelType);
    }

    SimulatedDevice link{"radar-flow"};
    TestPage page{kRadarFlowPage};
};

// A read of the rectangle hides the AC and AE rows but leaves "清除水量"; a value that names
// no item, or a failed read, selects the empty item and shows the rows, without a message.
TEST_F(ChannelTypeTest, ReadSelectsTheItemAndShowsItsRows) {
    EXPECT_EQ(page.Model().Items(kComboChannelType),
              (std::vector<std::string>{"", "梯形", "矩形"}));
    // Value 2 comes before each of the first three cases that expect visible rows, so the rows
    // really have to reappear. The silent case also leaves 2 in the register, yet item 0 must be
    // selected.
    struct Case {
        std::uint16_t value;
        bool silent;
        int index;
        bool rows;
    } const cases[] = {{2, false, 2, false}, {1, false, 1, true},  {2, false, 2, false},
                       {3, false, 0, true},  {2, false, 2, false}, {2, true, 0, true},
                       {0, false, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << (c.silent ? " silent" : ""));
        link.device.SetRegister(1042, c.value);
        link.device.SetFault(c.silent ? std::optional(sim::Fault::NoReply()) : std::nullopt);
        link.device.ClearLog();
        page.Click(kButtonReadChannelType);
        EXPECT_EQ(page.Model().Selection(kComboChannelType), c.index);
        EXPECT_EQ(RowsVisible(), c.rows);
        EXPECT_TRUE(page.Model().Visible(kButtonClearVolume));
        EXPECT_EQ(link.Requests(1), (std::vector<SimulatedDevice::Request>{{3, 1042, 1}}));
    }
    EXPECT_TRUE(page.messages.Messages().empty());
}

// Choosing the rectangle hides "清除水量" with the rows; a read does not bring it back.
TEST_F(ChannelTypeTest, ChoosingAnItemShowsItsRows) {
    Choose(2);
    EXPECT_FALSE(RowsVisible());
    EXPECT_FALSE(page.Model().Visible(kButtonClearVolume));
    link.device.SetRegister(1042, 1);
    page.Click(kButtonReadChannelType);
    EXPECT_TRUE(RowsVisible());
    EXPECT_FALSE(page.Model().Visible(kButtonClearVolume));
    Choose(1);
    EXPECT_TRUE(RowsVisible());
    EXPECT_TRUE(page.Model().Visible(kButtonClearVolume));
    Choose(0);
    EXPECT_TRUE(RowsVisible());
}

// The set writes the item's index as one register with function 16 and says how it went
// with "警告" either way; the empty item is no channel type and writes nothing.
TEST_F(ChannelTypeTest, SetWritesTheIndexWithFunction16) {
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        // 0 is neither index under test, so the value found afterwards must come from this click.
        link.device.SetRegister(1042, 0);
        Choose(index);
        link.device.ClearLog();
        page.Click(2164);
        EXPECT_EQ(link.device.GetRegister(1042), index);
        EXPECT_EQ(link.Requests(1), (std::vector<SimulatedDevice::Request>{{16, 1042, 1}}));
    }
    EXPECT_EQ(page.messages.Messages(),
              std::vector<FormMessage>(2, {"写入成功", "警告", MessageIcon::Exclamation}));

    page.messages.Clear();
    // Item 2 is still chosen from the loop, so the set gets past the input check and fails on the
    // silent device.
    link.device.SetFault(sim::Fault::NoReply());
    page.Click(2164);
    EXPECT_EQ(page.messages.Messages(),
              (std::vector<FormMessage>{{"写入失败", "警告", MessageIcon::Exclamation}}));

    page.messages.Clear();
    // With the fault gone, the missing request checked below is due to the empty item.
    link.device.SetFault(std::nullopt);
    Choose(0);
    link.device.ClearLog();
    page.Click(2164);
    EXPECT_FALSE(link.device.WaitForLog(1, std::chrono::milliseconds(200)));
    EXPECT_EQ(page.messages.Messages(),
              (std::vector<FormMessage>{{"参数输入错误!", "警告", MessageIcon::Exclamation}}));
}

}  // namespace
