// The water-quality probes and the water gauge, tilt, PH and EC pages against their simulated
// devices: what each button reads and shows, the exact frames of the sets and calibrations,
// the inputs refused without a word to the device, and the refreshes.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "page_tables.h"
#include "pages/water.h"

namespace {

// Only the description test walks this list. The tables below name their own page in each row, so
// a page added here gets its layout checked but no reads, writes or refreshes until rows are
// written for it.
const std::vector<int> kPages = {207, 208, 211, 212, 224, 227, 231, 232,
                                 233, 234, 279, 280, 193, 197, 200, 203};

// The two success messages share text and empty title and differ only in the icon. The icon does
// not follow the function code: the turbidity calibration is a 0x10 write with the information
// icon, the PH calibration a 0x10 write with the exclamation icon. Each row therefore has to say
// which one it expects.
const FormMessage kWritten{"写入成功", "", MessageIcon::Information};
const FormMessage kWrittenWide{"写入成功", "", MessageIcon::Exclamation};
// Covers more than an empty box: calibration points expect it for text that is no number too, and
// some fields for "0". The water gauge's section count answers "abc" with the input error instead.
const FormMessage kEmpty{"输入内容不能为空", "警告", MessageIcon::Exclamation};
const FormMessage kInputError{"参数输入错误!", "警告", MessageIcon::Exclamation};
// What the button reports when a register it needs stays silent; a refresh meeting the same
// silence reports nothing.
const FormMessage kNoReply{"读取格式错误", "警告", MessageIcon::Exclamation};

// Turns a frame written as spaced hex, such as "01 06 00 50", into its bytes {0x01, 0x06, 0x00,
// 0x50}. Parsing ends at the first token that is not hex, so a typo in a table shortens the
// expected frame and the comparison fails.
std::vector<std::uint8_t> Bytes(const char* hex) {
    std::vector<std::uint8_t> bytes;
    std::istringstream in(hex);
    // Read as unsigned because extracting into a uint8_t would take single characters, not hex
    // numbers.
    unsigned value = 0;
    while (in >> std::hex >> value)
        bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

// What a control shows: an edit its text, a combo its selected item.
std::string Shown(const FormModel& model, int id) {
    // The kind of control is told by whether the model holds items for it, which lets one table
    // expect edits and combos alike. A combo without items would be taken for an edit.
    return model.Items(id).empty() ? model.Text(id) : model.SelectedText(id);
}

// Every page is built, its live box is the one the main dialog knows, each id names one
// control, and the box governs only buttons of the page.
TEST(WaterPages, DescriptionsAreWholeAndConsistent) {
    const PageCatalog& catalog = PageCatalog::Instance();
    for (int resource : kPages) {
        SCOPED_TRACE(resource);
        // These are ASSERTs because the rest of the loop body dereferences the description; a
        // failure ends the whole test, not just this page.
        ASSERT_TRUE(catalog.IsBuilt(resource));
        const PageDescription* d = catalog.Find(resource);
        ASSERT_NE(d, nullptr);
        // Page 227 has no live box, so the main dialog's lookup must give null and the page must
        // report id 0. The checks below start from a box id, so the loop moves on here.
        if (resource == 227) {
            EXPECT_EQ(FindLiveBox(resource), nullptr);
            EXPECT_EQ(catalog.Create(resource)->LiveBoxId(), 0);
            continue;
        }
        ExpectTheMainDialogsLiveBox(resource, d->live);

        // Duplicates show up as a difference between two counts: the set keeps distinct ids while
        // the counter goes up for each control named. Two rows naming the same field would raise
        // the counter by two and the set by one. Both start with the box itself.
        std::set<int> ids = {d->live.box};
        std::size_t controls = 1;
        std::set<int> buttons;
        for (const RowDesc& row : d->rows) {
            // An id of 0 means the row has no such control, and several rows may lack the same
            // one, so zeros must stay out of both counts.
            for (int id : {row.field, row.readButton, row.setButton, row.labelId, row.unitId}) {
                if (id != 0) {
                    ids.insert(id);
                    ++controls;
                }
            }
            buttons.insert({row.readButton, row.setButton});
        }
        for (const ComboDesc& c : d->combos) {
            ids.insert(c.id);
            ++controls;
        }
        // A command may use a button that a row or an earlier command has already named, and that
        // is not a clash. Its button is counted only when the id is new, but it always joins the
        // buttons the live box may disable.
        for (const CommandDesc& c : d->commands) {
            buttons.insert(c.button);
            if (!ids.count(c.button)) {
                ids.insert(c.button);
                ++controls;
            }
        }
        // Group buttons are added to what the box may govern but not to the id count, so this test
        // does not compare them with the other ids.
        for (const ReadGroupDesc& g : d->readGroups)
            buttons.insert(g.button);
        EXPECT_EQ(ids.size(), controls) << "a control id is used twice";
        for (int id : d->live.disables)
            EXPECT_TRUE(buttons.count(id)) << id;
        // A box with nothing to refresh would have no effect on the values shown, so an empty list
        // counts as an error.
        EXPECT_FALSE(d->live.refresh.empty());
    }
}

// A run of consecutive registers to preload: values[0] goes to reg, values[1] to reg + 1 and so
// on. A float takes two, high word first, so {0x3FC0, 0x0000} is 1.5.
struct Words {
    std::uint16_t reg;
    std::vector<std::uint16_t> values;
};

// One button click and all it should cause. The registers in device are set first, then the
// optional combo choice is made. After the click every pair in shown must match, and requests must
// match in order, each given as function, first register and register count. Several pairs in
// shown mean that one button fills several fields.
struct ReadCase {
    const char* profile;
    int page;
    std::vector<Words> device;
    int combo;  // selected before the click (0: none)
    int item;
    int button;
    std::vector<std::pair<int, const char*>> shown;
    std::vector<SimulatedDevice::Request> requests;
};

// clang-format off
const ReadCase kReads[] = {
    {"dissolved-oxygen", 207, {{0, {0x42BE, 0x999A, 0x4104, 0x0000}}}, 0, 0, 1633,
     {{1630, "95.300003"}, {1632, "8.250000"}}, {{3, 0, 2}, {3, 2, 2}}},
    {"dissolved-oxygen", 207, {{4, {0x41BC, 0x0000}}}, 0, 0, 1634, {{1631, "23.500000"}}, {{3, 4, 2}}},
    // The turbidity's scale is read from register 7 first.
    {"turbidity", 208, {{0, {1234}}, {7, {2}}}, 0, 0, 1640, {{1638, "123"}}, {{3, 7, 1}, {3, 0, 1}}},
    {"turbidity", 208, {{0, {1234}}, {7, {1}}}, 0, 0, 1640, {{1638, "12.34"}}, {{3, 7, 1}, {3, 0, 1}}},
    {"turbidity", 208, {{0, {1234}}, {7, {0}}}, 0, 0, 1640, {{1638, "123.4"}}, {{3, 7, 1}, {3, 0, 1}}},
    {"turbidity", 208, {{1, {0xFF38}}}, 0, 0, 1641, {{1639, "-20.0"}}, {{3, 1, 1}}},
    {"residual-chlorine", 211, {{0, {150}}}, 0, 0, 1656, {{1655, "1.50"}}, {{3, 0, 1}}},
    {"ammonia", 212, {{0, {250}}, {3, {100}}}, 0, 0, 1661, {{1658, "2.50"}}, {{3, 3, 1}, {3, 0, 1}}},
    {"ammonia", 212, {{0, {250}}, {3, {10}}}, 0, 0, 1661, {{1658, "25.0"}}, {{3, 3, 1}, {3, 0, 1}}},
    {"ammonia", 212, {{0, {0xFFF6}}, {3, {10}}}, 0, 0, 1661, {{1658, "-1.0"}}, {{3, 3, 1}, {3, 0, 1}}},
    {"ammonia", 212, {{1, {712}}}, 0, 0, 1662, {{1659, "7.12"}}, {{3, 1, 1}}},
    {"ammonia", 212, {{2, {235}}}, 0, 0, 1663, {{1660, "23.5"}}, {{3, 2, 1}}},
    {"cod", 224, {{0, {256}}}, 0, 0, 1727, {{1725, "25.6"}}, {{3, 0, 1}}},
    {"cod", 224, {{2, {123}}}, 0, 0, 1729, {{1726, "12.3"}}, {{3, 2, 1}}},
    {"cod", 224, {{81, {0xFFFB}}}, 0, 0, 1745, {{1744, "-0.5"}}, {{3, 81, 1}}},
    {"cod", 224, {{98, {0x3F80, 0x0000}}}, 0, 0, 1742, {{1741, "1.000000"}}, {{3, 98, 2}}},
    {"cod", 224, {{4609, {3}}}, 0, 0, 1751, {{1750, "3"}}, {{3, 4609, 1}}},
    {"cleaning-bracket", 227, {{0, {45}}}, 0, 0, 1746, {{1744, "45"}}, {{3, 0, 1}}},
    {"cleaning-bracket", 227, {{1, {2}}}, 0, 0, 1748, {{1745, "2"}}, {{3, 1, 1}}},
    {"suspended-solids", 231, {{0, {0x4318, 0x999A}}}, 0, 0, 1784, {{1783, "152.600006"}}, {{3, 0, 2}}},
    {"suspended-solids", 231, {{4608, {30}}}, 0, 0, 1798, {{1797, "30"}}, {{3, 4608, 1}}},
    {"chlorophyll", 232, {{2, {56}}}, 0, 0, 1808, {{1805, "5.6"}}, {{3, 2, 1}}},
    {"chlorophyll", 232, {{96, {100}}}, 0, 0, 1814, {{1813, "1.00"}}, {{3, 96, 1}}},
    {"blue-green-algae", 233, {{0, {0x4496, 0x0000}}}, 0, 0, 1820, {{1819, "1200.000000"}}, {{3, 0, 2}}},
    {"blue-green-algae", 233, {{80, {0xFFFE}}}, 0, 0, 1825, {{1824, "-2"}}, {{3, 80, 1}}},
    // Before a range is chosen the ion probe reads in tenths, as every range but the first.
    {"ion", 234, {{0, {1234}}}, 0, 0, 1835, {{1834, "123.4"}}, {{3, 0, 1}}},
    {"ion", 234, {{0, {1234}}}, 1833, 0, 1835, {{1834, "12.34"}}, {{3, 0, 1}}},
    {"ion", 234, {{0, {1234}}}, 1833, 2, 1835, {{1834, "123.4"}}, {{3, 0, 1}}},
    {"ec-salinity", 279, {{0, {0x0001, 0x0000, 235, 7}}}, 0, 0, 2245,
     {{2243, "65536"}, {1054, "23.5"}, {2244, "0.7"}}, {{3, 0, 2}, {3, 2, 1}, {3, 3, 1}}},
    {"ec-salinity", 279, {{81, {0xFFFF, 0xFFF4}}}, 0, 0, 2250, {{2249, "-12"}}, {{3, 81, 2}}},
    {"ec-salinity", 279, {{83, {0x3CA3, 0xD70A}}}, 0, 0, 2253, {{2252, "0.020000"}}, {{3, 83, 2}}},
    {"orp", 280, {{0, {0xFF88, 235}}}, 0, 0, 2248, {{2246, "-120"}, {2247, "23.5"}},
     {{3, 0, 1}, {3, 1, 1}}},
    {"water-gauge", 193, {{100, {2}}}, 0, 0, 1426, {{1425, "倾斜测量"}}, {{3, 100, 1}}},
    {"water-gauge", 193, {{99, {5}}}, 0, 0, 1670, {{1669, "5"}}, {{3, 99, 1}}},
    {"water-gauge", 193, {{2, {1}}}, 0, 0, 1432, {{1428, "有水"}}, {{3, 2, 1}}},
    {"water-gauge", 193, {{2, {0}}}, 0, 0, 1432, {{1428, "无水"}}, {{3, 2, 1}}},
    {"water-gauge", 193, {{2, {7}}}, 0, 0, 1432, {{1428, "err"}}, {{3, 2, 1}}},
    {"water-gauge", 193, {{1, {0xFFF6}}}, 0, 0, 1434, {{1430, "-1.0"}}, {{3, 1, 1}}},
    {"water-gauge", 193, {{106, {0x3FC0, 0x0000}}}, 0, 0, 1441, {{1437, "1.50"}}, {{3, 106, 2}}},
    {"water-gauge", 193, {{117, {2}}}, 0, 0, 1471, {{1477, "0-5V"}}, {{3, 117, 1}}},
    {"water-gauge", 193, {{109, {1}}}, 0, 0, 1463, {{1459, "关联继电器"}}, {{3, 109, 1}}},
    {"water-gauge", 193, {{111, {40}}}, 0, 0, 1475, {{1470, "40"}}, {{3, 111, 1}}},
    {"tilt", 197, {{0, {0xFFF6}}}, 0, 0, 1579, {{1576, "-0.10"}}, {{3, 0, 1}}},
    {"tilt", 197, {{2, {8990}}}, 0, 0, 1666, {{1665, "89.90"}}, {{3, 2, 1}}},
    {"tilt", 197, {{3, {0xCFC7}}}, 1584, 1, 1579, {{1576, "-12.345"}}, {{3, 3, 1}}},
    {"tilt", 197, {{4, {452}}}, 1584, 1, 1580, {{1577, "0.452"}}, {{3, 4, 1}}},
    {"tilt", 197, {{82, {102}}}, 0, 0, 1581, {{1578, "垂直安装"}}, {{3, 82, 1}}},
    {"ph", 200, {{0, {686}}}, 0, 0, 1590, {{1589, "6.86"}}, {{3, 0, 1}}},
    {"ph", 200, {{1, {0xFF38}}}, 0, 0, 1592, {{1054, "-20.0"}}, {{3, 1, 1}}},
    {"ec", 203, {{0, {1234}}}, 0, 0, 1614, {{1611, "1234"}}, {{3, 0, 1}}},
    {"ec", 203, {{0, {1234}}}, 1619, 2, 1614, {{1611, "12.34"}}, {{3, 0, 1}}},
    {"ec", 203, {{0, {1234}}}, 1619, 3, 1614, {{1611, "1.234"}}, {{3, 0, 1}}},
    {"ec", 203, {{82, {0x3CA3, 0xD70A}}}, 0, 0, 1618, {{1617, "0.020000"}}, {{3, 82, 2}}},
};
// clang-format on

// Each button reads what its row names, and only that, and shows it as the row's format says.
TEST(WaterPages, EveryReadShowsItsRegisters) {
    // The rows that share a register value show where the scale comes from. Turbidity 1234 becomes
    // "123", "12.34" or "123.4" as register 7 holds 2, 1 or 0. Ammonia 250 is divided by register
    // 3, giving "2.50" for 100 and "25.0" for 10. On the EC page the combo decides: 1234 stays
    // "1234" at first and reads "1.234" with item 3.
    DeviceSwitch devices;
    for (const ReadCase& c : kReads) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " button " << c.button);
        SimulatedDevice& link = devices.For(c.profile);
        ASSERT_TRUE(link.Ready());
        for (const Words& w : c.device)
            link.device.SetRegisters(w.reg, w.values);
        TestPage page(c.page);
        // The model gets the selection before the page is told of it, so the handler sees the new
        // item. Without this step the ion page would show 1234 as "123.4" even for the first
        // range, which has to give "12.34".
        if (c.combo != 0) {
            page.Model().SetSelection(c.combo, c.item);
            page.page->OnSelectionChanged(c.combo);
        }
        // A marker no device value can produce, so an edit the click leaves untouched cannot pass
        // by accident. For a combo, Shown looks at the selected item instead.
        for (const auto& [field, text] : c.shown)
            page.Model().SetText(field, "stale");
        // Cleared last, after the setup, so that the comparison below sees only the click's own
        // traffic.
        link.device.ClearLog();

        page.Click(c.button);

        for (const auto& [field, text] : c.shown)
            EXPECT_EQ(Shown(page.Model(), field), text) << field;
        EXPECT_TRUE(page.messages.Messages().empty());
        // Order counts as well as content: turbidity passes only when the scale in register 7 is
        // asked for before the value in register 0. An extra read in between fails too.
        EXPECT_EQ(link.Requests(c.requests.size()), c.requests);
    }
}

