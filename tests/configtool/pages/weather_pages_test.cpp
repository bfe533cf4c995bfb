// The weather pages (stations, particle sensors, the dust meter, the single meteorological
// sensors) and the multi-parameter air monitors against simulated devices: every read and set,
// the commands, the type combos, the live box and what the refresh reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "page_tables.h"
#include "pages/air_quality.h"
#include "pages/weather.h"

namespace {

using Requests = std::vector<SimulatedDevice::Request>;

const std::vector<int> kPages = {171, 173, 182, 176, 177, 178, 180, 190, 196, 239, 240, 195, 243};

// The description a page is made from (the air monitors build theirs per dialog).
PageDescription DescriptionOf(int resource) {
    if (resource == kMultiAirKx350 || resource == kMultiAirPt520)
        return MultiGasPageDescription(resource);
    return *PageCatalog::Instance().Find(resource);
}

// A page whose type combo is set to `item` as the user would (selection, then the handler).
void Choose(TestPage& page, int combo, int item) {
    page.Model().SetSelection(combo, item);
    page.page->OnSelectionChanged(combo);
}

const std::vector<FormMessage> kNone;
const std::vector<FormMessage> kWrittenInfo = {{"写入成功", "", MessageIcon::Information}};
const std::vector<FormMessage> kReadFormat = {{"读取格式错误", "警告", MessageIcon::Exclamation}};

// The catalog makes every page, its live box is the main dialog's, no control id is used twice,
// and every id the live box or the refresh names is a control of the page.
TEST(WeatherPages, DescriptionsAreWholeAndConsistent) {
    const PageCatalog& catalog = PageCatalog::Instance();
    for (int resource : kPages) {
        SCOPED_TRACE(resource);
        ASSERT_TRUE(catalog.IsBuilt(resource));
        const PageDescription d = DescriptionOf(resource);
        ExpectTheMainDialogsLiveBox(resource, d.live);

        std::set<int> ids = {d.live.box};
        std::size_t controls = 1;
        std::set<int> fields, buttons;
        for (const RowDesc& row : d.rows) {
            fields.insert(row.field);
            for (int id : {row.field, row.readButton, row.setButton, row.labelId, row.unitId}) {
                if (id != 0) {
                    ids.insert(id);
                    ++controls;
                }
            }
            for (int id : {row.readButton, row.setButton})
                buttons.insert(id);
        }
        for (const ComboDesc& c : d.combos) {
            ids.insert(c.id);
            ++controls;
        }
        for (const CommandDesc& c : d.commands) {
            ids.insert(c.button);
            ++controls;
            buttons.insert(c.button);
        }
        EXPECT_EQ(ids.size(), controls) << "a control id is used twice";
        for (int id : d.live.disables)
            EXPECT_TRUE(ids.count(id)) << id;
        for (int field : d.live.refresh)
            EXPECT_TRUE(fields.count(field)) << field;
    }
}

// clang-format off
const ReadCase kReads[] = {
    // The air monitors: value rows (temperature and humidity signed, the rest unsigned) and
    // calibration rows (signed offsets).
    {"air-monitor", 195, 5003, 1487, 3, {0xFF38}, "-20.0"},
    {"air-monitor", 195, 5002, 1488, 2, {456}, "45.6"},
    {"air-monitor", 195, 5005, 1479, 5, {0x0001, 0x86A0}, "100000"},
    {"air-monitor", 195, 5015, 1490, 15, {1234}, "123.4"},
    {"air-monitor", 195, 5008, 1481, 8, {40000}, "40000"},
    {"air-monitor", 195, 5020, 1513, 20, {0x8000}, "32.768"},
    {"air-monitor", 195, 5280, 5080, 80, {0xFFFB}, "-5"},
    {"air-monitor", 195, 5283, 5083, 83, {0xFFFB}, "-0.5"},
    {"air-monitor", 195, 5300, 5100, 100, {0xFFFB}, "-0.005"},
    {"air-monitor", 195, 5304, 5104, 104, {12}, "12"},
    {"air-monitor", 243, 5015, 1919, 15, {1234}, "1.234"},
    {"air-monitor", 243, 5012, 1908, 12, {5}, "0.005"},
    {"air-monitor", 243, 5022, 1894, 22, {65535}, "65535"},
    {"air-monitor", 243, 5292, 5092, 92, {0xFFFF}, "-0.001"},
    {"air-monitor", 243, 5298, 5098, 98, {5}, "0.005"},
    {"air-monitor", 195, 5298, 5098, 98, {5}, "5"},
    // Stations: the louver box's map at start, the ultrasonic station's once chosen (a row that
    // ends in a combo and an item reads with that type chosen first).
    {"station-louver-pm", 178, 1279, 1277, 501, {0xFF38}, "-20.0"},
    {"station-louver-pm", 178, 1280, 1278, 500, {456}, "45.6"},
    {"station-louver-pm", 178, 1011, 1016, 502, {655}, "65.5"},
    {"station-louver-pm", 178, 1018, 1017, 503, {35}, "35"},
    {"station-louver-pm", 178, 1020, 1019, 504, {60}, "60"},
    {"station-louver-pm", 178, 1022, 1021, 505, {1013}, "101.3"},
    {"station-louver-pm", 178, 1024, 1023, 506, {0x0001, 0x86A0}, "100000"},
    {"station-louver-pm", 178, 1028, 1027, 96, {3}, "3"},
    {"station-ultrasonic-pm", 178, 1279, 1277, 505, {0xFF38}, "-20.0", 1653, 1},
    {"station-ultrasonic-pm", 178, 1280, 1278, 504, {456}, "45.6", 1653, 1},
    {"station-ultrasonic-pm", 178, 1018, 1017, 507, {35}, "35", 1653, 1},
    {"station-ultrasonic-pm", 178, 1024, 1023, 510, {0x0001, 0x86A0}, "100000", 1653, 1},
    {"station-ultrasonic-pm", 178, 1770, 1768, 500, {35}, "3.5", 1653, 1},
    {"station-ultrasonic-pm", 178, 1774, 1772, 501, {4}, "4", 1653, 1},
    {"station-ultrasonic-pm", 178, 1778, 1776, 502, {7}, "7", 1653, 1},
    {"station-ultrasonic-pm", 178, 1782, 1780, 503, {359}, "359", 1653, 1},
    {"station-ultrasonic-pm", 178, 1786, 1785, 513, {125}, "12.5", 1653, 1},
    {"station-ultrasonic-pm", 178, 1791, 1790, 515, {0x0320}, "800", 1653, 1},
    {"station-louver-co2", 182, 1318, 1312, 503, {812}, "812"},
    {"station-louver-co2", 182, 1315, 1309, 501, {0xFF38}, "-20.0"},
    {"station-louver-co2", 182, 1323, 1322, 96, {1}, "1"},
    {"station-ultrasonic-co2", 182, 1318, 1312, 507, {812}, "812", 1653, 1},
    {"station-ultrasonic-co2", 182, 1320, 1314, 510, {0x0001, 0x86A0}, "100000", 1653, 1},
    {"station-ultrasonic-co2", 182, 1326, 1325, 500, {35}, "3.5", 1653, 1},
    {"station-ultrasonic-co2", 182, 1334, 1333, 513, {7}, "0.7", 1653, 1},
    {"station-ultrasonic-co2", 182, 1337, 1336, 515, {0x0320}, "800", 1653, 1},
    // Air quality: register 0 is PM2.5 alone, humidity with temperature and humidity.
    {"pm", 180, 1288, 1286, 0, {35}, "35"},
    {"pm", 180, 1289, 1287, 1, {60}, "60"},
    {"pm-th", 180, 1294, 1293, 0, {456}, "45.6", 2164, 1},
    {"pm-th", 180, 1292, 1291, 1, {0xFF38}, "-20.0", 2164, 1},
    {"pm-th", 180, 1288, 1286, 2, {35}, "35", 2164, 1},
    {"pm-th", 180, 1289, 1287, 3, {60}, "60", 2164, 1},
    // The dust meter: particles and float coefficients.
    {"dust-meter", 190, 1347, 1412, 0, {120}, "120"},
    {"dust-meter", 190, 1348, 1413, 1, {35}, "35"},
    {"dust-meter", 190, 1349, 1414, 2, {60}, "60"},
    {"dust-meter", 190, 1350, 1415, 96, {0x3FA0, 0x0000}, "1.250000"},
    {"dust-meter", 190, 1352, 1416, 98, {0xC020, 0x0000}, "-2.500000"},
    {"dust-meter", 190, 1354, 1417, 112, {0x3F80, 0x0000}, "1.000000"},
    {"dust-meter", 190, 1356, 1418, 114, {0x0000, 0x0000}, "0.000000"},
    {"dust-meter", 190, 1358, 1419, 128, {0x3F00, 0x0000}, "0.500000"},
    {"dust-meter", 190, 1360, 1420, 130, {0x4120, 0x0000}, "10.000000"},
    // The single sensors.
    {"noise-meter", 171, 1249, 1248, 0, {456}, "45.6"},
    {"barometer", 173, 1256, 1254, 1, {0xFF38}, "-20.0"},
    {"barometer", 173, 1257, 1255, 0, {1013}, "101.3"},
    {"pyranometer", 176, 1267, 1265, 0, {800}, "800"},
    {"pyranometer", 176, 1268, 1266, 82, {65535}, "65535"},
    {"uv-th", 177, 1274, 1271, 1, {0xFF38}, "-20.0"},
    {"uv-th", 177, 1275, 1272, 0, {456}, "45.6"},
    {"uv-th", 177, 1276, 1273, 2, {150}, "1.50"},
    {"uv-th", 177, 1070, 1056, 3, {11}, "11"},
    {"uv-th", 177, 1072, 1071, 81, {0xFFF1}, "-1.5"},
    {"uv-th", 177, 1073, 1057, 80, {25}, "2.5"},
    {"uv", 177, 1276, 1273, 0, {150}, "1.50", 1270, 0},
    {"uv", 177, 1070, 1056, 1, {3}, "3", 1270, 0},
    {"visibility", 239, 1868, 1867, 0, {0x0000, 0x2710}, "10000"},
    {"visibility", 239, 1870, 1869, 2, {0x0001, 0x86A0}, "100000"},
    {"visibility", 239, 1872, 1871, 4, {0x0002, 0x0000}, "131072"},
    {"visibility", 239, 1875, 1874, 6, {0xFFFE}, "-0.2"},
    {"visibility", 239, 1878, 1877, 7, {0xFFF9}, "-7"},
    {"fruit-growth", 240, 1881, 1882, 0, {0xFF9C}, "-1.00"},
};
// clang-format on

// Each button reads its own register (and only it) and shows the value as its row says.
TEST(WeatherPages, EveryRowReadsItsRegister) {
    ExpectRowsReadTheirRegisters(kReads);
}

// clang-format off
const SetCase kSets[] = {
    {"air-monitor", 195, 5480, 5080, "-5", 80, {0xFFFB}},
    {"air-monitor", 195, 5480, 5080, "2.7", 80, {2}},
    {"air-monitor", 195, 5483, 5083, "1.25", 83, {12}},
    {"air-monitor", 195, 5495, 5095, "-1.5", 95, {0xFFF1}},
    {"air-monitor", 243, 5495, 5095, "1.5", 95, {1500}},
    {"air-monitor", 243, 5500, 5100, "-0.25", 100, {0xFF06}},
    {"air-monitor", 243, 5504, 5104, "7", 104, {7}},
    {"air-monitor", 243, 5498, 5098, "0.005", 98, {5}},
    {"air-monitor", 195, 5498, 5098, "5", 98, {5}},
    {"station-louver-pm", 178, 1029, 1027, "3", 96, {3}},
    {"station-louver-co2", 182, 1324, 1322, "65535", 96, {65535}},
    {"dust-meter", 190, 1351, 1415, "1.25", 96, {0x3FA0, 0x0000}},
    {"dust-meter", 190, 1361, 1420, "-2.5", 130, {0xC020, 0x0000}},
    {"pyranometer", 176, 1016, 1266, "15", 82, {15}},
    {"uv-th", 177, 1074, 1071, "-1.5", 81, {0xFFF1}},
    {"uv-th", 177, 1075, 1057, "3", 80, {30}},
    {"visibility", 239, 1876, 1874, "1.05", 6, {10}},
    {"visibility", 239, 1876, 1874, "-0.26", 6, {0xFFFE}},
    {"visibility", 239, 1671, 1877, "-7", 7, {0xFFF9}},
};
// clang-format on

// A set writes the typed value, scaled and truncated, to its register (a float as two
// registers with function 16) and says so.
TEST(WeatherPages, EverySetWritesItsRegister) {
    ExpectSetsWriteTheirRegisters(kSets);
}

// A calibration the register cannot hold as the row reads it back is refused, nothing sent.
TEST(WeatherPages, SetsRefuseWhatTheRegisterCannotHold) {
    const RefusedSetCase cases[] = {
        {"air-monitor", 243, 5495, 5095, "32.768"},
        {"air-monitor", 195, 5480, 5080, "40000"},
        {"air-monitor", 195, 5480, 5080, "abc"},
    };
    ExpectSetsRefused(cases);
}

struct CommandCase {
    const char* profile;
    int page;
    int combo;
    int item;
    int button;
    std::uint16_t reg;
    std::uint16_t value;
    std::vector<FormMessage> messages;
    std::uint16_t zeroed;  // the total or reading the device zeroes on the command
};

// The zeroing commands say how it went; the rain reset says nothing at all.
TEST(WeatherPages, CommandsWriteTheirValue) {
    const CommandCase cases[] = {
        {"evaporation", 196, 0, 0, 1570, 80, 1, kWrittenInfo, 0},
        {"fruit-growth", 240, 0, 0, 1879, 80, 0xA55A, kWrittenInfo, 0},
        {"station-ultrasonic-pm", 178, 1653, 1, 1788, 24578, 90, kNone, 513},
        {"station-ultrasonic-co2", 182, 1653, 1, 1335, 24578, 90, kNone, 513},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.page);
        SimulatedDevice link(c.profile);
        ASSERT_TRUE(link.Ready());
        TestPage page(c.page);
        if (c.combo != 0)
            Choose(page, c.combo, c.item);
        link.device.SetLiveValues(false);
        ASSERT_NE(link.device.GetRegister(c.zeroed), 0);
        link.device.ClearLog();

        page.Click(c.button);

        EXPECT_EQ(link.Requests(1), (Requests{{6, c.reg, 1}}));
        EXPECT_EQ(link.device.GetRegister(c.reg), c.value);
        EXPECT_EQ(link.device.GetRegister(c.zeroed), 0);
        EXPECT_EQ(page.Reports(), c.messages);
    }
}

