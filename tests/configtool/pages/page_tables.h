#pragma once

// What every page family's tests check the same way against the simulated devices: a row's
// read, a row's set, a set the row refuses, and the live box. The tables stay with each
// family; the checks are here.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "pages/live_boxes.h"
#include "simulated_device.h"

// One simulated device at a time, started again only when the profile changes. There is one
// port, so the old device goes before the new one comes.
class DeviceSwitch {
  public:
    SimulatedDevice& For(const std::string& profile) {
        if (profile != running_) {
            link_.reset();
            link_ = std::make_unique<SimulatedDevice>(profile);
            running_ = profile;
        }
        return *link_;
    }

  private:
    std::unique_ptr<SimulatedDevice> link_;
    std::string running_;
};

// The main dialog's live box for the page is the one its description gives and the one the
// page made from it has.
inline void ExpectTheMainDialogsLiveBox(int resource, const LiveDesc& live) {
    const LiveBoxEntry* entry = FindLiveBox(resource);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(live.box, entry->box);
    EXPECT_EQ(live.caption, entry->caption);
    EXPECT_EQ(PageCatalog::Instance().Create(resource)->LiveBoxId(), entry->box);
}

// How a failure names a case that types a text into a page and clicks a button.
inline std::string TypedCaseName(int page, int button, const char* text) {
    return (testing::Message() << "page " << page << " button " << button << " \"" << text << "\"")
        .GetString();
}

struct ReadCase {
    const char* profile;
    int page;
    int button;
    int field;
    std::uint16_t reg;
    std::vector<std::uint16_t> raw;  // from reg on
    const char* expected;
    int combo = 0;  // a type combo set to `item` before the click (0: none)
    int item = 0;
};

// Each button reads its own register (and only it) and shows the value as the row's kind
// says, without a message.
inline void ExpectRowsReadTheirRegisters(std::span<const ReadCase> cases) {
    DeviceSwitch devices;
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.profile << ": page " << c.page << " button " << c.button);
        SimulatedDevice& link = devices.For(c.profile);
        ASSERT_TRUE(link.Ready());
        link.device.SetRegisters(c.reg, c.raw);
        TestPage page(c.page);
        if (c.combo != 0) {
            page.Model().SetSelection(c.combo, c.item);
            page.page->OnSelectionChanged(c.combo);
        }
        page.Model().SetText(c.field, "stale");
        link.device.ClearLog();

        page.Click(c.button);

        EXPECT_EQ(page.Model().Text(c.field), c.expected);
        EXPECT_TRUE(page.messages.Messages().empty());
        const std::vector<SimulatedDevice::Request> expected = {
            {3, c.reg, static_cast<std::uint16_t>(c.raw.size())}};
        EXPECT_EQ(link.Requests(expected.size()), expected);
    }
}

struct SetCase {
    const char* profile;
    int page;
    int button;
    int field;
    const char* text;
    std::uint16_t reg;
    std::vector<std::uint16_t> written;  // from reg on: one word with function 06, more with 16
};

// A set writes the typed value, scaled and truncated, to the row's registers and says
// "写入成功": a single register with function 06 and the information icon, a wider value
// (a float) with function 16 and `wideIcon`.
inline void ExpectSetsWriteTheirRegisters(std::span<const SetCase> cases,
                                          MessageIcon wideIcon = MessageIcon::Exclamation) {
    DeviceSwitch devices;
    for (const SetCase& c : cases) {
        SCOPED_TRACE(TypedCaseName(c.page, c.button, c.text));
        SimulatedDevice& link = devices.For(c.profile);
        ASSERT_TRUE(link.Ready());
        const auto count = static_cast<std::uint16_t>(c.written.size());
        link.device.SetRegisters(c.reg, std::vector<std::uint16_t>(count, 0x1234));
        TestPage page(c.page);
        page.Model().SetText(c.field, c.text);
        link.device.ClearLog();

        page.Click(c.button);

        const bool wide = count > 1;
        EXPECT_EQ(link.device.GetRegisters(c.reg, count), c.written);
        EXPECT_EQ(page.messages.Messages(),
                  (std::vector<FormMessage>{
                      {"写入成功", "", wide ? wideIcon : MessageIcon::Information}}));
        const std::vector<SimulatedDevice::Request> expected = {
            {static_cast<std::uint8_t>(wide ? 16 : 6), c.reg, count}};
        EXPECT_EQ(link.Requests(expected.size()), expected);
    }
}

