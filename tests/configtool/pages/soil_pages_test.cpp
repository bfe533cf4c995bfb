// The soil pages against simulated probes: every row's read and set, the live boxes, the
// five-pin probe's soil types, the tubular probe's profile, and the faults these pages had
// (moisture read unsigned by one path, a profile shown from blocks that failed, an offset
// written signed and read unsigned).

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "page_tables.h"
#include "pages/soil.h"
#include "pages/tubular_soil_page.h"

namespace {

const std::vector<int> kPages = {170, 172, 187, 188, 199, 169, 246, 259, 297};

const std::vector<FormMessage> kOpenPortFirst = {
    {"请先打开串口", "警告", MessageIcon::Exclamation}};

std::vector<int> ProfileFields() {
    std::vector<int> ids;
    for (const BlockField& f : TubularSoilBlock().fields)
        ids.push_back(f.field);
    return ids;
}

// The fields a page's refresh fills.
std::vector<int> LiveFields(int resource) {
    if (resource == kTubularSoilPage)
        return ProfileFields();
    return PageCatalog::Instance().Find(resource)->live.refresh;
}

// The catalog has every page with the main dialog's live box; no control id is used twice; the
// box governs only buttons of the page; the refresh names real rows.
TEST(SoilPages, DescriptionsAreWholeAndConsistent) {
    const PageCatalog& catalog = PageCatalog::Instance();
    for (int resource : kPages) {
        SCOPED_TRACE(resource);
        const PageDescription* d = catalog.Find(resource);
        ASSERT_NE(d, nullptr);
        ExpectTheMainDialogsLiveBox(resource, d->live);

        std::vector<int> ids = {d->live.box};
        std::set<int> buttons;
        for (const RowDesc& row : d->rows) {
            for (int id : {row.field, row.readButton, row.setButton, row.labelId}) {
                if (id != 0)
                    ids.push_back(id);
            }
            buttons.insert({row.readButton, row.setButton});
        }
        for (const ComboDesc& c : d->combos)
            ids.push_back(c.id);
        if (resource == kTubularSoilPage) {
            const std::vector<int> fields = ProfileFields();
            ids.insert(ids.end(), fields.begin(), fields.end());
            ids.push_back(2013);
            buttons.insert(2013);
        }
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size())
            << "a control id is used twice";
        for (int id : d->live.disables)
            EXPECT_TRUE(buttons.count(id)) << id;
        if (resource != kTubularSoilPage) {
            for (int field : d->live.refresh) {
                const auto row = std::find_if(d->rows.begin(), d->rows.end(),
                                              [&](const RowDesc& r) { return r.field == field; });
                ASSERT_NE(row, d->rows.end()) << field;
                EXPECT_NE(row->read.kind, ReadKind::None) << field;
            }
        }
    }
}

