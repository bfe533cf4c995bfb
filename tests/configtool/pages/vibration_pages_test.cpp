// The vibration-temperature pages against simulated sensors: every query and calibration, the
// all-values queries and their one message, the float writes, the live boxes, and the
// single-axis acceleration read unsigned by the query and the refresh alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "page_tables.h"
#include "pages/vibration.h"

namespace {

const std::vector<int> kPages = {220, 223, 225};

// The catalog has every page with the main dialog's live box; no control id is used twice; the
// box governs only the page's buttons; what the refresh names is a row or a read group.
TEST(VibrationPages, DescriptionsAreWholeAndConsistent) {
    const PageCatalog& catalog = PageCatalog::Instance();
    for (int resource : kPages) {
        SCOPED_TRACE(resource);
        const PageDescription* d = catalog.Find(resource);
        ASSERT_NE(d, nullptr);
        ExpectTheMainDialogsLiveBox(resource, d->live);

        std::vector<int> ids = {d->live.box};
        std::set<int> buttons, fields;
        for (const RowDesc& row : d->rows) {
            for (int id : {row.field, row.readButton, row.setButton}) {
                if (id != 0)
                    ids.push_back(id);
            }
            buttons.insert({row.readButton, row.setButton});
            fields.insert(row.field);
        }
        for (const ReadGroupDesc& g : d->readGroups) {
            ids.push_back(g.button);
            buttons.insert(g.button);
            for (int f : g.fields)
                EXPECT_TRUE(fields.count(f)) << f;
        }
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size())
            << "a control id is used twice";
        for (int id : d->live.disables)
            EXPECT_TRUE(buttons.count(id)) << id;
        for (int id : d->live.refresh)
            EXPECT_TRUE(fields.count(id) || buttons.count(id)) << id;

        // Every control the page lays out exists once.
        std::vector<int> laidOut;
        for (const LayoutLine& line : catalog.Create(resource)->Layout().lines) {
            for (const ControlDesc& c : line) {
                if (c.id != 0)
                    laidOut.push_back(c.id);
            }
        }
        std::sort(ids.begin(), ids.end());
        std::sort(laidOut.begin(), laidOut.end());
        EXPECT_EQ(laidOut, ids);
    }
}

// clang-format off
const ReadCase kReads[] = {
    {"vibration-1axis", 220, 1724, 1710, 0, {0xFF9C}, "-10.0"},
    {"vibration-1axis", 220, 1723, 1054, 1, {0xFFF6}, "-1.0"},
    {"vibration-1axis", 220, 1711, 1055, 2, {40000}, "4000.0"},
    {"vibration-1axis", 220, 1725, 1061, 3, {0xFFF6}, "6552.6"},
    {"vibration-1axis", 220, 1713, 1056, 80, {0xFFFD}, "-0.3"},
    {"vibration-1axis", 220, 1715, 1057, 104, {0x3F80, 0x0000}, "1.000000"},
    {"vibration-1axis", 220, 1717, 1058, 106, {0xBF00, 0x0000}, "-0.500000"},
    {"vibration-1axis", 220, 1719, 1059, 116, {0x4000, 0x0000}, "2.000000"},
    {"vibration-1axis", 220, 1721, 1060, 118, {0x3FC0, 0x0000}, "1.500000"},
    {"vibration-1axis", 220, 1726, 1062, 128, {0x3E80, 0x0000}, "0.250000"},
    {"vibration-1axis", 220, 1728, 1063, 130, {0x0000, 0x0000}, "0.000000"},
    {"vibration-3axis", 223, 1724, 1723, 96, {0x3F80, 0x0000}, "1.000000"},
    {"vibration-3axis", 223, 1726, 1725, 98, {0x3FC0, 0x0000}, "1.500000"},
    {"vibration-3axis", 223, 1728, 1727, 100, {0x4000, 0x0000}, "2.000000"},
    {"vibration-3axis", 223, 1730, 1729, 102, {0x4040, 0x0000}, "3.000000"},
    {"vibration-3axis", 223, 1732, 1731, 104, {0x4080, 0x0000}, "4.000000"},
    {"vibration-3axis", 223, 1734, 1733, 106, {0x40A0, 0x0000}, "5.000000"},
    {"vibration-3axis", 223, 1736, 1735, 108, {0x40C0, 0x0000}, "6.000000"},
    {"vibration-3axis", 223, 1738, 1737, 110, {0x40E0, 0x0000}, "7.000000"},
    {"vibration-3axis", 223, 1740, 1739, 112, {0x4100, 0x0000}, "8.000000"},
    {"vibration-3axis", 223, 1742, 1741, 114, {0x4110, 0x0000}, "9.000000"},
    {"vibration-3axis", 223, 1744, 1743, 116, {0x4120, 0x0000}, "10.000000"},
    {"vibration-3axis", 223, 1746, 1745, 118, {0xBF80, 0x0000}, "-1.000000"},
    {"vibration-3axis", 223, 1748, 1747, 80, {0xFFFB}, "-0.5"},
    {"vibration-3axis", 223, 1750, 1749, 120, {0x3F00, 0x0000}, "0.500000"},
    {"vibration-3axis", 223, 1752, 1751, 122, {0x3E80, 0x0000}, "0.250000"},
    {"vibration-3axis", 223, 1754, 1753, 124, {0x3E00, 0x0000}, "0.125000"},
    {"vibration-3axis", 223, 1756, 1755, 126, {0x4120, 0x0000}, "10.000000"},
    {"vibration-3axis", 223, 1758, 1757, 128, {0x42C8, 0x0000}, "100.000000"},
    {"vibration-3axis", 223, 1760, 1759, 130, {0x3FC0, 0x0000}, "1.500000"},
};
// clang-format on

