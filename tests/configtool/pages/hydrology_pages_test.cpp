// The rain and snow, Doppler flow-meter and radar pages against their simulated devices:
// every row's read and set, the commands, the live boxes and the refresh order.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "page_tables.h"

namespace {

// The tests that loop over this list are the description check and the closed-port check; the
// read, set, command and live tables name their own pages. A new page therefore has to be entered
// here as well as in the tables, or its description goes unchecked.
const std::vector<int> kPages = {174, 242, 179, 238, 255, 256, 258, 260, 276};

// Every page is built, its live box is the main dialog's, no control id is used twice, and the
// box governs only buttons of the page.
TEST(HydrologyPages, DescriptionsAreWholeAndConsistent) {
    const PageCatalog& catalog = PageCatalog::Instance();
    for (int resource : kPages) {
        SCOPED_TRACE(resource);
        // A failed ASSERT returns from the whole test, so the pages after the failing one stay
        // unchecked. It has to be fatal here and for the pointer below, because d is dereferenced
        // from the next check on.
        ASSERT_TRUE(catalog.IsBuilt(resource));
        const PageDescription* d = catalog.Find(resource);
        ASSERT_NE(d, nullptr);
        // FindLiveBox gives null for a page the main dialog has no live box for. The description
        // must then carry box id 0, the value that LiveBoxWithThePortClosed uses to skip such a
        // page.
        const LiveBoxEntry* live = FindLiveBox(resource);
        EXPECT_EQ(d->live.box, live ? live->box : 0);
        // The id is compared a second time on a page object made by the catalog, so the
        // description and the class built from it cannot name different boxes.
        EXPECT_EQ(catalog.Create(resource)->LiveBoxId(), d->live.box);
        if (live) {
            EXPECT_EQ(d->live.caption, live->caption);
        }

        std::set<int> ids;
        std::set<int> buttons;
        // Duplicates show as a difference between two counts: the set keeps an id once, while
        // controls grows at each use. Ids 1260, 1259 and 1260 would leave two entries in the set
        // against a count of three.
        std::size_t controls = 0;
        const auto add = [&](int id) {
            // An id of 0 stands for a control the row or page does not have. Counting it would
            // make two rows without a set button look like a repeated id.
            if (id != 0) {
                ids.insert(id);
                ++controls;
            }
        };
        add(d->live.box);
        for (const RowDesc& row : d->rows) {
            for (int id : {row.field, row.readButton, row.setButton, row.labelId})
                add(id);
            buttons.insert({row.readButton, row.setButton});
        }
        // Command buttons join the row buttons because a live box may disable them too, as it does
        // with 1883 on page 242.
        for (const CommandDesc& c : d->commands) {
            add(c.button);
            buttons.insert(c.button);
        }
        EXPECT_EQ(ids.size(), controls) << "a control id is used twice";
        // The check runs in one direction only: what the box disables must be a button of the
        // page, but a button may be missing from the list. The resets 1262 on page 174 and 2165 on
        // page 276 stay enabled on purpose in kLive.
        for (int id : d->live.disables)
            EXPECT_TRUE(buttons.count(id)) << id;
    }
}

// clang-format off
const ReadCase kReads[] = {
    {"rain-gauge", 174, 1260, 1259, 0, {0xFFF6}, "-1.0"},
    {"rain-ten-element", 242, 1886, 1885, 0, {65535}, "6553.5"},
    {"rain-ten-element", 242, 1641, 1639, 1, {5}, "0.5"},
    {"rain-ten-element", 242, 1645, 1644, 2, {152}, "15.2"},
    {"rain-ten-element", 242, 1647, 1646, 3, {40000}, "4000.0"},
    {"rain-ten-element", 242, 1649, 1648, 4, {12}, "1.2"},
    {"rain-ten-element", 242, 1651, 1650, 5, {20}, "2.0"},
    {"rain-ten-element", 242, 1655, 1654, 6, {64}, "6.4"},
    {"rain-ten-element", 242, 1657, 1656, 8, {1}, "0.1"},
    {"rain-snow", 179, 1284, 1282, 0, {0}, "正常"},
    {"rain-snow", 179, 1284, 1282, 0, {1}, "警告"},
    {"rain-snow", 179, 1284, 1282, 0, {2}, "err"},
    {"rain-snow", 179, 1285, 1283, 51, {65535}, "65535"},
    {"rain-snow", 179, 1018, 1017, 52, {7}, "7"},
    {"rain-snow", 179, 1027, 1026, 48, {0xFFC9}, "-5.5"},
    {"rain-snow", 179, 1021, 1020, 49, {50}, "5.0"},
    {"rain-snow", 179, 1024, 1023, 50, {15}, "1.5"},
    {"snow-depth", 238, 1863, 1864, 0, {40000}, "40000"},
    {"doppler-flow", 255, 2104, 2103, 272, {65535}, "65535"},
    {"doppler-flow", 255, 1635, 1631, 273, {5}, "5"},
    {"doppler-flow", 255, 1637, 1632, 274, {0x3FC0, 0x0000}, "1.500"},
    {"doppler-flow", 255, 1640, 1639, 276, {0x4049, 0x0FDB}, "3.142"},
    {"doppler-flow", 255, 1643, 1642, 278, {0x4049, 0x0FDB}, "3.141593"},
    {"doppler-flow", 255, 1646, 1645, 280, {0xBF00, 0x0000}, "-0.500000"},
    {"doppler-flow", 255, 1652, 1651, 282, {0x4090, 0x0000}, "4.500000"},
    {"doppler-flow", 255, 1649, 1648, 256, {3}, "3"},
    {"doppler-flow", 255, 1655, 1654, 257, {4}, "4"},
    {"doppler-flow", 255, 1658, 1657, 258, {0x40A0, 0x0000}, "5.000"},
    {"doppler-flow", 255, 1661, 1660, 260, {0x3CA3, 0xD70A}, "0.020"},
    {"doppler-flow", 255, 1664, 1663, 262, {0x3F80, 0x0000}, "1.000"},
    {"doppler-flow", 255, 1667, 1666, 2005, {0x020A}, "V2.10"},
    {"doppler-flow", 255, 1667, 1666, 2005, {0x0105}, "V1.05"},
    {"doppler-flow", 256, 2111, 2109, 513, {0x3FC0, 0x0000}, "1.500000"},
    {"doppler-flow", 256, 2113, 2110, 515, {0x4120, 0x0000}, "10.000000"},
    {"doppler-flow", 256, 2115, 1057, 517, {0x3F00, 0x0000}, "0.500000"},
    {"doppler-flow", 256, 2117, 1054, 519, {0x40C0, 0x0000}, "6.000000"},
    {"doppler-flow", 256, 2119, 1056, 521, {0x4234, 0x0000}, "45.000000"},
    {"doppler-flow", 256, 2121, 1058, 523, {0x4049, 0x0FDB}, "3.141593"},
    {"doppler-flow", 258, 2128, 2125, 0, {0x3FC0, 0x0000}, "1.500000"},
    {"doppler-flow", 258, 2129, 2126, 2, {0xBF00, 0x0000}, "-0.500000"},
    {"doppler-flow", 258, 2130, 2127, 4, {0x4148, 0x0000}, "12.5"},
    {"doppler-flow", 258, 1668, 1667, 6, {0x4049, 0x0FDB}, "3.141593"},
    {"doppler-flow", 258, 1670, 1669, 8, {0x44BE, 0x0000}, "1520.000000"},
    {"radar-level", 260, 2141, 2138, 0, {65535}, "65535"},
    {"radar-level", 260, 2142, 2139, 1, {7650}, "7650"},
    {"radar-level", 260, 2143, 2140, 2, {235}, "235"},
    {"radar-level", 260, 2075, 2069, 3, {2350}, "2350"},
    {"radar-level", 260, 2147, 2145, 8196, {0x4120, 0x0000}, "10.00"},
    {"radar-level", 260, 2149, 2146, 8209, {0xBF00, 0x0000}, "-0.50"},
    {"radar-flow", 276, 2221, 2214, 1003, {820}, "820"},
    {"radar-flow", 276, 2220, 2215, 1004, {65}, "65"},
    {"radar-flow", 276, 2219, 2216, 1002, {1234}, "1.234"},
    {"radar-flow", 276, 2218, 2217, 1000, {0x0001, 0x0000}, "65536"},
    {"radar-flow", 276, 2152, 2151, 1058, {5000}, "5000"},
    {"radar-flow", 276, 2155, 2154, 1043, {1200}, "1200"},
    {"radar-flow", 276, 2158, 2157, 1044, {600}, "600"},
    {"radar-flow", 276, 2161, 2160, 1045, {1500}, "1500"},
};
// clang-format on

// Each button reads its own registers (and only them) and shows the value as the row says.
TEST(HydrologyPages, EveryRowReadsItsRegister) {
    // A row gives profile, page, read button, field, first register, the words the device holds
    // and the text expected. The words pin down sign, scale and word order: 0xFFF6 is -10 when
    // signed, so tenths show "-1.0", while 65535 read unsigned gives "6553.5". Two-register values
    // come high word first, so 0x0001, 0x0000 is 65536 and 0x3FC0, 0x0000 is the float 1.5. The
    // version word 0x020A splits into bytes 2 and 10 for "V2.10", and 0x0105 shows that the low
    // byte is padded to two digits.
    ExpectRowsReadTheirRegisters(kReads);
}

// clang-format off
const SetCase kSets[] = {
    {"rain-snow", 179, 1016, 1283, "45", 51, {45}},
    {"rain-snow", 179, 1019, 1017, "65535", 52, {65535}},
    {"rain-snow", 179, 1028, 1026, "-5.5", 48, {0xFFC9}},
    {"rain-snow", 179, 1022, 1020, "3", 49, {30}},
    {"rain-snow", 179, 1025, 1023, "1.29", 50, {12}},  // truncated, not rounded
    {"doppler-flow", 255, 1634, 2103, "15", 272, {15}},
    {"doppler-flow", 255, 1636, 1631, "8", 273, {8}},
    {"doppler-flow", 255, 1638, 1632, "1.5", 274, {0x3FC0, 0x0000}},
    {"doppler-flow", 255, 1641, 1639, "-0.5", 276, {0xBF00, 0x0000}},
    {"doppler-flow", 255, 1644, 1642, "1", 278, {0x3F80, 0x0000}},
    {"doppler-flow", 255, 1647, 1645, "2.5", 280, {0x4020, 0x0000}},
    {"doppler-flow", 255, 1653, 1651, "4.5", 282, {0x4090, 0x0000}},
    {"doppler-flow", 255, 1650, 1648, "6", 256, {6}},
    {"doppler-flow", 255, 1656, 1654, "2", 257, {2}},
    {"doppler-flow", 255, 1659, 1657, "5", 258, {0x40A0, 0x0000}},
    {"doppler-flow", 255, 1662, 1660, "10", 260, {0x4120, 0x0000}},
    {"doppler-flow", 255, 1665, 1663, "0.5", 262, {0x3F00, 0x0000}},
    {"doppler-flow", 256, 2112, 2109, "1.5", 513, {0x3FC0, 0x0000}},
    {"doppler-flow", 256, 2114, 2110, "10", 515, {0x4120, 0x0000}},
    {"doppler-flow", 256, 2116, 1057, "0.5", 517, {0x3F00, 0x0000}},
    {"doppler-flow", 256, 2118, 1054, "6", 519, {0x40C0, 0x0000}},
    {"doppler-flow", 256, 2120, 1056, "45", 521, {0x4234, 0x0000}},
    {"doppler-flow", 256, 2122, 1058, "2.5", 523, {0x4020, 0x0000}},
    {"radar-level", 260, 2148, 2145, "10", 8196, {0x4120, 0x0000}},
    {"radar-level", 260, 2150, 2146, "-0.5", 8209, {0xBF00, 0x0000}},
    {"radar-flow", 276, 2153, 2151, "6000", 1058, {6000}},
    {"radar-flow", 276, 2156, 2154, "1300", 1043, {1300}},
    {"radar-flow", 276, 2159, 2157, "700", 1044, {700}},
    {"radar-flow", 276, 2162, 2160, "1600", 1045, {1600}},
};
// clang-format on

// A set writes the typed value to the row's registers, 16-bit values with function 06 and
// "写入成功" with the information icon, floats as two registers with function 16 and the
// exclamation icon.
TEST(HydrologyPages, EverySetWritesItsRegister) {
    // Here the typed text comes before the register, unlike in kReads. The field is the one the
    // read button fills, so one edit box serves both directions. In tenths "-5.5" becomes -55,
    // sent as 0xFFC9, and "1.29" becomes 12.9 and is cut to 12.
    ExpectSetsWriteTheirRegisters(kSets);
}

struct CommandCase {
    const char* profile;
    int page;
    int button;
    std::uint16_t reg;
    // The value belongs to the button, not to the register: 1866 and 1867 both write to register
    // 4160, one sending 1 and the other 0.
    std::uint16_t value;
    bool reports;  // "写入成功", or nothing at all
};

// clang-format off
const CommandCase kCommands[] = {
    {"rain-gauge", 174, 1262, 0, 0x005A, false},
    {"rain-ten-element", 242, 1883, 55, 3, true},
    {"snow-depth", 238, 1862, 4097, 1, true},
    {"snow-depth", 238, 1866, 4160, 1, true},
    {"snow-depth", 238, 1867, 4160, 0, true},
    {"radar-flow", 276, 2165, 1001, 0x5A5A, true},
};
// clang-format on

// A command writes its one value with function 06; the rain gauge's reset says nothing.
TEST(HydrologyPages, CommandsWriteTheirValue) {
    for (const CommandCase& c : kCommands) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " button " << c.button);
        SimulatedDevice link(c.profile);
        ASSERT_TRUE(link.Ready());
        TestPage page(c.page);
        // Clearing after the page is made keeps any request from its start-up out of the log, so
        // the count below covers the click alone.
        link.device.ClearLog();