// With the port closed the rain reset sends nothing and shows nothing; the zeroing commands
// say the port is not open.
TEST(WeatherPages, CommandsWithThePortClosed) {
    ASSERT_EQ(SimulatedDevice::Current(), nullptr);
    TestPage station(178);
    Choose(station, 1653, 1);
    station.Click(1788);
    EXPECT_EQ(station.messages.Messages(), kNone);

    TestPage evaporation(196);
    evaporation.Click(1570);
    EXPECT_EQ(evaporation.messages.Messages(),
              (std::vector<FormMessage>{{"串口未打开", "警告", MessageIcon::Exclamation}}));
}

// With the port closed every box refuses to be checked and leaves the buttons alone.
TEST(WeatherPages, LiveBoxWithThePortClosed) {
    for (int resource : kPages) {
        SCOPED_TRACE(resource);
        ExpectLiveBoxRefusesTheClosedPort(resource, DescriptionOf(resource).live.disables);
    }
}

struct LiveCase {
    const char* profile;
    int page;
    int combo;
    int item;
    std::vector<int> disabled;  // by the checked box
    Requests reads;             // the refresh, in order
    std::vector<int> filled;    // fields the refresh fills
};

// clang-format off
const LiveCase kLive[] = {
    {"air-monitor", 243, 0, 0, {5000, 5022, 5280, 5480, 5304, 5504}, {{3, 0, 23}},
     {1887, 1888, 1890, 1889, 1891, 1892, 1903, 1904, 1905, 1906, 1907, 1908, 1917, 1918, 1919,
      1920, 1921, 1922, 1893, 1909, 1923, 1894}},
    // " KX350" waits 500 ms before it first looks for the reply, then every 300 ms.
    {"air-monitor", 195, 0, 0, {5000, 5022, 5280, 5480, 5304, 5504}, {{3, 0, 23}},
     {1286, 1287, 1488, 1487, 1478, 1479, 1480, 1481, 1482, 1483, 1484, 1485, 1486, 1489, 1490,
      1491, 1492, 1493, 1248, 1513, 1054, 1572}},
    {"station-louver-pm", 178, 0, 0,
     {1279, 1280, 1011, 1018, 1020, 1022, 1024, 1770, 1774, 1778, 1782, 1786, 1788, 1791},
     {{3, 501, 1}, {3, 500, 1}, {3, 502, 1}, {3, 503, 1}, {3, 504, 1}, {3, 505, 1}, {3, 506, 2}},
     {1277, 1278, 1016, 1017, 1019, 1021, 1023}},
    {"station-ultrasonic-pm", 178, 1653, 1, {1770, 1788, 1791},
     {{3, 505, 1}, {3, 504, 1}, {3, 506, 1}, {3, 507, 1}, {3, 508, 1}, {3, 509, 1}, {3, 510, 2},
      {3, 500, 1}, {3, 501, 1}, {3, 502, 1}, {3, 503, 1}, {3, 513, 1}, {3, 515, 1}},
     {1277, 1278, 1016, 1017, 1019, 1021, 1023, 1768, 1772, 1776, 1780, 1785, 1790}},
    {"station-louver-co2", 182, 0, 0,
     {1315, 1316, 1317, 1318, 1319, 1320, 1326, 1328, 1330, 1332, 1334, 1335, 1337},
     {{3, 501, 1}, {3, 500, 1}, {3, 502, 1}, {3, 503, 1}, {3, 505, 1}, {3, 506, 2}},
     {1309, 1310, 1311, 1312, 1313, 1314}},
    // Total radiation is refreshed like every other live value of the station.
    {"station-ultrasonic-co2", 182, 1653, 1, {1335, 1337},
     {{3, 505, 1}, {3, 504, 1}, {3, 506, 1}, {3, 507, 1}, {3, 509, 1}, {3, 510, 2},
      {3, 500, 1}, {3, 501, 1}, {3, 502, 1}, {3, 503, 1}, {3, 513, 1}, {3, 515, 1}},
     {1309, 1310, 1311, 1312, 1313, 1314, 1325, 1327, 1329, 1331, 1333, 1336}},
    {"pm", 180, 0, 0, {1288, 1289}, {{3, 0, 1}, {3, 1, 1}}, {1286, 1287}},
    {"pm-th", 180, 2164, 1, {1288, 1289, 1292, 1294},
     {{3, 0, 1}, {3, 1, 1}, {3, 2, 1}, {3, 3, 1}}, {1293, 1291, 1286, 1287}},
    {"dust-meter", 190, 0, 0, {1347, 1351, 1355, 1361}, {{3, 0, 1}, {3, 1, 1}, {3, 2, 1}},
     {1412, 1413, 1414}},
    {"noise-meter", 171, 0, 0, {1249}, {{3, 0, 1}}, {1248}},
    {"barometer", 173, 0, 0, {1256, 1257}, {{3, 1, 1}, {3, 0, 1}}, {1254, 1255}},
    {"pyranometer", 176, 0, 0, {1267}, {{3, 0, 1}}, {1265}},
    {"uv-th", 177, 0, 0, {1276, 1070, 1270, 1274, 1275},
     {{3, 1, 1}, {3, 0, 1}, {3, 2, 1}, {3, 3, 1}}, {1271, 1272, 1273, 1056}},
    {"uv", 177, 1270, 0, {1276, 1070, 1270}, {{3, 0, 1}, {3, 1, 1}}, {1273, 1056}},
    {"evaporation", 196, 0, 0, {1572, 1570}, {{3, 0, 1}, {3, 1, 1}}, {1571, 1574}},
    {"visibility", 239, 0, 0, {1868, 1870, 1872, 1875, 1876, 1878, 1671},
     {{3, 0, 2}, {3, 2, 2}, {3, 4, 2}}, {1867, 1869, 1871}},
    {"fruit-growth", 240, 0, 0, {1881, 1879}, {{3, 0, 1}}, {1882}},
};
// clang-format on