// clang-format off
const ReadCase kReads[] = {
    {"soil-moisture-temp", 170, 1306, 1304, 0, {0xFFFF}, "-0.1"},
    {"soil-moisture-temp", 170, 1307, 1305, 1, {0xFF38}, "-20.0"},
    {"soil-moisture", 172, 1252, 1251, 0, {0xFFFF}, "-0.1"},  // signed, as the refresh reads it
    {"soil-moisture", 172, 1252, 1251, 0, {412}, "41.2"},
    {"soil-ec", 187, 1396, 1392, 0, {325}, "32.5"},
    {"soil-ec", 187, 1397, 1393, 1, {0xFFCE}, "-5.0"},
    {"soil-ec", 187, 1369, 1394, 2, {1234}, "1234.0"},
    {"soil-ec", 187, 1371, 1395, 3, {617}, "617.0"},
    {"soil-ec", 187, 1373, 1372, 4, {0xFFFF}, "-1.0"},
    {"soil-ec", 187, 1375, 1374, 34, {65535}, "65535"},
    {"soil-ec", 187, 1378, 1377, 35, {55}, "55"},
    {"soil-ec", 187, 1381, 1380, 36, {50}, "50"},
    {"soil-ec", 187, 1386, 1383, 80, {0xFFF4}, "-1.2"},
    {"soil-ec", 187, 1388, 1384, 81, {15}, "1.5"},
    {"soil-ec", 187, 1390, 1385, 82, {0xFFFB}, "-5"},  // an offset: signed, as it is written
    {"soil-ph", 188, 1368, 1367, 0, {68}, "6.8"},
    {"soil-tension", 199, 1586, 1587, 0, {0xFFF6}, "-1.0"},
    {"soil-5pin", 169, 1298, 1297, 0, {0xFFFB}, "-0.5"},
    {"soil-5pin", 169, 1300, 1299, 1, {185}, "18.5"},
    {"soil-5pin", 169, 1302, 1301, 2, {40000}, "40000"},
    {"soil-5pin", 169, 1305, 1304, 3, {68}, "6.8"},
    {"soil-5pin", 169, 1307, 1306, 4, {42}, "42"},
    {"soil-5pin", 169, 1309, 1308, 5, {18}, "18"},
    {"soil-5pin", 169, 1311, 1310, 6, {65535}, "65535"},
    {"soil-heat-flux", 259, 2134, 2132, 0, {0xFFF6}, "-10"},
    {"soil-heat-flux", 259, 2135, 2133, 82, {0xFFFD}, "-3"},
    {"soil-water-potential", 297, 2619, 2618, 0, {0xFF67}, "-15.3"},
    {"soil-water-potential", 297, 2621, 2620, 256, {0x3FC0, 0x0000}, "1.500"},
    {"soil-water-potential", 297, 2623, 2622, 82, {0xFFFB}, "-0.5"},
};
// clang-format on

// Each button reads its own register (and only it) and shows the value as the row's kind says.
TEST(SoilPages, EveryRowReadsItsRegister) {
    ExpectRowsReadTheirRegisters(kReads);
}

// clang-format off
const SetCase kSets[] = {
    {"soil-ec", 187, 1376, 1374, "20", 34, {20}},
    {"soil-ec", 187, 1379, 1377, "65535", 35, {65535}},
    {"soil-ec", 187, 1382, 1380, "50", 36, {50}},
    {"soil-ec", 187, 1387, 1383, "1.25", 80, {12}},
    {"soil-ec", 187, 1387, 1383, "-1.25", 80, {0xFFF4}},
    {"soil-ec", 187, 1389, 1384, "2.59", 81, {25}},  // truncated, not rounded
    {"soil-ec", 187, 1391, 1385, "15.9", 82, {15}},
    {"soil-ec", 187, 1391, 1385, "-5", 82, {0xFFFB}},
    {"soil-heat-flux", 259, 2136, 2133, "-3", 82, {0xFFFD}},
    {"soil-water-potential", 297, 2625, 2622, "-0.35", 82, {0xFFFD}},
};
// clang-format on

// A set writes the typed value, scaled and truncated, to the row's register with function 06.
TEST(SoilPages, EverySetWritesItsRegister) {
    ExpectSetsWriteTheirRegisters(kSets);
}

// The water-potential coefficient A is a float in 256-257, written with function 16 and
// reported like the other 32-bit writes; a value a register cannot hold sends nothing.
TEST(SoilPages, WaterPotentialCoefficientIsAFloat) {
    SimulatedDevice link("soil-water-potential");
    ASSERT_TRUE(link.Ready());
    TestPage page(297);
    page.Model().SetText(2620, "1.5");
    link.device.ClearLog();
    page.Click(2624);
    EXPECT_EQ(link.device.GetRegisters(256, 2), (std::vector<std::uint16_t>{0x3FC0, 0x0000}));
    EXPECT_EQ(link.Requests(1), (std::vector<SimulatedDevice::Request>{{16, 256, 2}}));
    EXPECT_EQ(page.messages.Messages(),
              (std::vector<FormMessage>{{"写入成功", "", MessageIcon::Exclamation}}));

    page.messages.Clear();
    page.Model().SetText(2622, "3276.8");  // B in tenths: beyond a signed register
    link.device.ClearLog();
    page.Click(2625);
    EXPECT_TRUE(link.device.Log().empty());
    EXPECT_EQ(page.messages.Messages(),
              (std::vector<FormMessage>{{"参数输入错误!", "警告", MessageIcon::Exclamation}}));
}