// One click that writes. The device registers matter only where the page takes a scale from the
// probe before sending; most rows leave them empty. A row types text into field, picks a combo
// item, does both or does neither, and a 0 id skips that step.
struct WriteCase {
    const char* profile;
    int page;
    std::vector<Words> device;
    int combo;  // selected before the click (0: none)
    int item;
    int field;  // typed into (0: none)
    const char* text;
    int button;
    const char* frame;  // the last request, CRC included
    FormMessage message;
};

// clang-format off
const WriteCase kWrites[] = {
    {"dissolved-oxygen", 207, {}, 0, 0, 0, "", 1636, "01 06 10 10 00 01 4D 0F", kWritten},
    {"dissolved-oxygen", 207, {}, 0, 0, 0, "", 1637, "01 06 10 10 00 02 0D 0E", kWritten},
    {"turbidity", 208, {}, 0, 0, 0, "", 1643, "01 10 10 10 00 02 04 00 01 00 00 6E A3", kWritten},
    {"turbidity", 208, {}, 0, 0, 0, "", 1644, "01 10 10 10 00 02 04 00 02 00 01 5F 63", kWritten},
    {"residual-chlorine", 211, {}, 0, 0, 0, "", 1658, "01 10 10 00 00 02 04 00 01 00 00 6F AF", kWritten},
    {"residual-chlorine", 211, {}, 0, 0, 1659, "1.25", 1660,
     "01 10 10 00 00 02 04 00 02 00 7D 5F 8E", kWritten},
    // The ammonia calibration's factor is read from register 3 just before.
    {"ammonia", 212, {{3, {100}}}, 0, 0, 1665, "1.5", 1666,
     "01 10 12 00 00 02 04 00 01 00 96 F6 A1", kWritten},
    {"ammonia", 212, {{3, {10}}}, 0, 0, 1667, "1.5", 1668,
     "01 10 12 00 00 02 04 00 02 00 0F C6 CB", kWritten},
    {"ammonia", 212, {}, 0, 0, 0, "", 1669, "01 06 00 80 5A 5A 32 B9", kWritten},
    {"ammonia", 212, {}, 0, 0, 0, "", 1670, "01 06 00 80 55 AA 37 0D", kWritten},
    {"cod", 224, {}, 0, 0, 0, "", 1731, "01 06 12 02 00 01 EC B2", kWritten},
    {"cod", 224, {}, 0, 0, 1732, "1.5", 1734, "01 06 00 50 00 0F C9 DF", kWritten},
    {"cleaning-bracket", 227, {}, 0, 0, 0, "", 1750, "01 06 00 02 00 00 28 0A", kWritten},
    {"suspended-solids", 231, {}, 0, 0, 0, "", 1845, "01 06 12 02 00 01 EC B2", kWritten},
    {"ion", 234, {}, 0, 0, 1839, "1.5", 1841, "01 10 11 00 00 02 04 00 03 00 0F 83 FB", kWritten},
    {"ion", 234, {}, 1833, 0, 1840, "1.5", 1842, "01 10 11 00 00 02 04 00 04 00 96 F2 50", kWritten},
    {"ion", 234, {}, 1833, 2, 1840, "1.5", 1842, "01 10 11 00 00 02 04 00 04 00 0F 32 3A", kWritten},
    {"ion", 234, {}, 0, 0, 0, "", 1843, "01 06 00 80 5A 5A 32 B9", kWritten},
    {"ec-salinity", 279, {}, 0, 0, 2255, "1413", 2257,
     "01 10 01 20 00 03 06 00 01 00 00 05 85 1C 25", kWrittenWide},
    {"ec-salinity", 279, {}, 0, 0, 2258, "0", 2260,
     "01 10 01 20 00 03 06 00 02 00 00 00 00 9A D6", kWrittenWide},
    {"ec-salinity", 279, {}, 0, 0, 2249, "-12", 2251,
     "01 10 00 51 00 02 04 FF FF FF F4 77 0C", kWrittenWide},
    {"orp", 280, {}, 0, 0, 2250, "-120", 2252, "01 10 01 20 00 02 04 00 01 FF 88 EC 71", kWrittenWide},
    {"ph", 200, {}, 0, 0, 1593, "6.86", 1595, "01 10 01 20 00 02 04 00 01 02 AE 2D 3B", kWrittenWide},
    {"ph", 200, {}, 0, 0, 1594, "9.18", 1057, "01 10 01 20 00 02 04 00 02 03 96 DD 79", kWrittenWide},
    {"ec", 203, {}, 1619, 2, 1622, "12.34", 1621,
     "01 10 01 10 00 02 04 00 04 04 D2 3C 6F", kWrittenWide},
    {"ec", 203, {}, 0, 0, 1617, "0.02", 1616, "01 10 00 52 00 02 04 3C A3 D7 0A 54 CF", kWrittenWide},
    {"tilt", 197, {}, 1583, 0, 0, "", 1585, "01 06 00 53 00 67 38 31", kWritten},
    {"tilt", 197, {}, 1583, 1, 0, "", 1585, "01 06 00 54 00 52 49 E7", kWritten},
    {"tilt", 197, {}, 1578, 1, 0, "", 1582, "01 06 00 52 00 66 A8 31", kWritten},
    {"water-gauge", 193, {}, 0, 0, 1669, "50", 1671, "01 06 00 63 00 32 F8 01", kWritten},
    {"water-gauge", 193, {}, 1477, 2, 0, "", 1472, "01 06 00 75 00 03 D8 11", kWritten},
    {"water-gauge", 193, {}, 1425, 2, 0, "", 1427, "01 06 00 64 00 02 49 D4", kWritten},
    {"water-gauge", 193, {}, 0, 0, 1437, "2.5", 1442,
     "01 10 00 6A 00 02 04 40 20 00 00 61 F2", kWrittenWide},
};
// clang-format on

