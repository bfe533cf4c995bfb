#include "pressure.h"

#include <algorithm>
#include <memory>

#include "block_transfer.h"
#include "generic_page.h"
#include "page_catalog.h"
#include "page_rows.h"

namespace {

// A unit combo whose item value + 1 shows register value `value`; the empty first item stands
// for any value beyond the list.
RowDesc UnitRow(int combo, std::vector<std::string> units) {
    RowDesc row;
    row.label = "单位";
    row.field = combo;
    ChoiceDesc choice;
    choice.items = {""};
    choice.items.insert(choice.items.end(), units.begin(), units.end());
    choice.indexOffset = 1;
    row.choice = choice;
    return row;
}

// One block read shows a transmitter's unit and values: every field is emptied and the empty
// unit item selected first, and only a reply carrying the whole block fills them. Failures are
// silent, on the read button as in the refresh.
struct UnitBlock {
    int readButton = 0;
    std::uint16_t reg = 0;
    std::uint16_t count = 0;
    int unitCombo = 0;
    std::uint16_t unitOffset = 0;
    std::vector<BlockField> fields;
};

class CUnitBlockPage : public CGenericPage {
  public:
    CUnitBlockPage(PageDescription description, UnitBlock block)
        : CGenericPage(std::move(description)), block_(std::move(block)) {}

    PageLayout Layout() const override {
        PageLayout layout = CGenericPage::Layout();
        if (!ReadButtonOnARow())
            layout.lines.push_back({{ControlKind::Button, block_.readButton, "读取"}});
        return layout;
    }

    void OnCommand(int controlId) override {
        if (controlId == block_.readButton)
            return ReadBlock();
        CGenericPage::OnCommand(controlId);
    }

    void Refresh() override { ReadBlock(); }

  private:
    // The 2088 transmitters read on their value's row; 270 has a button of its own.
    bool ReadButtonOnARow() const {
        return std::any_of(description_.rows.begin(), description_.rows.end(),
                           [&](const RowDesc& row) { return row.readButton == block_.readButton; });
    }

    void ReadBlock() {
        std::vector<std::uint16_t> words(block_.count);
        const RegisterResult result = client_.ReadRegs(block_.reg, block_.count, words.data());
        const ChoiceDesc& units = *RowByField(block_.unitCombo)->choice;
        form_.SetSelection(block_.unitCombo, units.EmptyIndex());
        ClearBlock(form_, block_.fields);
        if (!result.ok())
            return;
        const int index = units.IndexOf(words[block_.unitOffset]);
        form_.SetSelection(block_.unitCombo, index >= 0 ? index : units.EmptyIndex());
        ShowBlock(form_, block_.fields, words);
    }