// With the port open the box disables its buttons while checked (and only those: offsets,
// coefficients' neighbours and the virtual-address row stay usable where the page says so);
// the refresh reads the live registers in their order and fills the live fields.
TEST(WeatherPages, LiveBoxAndRefresh) {
    for (const LiveCase& c : kLive) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " " << c.profile);
        SimulatedDevice link(c.profile);
        ASSERT_TRUE(link.Ready());
        TestPage page(c.page);
        if (c.combo != 0)
            Choose(page, c.combo, c.item);
        ExpectLiveBoxAndRefresh(page, link,
                                {.disabled = c.disabled, .filled = c.filled, .reads = c.reads});
    }
}

// The buttons a station's box leaves alone: the virtual-address row's.
TEST(WeatherPages, StationLiveBoxLeavesTheVirtualAddressRow) {
    SimulatedDevice link("station-louver-pm");
    ASSERT_TRUE(link.Ready());
    TestPage page(178);
    page.Model().SetChecked(1281, true);
    page.Click(1281);
    EXPECT_TRUE(page.Model().Enabled(1028));
    EXPECT_TRUE(page.Model().Enabled(1029));
}

// The 22 value fields of an air monitor page, in the order of its rows.
std::vector<int> AirValueFields(int resource) {
    std::vector<int> fields;
    for (const RowDesc& row : DescriptionOf(resource).rows) {
        if (row.field < 5000)
            fields.push_back(row.field);
    }
    return fields;
}