        page.Click(c.button);

        // The wait gives the request up to two seconds to reach the device's log. It is fatal,
        // like the size check after it, because log[0] is read further down.
        ASSERT_TRUE(link.device.WaitForLog(1, std::chrono::seconds(2)));
        const std::vector<sim::LogEntry> log = link.device.Log();
        // Exactly one entry means the command neither repeats its write nor reads the register
        // back.
        ASSERT_EQ(log.size(), 1u);
        // The frame starts with device address 1 and function 6, then register and value, each
        // high byte first. For the radar reset, register 1001 is 0x03E9, so the bytes are 01 06 03
        // E9 5A 5A.
        const std::vector<std::uint8_t> expected = {1,
                                                    6,
                                                    static_cast<std::uint8_t>(c.reg >> 8),
                                                    static_cast<std::uint8_t>(c.reg & 0xFF),
                                                    static_cast<std::uint8_t>(c.value >> 8),
                                                    static_cast<std::uint8_t>(c.value & 0xFF)};
        // Only these six leading bytes are compared; whatever follows them in the request is left
        // out.
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), log[0].request.begin()));
        if (c.reports) {
            EXPECT_EQ(page.Reports(),
                      (std::vector<FormMessage>{{"写入成功", "", MessageIcon::Information}}));
        } else {
            EXPECT_TRUE(page.Reports().empty());
        }
    }
}

