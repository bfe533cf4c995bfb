/*
 * Describes three vibration pages as data: which register fills which field, which buttons read or
 * write it, and what the live box affects. Small helpers fix the number formats, so that a
 * quantity is read alike on the three pages. Two of the pages also get classes that override
 * Layout, because one query button there serves ten values. AddVibrationPages registers a factory
 * for those two and adds the description of each page to the catalog.
 */
#include "vibration.h"

#include <memory>

#include "generic_page.h"
#include "page_catalog.h"
#include "page_rows.h"

namespace {

constexpr int kSinglePage = 220;
constexpr int kTriaxialPage = 223;
constexpr int kSpectrumPage = 225;

// Temperatures and velocities are signed tenths; displacements and accelerations are
// magnitudes, unsigned tenths.
ReadSpec Signed(std::uint16_t reg) {
    // Raw 0xFFFB is -5 and shows as -0.5.
    return S16(reg, 0.1, 1);
}
ReadSpec Magnitude(std::uint16_t reg) {
    // Raw 40000 shows as 4000.0; read signed it would turn negative.
    return ScaledU16(reg, 0.1, 1);
}

// A value filled by the page's one "查询" button or its refresh.
RowDesc Value(std::string label, std::string unit, int field, ReadSpec read) {
    // Query id 0 means that the row has no button of its own; RowLine then draws none.
    return QueryRow(std::move(label), std::move(unit), field, 0, read);
}

// A calibration coefficient: a float in two registers, first register high, shown with six
// decimals. These pages report a written coefficient like a 16-bit write.
RowDesc Coefficient(std::string label, int field, int query, int set, std::uint16_t reg) {
    // The report is replaced before the spec goes into the row, which leaves the register and the
    // encoding from WriteFloat as they are.
    WriteSpec write = WriteFloat(reg);
    write.report = WriteMessages(MessageIcon::Information);
    return SetRow(std::move(label), "", field, query, set, Float(reg), write);
}

// The temperature calibration: signed tenths in register 80.
RowDesc TemperatureCalibration(std::string label, int field, int query, int set) {
    // The read scale 0.1 and the write factor 10 must stay inverse: 2.5 is sent as 25 and reads
    // back as 2.5.
    return SetRow(std::move(label), "", field, query, set, Signed(80), Scaled16(80, 10));
}

// Both ends are included when the step lands on them: 1724 to 1760 by 2 gives 19 ids. An empty
// list results when first is above last.
std::vector<int> Range(int first, int last, int step = 1) {
    std::vector<int> ids;
    for (int id = first; id <= last; id += step)
        ids.push_back(id);
    return ids;
}

// Keeps the order of the parts and does not drop duplicates, so the ranges passed in should not
// overlap.
std::vector<int> Joined(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> ids;
    for (const std::vector<int>& p : parts)
        ids.insert(ids.end(), p.begin(), p.end());
    return ids;
}

// The single-axis sensor keeps its coefficients at the Z positions of the three-axis block.
// Acceleration is a magnitude: the button and the refresh both read it unsigned.
PageDescription SinglePage() {
    // The button ids do not follow the row order. The range 1715 to 1724 in the live box covers
    // the velocity and displacement calibration buttons and also the velocity and temperature
    // queries, 1723 and 1724.
    PageDescription d;
    d.resource = kSinglePage;
    d.rows = {
        QueryRow("温度", "℃", 1710, 1724, Signed(0)),
        QueryRow("速度", "mm/s", 1054, 1723, Signed(1)),
        QueryRow("位移", "μm", 1055, 1711, Magnitude(2)),
        QueryRow("加速度", "m/s2", 1061, 1725, Magnitude(3)),
        TemperatureCalibration("温度校准值", 1056, 1713, 1714),
        Coefficient("速度校准值A", 1057, 1715, 1716, 104),
        Coefficient("速度校准值B", 1058, 1717, 1718, 106),
        Coefficient("位移校准值A", 1059, 1719, 1720, 116),
        Coefficient("位移校准值B", 1060, 1721, 1722, 118),
        Coefficient("加速度校准值A", 1062, 1726, 1727, 128),
        Coefficient("加速度校准值B", 1063, 1728, 1729, 130),
    };
    // The acceleration query and the temperature calibration stay usable while live.
    d.live = LiveBox(1712, "自动", Joined({{1711}, Range(1715, 1724), Range(1726, 1729)}),
                     {1710, 1054, 1055, 1061});
    return d;
}

constexpr int kTriaxialQuery = 1721;

// Each coefficient takes two registers, so the addresses go up by two: velocity from 96,
// displacement from 108, acceleration from 120, each with A and B for X, Y and Z. B of the Z
// displacement is 108 + 2 * 4 + 2 = 118.
PageDescription TriaxialPage() {
    PageDescription d;
    d.resource = kTriaxialPage;
    d.rows = {
        Value("温度", "℃", 1714, Signed(0)),
        Value("X轴速度", "mm/s", 1715, Signed(1)),
        Value("Y轴速度", "mm/s", 1717, Signed(2)),
        Value("Z轴速度", "mm/s", 1719, Signed(3)),
        Value("X轴位移", "μm", 1716, Magnitude(4)),
        Value("Y轴位移", "μm", 1718, Magnitude(5)),
        Value("Z轴位移", "μm", 1720, Magnitude(6)),
        Value("X轴加速度", "m/s2", 1761, Magnitude(10)),
        Value("Y轴加速度", "m/s2", 1762, Magnitude(11)),
        Value("Z轴加速度", "m/s2", 1763, Magnitude(12)),
        Coefficient("X轴速度校准值A", 1723, 1724, 1057, 96),
        Coefficient("X轴速度校准值B", 1725, 1726, 1058, 98),
        Coefficient("Y轴速度校准值A", 1727, 1728, 1059, 100),
        Coefficient("Y轴速度校准值B", 1729, 1730, 1060, 102),
        Coefficient("Z轴速度校准值A", 1731, 1732, 1061, 104),
        Coefficient("Z轴速度校准值B", 1733, 1734, 1062, 106),
        Coefficient("X轴位移校准值A", 1735, 1736, 1063, 108),
        Coefficient("X轴位移校准值B", 1737, 1738, 1064, 110),
        Coefficient("Y轴位移校准值A", 1739, 1740, 1065, 112),
        Coefficient("Y轴位移校准值B", 1741, 1742, 1066, 114),
        Coefficient("Z轴位移校准值A", 1743, 1744, 1067, 116),
        Coefficient("Z轴位移校准值B", 1745, 1746, 1068, 118),
        TemperatureCalibration("温度校准", 1747, 1748, 1069),
        Coefficient("X轴加速度校准值A", 1749, 1750, 1070, 120),
        Coefficient("X轴加速度校准值B", 1751, 1752, 1071, 122),
        Coefficient("Y轴加速度校准值A", 1753, 1754, 1072, 124),
        Coefficient("Y轴加速度校准值B", 1755, 1756, 1073, 126),
        Coefficient("Z轴加速度校准值A", 1757, 1758, 1074, 128),
        Coefficient("Z轴加速度校准值B", 1759, 1760, 1075, 130),
    };
    // Registers 7 to 9 are not the three-axis sensor's: its accelerations are at 10 to 12.
    d.readGroups = {{kTriaxialQuery, {1714, 1715, 1717, 1719, 1716, 1718, 1720, 1761, 1762, 1763}}};
    // From 1724 to 1760 the even ids are the calibrations' query buttons and the odd ones between
    // them are edit fields, hence the step of 2. The set buttons run without gaps from 1057 to
    // 1075. The last list names the shared query button where SinglePage lists its value fields.
    d.live =
        LiveBox(1722, "自动", Joined({{kTriaxialQuery}, Range(1724, 1760, 2), Range(1057, 1075)}),
                {kTriaxialQuery});
    return d;
}

// Control ids are unique only within one page: 1741 is a calibration field on the three-axis page.
constexpr int kSpectrumQuery = 1741;

// One quantity of the grid, with the edit field of each axis.
struct GridLine {
    const char* label;
    const char* unit;
    int x, y, z;
};
// These ids must match the rows in SpectrumPage. The rows decide which register fills a field and
// the grid only where it stands: 1743, the X displacement, is filled from register 4.
const GridLine kSpectrumGrid[] = {
    {"加速度", "m/s2", 1735, 1732, 1738},
    {"速度", "mm/s", 1736, 1733, 1739},
    {"位移", "um", 1743, 1734, 1740},
};
constexpr int kSpectrumTemperature = 1737;

// Here the accelerations follow directly at registers 7 to 9, unlike on the three-axis page, so
// the two lists of values cannot be shared.
PageDescription SpectrumPage() {
    PageDescription d;
    d.resource = kSpectrumPage;
    d.rows = {
        Value("温度", "℃", kSpectrumTemperature, Signed(0)),
        Value("X轴速度", "mm/s", 1736, Signed(1)),
        Value("Y轴速度", "mm/s", 1733, Signed(2)),
        Value("Z轴速度", "mm/s", 1739, Signed(3)),
        Value("X轴位移", "um", 1743, Magnitude(4)),
        Value("Y轴位移", "um", 1734, Magnitude(5)),
        Value("Z轴位移", "um", 1740, Magnitude(6)),
        Value("X轴加速度", "m/s2", 1735, Magnitude(7)),
        Value("Y轴加速度", "m/s2", 1732, Magnitude(8)),
        Value("Z轴加速度", "m/s2", 1738, Magnitude(9)),
    };
    // The fields are listed in register order, 0 to 9, like the rows above and not like the grid.
    d.readGroups = {{kSpectrumQuery, {1737, 1736, 1733, 1739, 1743, 1734, 1740, 1735, 1732, 1738}}};
    d.live = LiveBox(1742, "自动", {kSpectrumQuery}, {kSpectrumQuery});
    return d;
}

// Draws one row as label, edit field, unit and then whichever buttons the row has.
LayoutLine RowLine(const RowDesc& row) {
    LayoutLine line = {{ControlKind::Label, 0, row.label}, {ControlKind::Edit, row.field, ""}};
    // An empty unit keeps its place, so that the buttons line up as on the generic pages.
    line.push_back({ControlKind::Label, 0, row.unit});
    if (row.readButton != 0)
        line.push_back({ControlKind::Button, row.readButton, row.readText});
    if (row.setButton != 0)
        line.push_back({ControlKind::Button, row.setButton, row.setText});
    return line;
}

// The three-axis page: the ten values with their one "查询" button, then the calibrations.
class CVibrationTriaxialPage : public CGenericPage {
  public:
    using CGenericPage::CGenericPage;