// Whatever the device holds, the block refresh and a row's own query show the same text: one
// format per row, temperature and humidity signed, every other value unsigned.
TEST(WeatherPages, AirMonitorRefreshAndQueryAgree) {
    SimulatedDevice link("air-monitor");
    ASSERT_TRUE(link.Ready());
    std::vector<std::uint16_t> raw(23);
    for (std::uint16_t i = 0; i < raw.size(); ++i)
        raw[i] = static_cast<std::uint16_t>(0x8000 + 0x0731 * i);
    link.device.SetRegisters(0, raw);
    for (int resource : {kMultiAirPt520, kMultiAirKx350}) {
        SCOPED_TRACE(resource);
        TestPage page(resource);
        page.page->Refresh();
        std::vector<std::string> refreshed;
        for (int field : AirValueFields(resource))
            refreshed.push_back(page.Model().Text(field));
        EXPECT_EQ(refreshed.size(), 22u);

        for (const RowDesc& row : DescriptionOf(resource).rows) {
            if (row.field >= 5000)
                continue;
            page.Model().SetText(row.field, "");
            page.Click(row.readButton);
        }
        std::vector<std::string> queried;
        for (int field : AirValueFields(resource))
            queried.push_back(page.Model().Text(field));
        EXPECT_EQ(queried, refreshed);
        EXPECT_EQ(page.messages.Messages(), kNone);
        if (resource == kMultiAirPt520) {
            EXPECT_EQ(page.Model().Text(1889), "-2724.5");  // temperature, 0x9593
            EXPECT_EQ(page.Model().Text(1904), "47496");    // CO2, 0xB988
        }
    }
}

