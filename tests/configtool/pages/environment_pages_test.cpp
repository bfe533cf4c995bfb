// The indoor environment pages against a simulated device: every row's read and set, the
// live box with the port closed and open, and the display board's type combo.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "page_tables.h"
#include "pages/environment.h"

namespace {

const std::vector<int> kPages = {131, 132, 189, 205, 137, 134, 136, 141, 142, 139, 140, 249, 248};

std::vector<int> RowButtons(const PageDescription& d) {
    std::vector<int> ids;
    for (const RowDesc& row : d.rows) {
        for (int id : {row.readButton, row.setButton}) {
            if (id != 0)
                ids.push_back(id);
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<int> Sorted(std::vector<int> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The catalog knows every page, its live box agrees with the main dialog's list, no control id
// is used twice on a page, the box governs every row button, and the refresh reads real rows.
TEST(EnvironmentPages, DescriptionsAreWholeAndConsistent) {
    const PageCatalog& catalog = PageCatalog::Instance();
    for (int resource : kPages) {
        SCOPED_TRACE(resource);
        ASSERT_TRUE(catalog.IsBuilt(resource));
        const PageDescription* d = catalog.Find(resource);
        ASSERT_NE(d, nullptr);
        ExpectTheMainDialogsLiveBox(resource, d->live);

        std::set<int> ids = {d->live.box};
        std::size_t controls = 1;
        for (const RowDesc& row : d->rows) {
            for (int id : {row.field, row.readButton, row.setButton, row.labelId}) {
                if (id != 0) {
                    ids.insert(id);
                    ++controls;
                }
            }
        }
        for (const ComboDesc& c : d->combos) {
            ids.insert(c.id);
            ++controls;
        }
        EXPECT_EQ(ids.size(), controls) << "a control id is used twice";

        EXPECT_EQ(Sorted(d->live.disables), RowButtons(*d));
        EXPECT_FALSE(d->live.refresh.empty());
        for (int field : d->live.refresh) {
            const auto row = std::find_if(d->rows.begin(), d->rows.end(),
                                          [&](const RowDesc& r) { return r.field == field; });
            ASSERT_NE(row, d->rows.end()) << field;
            EXPECT_NE(row->read.kind, ReadKind::None) << field;
        }
    }
}

// clang-format off
const ReadCase kReads[] = {
    {"temperature", 131, 1010, 1009, 1, {0xFF38}, "-20.0"},
    {"temp-humidity", 132, 1010, 1014, 1, {0xFF38}, "-20.0"},
    {"temp-humidity", 132, 1013, 1012, 0, {552}, "55.2"},
    {"th-display", 189, 1410, 1407, 1, {0xFF38}, "-20.0"},
    {"th-display", 189, 1348, 1054, 0, {999}, "99.9"},
    {"th-display", 189, 1411, 1408, 48, {355}, "35.5"},
    {"th-display", 189, 1058, 1057, 49, {0xFFCC}, "-5.2"},
    {"th-display", 189, 1060, 1059, 50, {15}, "1.5"},
    {"th-display", 189, 1062, 1409, 53, {800}, "80.0"},
    {"th-display", 189, 1064, 1063, 54, {201}, "20.1"},
    {"th-display", 189, 1066, 1065, 55, {0}, "0.0"},
    {"th-display", 189, 1068, 1067, 80, {0xFFFB}, "-0.5"},
    {"th-display", 189, 1070, 1069, 81, {32767}, "3276.7"},
    {"dew-point", 205, 1627, 1623, 0, {431}, "43.1"},
    {"dew-point", 205, 1628, 1624, 1, {0xFF38}, "-20.0"},
    {"dew-point", 205, 1629, 1625, 2, {0x8000}, "-3276.8"},
    {"leak", 137, 1029, 1028, 2, {1}, "正常"},
    {"leak", 137, 1029, 1028, 2, {2}, "警告"},
    {"leak", 137, 1029, 1028, 2, {0}, "err"},
    {"leak", 137, 1032, 1031, 51, {65535}, "65535"},
    {"smoke", 134, 1020, 1019, 3, {0}, "正常"},
    {"smoke", 134, 1020, 1019, 3, {1}, "警告"},
    {"smoke", 134, 1020, 1019, 3, {2}, "err"},
    {"smoke", 134, 1023, 1022, 51, {30}, "30"},
    {"intrusion", 136, 1026, 1025, 3, {0}, "正常"},
    {"intrusion", 136, 1026, 1025, 3, {1}, "警告"},
    {"intrusion", 136, 2212, 2211, 51, {7}, "7"},
    {"lux-6w", 141, 1042, 1041, 6, {65535}, "65535"},
    {"lux-20w", 142, 1046, 1044, 2, {0x0003, 0x0D40}, "200000"},
    {"lux-20w", 142, 1047, 1045, 6, {2000}, "2000"},
    {"lux-th-6w", 139, 1032, 1031, 1, {0xFF38}, "-20.0"},
    {"lux-th-6w", 139, 1013, 1012, 0, {605}, "60.5"},
    {"lux-th-6w", 139, 1015, 1014, 6, {40000}, "40000"},
    {"lux-th-20w", 140, 1037, 1034, 1, {0xFF38}, "-20.0"},
    {"lux-th-20w", 140, 1038, 1035, 0, {123}, "12.3"},
    {"lux-th-20w", 140, 1039, 1036, 2, {0x0001, 0x0000}, "65536"},
    {"lux-th-20w", 140, 1017, 1016, 6, {1999}, "1999"},
    {"lux-co2-th-6w", 249, 2036, 2031, 1, {0xFF38}, "-20.0"},
    {"lux-co2-th-6w", 249, 2035, 2032, 0, {700}, "70.0"},
    {"lux-co2-th-6w", 249, 1017, 1016, 2, {40000}, "40000"},  // CO2 is never negative
    {"lux-co2-th-6w", 249, 2034, 2033, 3, {65535}, "65535"},
    {"lux-co2-th-20w", 248, 2027, 2022, 1, {0xFF38}, "-20.0"},
    {"lux-co2-th-20w", 248, 2028, 2023, 0, {1000}, "100.0"},
    {"lux-co2-th-20w", 248, 1042, 1041, 2, {812}, "812"},
    {"lux-co2-th-20w", 248, 2029, 2024, 3, {0x0003, 0x0D40}, "200000"},
};
// clang-format on

// Each button reads its own register (and only it) and shows the value as the row's kind says.
TEST(EnvironmentPages, EveryRowReadsItsRegister) {
    ExpectRowsReadTheirRegisters(kReads);
}

// clang-format off
const SetCase kSets[] = {
    {"th-display", 189, 1399, 1408, "35.5", 48, {355}},
    {"th-display", 189, 1399, 1408, "-5.2", 48, {0xFFCC}},
    {"th-display", 189, 1400, 1057, "0", 49, {0}},
    {"th-display", 189, 1401, 1059, "1.5", 50, {15}},
    {"th-display", 189, 1402, 1409, "90", 53, {900}},
    {"th-display", 189, 1403, 1063, "10.09", 54, {100}},  // truncated, not rounded
    {"th-display", 189, 1404, 1065, "3", 55, {30}},
    {"th-display", 189, 1405, 1067, "-0.5", 80, {0xFFFB}},
    {"th-display", 189, 1406, 1069, "2.5", 81, {25}},
    {"leak", 137, 1033, 1031, "2.7", 51, {2}},
    {"smoke", 134, 1024, 1022, "65535", 51, {65535}},
    {"intrusion", 136, 2213, 2211, "15", 51, {15}},
};
// clang-format on

// A set writes the typed value, scaled and truncated, to the row's register with function 06,
// and says so.
TEST(EnvironmentPages, EverySetWritesItsRegister) {
    ExpectSetsWriteTheirRegisters(kSets);
}

// A set whose value the row could not read back as typed sends nothing: a delay read
// unsigned takes no -1 and no 70000, a limit read signed nothing above 3276.7.
TEST(EnvironmentPages, SetsRefuseWhatTheRowCannotReadBack) {
    const RefusedSetCase cases[] = {
        {"th-display", 189, 1399, 1408, "3276.8"}, {"th-display", 189, 1405, 1067, ""},
        {"th-display", 189, 1405, 1067, "1,5"},    {"smoke", 134, 1024, 1022, "70000"},
        {"smoke", 134, 1024, 1022, "-1"},
    };
    ExpectSetsRefused(cases);
}

// With the port closed the box refuses to be checked and leaves the buttons alone, except on
// page 140, whose box never looks at the port: its refresh then just empties the fields.
TEST(EnvironmentPages, LiveBoxWithThePortClosed) {
    ASSERT_EQ(SimulatedDevice::Current(), nullptr);
    for (int resource : kPages) {
        SCOPED_TRACE(resource);
        const LiveDesc& live = PageCatalog::Instance().Find(resource)->live;
        if (resource != 140) {
            ExpectLiveBoxRefusesTheClosedPort(resource, live.disables);
            continue;
        }
        TestPage page(resource);
        for (int field : live.refresh)
            page.Model().SetText(field, "stale");

        page.Model().SetChecked(live.box, true);
        page.Click(live.box);

        EXPECT_TRUE(page.Model().Checked(live.box));
        EXPECT_TRUE(page.messages.Messages().empty());
        for (int id : live.disables)
            EXPECT_FALSE(page.Model().Enabled(id)) << id;
        page.page->Refresh();
        for (int field : live.refresh)
            EXPECT_EQ(page.Model().Text(field), "") << field;
        EXPECT_TRUE(page.messages.Messages().empty());
    }
}

struct LiveCase {
    const char* profile;
    int page;
    std::vector<SimulatedDevice::Request> reads;  // the refresh, in order
};

// clang-format off
const LiveCase kLive[] = {
    {"temperature", 131, {{3, 1, 1}}},
    {"temp-humidity", 132, {{3, 1, 1}, {3, 0, 1}}},
    {"th-display", 189, {{3, 1, 1}, {3, 0, 1}}},
    {"dew-point", 205, {{3, 1, 1}, {3, 0, 1}, {3, 2, 1}}},
    {"leak", 137, {{3, 2, 1}}},
    {"smoke", 134, {{3, 3, 1}}},
    {"intrusion", 136, {{3, 3, 1}}},
    {"lux-6w", 141, {{3, 6, 1}}},
    {"lux-20w", 142, {{3, 2, 2}, {3, 6, 1}}},
    {"lux-th-6w", 139, {{3, 1, 1}, {3, 0, 1}, {3, 6, 1}}},
    {"lux-th-20w", 140, {{3, 1, 1}, {3, 0, 1}, {3, 2, 2}, {3, 6, 1}}},
    {"lux-co2-th-6w", 249, {{3, 1, 1}, {3, 0, 1}, {3, 2, 1}, {3, 3, 1}}},
    {"lux-co2-th-20w", 248, {{3, 1, 1}, {3, 0, 1}, {3, 2, 1}, {3, 3, 2}}},
};
// clang-format on

// With the port open the box disables the row buttons while checked; the refresh reads the
// live registers in their order and fills every live field.
TEST(EnvironmentPages, LiveBoxWithThePortOpenAndTheRefresh) {
    for (const LiveCase& c : kLive) {
        SCOPED_TRACE(c.page);
        SimulatedDevice link(c.profile);
        ASSERT_TRUE(link.Ready());
        TestPage page(c.page);
        const LiveDesc& live = PageCatalog::Instance().Find(c.page)->live;
        ExpectLiveBoxAndRefresh(
            page, link, {.disabled = live.disables, .filled = live.refresh, .reads = c.reads});
    }
}

// A silent detector: the query says so, the refresh does not; both leave the field empty.
TEST(EnvironmentPages, SilentDeviceFailsLoudlyOnlyOnRequest) {
    SimulatedDevice link("leak");
    ASSERT_TRUE(link.Ready());
    link.device.SetFault(sim::Fault::NoReply());
    TestPage page(137);

    page.Model().SetText(1028, "正常");
    page.Click(1029);
    EXPECT_EQ(page.Model().Text(1028), "");
    EXPECT_EQ(page.messages.Messages(),
              (std::vector<FormMessage>{{"读取格式错误", "警告", MessageIcon::Exclamation}}));

    page.messages.Clear();
    page.Model().SetText(1028, "正常");
    page.page->Refresh();
    EXPECT_EQ(page.Model().Text(1028), "");
    EXPECT_TRUE(page.messages.Messages().empty());
}

// The plain transmitter has no clock: choosing it hides the clock row, label included.
TEST(EnvironmentPages, DisplayBoardTypeShowsAndHidesTheClockRow) {
    TestPage page(189);
    FormModel& m = page.Model();
    const std::vector<int> clockRow = {2040, 1061, 1071, 1072};
    EXPECT_EQ(m.Items(2038), (std::vector<std::string>{"温湿度", "万年历/时间 温湿度"}));
    EXPECT_EQ(m.Selection(2038), -1);
    for (int id : clockRow)
        EXPECT_TRUE(m.Visible(id)) << id;

    m.SetSelection(2038, 0);
    page.page->OnSelectionChanged(2038);
    for (int id : clockRow)
        EXPECT_FALSE(m.Visible(id)) << id;
    for (int id : {1407, 1410, 1408, 1399, 1069, 1406})
        EXPECT_TRUE(m.Visible(id)) << id;

    m.SetSelection(2038, 1);
    page.page->OnSelectionChanged(2038);
    for (int id : clockRow)
        EXPECT_TRUE(m.Visible(id)) << id;
}

}  // namespace