// Each query reads its own register or pair (and only it) and shows it as the row says.
TEST(VibrationPages, EveryQueryReadsItsRegister) {
    ExpectRowsReadTheirRegisters(kReads);
}

// clang-format off
const SetCase kSets[] = {
    {"vibration-1axis", 220, 1714, 1056, "-0.35", 80, {0xFFFD}},
    {"vibration-1axis", 220, 1716, 1057, "1", 104, {0x3F80, 0x0000}},
    {"vibration-1axis", 220, 1718, 1058, "-0.5", 106, {0xBF00, 0x0000}},
    {"vibration-1axis", 220, 1720, 1059, "2", 116, {0x4000, 0x0000}},
    {"vibration-1axis", 220, 1722, 1060, "3", 118, {0x4040, 0x0000}},
    {"vibration-1axis", 220, 1727, 1062, "0.25", 128, {0x3E80, 0x0000}},
    {"vibration-1axis", 220, 1729, 1063, "1.5", 130, {0x3FC0, 0x0000}},
    {"vibration-3axis", 223, 1069, 1747, "1.25", 80, {12}},
    {"vibration-3axis", 223, 1057, 1723, "1.5", 96, {0x3FC0, 0x0000}},
    {"vibration-3axis", 223, 1062, 1733, "2", 106, {0x4000, 0x0000}},
    {"vibration-3axis", 223, 1063, 1735, "4", 108, {0x4080, 0x0000}},
    {"vibration-3axis", 223, 1068, 1745, "-1", 118, {0xBF80, 0x0000}},
    {"vibration-3axis", 223, 1070, 1749, "0.5", 120, {0x3F00, 0x0000}},
    {"vibration-3axis", 223, 1075, 1759, "100", 130, {0x42C8, 0x0000}},
};
// clang-format on

// A set writes its own row's field to its own row's registers and reports success with the
// information icon, floats included.
TEST(VibrationPages, EverySetWritesItsRegisters) {
    ExpectSetsWriteTheirRegisters(kSets, MessageIcon::Information);
}

struct GroupCase {
    const char* profile;
    int page;
    int button;
    std::vector<std::uint16_t> regs;  // read in this order
    std::vector<int> fields;          // filled from them
};

const GroupCase kGroups[] = {
    {"vibration-3axis",
     223,
     1721,
     {0, 1, 2, 3, 4, 5, 6, 10, 11, 12},
     {1714, 1715, 1717, 1719, 1716, 1718, 1720, 1761, 1762, 1763}},
    {"vibration-spectrum",
     225,
     1741,
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
     {1737, 1736, 1733, 1739, 1743, 1734, 1740, 1735, 1732, 1738}},
};

std::vector<SimulatedDevice::Request> OneEach(const std::vector<std::uint16_t>& regs) {
    std::vector<SimulatedDevice::Request> requests;
    for (std::uint16_t reg : regs)
        requests.push_back({3, reg, 1});
    return requests;
}