// A refresh that gets no usable block empties all 22 value fields and says nothing: an
// exception reply, a reply that carries fewer words than asked, or a closed port (which sends
// nothing at all).
TEST(WeatherPages, AirMonitorFailedRefreshEmptiesEveryValue) {
    enum class Way { Exception, ShortReply, PortClosed };
    for (Way way : {Way::Exception, Way::ShortReply, Way::PortClosed}) {
        SCOPED_TRACE(static_cast<int>(way));
        SimulatedDevice link("air-monitor");
        ASSERT_TRUE(link.Ready());
        TestPage page(kMultiAirPt520);
        page.page->Refresh();
        for (int field : AirValueFields(kMultiAirPt520))
            ASSERT_NE(page.Model().Text(field), "") << field;
        link.device.ClearLog();
        switch (way) {
            case Way::Exception:
                link.device.SetFault(sim::Fault::Exception(2));
                break;
            case Way::ShortReply:
                link.device.SetFault(sim::Fault::ShortReply());
                break;
            case Way::PortClosed:
                link.ClosePort();
                break;
        }
        page.page->Refresh();
        for (int field : AirValueFields(kMultiAirPt520))
            EXPECT_EQ(page.Model().Text(field), "") << field;
        EXPECT_EQ(page.messages.Messages(), kNone);
        if (way == Way::PortClosed)
            EXPECT_TRUE(link.device.Log().empty());
        else
            EXPECT_EQ(link.Requests(1), (Requests{{3, 0, 23}}));
    }
}