// Sets, commands and calibrations send exactly these frames and say how it went.
TEST(WaterPages, EveryWriteSendsItsFrame) {
    // The ammonia rows show how a frame comes about. With register 3 at 100, "1.5" is sent as 150,
    // the 00 96 before the CRC; with 10 it is sent as 15, the 00 0F. The ion page does the same
    // from its combo: the first range sends 00 96, the third 00 0F. The frames are Modbus RTU, so
    // the CRC's low byte comes first.
    DeviceSwitch devices;
    for (const WriteCase& c : kWrites) {
        SCOPED_TRACE(TypedCaseName(c.page, c.button, c.text));
        SimulatedDevice& link = devices.For(c.profile);
        ASSERT_TRUE(link.Ready());
        for (const Words& w : c.device)
            link.device.SetRegisters(w.reg, w.values);
        // A new page for each row, so no selection or typed text from the row before can reach
        // this one's frame.
        TestPage page(c.page);
        // The choice may set the scale of the typed value or be the value itself. On the EC page
        // item 2 turns "12.34" into 1234, sent as 04 D2; on the tilt page the mounting combo alone
        // decides what is written.
        if (c.combo != 0) {
            page.Model().SetSelection(c.combo, c.item);
            page.page->OnSelectionChanged(c.combo);
        }
        if (c.field != 0)
            page.Model().SetText(c.field, c.text);
        link.device.ClearLog();

        page.Click(c.button);

        // The whole list is compared, so a second message fails the test as surely as a wrong one.
        EXPECT_EQ(page.Reports(), std::vector<FormMessage>{c.message});
        // Asserted because back() on an empty log would be undefined behaviour.
        ASSERT_TRUE(link.device.WaitForLog(1, std::chrono::seconds(2)));
        const std::vector<sim::LogEntry> log = link.device.Log();
        // Only the last request is compared, since some writes are preceded by a read: the ammonia
        // calibration first asks for register 3, and that request is not part of the expected
        // frame.
        EXPECT_EQ(log.back().request, Bytes(c.frame));
    }
}