// With the port closed every box refuses to be checked and leaves its buttons alone.
TEST(SoilPages, LiveBoxWithThePortClosed) {
    for (int resource : kPages) {
        SCOPED_TRACE(resource);
        ExpectLiveBoxRefusesTheClosedPort(resource,
                                          PageCatalog::Instance().Find(resource)->live.disables);
    }
}

struct LiveCase {
    const char* profile;
    int page;
    std::vector<SimulatedDevice::Request> reads;  // the refresh, in order
};

// clang-format off
const LiveCase kLive[] = {
    {"soil-moisture-temp", 170, {{3, 0, 1}, {3, 1, 1}}},
    {"soil-moisture", 172, {{3, 0, 1}}},
    {"soil-ec", 187, {{3, 0, 1}, {3, 1, 1}, {3, 2, 1}, {3, 3, 1}, {3, 4, 1}}},
    {"soil-ph", 188, {{3, 0, 1}}},
    {"soil-tension", 199, {{3, 0, 1}}},
    {"soil-5pin", 169, {{3, 0, 1}, {3, 1, 1}, {3, 2, 1}, {3, 3, 1}, {3, 4, 1}, {3, 5, 1}, {3, 6, 1}}},
    {"soil-tube", 246, {{3, 0, 10}, {3, 10, 10}, {3, 20, 10}}},
    {"soil-heat-flux", 259, {{3, 0, 1}}},
    {"soil-water-potential", 297, {{3, 0, 1}}},
};
// clang-format on

// With the port open the box disables its buttons while checked; the refresh reads the live
// registers in their order and fills every live field; parameters are never refreshed.
TEST(SoilPages, LiveBoxWithThePortOpenAndTheRefresh) {
    for (const LiveCase& c : kLive) {
        SCOPED_TRACE(c.page);
        SimulatedDevice link(c.profile);
        ASSERT_TRUE(link.Ready());
        TestPage page(c.page);
        ExpectLiveBoxAndRefresh(page, link,
                                {.disabled = PageCatalog::Instance().Find(c.page)->live.disables,
                                 .filled = LiveFields(c.page),
                                 .reads = c.reads});
    }
}

// The moisture probe's button and refresh agree on a raw 0xFFFF: both read it signed.
TEST(SoilPages, MoistureQueryAndRefreshReadAlike) {
    SimulatedDevice link("soil-moisture");
    ASSERT_TRUE(link.Ready());
    link.device.SetRegister(0, 0xFFFF);
    TestPage page(172);
    page.Click(1252);
    EXPECT_EQ(page.Model().Text(1251), "-0.1");
    page.Model().SetText(1251, "stale");
    page.page->Refresh();
    EXPECT_EQ(page.Model().Text(1251), "-0.1");
}

// The conductivity probe: the six parameter reads ask for an open port first and send
// nothing; the sets do not ask and report the closed port; the standard value stays hidden.
TEST(SoilPages, ConductivityParameterReadsTestThePort) {
    ASSERT_EQ(SimulatedDevice::Current(), nullptr);
    TestPage page(187);
    for (int button : {1375, 1378, 1381, 1386, 1388, 1390}) {
        SCOPED_TRACE(button);
        page.messages.Clear();
        page.Click(button);
        EXPECT_EQ(page.messages.Messages(), kOpenPortFirst);
    }
    page.messages.Clear();
    page.Click(1396);  // a measurement: the read's own message
    EXPECT_EQ(page.messages.Messages(),
              (std::vector<FormMessage>{{"串口未打开", "警告", MessageIcon::Exclamation}}));
    page.messages.Clear();
    page.Model().SetText(1374, "20");
    page.Click(1376);
    EXPECT_EQ(page.messages.Messages(),
              (std::vector<FormMessage>{{"串口未打开", "警告", MessageIcon::Exclamation}}));

    for (int id : {1425, 1424, 1422, 1423})
        EXPECT_FALSE(page.Model().Visible(id)) << id;
    for (int id : {1424, 1422, 1423}) {
        EXPECT_FALSE(page.Model().Enabled(id)) << id;
    }
}

