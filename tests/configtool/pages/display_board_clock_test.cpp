// The display board's clock: the seven words and their text, reading it from the device and
// setting it from the computer's clock.

#include <gtest/gtest.h>

#include <chrono>

#include "calendar_time.h"
#include "pages/display_board_page.h"
#include "simulated_device.h"

namespace {

// The ISO day of week (1 = Monday) of the date in the first three words.
unsigned IsoWeekday(const std::vector<std::uint16_t>& words) {
    using namespace std::chrono;
    const year_month_day date{year{words[0]}, month{words[1]}, day{words[2]}};
    return weekday{sys_days{date}}.iso_encoding();
}

TEST(DisplayBoardClock, WordsAndText) {
    // Sunday is 0 in tm and 7 on the board; the other days keep their number.
    EXPECT_EQ(ClockWordsFrom(MakeTm(2024, 3, 10, 8, 9, 10, 0)),
              (ClockWords{2024, 3, 10, 8, 9, 10, 7}));
    EXPECT_EQ(ClockWordsFrom(MakeTm(2024, 3, 11, 0, 0, 0, 1))[6], 1);
    EXPECT_EQ(ClockWordsFrom(MakeTm(2024, 3, 16, 23, 59, 60, 6)),
              (ClockWords{2024, 3, 16, 23, 59, 59, 6}));

    struct Case {
        ClockWords words;
        const char* text;
    } const cases[] = {
        {{2024, 1, 2, 3, 4, 5, 1}, "2024-01-02 03:04:05 星期一"},
        {{2024, 3, 16, 23, 59, 59, 6}, "2024-03-16 23:59:59 星期六"},
        {{2024, 3, 17, 0, 0, 0, 7}, "2024-03-17 00:00:00 星期日"},
        {{2024, 3, 17, 0, 0, 0, 0}, "2024-03-17 00:00:00 Err"},
        {{2024, 3, 17, 0, 0, 0, 8}, "2024-03-17 00:00:00 Err"},
        {{2024, 3, 17, 0, 0, 0, 9}, "2024-03-17 00:00:00 Err"},
        {{65535, 99, 99, 99, 99, 99, 65535}, "65535-99-99 99:99:99 Err"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatClockText(c.words), c.text);
    }
}

class DisplayBoardClockTest : public testing::Test {
  protected:
    DisplayBoardClockTest() { EXPECT_TRUE(link.Ready()); }

    std::string ReadClockText() {
        page.Click(kButtonReadClock);
        return page.Model().Text(kEditClock);
    }