// clang-format off
const RefusedSetCase kRefusals[] = {
    // A point needs a value, and one its 16 bits can carry.
    {"residual-chlorine", 211, 1660, 1659, "", kEmpty},
    {"residual-chlorine", 211, 1660, 1659, "0", kEmpty},
    {"residual-chlorine", 211, 1660, 1659, "abc", kEmpty},
    {"residual-chlorine", 211, 1660, 1659, "655.36", kInputError},
    {"residual-chlorine", 211, 1662, 1661, "700", kInputError},
    // A negative point would reach the device as a value near 655.35.
    {"residual-chlorine", 211, 1662, 1661, "-2", kInputError},
    {"ph", 200, 1057, 1594, "-2", kInputError},
    {"ion", 234, 1841, 1839, "7000", kInputError},
    // The PH point is refused when its 16 bits would be 0.
    {"ph", 200, 1595, 1593, "655.36", kEmpty},
    {"ph", 200, 1595, 1593, "700", kInputError},
    {"ph", 200, 1057, 1594, "", kEmpty},
    // A standard solution is a number; a text that is none is not a zero standard.
    {"ec-salinity", 279, 2257, 2255, "", kEmpty},
    {"ec-salinity", 279, 2257, 2255, "abc", kEmpty},
    {"ec-salinity", 279, 2260, 2258, "12a", kEmpty},
    {"orp", 280, 2252, 2250, "", kEmpty},
    {"orp", 280, 2253, 2251, "70000", kInputError},
    {"ec", 203, 1616, 1617, "0", kEmpty},
    {"ec", 203, 1616, 1617, "", kEmpty},
    {"ec", 203, 1621, 1622, "0", kEmpty},
    {"ec", 203, 1621, 1622, "70000", kInputError},
    // A gauge has 1 to 50 sections.
    {"water-gauge", 193, 1671, 1669, "-5", kInputError},
    {"water-gauge", 193, 1671, 1669, "0", kInputError},
    {"water-gauge", 193, 1671, 1669, "51", kInputError},
    {"water-gauge", 193, 1671, 1669, "abc", kInputError},
    {"water-gauge", 193, 1466, 1467, "-1", kInputError},
    // No calibration or mounting chosen: nothing to send, and no success to tell.
    {"tilt", 197, 1585, 0, "", kInputError},
    {"tilt", 197, 1582, 0, "", kInputError},
};
// clang-format on