// A negative conductivity offset written is read back as written.
TEST(SoilPages, ConductivityOffsetReadsBackAsWritten) {
    SimulatedDevice link("soil-ec");
    ASSERT_TRUE(link.Ready());
    TestPage page(187);
    page.Model().SetText(1385, "-5");
    page.Click(1391);
    page.Model().SetText(1385, "");
    page.Click(1390);
    EXPECT_EQ(page.Model().Text(1385), "-5");
}

constexpr int kSoilType = 1743;
const std::vector<int> kFivePinFields = {1297, 1299, 1301, 1304, 1306, 1308, 1310};
const std::vector<int> kFivePinButtons = {1298, 1300, 1302, 1305, 1307, 1309, 1311};

struct SoilTypeCase {
    const char* item;
    std::vector<bool> offered;  // moisture, temperature, conductivity, pH, N, P, K
};

// clang-format off
const SoilTypeCase kSoilTypes[] = {
    {"土壤温度水分电导率PH氮磷钾", {1, 1, 1, 1, 1, 1, 1}},
    {"土壤温度水分电导率PH", {1, 1, 1, 1, 0, 0, 0}},
    {"土壤温度水分PH", {1, 1, 0, 1, 0, 0, 0}},
    {"土壤电导率PH", {0, 0, 1, 1, 0, 0, 0}},
    {"土壤PH氮磷钾", {0, 0, 0, 1, 1, 1, 1}},
    {"土壤电导率PH氮磷钾", {0, 0, 1, 1, 1, 1, 1}},
    {"土壤温度水分PH氮磷钾", {1, 1, 0, 1, 1, 1, 1}},
};
// clang-format on

// Each soil type empties the values its probe lacks and disables their queries, and offers
// the others again.
TEST(SoilPages, FivePinSoilTypeOffersItsValues) {
    TestPage page(169);
    FormModel& m = page.Model();
    EXPECT_EQ(m.Selection(kSoilType), -1);
    EXPECT_EQ(m.Items(kSoilType).size(), 7u);
    for (int id : kFivePinButtons)
        EXPECT_TRUE(m.Enabled(id)) << id;

    for (const SoilTypeCase& c : kSoilTypes) {
        SCOPED_TRACE(c.item);
        const std::vector<std::string> items = m.Items(kSoilType);
        const auto it = std::find(items.begin(), items.end(), c.item);
        ASSERT_NE(it, items.end());
        for (int id : kFivePinFields)
            m.SetText(id, "stale");
        m.SetSelection(kSoilType, static_cast<int>(it - items.begin()));
        page.page->OnSelectionChanged(kSoilType);
        for (std::size_t i = 0; i < kFivePinFields.size(); ++i) {
            EXPECT_EQ(m.Enabled(kFivePinButtons[i]), c.offered[i]) << kFivePinButtons[i];
            EXPECT_EQ(m.Text(kFivePinFields[i]), c.offered[i] ? "stale" : "") << i;
        }
    }
}