struct RefusedSetCase {
    const char* profile;
    int page;
    int button;
    int field;  // typed into (0: none)
    const char* text;
    FormMessage message = {"参数输入错误!", "警告", MessageIcon::Exclamation};
};

// A value the row could not write, or not read back as typed, sends nothing and says why.
inline void ExpectSetsRefused(std::span<const RefusedSetCase> cases) {
    DeviceSwitch devices;
    for (const RefusedSetCase& c : cases) {
        SCOPED_TRACE(TypedCaseName(c.page, c.button, c.text));
        SimulatedDevice& link = devices.For(c.profile);
        ASSERT_TRUE(link.Ready());
        TestPage page(c.page);
        if (c.field != 0)
            page.Model().SetText(c.field, c.text);
        link.device.ClearLog();

        page.Click(c.button);

        EXPECT_TRUE(link.device.Log().empty());
        EXPECT_EQ(page.messages.Messages(), std::vector<FormMessage>{c.message});
    }
}

// With the port closed the page's live box refuses to be checked, says why, and leaves the
// buttons it governs usable.
inline void ExpectLiveBoxRefusesTheClosedPort(int resource, const std::vector<int>& governed = {}) {
    ASSERT_EQ(SimulatedDevice::Current(), nullptr);
    TestPage page(resource);
    const int box = page.page->LiveBoxId();
    page.Model().SetChecked(box, true);
    page.Click(box);
    EXPECT_FALSE(page.Model().Checked(box));
    EXPECT_EQ(page.messages.Messages(),
              (std::vector<FormMessage>{{"请先打开串口", "警告", MessageIcon::Exclamation}}));
    for (int id : governed)
        EXPECT_TRUE(page.Model().Enabled(id)) << id;
}

// What a live box does with the port open.
struct LiveBoxExpectation {
    std::vector<int> disabled;                    // while the box is checked
    std::vector<int> stayEnabled;                 // buttons the box leaves alone
    std::vector<int> filled;                      // by the refresh
    std::vector<SimulatedDevice::Request> reads;  // the refresh, in order
};

// With the port open the box disables its buttons while checked; the refresh reads the live
// registers in their order and fills the live fields; unchecking gives the buttons back, and
// none of it says a word.
inline void ExpectLiveBoxAndRefresh(TestPage& page, SimulatedDevice& link,
                                    const LiveBoxExpectation& expected) {
    const int box = page.page->LiveBoxId();
    page.Model().SetChecked(box, true);
    page.Click(box);
    EXPECT_TRUE(page.Model().Checked(box));
    for (int id : expected.disabled)
        EXPECT_FALSE(page.Model().Enabled(id)) << id;
    for (int id : expected.stayEnabled)
        EXPECT_TRUE(page.Model().Enabled(id)) << id;

    for (int field : expected.filled)
        page.Model().SetText(field, "");
    link.device.ClearLog();
    page.page->Refresh();
    EXPECT_EQ(link.Requests(expected.reads.size()), expected.reads);
    for (int field : expected.filled)
        EXPECT_NE(page.Model().Text(field), "") << field;

    page.Model().SetChecked(box, false);
    page.Click(box);
    for (int id : expected.disabled)
        EXPECT_TRUE(page.Model().Enabled(id)) << id;
    EXPECT_TRUE(page.messages.Messages().empty());
}