TEST(WaterPages, RefusedInputSendsNothing) {
    // The limits follow from the scaled value having to fit 16 bits. At two decimals "655.36"
    // becomes 65536, one more than fits, and "-2" becomes -200, which as 16 bits would read 65336.
    // The PH point treats "655.36" as empty because its low 16 bits are 0, while "700" becomes
    // 70000, leaves 4464 there and is an input error. The tilt rows name no field: there the combo
    // was never set.
    ExpectSetsRefused(kRefusals);
}

// When register 7 does not answer, the turbidity is not shown at some guessed scale: the
// field stays empty, the button says why, and the value register is not even asked.
TEST(WaterPages, TurbidityWithoutItsScaleIsAFailedRead) {
    SimulatedDevice link("turbidity");
    ASSERT_TRUE(link.Ready());
    // Only register 7 is silent. The value and temperature registers still answer, so an empty
    // turbidity field can come only from the missing scale.
    link.device.SetRegisterFault(7, sim::Fault::NoReply());
    TestPage page(208);
    // A believable old reading, so the test shows that a failed read clears it and does not leave
    // it looking current.
    page.Model().SetText(1638, "12.34");

    page.Click(1640);
    EXPECT_EQ(page.Model().Text(1638), "");
    EXPECT_EQ(page.messages.Messages(), std::vector<FormMessage>{kNoReply});

    // The button's message is dropped here so that the last message check speaks for the refresh
    // alone.
    page.messages.Clear();
    page.Model().SetText(1638, "12.34");
    // The temperature must still arrive, 235 shown as "23.5": one failed field does not stop the
    // refresh from going on to the next.
    link.device.SetRegister(1, 235);
    link.device.ClearLog();
    page.page->Refresh();
    EXPECT_EQ(page.Model().Text(1638), "");
    EXPECT_EQ(page.Model().Text(1639), "23.5");
    EXPECT_TRUE(page.messages.Messages().empty());
    // The frame is a read of one register at address 0, the turbidity value. The log was cleared
    // just before the refresh, so each entry examined here belongs to it.
    for (const sim::LogEntry& e : link.device.Log())
        EXPECT_NE(e.request, Bytes("01 03 00 00 00 01 84 0A")) << "register 0 was read";
}