    SimulatedDevice link{"th-display"};
    TestPage page{kDisplayBoardPage};
};

TEST_F(DisplayBoardClockTest, ReadShowsTheDeviceClock) {
    // A fresh board runs on the computer's time, the day of week counted from Monday.
    link.device.ClearLog();
    const std::string now = ReadClockText();
    const std::vector<SimulatedDevice::Request> oneBlock = {{3, 96, 7}};
    EXPECT_EQ(link.Requests(oneBlock.size()), oneBlock);
    const std::vector<std::uint16_t> words = link.device.GetRegisters(96, 7);
    const char* const weekdays[] = {"星期一", "星期二", "星期三", "星期四",
                                    "星期五", "星期六", "星期日"};
    EXPECT_TRUE(now.ends_with(weekdays[IsoWeekday(words) - 1])) << now;

    // Seconds tick on while the test runs: only the minute is compared.
    link.device.SetRegisters(96, {2024, 3, 5, 10, 20, 30, 2});
    std::string text = ReadClockText();
    EXPECT_TRUE(text.starts_with("2024-03-05 10:20:")) << text;
    EXPECT_TRUE(text.ends_with(" 星期二")) << text;

    link.device.SetRegisters(96, {2024, 3, 5, 10, 20, 30, 9});
    text = ReadClockText();
    EXPECT_TRUE(text.starts_with("2024-03-05 10:20:")) << text;
    EXPECT_TRUE(text.ends_with(" Err")) << text;
    EXPECT_TRUE(page.messages.Messages().empty());
}

TEST_F(DisplayBoardClockTest, FailedReadEmptiesTheFieldSilently) {
    page.Model().SetText(kEditClock, "stale");
    link.device.SetRegisterFault(96, sim::Fault::Exception(2));
    EXPECT_EQ(ReadClockText(), "");
    EXPECT_TRUE(page.messages.Messages().empty());

    // A reply shorter than the seven words asked for, or one whose byte count disagrees with
    // its data, is a failed read: never zeros shown as a date.
    for (sim::Fault fault : {sim::Fault::ShortReply(2), sim::Fault::ShortReply(14),
                             sim::Fault::WrongByteCount(-2), sim::Fault::WrongDataLength(2)}) {
        page.Model().SetText(kEditClock, "stale");
        link.device.SetRegisterFault(96, fault);
        EXPECT_EQ(ReadClockText(), "");
    }
    EXPECT_TRUE(page.messages.Messages().empty());

    // Port closed: the clock stays silent while a row read complains.
    link.device.SetRegisterFault(96, std::nullopt);
    page.Model().SetText(kEditClock, "stale");
    link.ClosePort();
    EXPECT_EQ(ReadClockText(), "");
    EXPECT_TRUE(page.messages.Messages().empty());
    page.Click(1410);
    EXPECT_EQ(page.messages.Messages(),
              (std::vector<FormMessage>{{"串口未打开", "警告", MessageIcon::Exclamation}}));
}

TEST_F(DisplayBoardClockTest, SetWritesTheComputerClockInOneRequest) {
    // A Sunday goes out as 7 and comes back as "星期日".
    CDisplayBoardPage sunday(*PageCatalog::Instance().Find(kDisplayBoardPage),
                             [] { return MakeTm(2024, 3, 10, 8, 9, 10, 0); });
    sunday.AttachLink(&link.link);
    MessageRecorder messages;
    messages.Attach(sunday.Model());
    link.device.ClearLog();

    sunday.OnCommand(kButtonSetClock);

    const std::vector<SimulatedDevice::Request> oneWrite = {{16, 96, 7}};
    EXPECT_EQ(link.Requests(oneWrite.size()), oneWrite);
    std::vector<std::uint16_t> words = link.device.GetRegisters(96, 7);
    words[5] = 10;  // the board's seconds have moved on since
    EXPECT_EQ(words, (std::vector<std::uint16_t>{2024, 3, 10, 8, 9, 10, 7}));
    EXPECT_EQ(messages.Messages(),
              (std::vector<FormMessage>{{"校时成功", "警告", MessageIcon::Exclamation}}));
    sunday.OnCommand(kButtonReadClock);
    EXPECT_TRUE(sunday.Model().Text(kEditClock).ends_with(" 星期日"));

    // The page as the program makes it uses the real local time; whatever day it is, the
    // board gets the day of week that belongs to the date it was given.
    page.Click(kButtonSetClock);
    words = link.device.GetRegisters(96, 7);
    const std::tm now = CDisplayBoardPage::LocalNow();
    EXPECT_EQ(words[0], now.tm_year + 1900);
    EXPECT_EQ(words[6], IsoWeekday(words));
    EXPECT_EQ(page.messages.Messages(),
              (std::vector<FormMessage>{{"校时成功", "警告", MessageIcon::Exclamation}}));
}

TEST_F(DisplayBoardClockTest, SetReportsFailure) {
    link.device.SetFault(sim::Fault::Exception(4));
    page.Click(kButtonSetClock);
    link.ClosePort();
    page.Click(kButtonSetClock);
    EXPECT_EQ(page.messages.Messages(),
              (std::vector<FormMessage>{{"校时失败", "警告", MessageIcon::Exclamation},
                                        {"校时失败", "警告", MessageIcon::Exclamation}}));
}

}  // namespace