// The resets reach the devices: the totals start again from zero.
TEST(HydrologyPages, ResetsClearTheTotals) {
    {
        SimulatedDevice link("rain-ten-element");
        ASSERT_TRUE(link.Ready());
        TestPage page(242);
        page.Click(1883);
        EXPECT_EQ(link.device.GetRegister(2), 0);  // yesterday's rainfall does not grow
        // The bound leaves room for rain counted between the reset and this check. The register
        // holds tenths, so the total must be below 1.0.
        EXPECT_LT(link.device.GetRegister(3), 10);
    }
    {
        SimulatedDevice link("radar-flow");
        ASSERT_TRUE(link.Ready());
        TestPage page(276);
        page.Click(2165);
        // The total fills registers 1000 and 1001, and the reset writes 0x5A5A to 1001, its low
        // word. Had the device merely stored that word, the total would be at least 23130, so a
        // value under 10 shows that it was taken as a command.
        EXPECT_LT(link.device.GetU32(1000), 10u);
    }
}

// The rain/snow detector writes nothing its rows could not read back.
TEST(HydrologyPages, SetsRefuseWhatTheRowCannotReadBack) {
    // The first limit is scaled to 32768, one more than a signed register holds, and "abc" is no
    // number. The two delays are read unsigned, so -1 and 70000 fall outside 0 to 65535.
    const RefusedSetCase cases[] = {
        {"rain-snow", 179, 1028, 1026, "3276.8"},
        {"rain-snow", 179, 1028, 1026, "abc"},
        {"rain-snow", 179, 1016, 1283, "-1"},
        {"rain-snow", 179, 1019, 1017, "70000"},
    };
    ExpectSetsRefused(cases);
}