// The ammonia calibration takes its factor from register 3: when that fails, no calibration
// ten times off reaches the device.
TEST(WaterPages, AmmoniaCalibrationWithoutItsScaleSendsNothing) {
    SimulatedDevice link("ammonia");
    ASSERT_TRUE(link.Ready());
    // The probe does answer, but with a damaged checksum, so the page holds a reply it must not
    // take a factor from.
    link.device.SetRegisterFault(3, sim::Fault::BadCrc());
    TestPage page(212);
    page.Model().SetText(1665, "1.5");
    link.device.ClearLog();

    page.Click(1666);

    EXPECT_EQ(page.messages.Messages(),
              (std::vector<FormMessage>{{"设备校验值错误", "警告", MessageIcon::Exclamation}}));
    // The result is not checked here because the size assertion below fails anyway if nothing was
    // logged.
    link.device.WaitForLog(1, std::chrono::seconds(2));
    const std::vector<sim::LogEntry> log = link.device.Log();
    // Exactly one request, the read of register 3. A calibration sent after it would be a second
    // entry, and the assertion also guards the access to log[0].
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].request, Bytes("01 03 00 03 00 01 74 0A"));
    // 4608 is 0x1200, where the calibration frames in kWrites begin. A calibration that got
    // through would have left 1 in the first register and the scaled point in the second, so two
    // zeros show that the device's own state is untouched too.
    EXPECT_EQ(link.device.GetRegisters(4608, 2), (std::vector<std::uint16_t>{0, 0}));
}

