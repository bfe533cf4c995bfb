// The wind pages (156, 157, 253, 278) and the exhaust pages (184, 186, 144) against their
// simulated devices: every read and set, the vane's naming on both roses, and the live boxes.

#include <gtest/gtest.h>

#include "page_tables.h"
#include "pages/wind_direction_page.h"

namespace {

// clang-format off
const ReadCase kReads[] = {
    {"anemometer", 157, 1246, 1245, 0, {0xFFFF}, "-0.1"},
    {"duct-air-speed", 253, 2100, 2099, 0, {123}, "12.3"},
    {"duct-air-speed", 253, 2103, 2102, 2, {0x4049, 0x0FDB}, "3.1"},
    {"duct-air-speed", 253, 2105, 2104, 512, {65535}, "65535"},
    {"ultrasonic-wind", 278, 2236, 2231, 0, {65535}, "655.35"},
    {"ultrasonic-wind", 278, 2237, 2232, 1, {359}, "359"},
    {"ultrasonic-wind", 278, 2238, 2233, 2, {1234}, "12.34"},
    {"ultrasonic-wind", 278, 2240, 2235, 3, {12}, "12"},
    {"current-collector", 184, 1333, 1325, 0, {1}, "1"},
    {"current-collector", 184, 1334, 1326, 1, {0}, "0"},
    {"current-collector", 184, 1335, 1327, 2, {0xFFFF}, "-0.01"},
    {"current-collector", 184, 1336, 1328, 3, {1234}, "12.34"},
    {"current-collector", 184, 1337, 1329, 85, {0xFFFB}, "-0.05"},
    {"current-collector", 184, 1339, 1330, 86, {5}, "0.05"},
    {"current-collector", 184, 1341, 1331, 91, {150}, "1.50"},
    {"current-collector", 184, 1343, 1332, 92, {200}, "2.00"},
    {"oil-fume", 186, 1347, 1348, 0, {0xFFFF}, "-0.01"},
    {"oil-fume", 186, 1349, 1055, 1, {1234}, "12.34"},
    {"oil-fume", 186, 1364, 1054, 2, {5}, "0.05"},
    {"oil-fume", 186, 1362, 1064, 10, {0x0103}, "1.3"},
    {"oil-fume", 186, 1362, 1064, 10, {0x020A}, "2.10"},
    {"oil-fume", 186, 1350, 1363, 16, {0x3FA0, 0}, "1.250000"},
    {"oil-fume", 186, 1352, 1059, 18, {0xBF80, 0}, "-1.000000"},
    {"oil-fume", 186, 1354, 1060, 20, {0, 0}, "0.000000"},
    {"oil-fume", 186, 1356, 1061, 22, {0x4000, 0}, "2.000000"},
    {"oil-fume", 186, 1358, 1062, 24, {0x3F00, 0}, "0.500000"},
    {"oil-fume", 186, 1360, 1063, 26, {0x4080, 0}, "4.000000"},
    {"oil-fume-value", 144, 1054, 1053, 0, {0xFF9C}, "-1.00"},
    {"oil-fume-value", 144, 1056, 1055, 80, {25}, "0.25"},
    {"oil-fume-value", 144, 1059, 1058, 512, {0x3FC0, 0}, "1.500000"},
    {"oil-fume-value", 144, 1062, 1061, 7, {65535}, "65535"},
};
// clang-format on

TEST(WindExhaustPages, EveryRowReadsItsRegister) {
    ExpectRowsReadTheirRegisters(kReads);
}

// clang-format off
const SetCase kSets[] = {
    {"duct-air-speed", 253, 2106, 2104, "4464", 512, {4464}},
    {"current-collector", 184, 1342, 1331, "1.5", 91, {150}},
    {"current-collector", 184, 1338, 1329, "-0.05", 85, {0xFFFB}},
    {"current-collector", 184, 1340, 1330, "0.29", 86, {28}},
    {"current-collector", 184, 1344, 1332, "327.67", 92, {32767}},
    {"oil-fume", 186, 1351, 1363, "1.25", 16, {0x3FA0, 0}},
    {"oil-fume", 186, 1361, 1063, "-2", 26, {0xC000, 0}},
    {"oil-fume-value", 144, 1057, 1055, "1.5", 80, {150}},
    {"oil-fume-value", 144, 1060, 1058, "0.875", 512, {0x3F60, 0}},
};
// clang-format on

TEST(WindExhaustPages, EverySetWritesItsRegister) {
    ExpectSetsWriteTheirRegisters(kSets);
}

// A cross-section the register cannot hold, or a coefficient that is no number, is refused
// instead of written as 4464 or 0.0.
TEST(WindExhaustPages, SetsRefuseWhatTheRegisterCannotHold) {
    const RefusedSetCase cases[] = {
        {"duct-air-speed", 253, 2106, 2104, "70000"},
        {"duct-air-speed", 253, 2106, 2104, "-1"},
        {"current-collector", 184, 1342, 1331, "327.68"},
        {"oil-fume", 186, 1351, 1363, "A"},
        {"oil-fume", 186, 1351, 1363, ""},
    };
    ExpectSetsRefused(cases);
}

TEST(WindDirectionPage, NamesTheDirectionOnTheChosenRose) {
    struct Case {
        std::uint16_t code;
        int rose;  // -1: nothing chosen yet
        const char* name;
        const char* arrow;
        bool arrowShown;
    };
    const Case cases[] = {
        {3, 0, "东南风", "165", true},      {3, 1, "东东北风", "160", false},
        {8, 0, "非法", "160", true},        {8, 1, "南风", "160", false},
        {0x0102, 0, "东风", "164", true},   {0x0102, 1, "东北风", "160", false},
        {16, 1, "非法", "160", false},      {7, 0, "西北风", "163", true},
        {15, -1, "北西北风", "160", false},  // before a rose is chosen: 16 points
    };
    SimulatedDevice link("wind-vane-8");
    ASSERT_TRUE(link.Ready());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " rose " << c.rose);
        TestPage page(kWindDirectionPage);
        EXPECT_EQ(page.Model().Text(kLabelDirectionName), "风向");
        if (c.rose >= 0) {
            page.Model().SetSelection(kComboRose, c.rose);
            page.page->OnSelectionChanged(kComboRose);
        }
        link.device.SetRegisters(0, {c.code, 45});
        page.Click(kButtonNameDirection);
        EXPECT_EQ(page.Model().Text(kEditRegister0), std::to_string(c.code));
        EXPECT_EQ(page.Model().Text(kEditRegister1), "45");
        EXPECT_EQ(page.Model().Text(kLabelDirectionName), c.name);
        EXPECT_EQ(page.Model().Text(kPictureArrow), c.arrow);
        EXPECT_EQ(page.Model().Visible(kPictureArrow), c.arrowShown);
        EXPECT_TRUE(page.messages.Messages().empty());
    }
}

