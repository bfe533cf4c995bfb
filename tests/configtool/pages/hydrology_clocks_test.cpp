// The device clocks of the rainfall station (BCD bytes) and the radar flow meter (plain words
// set with a flag, and a record start time in seconds since 1970).

#include <gtest/gtest.h>

#include "calendar_time.h"
#include "pages/radar_flow_page.h"
#include "pages/ten_element_rain_page.h"
#include "simulated_device.h"

namespace {

// The data words of the one function 16 request the device saw, empty when it saw none.
std::vector<std::uint16_t> WrittenWords(const sim::Simulator& device) {
    device.WaitForLog(1, std::chrono::milliseconds(300));
    std::vector<std::uint16_t> words;
    for (const sim::LogEntry& e : device.Log()) {
        const auto& r = e.request;
        if (r.size() < 9 || r[1] != 16)
            continue;
        for (std::size_t i = 7; i + 3 < r.size(); i += 2)
            words.push_back(static_cast<std::uint16_t>(r[i] << 8 | r[i + 1]));
    }
    return words;
}

// A page made with the computer's clock standing at `now`.
template <typename Page>
struct ClockedPage {
    ClockedPage(int resource, std::tm now)
        : page(*PageCatalog::Instance().Find(resource), [now] { return now; }) {
        page.AttachLink(SimulatedDevice::Current());
        messages.Attach(page.Model());
        page.OnInit();
    }
    FormModel& Model() { return page.Model(); }
    Page page;
    MessageRecorder messages;
};

TEST(RainStationClock, WordsAndText) {
    EXPECT_EQ(DecodeBcdClock({0x2403, 0x1514, 0x3005}), (CivilTime{2024, 3, 15, 14, 30, 5}));
    EXPECT_EQ(FormatBcdClock({2024, 3, 15, 14, 30, 5}), "2024-3-15 14:30:5");
    for (BcdClockWords words :
         {BcdClockWords{0x24A3, 0x1514, 0x3005}, BcdClockWords{0x2403, 0x1514, 0x300F},
          BcdClockWords{0xF403, 0x1514, 0x3005}}) {
        SCOPED_TRACE(words[0]);
        EXPECT_EQ(DecodeBcdClock(words), std::nullopt);
    }
    EXPECT_EQ(EncodeBcdClock(MakeTm(2024, 3, 5, 9, 7, 0)), (BcdClockWords{0x2403, 0x0509, 0x0700}));
    EXPECT_EQ(EncodeBcdClock(MakeTm(2000, 1, 1, 0, 0, 0)), (BcdClockWords{0x0001, 0x0100, 0x0000}));
    EXPECT_EQ(EncodeBcdClock(MakeTm(2099, 12, 31, 23, 59, 60)),
              (BcdClockWords{0x9912, 0x3123, 0x5959}));
    EXPECT_EQ(EncodeBcdClock(MakeTm(1999, 12, 31, 23, 59, 59)), std::nullopt);
    EXPECT_EQ(EncodeBcdClock(MakeTm(2100, 1, 1, 0, 0, 0)), std::nullopt);
}

// The device time is one checked three-register read: a short reply or a byte that is no BCD
// digit leaves the field empty, silently, instead of showing a time nobody set.
TEST(RainStationClock, QueryShowsTheDeviceTimeOrNothing) {
    SimulatedDevice link("generic");
    ASSERT_TRUE(link.Ready());
    TestPage page(kTenElementRainPage);
    struct Case {
        std::vector<std::uint16_t> words;
        std::optional<sim::Fault> fault;
        const char* text;
    };
    const Case cases[] = {
        {{0x2403, 0x1514, 0x3005}, std::nullopt, "2024-3-15 14:30:5"},
        {{0x9912, 0x3123, 0x5959}, std::nullopt, "2099-12-31 23:59:59"},
        {{0x24A3, 0x1514, 0x3005}, std::nullopt, ""},
        {{0x2403, 0x1514, 0x3005}, sim::Fault::ShortReply(), ""},
        {{0x2403, 0x1514, 0x3005}, sim::Fault::NoReply(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        link.device.SetRegisters(kRainClockRegister, c.words);
        link.device.SetFault(c.fault);
        page.Model().SetText(kEditRainDeviceTime, "2000-1-1 0:0:0");
        link.device.ClearLog();
        page.Click(kButtonReadRainTime);
        EXPECT_EQ(page.Model().Text(kEditRainDeviceTime), c.text);
        EXPECT_TRUE(page.messages.Messages().empty());
        const std::vector<SimulatedDevice::Request> oneRead = {{3, 52, 3}};
        EXPECT_EQ(link.Requests(oneRead.size()), oneRead);
    }
}

// The station's own clock ticks on from what the page set; nothing is reported.
TEST(RainStationClock, CalibrationSetsTheDeviceClock) {
    SimulatedDevice link("rain-ten-element");
    ASSERT_TRUE(link.Ready());
    ClockedPage<CTenElementRainPage> page(kTenElementRainPage, MakeTm(2024, 3, 5, 9, 7, 0));
    link.device.ClearLog();

    page.page.OnCommand(kButtonCalibrateRainTime);

    EXPECT_EQ(WrittenWords(link.device), (std::vector<std::uint16_t>{0x2403, 0x0509, 0x0700}));
    EXPECT_EQ(link.Requests(1), (std::vector<SimulatedDevice::Request>{{16, 52, 3}}));
    EXPECT_TRUE(page.messages.Messages().empty());
    page.page.OnCommand(kButtonReadRainTime);
    EXPECT_TRUE(page.Model().Text(kEditRainDeviceTime).starts_with("2024-3-5 9:7:"));
}

// The clock frame waits as long as a read (the standard 50 polls, which a timeout chosen for
// the link replaces), not the second a block write waits: a silent station holds the page up
// for the chosen 100 ms here.
TEST(RainStationClock, CalibrationWaitsAsLongAsARead) {
    SimulatedDevice link("rain-ten-element");
    ASSERT_TRUE(link.Ready());
    link.link.SetOptions({.replyTimeout = kMinReplyTimeout, .retries = 0});
    link.device.SetFault(sim::Fault::NoReply());
    ClockedPage<CTenElementRainPage> page(kTenElementRainPage, MakeTm(2024, 3, 5, 9, 7, 0));
    link.link.Traffic().Clear();
    page.page.OnCommand(kButtonCalibrateRainTime);
    const std::vector<TrafficEntry> entries = link.link.Traffic().Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].direction, TrafficDirection::Silence);
    EXPECT_LT(entries[1].elapsedMs, 1000) << "waited as a block write";
}

// Outside 2000-2099 the two BCD digits cannot hold the year: nothing is sent. A leap second
// goes as 59.
TEST(RainStationClock, CalibrationSendsOnlyWhatTheClockCanHold) {
    SimulatedDevice link("rain-ten-element");
    ASSERT_TRUE(link.Ready());
    for (const std::tm& now : {MakeTm(1999, 12, 31, 23, 59, 59), MakeTm(2100, 1, 1, 0, 0, 0)}) {
        SCOPED_TRACE(now.tm_year + 1900);
        ClockedPage<CTenElementRainPage> page(kTenElementRainPage, now);
        link.device.ClearLog();
        page.page.OnCommand(kButtonCalibrateRainTime);
        EXPECT_FALSE(link.device.WaitForLog(1, std::chrono::milliseconds(200)));
        EXPECT_TRUE(page.messages.Messages().empty());
    }
    ClockedPage<CTenElementRainPage> page(kTenElementRainPage, MakeTm(2024, 12, 31, 23, 59, 60));
    link.device.ClearLog();
    page.page.OnCommand(kButtonCalibrateRainTime);
    EXPECT_EQ(WrittenWords(link.device), (std::vector<std::uint16_t>{0x2412, 0x3123, 0x5959}));
}

// Seconds since 1970 as the calendar counts them: 2100 has no 29 February.
TEST(RadarFlowClock, RecordStartTime) {
    SimulatedDevice link("radar-flow");
    ASSERT_TRUE(link.Ready());
    TestPage page(kRadarFlowPage);
    struct Case {
        std::uint32_t seconds;
        const char* text;
    } const cases[] = {
        {0, "1970-01-01 00:00:00\r\n"},          {0x65920080, "2024-01-01 00:00:00\r\n"},
        {0x65E6E0B4, "2024-03-05 09:07:00\r\n"}, {951782400, "2000-02-29 00:00:00\r\n"},
        {4107542400, "2100-03-01 00:00:00\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        link.device.SetU32(kRecordStartRegister, c.seconds);
        link.device.ClearLog();
        page.Click(kButtonReadRecordStart);
        EXPECT_EQ(page.Model().Text(kEditRecordStart), c.text);
        EXPECT_EQ(link.Requests(1), (std::vector<SimulatedDevice::Request>{{3, 1072, 2}}));
    }
    EXPECT_TRUE(page.messages.Messages().empty());

    link.device.SetRegisterFault(1072, sim::Fault::ShortReply().Times(1));
    page.Click(kButtonReadRecordStart);
    EXPECT_EQ(page.Model().Text(kEditRecordStart), " ");
    EXPECT_EQ(page.messages.Messages(),
              (std::vector<FormMessage>{{"读取失败", "警告", MessageIcon::Exclamation}}));
}

TEST(RadarFlowClock, ReadAndSet) {
    SimulatedDevice link("radar-flow");
    ASSERT_TRUE(link.Ready());
    ClockedPage<CRadarFlowPage> page(kRadarFlowPage, MakeTm(2024, 3, 5, 9, 7, 0));
    link.device.ClearLog();

    page.page.OnCommand(kButtonSetRadarClock);
    EXPECT_EQ(WrittenWords(link.device), (std::vector<std::uint16_t>{1, 2024, 3, 5, 9, 7, 0}));
    EXPECT_EQ(link.Requests(1), (std::vector<SimulatedDevice::Request>{{16, 1059, 7}}));
    EXPECT_EQ(page.messages.Messages(),
              (std::vector<FormMessage>{{"写入成功", "警告", MessageIcon::Exclamation}}));

    page.messages.Clear();
    link.device.ClearLog();
    page.page.OnCommand(kButtonReadRadarClock);
    EXPECT_TRUE(page.Model().Text(kEditRadarClock).starts_with("2024-03-05 09:07:0"));
    EXPECT_TRUE(page.Model().Text(kEditRadarClock).ends_with("\r\n"));
    EXPECT_EQ(link.Requests(1), (std::vector<SimulatedDevice::Request>{{3, 1060, 6}}));

    link.device.SetFault(sim::Fault::NoReply());
    page.page.OnCommand(kButtonReadRadarClock);
    EXPECT_EQ(page.Model().Text(kEditRadarClock), "");
    page.page.OnCommand(kButtonSetRadarClock);
    EXPECT_EQ(page.messages.Messages(),
              (std::vector<FormMessage>{{"读取失败", "警告", MessageIcon::Exclamation},
                                        {"写入失败", "警告", MessageIcon::Exclamation}}));
}

// The device has no 61st second.
TEST(RadarFlowClock, LeapSecondIsSentAs59) {
    SimulatedDevice link("radar-flow");
    ASSERT_TRUE(link.Ready());
    ClockedPage<CRadarFlowPage> page(kRadarFlowPage, MakeTm(2016, 12, 31, 23, 59, 60));
    link.device.ClearLog();
    page.page.OnCommand(kButtonSetRadarClock);
    EXPECT_EQ(WrittenWords(link.device), (std::vector<std::uint16_t>{1, 2016, 12, 31, 23, 59, 59}));
    EXPECT_EQ(page.messages.Messages(),
              (std::vector<FormMessage>{{"写入成功", "警告", MessageIcon::Exclamation}}));
}

}  // namespace