// Like a read row but without button or combo: the page is refreshed as it stands after being
// built, and the order of requests is again part of what is expected.
struct RefreshCase {
    const char* profile;
    int page;
    std::vector<Words> device;
    std::vector<std::pair<int, const char*>> shown;
    std::vector<SimulatedDevice::Request> requests;
};

// clang-format off
const RefreshCase kRefreshes[] = {
    {"dissolved-oxygen", 207, {{0, {0x42BE, 0x999A, 0x4104, 0x0000, 0x41BC, 0x0000}}},
     {{1630, "95.300003"}, {1632, "8.250000"}, {1631, "23.500000"}}, {{3, 0, 2}, {3, 2, 2}, {3, 4, 2}}},
    {"turbidity", 208, {{0, {1234, 235}}, {7, {1}}}, {{1638, "12.34"}, {1639, "23.5"}},
     {{3, 7, 1}, {3, 0, 1}, {3, 1, 1}}},
    {"ammonia", 212, {{0, {250, 712, 235, 10}}}, {{1658, "25.0"}, {1659, "7.12"}, {1660, "23.5"}},
     {{3, 3, 1}, {3, 0, 1}, {3, 1, 1}, {3, 2, 1}}},
    {"ec-salinity", 279, {{0, {0, 1413, 235, 7}}}, {{2243, "1413"}, {1054, "23.5"}, {2244, "0.7"}},
     {{3, 0, 2}, {3, 2, 1}, {3, 3, 1}}},
    // The water gauge and the PH probe read their live registers in one block.
    {"water-gauge", 193, {{0, {135, 185, 1}}}, {{1429, "135"}, {1430, "18.5"}, {1428, "有水"}},
     {{3, 0, 3}}},
    {"ph", 200, {{0, {686, 0xFF38}}}, {{1589, "6.86"}, {1054, "-20.0"}}, {{3, 0, 2}}},
    {"tilt", 197, {{0, {123, 0xFFD3, 8990}}}, {{1576, "1.23"}, {1577, "-0.45"}, {1665, "89.90"}},
     {{3, 0, 1}, {3, 1, 1}, {3, 2, 1}}},
    {"ec", 203, {{0, {1413, 235}}}, {{1611, "1413"}, {1612, "23.5"}}, {{3, 0, 1}, {3, 1, 1}}},
};
// clang-format on

TEST(WaterPages, RefreshReadsTheLiveValues) {
    for (const RefreshCase& c : kRefreshes) {
        SCOPED_TRACE(c.page);
        // Each row gets its own simulated device, so registers set for one page cannot supply a
        // value to the next.
        SimulatedDevice link(c.profile);
        ASSERT_TRUE(link.Ready());
        for (const Words& w : c.device)
            link.device.SetRegisters(w.reg, w.values);
        TestPage page(c.page);
        link.device.ClearLog();

        // Called directly, so the test needs neither a checked live box nor any waiting for a
        // timer.
        page.page->Refresh();

        for (const auto& [field, text] : c.shown)
            EXPECT_EQ(page.Model().Text(field), text) << field;
        // This tells a block read from single ones. The water gauge must fetch 135, 185 and 1 with
        // the one request {3, 0, 3}, while the tilt page must send three requests of one register
        // each, though both show three values.
        EXPECT_EQ(link.Requests(c.requests.size()), c.requests);
        EXPECT_TRUE(page.messages.Messages().empty());
    }
}