    PageLayout Layout() const override {
        PageLayout layout;
        const LiveDesc& live = description_.live;
        layout.lines.push_back({{ControlKind::CheckBox, live.box, live.caption}});
        for (const RowDesc& row : description_.rows) {
            layout.lines.push_back(RowLine(row));
            // The query button goes below the row whose field ends the read group, 1763 here.
            // Reordering the group moves the button, and a last field that no row has would leave
            // it out. The group list must not be empty, since front() needs an element.
            if (row.field == description_.readGroups.front().fields.back())
                layout.lines.push_back({{ControlKind::Button, kTriaxialQuery, "查询"}});
        }
        return layout;
    }
};

// The spectrum page: temperature, then acceleration, velocity and displacement as a grid of
// X, Y and Z.
class CVibrationSpectrumPage : public CGenericPage {
  public:
    using CGenericPage::CGenericPage;

    // Draws from the grid table and not from the rows, so a row added to SpectrumPage stays
    // invisible until it gets a place here too.
    PageLayout Layout() const override {
        PageLayout layout;
        const LiveDesc& live = description_.live;
        layout.lines.push_back({{ControlKind::CheckBox, live.box, live.caption}});
        layout.lines.push_back({{ControlKind::Label, 0, "温度"},
                                {ControlKind::Edit, kSpectrumTemperature, ""},
                                {ControlKind::Label, 0, "℃"}});
        // The empty first cell stands above the quantity names and keeps X, Y and Z over their own
        // columns.
        LayoutLine heading = {{ControlKind::Label, 0, ""}};
        for (const char* axis : {"X", "Y", "Z"})
            heading.push_back({ControlKind::Label, 0, axis, false, true});
        layout.lines.push_back(heading);
        for (const GridLine& g : kSpectrumGrid) {
            layout.lines.push_back({{ControlKind::Label, 0, g.label},
                                    {ControlKind::Edit, g.x, ""},
                                    {ControlKind::Edit, g.y, ""},
                                    {ControlKind::Edit, g.z, ""},
                                    {ControlKind::Label, 0, g.unit}});
        }
        layout.lines.push_back({{ControlKind::Button, kSpectrumQuery, "查询"}});
        return layout;
    }
};

}  // namespace

std::vector<PageDescription> VibrationPageDescriptions() {
    return {SinglePage(), TriaxialPage(), SpectrumPage()};
}

void AddVibrationPages(PageCatalog& catalog) {
    for (PageDescription& page : VibrationPageDescriptions()) {
        if (page.resource == kTriaxialPage) {
            // The lambda holds its own copy of the description, so the factory can build the page
            // repeatedly and does not depend on the loop variable.
            catalog.AddCustom(page.resource,
                              [page] { return std::make_unique<CVibrationTriaxialPage>(page); });
        }
        if (page.resource == kSpectrumPage) {
            catalog.AddCustom(page.resource,
                              [page] { return std::make_unique<CVibrationSpectrumPage>(page); });
        }
        // Must come last in the loop: the move empties the page that the captures above copy from.
        catalog.Add(std::move(page));
    }
}