// Live on "土壤电导率PH": all seven queries off, the refresh reads and fills all seven; unchecking
// offers only the type's two again.
TEST(SoilPages, FivePinRefreshIgnoresTheSoilType) {
    SimulatedDevice link("soil-5pin");
    ASSERT_TRUE(link.Ready());
    TestPage page(169);
    FormModel& m = page.Model();
    const std::vector<std::string> items = m.Items(kSoilType);
    m.SetSelection(
        kSoilType,
        static_cast<int>(std::find(items.begin(), items.end(), "土壤电导率PH") - items.begin()));
    page.page->OnSelectionChanged(kSoilType);
    EXPECT_EQ(m.Text(1297), "");

    m.SetChecked(1303, true);
    page.Click(1303);
    for (int id : kFivePinButtons)
        EXPECT_FALSE(m.Enabled(id)) << id;
    page.page->Refresh();
    for (int id : kFivePinFields)
        EXPECT_NE(m.Text(id), "") << id;

    m.SetChecked(1303, false);
    page.Click(1303);
    const std::vector<bool> offered = {0, 0, 1, 1, 0, 0, 0};
    for (std::size_t i = 0; i < kFivePinButtons.size(); ++i) {
        EXPECT_EQ(m.Enabled(kFivePinButtons[i]), offered[i]) << kFivePinButtons[i];
        EXPECT_EQ(m.Text(kFivePinFields[i]) == "", !offered[i]) << kFivePinFields[i];
    }
}

// The profile: three requests of ten registers; layer k in registers 2k-2 and 2k-1.
TEST(SoilPages, TubularProfileFillsFifteenLayers) {
    SimulatedDevice link("soil-tube");
    ASSERT_TRUE(link.Ready());
    link.device.SetRegisters(0, {0x0190, 0x00FA, 0x0000, 0xFFCE});
    link.device.SetRegisters(28, {999, 0x8000});
    TestPage page(246);
    link.device.ClearLog();
    page.Click(2013);
    EXPECT_EQ(link.Requests(3),
              (std::vector<SimulatedDevice::Request>{{3, 0, 10}, {3, 10, 10}, {3, 20, 10}}));
    FormModel& m = page.Model();
    EXPECT_EQ(m.Text(2010), "40.0");
    EXPECT_EQ(m.Text(1054), "25.0");
    EXPECT_EQ(m.Text(2011), "0.0");
    EXPECT_EQ(m.Text(1056), "-5.0");
    EXPECT_EQ(m.Text(1081), "99.9");
    EXPECT_EQ(m.Text(1082), "-3276.8");
    EXPECT_TRUE(page.messages.Messages().empty());
}

struct ProfileFailure {
    const char* name;
    std::uint16_t reg;  // the register whose requests fail
    sim::Fault fault;
    std::vector<SimulatedDevice::Request> sent;
    const char* message;
};

// Any failed request empties all thirty fields, whichever block it was, and the button shows
// the failure of the first request that failed; the refresh shows nothing.
TEST(SoilPages, TubularProfileFailureEmptiesEveryLayer) {
    const ProfileFailure cases[] = {
        {"first block", 0, sim::Fault::BadCrc(), {{3, 0, 10}}, "设备校验值错误"},
        {"second block",
         10,
         sim::Fault::Exception(2),
         {{3, 0, 10}, {3, 10, 10}},
         "设备拒绝：非法数据地址(异常02)"},
        {"third block",
         20,
         sim::Fault::BadCrc(),
         {{3, 0, 10}, {3, 10, 10}, {3, 20, 10}},
         "设备校验值错误"},
        {"second block one register short",
         10,
         sim::Fault::ShortReply(),
         {{3, 0, 10}, {3, 10, 10}},
         "读取格式错误"},
    };
    SimulatedDevice link("soil-tube");
    ASSERT_TRUE(link.Ready());
    for (const ProfileFailure& c : cases) {
        SCOPED_TRACE(c.name);
        link.device.ClearFaults();
        link.device.SetRegisterFault(c.reg, c.fault);
        for (bool button : {true, false}) {
            TestPage page(246);
            for (int field : ProfileFields())
                page.Model().SetText(field, "stale");
            link.device.ClearLog();
            if (button)
                page.Click(2013);
            else
                page.page->Refresh();
            for (int field : ProfileFields())
                EXPECT_EQ(page.Model().Text(field), "") << field;
            EXPECT_EQ(link.Requests(c.sent.size()), c.sent);
            if (button) {
                EXPECT_EQ(
                    page.messages.Messages(),
                    (std::vector<FormMessage>{{c.message, "警告", MessageIcon::Exclamation}}));
            } else {
                EXPECT_TRUE(page.messages.Messages().empty());
            }
        }
    }
}

}  // namespace