    UnitBlock block_;
};

// ---- 270: the general pressure/level transmitter --------------------------------------------

std::unique_ptr<CDevicePage> GeneralPressureLevelPage() {
    PageDescription d;
    d.resource = 270;
    // The deviation is written signed, so it is shown signed: -5 reads back as -5.
    RowDesc deviation = SetRow("偏差值", "", 1056, 0, 2167, S16(12, 1.0, 0), Scaled16(12, 1));
    RowDesc fullScale = QueryRow("~", "", 1057, 0, U16(6));
    fullScale.sameLine = true;  // "零点/满点量程 [zero] ~ [full]"
    d.rows = {
        UnitRow(2166, {"MPa", "KPa", "Pa", "Bar", "MBar", "Kg/cm2", "psi", "mh2o", "mmh2o", "m",
                       "cm", "mm"}),
        QueryRow("小数点位数", "", 2170, 0, U16(3)),
        QueryRow("测量输出值", "", 1054, 0, U16(4)),
        QueryRow("零点/满点量程", "", 2171, 0, U16(5)),
        fullScale,
        deviation,
    };
    d.live = LiveBox(1435, "实时", {2168, 2167}, {});
    UnitBlock block;
    block.readButton = 2168;
    block.reg = 2;
    block.count = 11;
    block.unitCombo = 2166;
    block.unitOffset = 0;
    block.fields = {
        {2170, 1, WordFormat::U16}, {1054, 2, WordFormat::U16},  {2171, 3, WordFormat::U16},
        {1057, 4, WordFormat::U16}, {1056, 10, WordFormat::S16},
    };
    return std::make_unique<CUnitBlockPage>(std::move(d), std::move(block));
}

// ---- 272, 274: the 2088 transmitters --------------------------------------------------------

// What the pressure and the level page do not share.
struct Transmitter2088 {
    int resource;
    const char* valueLabel;
    int valueField;
    int unitCombo;
    std::vector<std::string> units;
    int unitSet, valueRead, liveBox;
    // Field, read, set of: deviation, alarm lower limit, alarm upper limit, range lower limit,
    // range upper limit.
    int parameters[5][3];
};

const Transmitter2088 kPressure2088{
    272,
    "压力值",
    2179,
    2180,
    {"Pa", "KPa", "MPa", "Kg/cm2", "mmHg", "MBar", "Bar", "psi", "mh2o", "mmh2o"},
    2181,
    2183,
    2182,
    {{2184, 2170, 2169},
     {1057, 2172, 2171},
     {1058, 2174, 2173},
     {1059, 2176, 2175},
     {1060, 2178, 2177}},
};

const Transmitter2088 kLevel2088{
    274,
    "液位值",
    2185,
    2186,
    {"m", "cm", "mm"},
    2187,
    2189,
    2188,
    {{2190, 2191, 2192},
     {2193, 2194, 2195},
     {2196, 2197, 2198},
     {2199, 2200, 2201},
     {2202, 2203, 2204}},
};

std::unique_ptr<CDevicePage> Transmitter2088Page(const Transmitter2088& t) {
    PageDescription d;
    d.resource = t.resource;
    RowDesc value = QueryRow(t.valueLabel, "", t.valueField, t.valueRead, FloatDec(0, 0));
    value.readText = "读取";
    RowDesc unit = UnitRow(t.unitCombo, t.units);
    unit.setButton = t.unitSet;
    // An empty unit item is no choice: nothing is sent for it.
    unit.write = WriteChoice(2);
    unit.write.multiple = true;
    unit.write.report = WrittenOrFailedWarning();
    d.rows = {value, unit};
    const char* labels[] = {"偏差值", "报警下限", "报警上限", "量程下限", "量程上限"};
    const std::uint16_t regs[] = {37, 35, 33, 42, 40};
    d.live = LiveBox(t.liveBox, "实时", {t.valueRead}, {});
    for (std::size_t i = 0; i < 5; ++i) {
        const int* p = t.parameters[i];
        RowDesc row =
            SetRow(labels[i], "", p[0], p[1], p[2], FloatDec(regs[i], 0), WriteFloat(regs[i]));
        row.readText = "读取";
        d.rows.push_back(row);
        d.live.disables.push_back(p[1]);
        d.live.disables.push_back(p[2]);
    }
    UnitBlock block;
    block.readButton = t.valueRead;
    block.reg = 0;
    block.count = 3;
    block.unitCombo = t.unitCombo;
    block.unitOffset = 2;
    block.fields = {{t.valueField, 0, WordFormat::Float}};
    return std::make_unique<CUnitBlockPage>(std::move(d), std::move(block));
}

// ---- 298: the capacitive level gauge --------------------------------------------------------

PageDescription CapacitiveLevelPage() {
    PageDescription d;
    d.resource = 298;
    // clang-format off
    d.rows = {
        QueryRow("电容值", "pF", 2627, 2630, FloatDec(0, 4)),
        QueryRow("液位", "mm", 2628, 2631, FloatDec(2, 1)),
        QueryRow("液位比值", "%", 2629, 2632, ScaledU16(4, 0.01, 2)),
        SetRow("量程", "m", 2634, 2635, 2636, FloatDec(80, 1), WriteFloat(80)),
        SetRow("系数A", "", 2645, 2637, 2638, FloatDec(84, 1), WriteFloat(84)),
        SetRow("系数B", "", 2644, 2639, 2640, FloatDec(86, 1), WriteFloat(86)),
        SetRow("低位偏置常数", "mm", 2643, 2641, 2642, U16(90), WriteU16(90)),
        SetRow("最大液位", "m", 1744, 1745, 1746, FloatDec(92, 1), WriteFloat(92)),
    };
    // clang-format on
    d.commands = {Confirmed(FixedCommand(2646, "校准零点", 1280, 0x005A)),
                  Confirmed(FixedCommand(1732, "校准满量程", 1281, 0x005A))};
    d.live = LiveBox(
        2633, "自动",
        {2630, 2631, 2632, 2635, 2636, 2637, 2638, 2639, 2640, 2641, 2642, 1745, 1746, 2646, 1732},
        {2627, 2628, 2629});
    return d;
}

// ---- 300: the osmometer ---------------------------------------------------------------------

PageDescription OsmometerPage() {
    PageDescription d;
    d.resource = 300;
    // The range button reads the zero range quietly and then the full range, whose failure it
    // shows; it sits on the full range's row.
    // One line, "量程 [zero] ~ [full] KPa 查询": the zero range left of "~", the full range right.
    RowDesc zero = QueryRow("量程", "", 2653, 0, FloatDec(5, 1));
    RowDesc full = QueryRow("~", "KPa", 2654, 2657, FloatDec(7, 1));
    full.sameLine = true;
    d.rows = {QueryRow("压力", "KPa", 2648, 2649, S16(2, 0.1, 1)), zero, full};
    d.readGroups = {{2657, {2653, 2654}}};
    // The box greys the values, not the buttons: a query still works while it refreshes.
    d.live = LiveBox(2650, "实时", {2648, 2653, 2654}, {2648, 2653, 2654});
    return d;
}

}  // namespace

void AddPressureLevelPages(PageCatalog& catalog) {
    catalog.AddCustom(270, GeneralPressureLevelPage);
    catalog.AddCustom(272, [] { return Transmitter2088Page(kPressure2088); });
    catalog.AddCustom(274, [] { return Transmitter2088Page(kLevel2088); });
    catalog.Add(CapacitiveLevelPage());
    catalog.Add(OsmometerPage());
}