// A dust meter that stops answering: the read button keeps what it last read (and says it
// failed), the live refresh empties the fields, so that a dead meter never looks alive.
TEST(WeatherPages, DustMeterRefreshEmptiesWhatTheQueryKeeps) {
    SimulatedDevice link("dust-meter");
    ASSERT_TRUE(link.Ready());
    TestPage page(190);
    page.Click(1347);
    ASSERT_EQ(page.Model().Text(1412), "120");
    link.device.SetFault(sim::Fault::NoReply());

    page.Click(1347);
    EXPECT_EQ(page.Model().Text(1412), "120");
    EXPECT_EQ(page.messages.Messages(), kReadFormat);

    page.messages.Clear();
    for (int field : {1412, 1413, 1414})
        page.Model().SetText(field, "42");
    page.page->Refresh();
    for (int field : {1412, 1413, 1414})
        EXPECT_EQ(page.Model().Text(field), "") << field;
    EXPECT_EQ(page.messages.Messages(), kNone);
}

// The station's type: the louver box hides the wind, rain and radiation rows (labels, units and
// the rain reset included), the ultrasonic station shows them; the display-position row is
// never shown.
TEST(WeatherPages, StationTypeShowsAndHidesTheOutdoorRows) {
    struct Case {
        int page;
        std::vector<int> outdoor;
        std::vector<int> climate;
    };
    const Case cases[] = {
        {178,
         {1767, 1768, 1769, 1770, 1771, 1775, 1779, 1782, 1784, 1785, 1786, 1787, 1788, 1789, 1790,
          1791},
         {1277, 1279, 1023, 1024, 1027, 1028, 1029, 1281}},
        {182,
         {1759, 1762, 1763, 1766, 1767, 1768, 1769, 1325, 1326, 1333, 1334, 1335, 1336, 1337},
         {1309, 1315, 1312, 1318, 1322, 1323, 1324, 1321}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        TestPage page(c.page);
        FormModel& m = page.Model();
        EXPECT_EQ(m.Items(1653), (std::vector<std::string>{"百叶盒", "超声波气象站"}));
        EXPECT_EQ(m.Selection(1653), 0);
        for (int id : c.outdoor)
            EXPECT_FALSE(m.Visible(id)) << id;
        Choose(page, 1653, 1);
        for (int id : c.outdoor)
            EXPECT_TRUE(m.Visible(id)) << id;
        for (int id : {5030, 1030, 1031, 1032})
            EXPECT_FALSE(m.Visible(id)) << id;
        Choose(page, 1653, 0);
        for (int id : c.outdoor)
            EXPECT_FALSE(m.Visible(id)) << id;
        for (int id : c.climate)
            EXPECT_TRUE(m.Visible(id)) << id;
        EXPECT_EQ(page.messages.Messages(), kNone);
    }
}

// The air-quality page starts on "单PM" with temperature and humidity empty and disabled;
// choosing "单PM" again marks them with a blank; the three-in-one enables them.
TEST(WeatherPages, AirQualityTypeEnablesTheClimateRows) {
    TestPage page(180);
    FormModel& m = page.Model();
    const std::vector<int> climate = {1291, 1293, 1292, 1294};
    EXPECT_EQ(m.Items(2164), (std::vector<std::string>{"单PM", "PM温湿度三合一"}));
    EXPECT_EQ(m.Selection(2164), 0);
    EXPECT_EQ(m.Text(2164), "单PM");  // what the editable combo shows
    EXPECT_EQ(m.Text(1291), "");
    EXPECT_EQ(m.Text(1293), "");
    for (int id : climate)
        EXPECT_FALSE(m.Enabled(id)) << id;

    Choose(page, 2164, 1);
    for (int id : climate)
        EXPECT_TRUE(m.Enabled(id)) << id;

    m.SetText(1291, "23.5");
    Choose(page, 2164, 0);
    EXPECT_EQ(m.Text(1291), " ");
    EXPECT_EQ(m.Text(1293), " ");
    for (int id : climate)
        EXPECT_FALSE(m.Enabled(id)) << id;
}

// The UV page starts on the combined sensor; the bare UV sensor blanks and disables the four
// climate fields and their buttons; going back enables them without reading anything.
TEST(WeatherPages, UvTypeBlanksTheClimateRows) {
    SimulatedDevice link("uv-th");
    ASSERT_TRUE(link.Ready());
    TestPage page(177);
    FormModel& m = page.Model();
    EXPECT_EQ(m.Items(1270), (std::vector<std::string>{"单紫外线强度", "紫外线温湿度一体"}));
    EXPECT_EQ(m.Selection(1270), 1);
    const std::vector<int> fields = {1271, 1272, 1071, 1057};
    const std::vector<int> controls = {1271, 1272, 1071, 1057, 1274, 1275, 1072, 1074, 1073, 1075};
    for (int id : controls)
        EXPECT_TRUE(m.Enabled(id)) << id;
    for (int id : fields)
        m.SetText(id, "1.0");
    link.device.ClearLog();

    Choose(page, 1270, 0);
    for (int id : fields)
        EXPECT_EQ(m.Text(id), " ") << id;
    for (int id : controls)
        EXPECT_FALSE(m.Enabled(id)) << id;
    for (int id : {1273, 1276, 1056, 1070})
        EXPECT_TRUE(m.Enabled(id)) << id;

    Choose(page, 1270, 1);
    for (int id : controls)
        EXPECT_TRUE(m.Enabled(id)) << id;
    for (int id : fields)
        EXPECT_EQ(m.Text(id), " ") << id;
    EXPECT_TRUE(link.device.Log().empty());
}

// The evaporation pan's one "查询" reads the weight, quietly, then the height: with no device
// one message, for the height, and both fields empty.
TEST(WeatherPages, EvaporationQueryReportsOnlyTheHeight) {
    SimulatedDevice link("evaporation");
    ASSERT_TRUE(link.Ready());
    TestPage page(196);
    page.Click(1572);
    EXPECT_EQ(link.Requests(2), (Requests{{3, 0, 1}, {3, 1, 1}}));
    EXPECT_NE(page.Model().Text(1571), "");
    EXPECT_NE(page.Model().Text(1574), "");

    link.device.SetFault(sim::Fault::NoReply());
    page.Click(1572);
    EXPECT_EQ(page.Model().Text(1571), "");
    EXPECT_EQ(page.Model().Text(1574), "");
    EXPECT_EQ(page.messages.Messages(), kReadFormat);
}

}  // namespace