// One "查询" (and the refresh alike) reads the ten values one register at a time; temperature
// and velocities are signed, displacements and accelerations unsigned.
TEST(VibrationPages, OneQueryReadsTenValues) {
    for (const GroupCase& c : kGroups) {
        SCOPED_TRACE(c.page);
        SimulatedDevice link(c.profile);
        ASSERT_TRUE(link.Ready());
        for (std::size_t i = 0; i < c.regs.size(); ++i)
            link.device.SetRegister(c.regs[i], static_cast<std::uint16_t>(0xFFF0 + i));
        TestPage page(c.page);
        for (bool button : {true, false}) {
            for (int field : c.fields)
                page.Model().SetText(field, "stale");
            link.device.ClearLog();
            if (button)
                page.Click(c.button);
            else
                page.page->Refresh();
            EXPECT_EQ(link.Requests(c.regs.size()), OneEach(c.regs));
            const std::vector<std::string> expected = {"-1.6",   "-1.5",   "-1.4",   "-1.3",
                                                       "6552.4", "6552.5", "6552.6", "6552.7",
                                                       "6552.8", "6552.9"};
            for (std::size_t i = 0; i < c.fields.size(); ++i)
                EXPECT_EQ(page.Model().Text(c.fields[i]), expected[i]) << c.fields[i];
        }
        EXPECT_TRUE(page.messages.Messages().empty());
    }
}

// A device that refuses every read: ten attempts, ten empty fields, one message.
TEST(VibrationPages, OneQueryShowsOnlyTheLastFailure) {
    for (const GroupCase& c : kGroups) {
        SCOPED_TRACE(c.page);
        SimulatedDevice link(c.profile);
        ASSERT_TRUE(link.Ready());
        link.device.SetFault(sim::Fault::Exception(4));
        TestPage page(c.page);
        for (int field : c.fields)
            page.Model().SetText(field, "stale");
        link.device.ClearLog();
        page.Click(c.button);
        EXPECT_EQ(link.Requests(c.regs.size()).size(), c.regs.size());
        for (int field : c.fields)
            EXPECT_EQ(page.Model().Text(field), "") << field;
        EXPECT_EQ(page.messages.Messages(),
                  (std::vector<FormMessage>{
                      {"设备拒绝：从站设备故障(异常04)", "警告", MessageIcon::Exclamation}}));
    }
}

// The single-axis acceleration is a magnitude for the query and the refresh alike.
TEST(VibrationPages, SingleAxisAccelerationIsUnsignedEverywhere) {
    SimulatedDevice link("vibration-1axis");
    ASSERT_TRUE(link.Ready());
    link.device.SetRegisters(0, {0xFF9C, 0xFFF6, 0xFFF6, 0xFFF6});
    TestPage page(220);
    page.Click(1725);
    EXPECT_EQ(page.Model().Text(1061), "6552.6");
    page.Model().SetText(1061, "stale");
    link.device.ClearLog();
    page.page->Refresh();
    EXPECT_EQ(link.Requests(4), OneEach({0, 1, 2, 3}));
    EXPECT_EQ(page.Model().Text(1710), "-10.0");
    EXPECT_EQ(page.Model().Text(1054), "-1.0");
    EXPECT_EQ(page.Model().Text(1055), "6552.6");
    EXPECT_EQ(page.Model().Text(1061), "6552.6");
}

// With the port closed a box refuses to be checked; with it open it switches its page's
// buttons, the single-axis acceleration query and temperature calibration excepted.
TEST(VibrationPages, LiveBoxes) {
    for (int resource : kPages) {
        SCOPED_TRACE(resource);
        ExpectLiveBoxRefusesTheClosedPort(resource);
    }

    SimulatedDevice link("vibration-1axis");
    ASSERT_TRUE(link.Ready());
    for (int resource : kPages) {
        SCOPED_TRACE(resource);
        TestPage page(resource);
        const PageDescription& d = *PageCatalog::Instance().Find(resource);
        std::set<int> buttons;
        for (const RowDesc& row : d.rows)
            buttons.insert({row.readButton, row.setButton});
        for (const ReadGroupDesc& g : d.readGroups)
            buttons.insert(g.button);
        buttons.erase(0);
        const std::set<int> stayOn =
            resource == 220 ? std::set<int>{1725, 1713, 1714} : std::set<int>{};
        const int box = d.live.box;
        page.Model().SetChecked(box, true);
        page.Click(box);
        for (int id : buttons)
            EXPECT_EQ(page.Model().Enabled(id), stayOn.count(id) == 1) << id;
        page.Model().SetChecked(box, false);
        page.Click(box);
        for (int id : buttons)
            EXPECT_TRUE(page.Model().Enabled(id)) << id;
        EXPECT_TRUE(page.messages.Messages().empty());
    }
}

}  // namespace