// A direction that could not be read is not "北风": the label and the arrow go back to what
// they showed before anything was read.
TEST(WindDirectionPage, AFailedReadNamesNoDirection) {
    SimulatedDevice link("wind-vane-8");
    ASSERT_TRUE(link.Ready());
    TestPage page(kWindDirectionPage);
    page.Model().SetSelection(kComboRose, 0);
    page.page->OnSelectionChanged(kComboRose);
    link.device.SetRegisters(0, {3, 0});
    page.Click(kButtonNameDirection);
    ASSERT_EQ(page.Model().Text(kLabelDirectionName), "东南风");

    link.device.SetFault(sim::Fault::NoReply());
    page.page->Refresh();
    EXPECT_EQ(page.Model().Text(kEditRegister0), "");
    EXPECT_EQ(page.Model().Text(kLabelDirectionName), "风向");
    EXPECT_EQ(page.Model().Text(kPictureArrow), "160");
    EXPECT_TRUE(page.messages.Messages().empty());
}

// The collector's and the monitor's boxes only switch the refresh on: checked with the port
// closed they stay checked, say nothing and leave every button usable; each tick then empties
// the value fields.
TEST(WindExhaustPages, BoxesThatOnlySwitchTheRefreshOn) {
    ASSERT_EQ(SimulatedDevice::Current(), nullptr);
    struct Case {
        int page, box;
        std::vector<int> fields;
        int button;
    };
    const Case cases[] = {{184, 1345, {1325, 1326, 1327, 1328}, 1333},
                          {186, 1365, {1348, 1054, 1055}, 1347}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        TestPage page(c.page);
        for (int f : c.fields)
            page.Model().SetText(f, "stale");
        page.Model().SetChecked(c.box, true);
        page.Click(c.box);
        EXPECT_TRUE(page.Model().Checked(c.box));
        EXPECT_TRUE(page.Model().Enabled(c.button));
        page.page->Refresh();
        for (int f : c.fields)
            EXPECT_EQ(page.Model().Text(f), "") << f;
        EXPECT_TRUE(page.messages.Messages().empty());
    }
}

// With the port open the ultrasonic page refreshes its four values in order; closed, a tick
// empties them without a word.
TEST(WindExhaustPages, UltrasonicRefresh) {
    {
        SimulatedDevice link("ultrasonic-wind");
        ASSERT_TRUE(link.Ready());
        link.device.SetRegisters(0, {250, 90, 800, 4});
        TestPage page(278);
        page.Model().SetChecked(2241, true);
        page.Click(2241);
        EXPECT_FALSE(page.Model().Enabled(2236));
        link.device.ClearLog();
        page.page->Refresh();
        EXPECT_EQ(page.Model().Text(2231), "2.50");
        EXPECT_EQ(page.Model().Text(2232), "90");
        EXPECT_EQ(page.Model().Text(2233), "8.00");
        EXPECT_EQ(page.Model().Text(2235), "4");
        const std::vector<SimulatedDevice::Request> order = {
            {3, 0, 1}, {3, 1, 1}, {3, 2, 1}, {3, 3, 1}};
        EXPECT_EQ(link.Requests(order.size()), order);
    }
    TestPage page(278);
    for (int f : {2231, 2232, 2233, 2235})
        page.Model().SetText(f, "stale");
    page.page->Refresh();
    for (int f : {2231, 2232, 2233, 2235})
        EXPECT_EQ(page.Model().Text(f), "");
    EXPECT_TRUE(page.messages.Messages().empty());
}

}  // namespace