// With the port closed a live box refuses to be checked and leaves the buttons alone.
TEST(HydrologyPages, LiveBoxWithThePortClosed) {
    // No SimulatedDevice is alive in this test, and that is what makes the port closed.
    for (int resource : kPages) {
        const LiveDesc& live = PageCatalog::Instance().Find(resource)->live;
        if (live.box == 0)
            continue;
        SCOPED_TRACE(resource);
        ExpectLiveBoxRefusesTheClosedPort(resource, live.disables);
    }
}

// The lists are written out by hand rather than taken from the page description, so a button or
// field dropped from the description by mistake fails here.
struct LiveCase {
    const char* profile;
    int page;
    std::vector<int> disabled;                    // while checked
    std::vector<int> stayEnabled;                 // buttons the box leaves alone
    // These can be fewer than the page's rows: page 179 refreshes only its state field, although
    // its box disables the buttons of the other rows too.
    std::vector<int> filled;                      // by the refresh
    // Each request is function, first register and register count, so {3, 52, 3} fetches the three
    // clock words of page 242 in one read. Order counts: page 276 reads 1003, 1004 and 1002 before
    // the total at 1000.
    std::vector<SimulatedDevice::Request> reads;  // the refresh, in order
};

// clang-format off
const LiveCase kLive[] = {
    {"rain-gauge", 174, {1260}, {1262}, {1259}, {{3, 0, 1}}},
    {"rain-ten-element", 242,
     {1886, 1641, 1645, 1647, 1649, 1651, 1655, 1657, 1883, 1659, 1660}, {},
     {1885, 1639, 1644, 1646, 1648, 1650, 1654, 1656, 1658},
     {{3, 0, 1}, {3, 1, 1}, {3, 2, 1}, {3, 3, 1}, {3, 4, 1}, {3, 5, 1}, {3, 6, 1}, {3, 8, 1},
      {3, 52, 3}}},
    {"rain-snow", 179, {1284, 1285, 1016, 1018, 1019, 1027, 1028, 1021, 1022, 1024, 1025}, {},
     {1282}, {{3, 0, 1}}},
    {"snow-depth", 238, {1863, 1862, 1866, 1867}, {}, {1864}, {{3, 0, 1}}},
    {"doppler-flow", 258, {2128, 2129, 2130, 1668, 1670}, {}, {2125, 2126, 2127, 1667, 1669},
     {{3, 0, 2}, {3, 2, 2}, {3, 4, 2}, {3, 6, 2}, {3, 8, 2}}},
    {"radar-level", 260, {2141, 2142, 2143, 2075, 2147, 2148, 2149, 2150}, {},
     {2138, 2139, 2140, 2069}, {{3, 0, 1}, {3, 1, 1}, {3, 2, 1}, {3, 3, 1}}},
    {"radar-flow", 276,
     {2218, 2219, 2220, 2221, 2223, 2224, 2225, 2163, 2164, 2152, 2153, 2155, 2156, 2158, 2159,
      2161, 2162}, {2165},
     {2214, 2215, 2216, 2217}, {{3, 1003, 1}, {3, 1004, 1}, {3, 1002, 1}, {3, 1000, 2}}},
};
// clang-format on

// With the port open the box disables its buttons while checked; the refresh reads the live
// registers in their order and fills every live field.
TEST(HydrologyPages, LiveBoxWithThePortOpenAndTheRefresh) {
    for (const LiveCase& c : kLive) {
        SCOPED_TRACE(c.page);
        // Each case gets its own device, made before the page, so registers and logged requests do
        // not carry over from the previous page.
        SimulatedDevice link(c.profile);
        ASSERT_TRUE(link.Ready());
        TestPage page(c.page);
        ExpectLiveBoxAndRefresh(page, link,
                                {.disabled = c.disabled,
                                 .stayEnabled = c.stayEnabled,
                                 .filled = c.filled,
                                 .reads = c.reads});
    }
}

}  // namespace