// The block refreshes take only a whole reply: a short one empties the fields, quietly.
TEST(WaterPages, BlockRefreshRefusesAShortReply) {
    // These are the two pages in kRefreshes that fetch several values with one block request, so a
    // single short reply affects all their live fields together.
    const std::pair<const char*, int> pages[] = {{"water-gauge", 193}, {"ph", 200}};
    for (const auto& [profile, resource] : pages) {
        SCOPED_TRACE(resource);
        SimulatedDevice link(profile);
        ASSERT_TRUE(link.Ready());
        link.device.SetFault(sim::Fault::ShortReply());
        TestPage page(resource);
        // The fields are taken from the page's own description, so one added to its refresh list
        // is covered here without a change to the test.
        const LiveDesc& live = PageCatalog::Instance().Find(resource)->live;
        for (int field : live.refresh)
            page.Model().SetText(field, "stale");

        page.page->Refresh();

        for (int field : live.refresh)
            EXPECT_EQ(page.Model().Text(field), "") << field;
        // Unlike a button, a refresh reports no failure; the emptied fields are the only sign of
        // it.
        EXPECT_TRUE(page.messages.Messages().empty());
    }
}

// High precision reads X and Y in thousandths from 3 and 4 and has no Z: the row is hidden
// and its field stays empty; standard precision brings it back.
TEST(WaterPages, TiltPrecisionSwitchesRegistersAndTheZRow) {
    SimulatedDevice link("tilt");
    ASSERT_TRUE(link.Ready());
    // 0xCFC7 is 53191 unsigned and -12345 as a signed 16-bit value, shown in thousandths as
    // "-12.345"; 452 becomes "0.452".
    link.device.SetRegisters(3, {0xCFC7, 452});
    TestPage page(197);
    // A new page starts in standard precision with the Z field visible, the state the last step
    // has to restore.
    EXPECT_EQ(page.Model().Selection(1584), 0);
    EXPECT_TRUE(page.Model().Visible(1665));

    page.Model().SetSelection(1584, 1);
    page.page->OnSelectionChanged(1584);
    // The whole row has to go, not just the field: 1666 is the button that reads 1665, and the
    // other two ids are hidden along with them.
    for (int id : {2205, 1665, 2206, 1666})
        EXPECT_FALSE(page.Model().Visible(id)) << id;
    // Filled while hidden, because the refresh must clear the field even when nobody can see it;
    // otherwise an old Z value would reappear with the row.
    page.Model().SetText(1665, "stale");
    link.device.ClearLog();
    page.page->Refresh();
    EXPECT_EQ(page.Model().Text(1576), "-12.345");
    EXPECT_EQ(page.Model().Text(1577), "0.452");
    EXPECT_EQ(page.Model().Text(1665), "");
    // Two requests and no third: in high precision the refresh must not ask for a Z register at
    // all.
    EXPECT_EQ(link.Requests(2), (std::vector<SimulatedDevice::Request>{{3, 3, 1}, {3, 4, 1}}));

    page.Model().SetSelection(1584, 0);
    page.page->OnSelectionChanged(1584);
    EXPECT_TRUE(page.Model().Visible(1665));
}

// A mounting value the page has no item for leaves no earlier choice showing as if read.
TEST(WaterPages, TiltUnknownMountingClearsTheSelection) {
    SimulatedDevice link("tilt");
    ASSERT_TRUE(link.Ready());
    // 100 matches no item of the mounting combo; 102, for instance, is the value that selects
    // "垂直安装".
    link.device.SetRegister(82, 100);
    TestPage page(197);
    // An item is selected beforehand so that a page which merely ignored the unknown value would
    // still show it and fail.
    page.Model().SetSelection(1578, 0);

    page.Click(1581);

    // -1 means that no item is selected. The read itself succeeded, so no message is expected
    // either.
    EXPECT_EQ(page.Model().Selection(1578), -1);
    EXPECT_TRUE(page.messages.Messages().empty());
}

// The section count's buttons stay usable while the water gauge's box is checked.
TEST(WaterPages, WaterGaugeLiveBoxSparesTheSectionCount) {
    SimulatedDevice link("water-gauge");
    ASSERT_TRUE(link.Ready());
    TestPage page(193);
    // The click stands for the user's action and does not set the check mark itself, so the model
    // has to hold the new state before the page handles the click.
    page.Model().SetChecked(1435, true);
    page.Click(1435);
    EXPECT_FALSE(page.Model().Enabled(1426));
    EXPECT_FALSE(page.Model().Enabled(1476));
    // 1670 reads the section count and 1671 writes it, both through field 1669. They are left out
    // of what the box disables, while a read button such as 1426 is switched off.
    EXPECT_TRUE(page.Model().Enabled(1670));
    EXPECT_TRUE(page.Model().Enabled(1671));
}

}  // namespace
