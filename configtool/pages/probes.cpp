// The single-tab probes: water gauge, tilt, PH and EC. The water gauge's and the EC page's
// buttons that only their live boxes name are numbered query, then set, in row order.

#include <memory>

#include "page_catalog.h"
#include "page_rows.h"
#include "probe_pages.h"
#include "water.h"
#include "water_rows.h"

namespace {

using namespace water;

// A combo row whose item stands for the register's value (see ChoiceDesc).
RowDesc ChoiceRow(std::string label, int combo, int query, int set, std::uint16_t reg,
                  std::vector<std::string> items, int indexOffset = 0) {
    RowDesc row = SetRow(std::move(label), "", combo, query, set, U16(reg), WriteChoice(reg));
    // The empty second list gives no register values of its own, so the item's position, shifted
    // by indexOffset, stands for the value. Rows with other codes fill that list, as the tilt
    // sensor's installation row does.
    row.choice = ChoiceDesc{std::move(items), {}, indexOffset};
    return row;
}

// A whole number typed and truncated, read back unsigned.
RowDesc Whole(std::string label, std::string unit, int field, int query, int set,
              std::uint16_t reg) {
    return SetRow(std::move(label), std::move(unit), field, query, set, U16(reg), Scaled16(reg, 1));
}

// Rows with a gauge:: id are also used by CWaterGaugePage: SetSections() takes its write register
// from the section row, and Refresh() takes the immersion texts from theirs.
PageDescription WaterGauge() {
    PageDescription d;
    d.resource = kWaterGaugePage;
    const std::vector<std::string> link = {"不关联继电器", "关联继电器"};
    RowDesc sections = SetRow("水尺节数", "", gauge::kSections, 1670, gauge::kSetSections, U16(99),
                              WriteU16(99));  // 1..50 only (CWaterGaugePage)
    RowDesc angle = SetRow("倾斜角度", "°", 1437, 1441, 1442, FloatDec(106, 2), WriteFloat(106));
    // clang-format off
    // The relay's state switches an output: a command, not a setting of the device.
    RowDesc relay = ChoiceRow("继电器状态", 1460, 1456, 1457, 3, {"断开", "闭合"});
    relay.kind = RowKind::Command;
    // Level, temperature and immersion must stay on registers 0, 1 and 2, because
    // CWaterGaugePage::Refresh() reads these as one block without consulting the rows' registers.
    // The analogue type passes an offset of -1, so its values are not counted from 0 as in the
    // other combos.
    d.rows = {
        ChoiceRow("主机运行方案", 1425, 1426, 1427, 100, {"空高测量", "水深测量", "倾斜测量"}),
        sections,
        Whole("水尺长度", "cm", 1467, 1465, 1466, 104),
        QueryRow("水浸状态", "", gauge::kImmersion, 1432, Texts(2, {{0, "无水"}, {1, "有水"}})),
        QueryRow("水位值", "cm", gauge::kLevel, 1433, U16(0)),
        ReadS01("水温", "℃", gauge::kTemperature, 1434, 1),
        Whole("基准值", "cm", 1436, 1439, 1440, 105),
        angle,
        Whole("采集灵敏度", "", 1438, 1443, 1444, 110),
        Whole("水位上限", "cm", 1445, 1449, 1450, 101),
        Whole("水位下限", "cm", 1446, 1451, 1452, 102),
        Whole("控制回差", "cm", 1447, 1453, 1454, 103),
        relay,
        ChoiceRow("上限关联继电器", 1458, 1461, 1462, 108, link),
        ChoiceRow("下限关联继电器", 1459, 1463, 1464, 109, link),
        ChoiceRow("模拟量类型", 1477, 1471, 1472, 117, {"4-20mA", "0-5V", "0-10V"}, -1),
        Whole("量程上限", "cm", 1469, 1473, 1474, 112),
        Whole("量程下限", "cm", 1470, 1475, 1476, 111),
    };
    // The section count's buttons stay usable while the box is checked.
    d.live = LiveBox(1435, "实时",
                     {1426, 1427, 1465, 1466, 1432, 1433, 1434, 1439, 1440, 1441, 1442, 1443,
                      1444, 1449, 1450, 1451, 1452, 1453, 1454, 1456, 1457, 1461, 1462, 1463,
                      1464, 1471, 1472, 1473, 1474, 1475, 1476},
                     {gauge::kLevel, gauge::kTemperature, gauge::kImmersion});
    // clang-format on
    return d;
}

PageDescription Tilt() {
    PageDescription d;
    d.resource = kTiltPage;
    RowDesc z = QueryRow("角度Z", "°", tilt::kAngleZ, 1666, S16(2, 0.01, 2));
    // The label and the unit need ids here so that the precision combo can hide them together with
    // the box.
    z.labelId = 2205;
    z.unitId = 2206;
    RowDesc installation = SetRow("安装方式", "", 1578, 1581, 1582, U16(82), WriteChoice(82));
    // The register holds the codes 101 and 102, not the item's position, so items and codes must
    // stay in the same order.
    installation.choice = ChoiceDesc{{"水平安装", "垂直安装"}, {101, 102}};
    RowDesc calibration;
    calibration.label = "校准";
    calibration.field = tilt::kCalibrationCombo;
    // The choice must exist before the loop below adds items through it.
    calibration.choice = ChoiceDesc{};
    // Taking the items from kCalibrations keeps them equal to the names that
    // CTiltSensorPage::Calibrate() compares with the selected text.
    for (const tilt::Calibration& c : tilt::kCalibrations)
        calibration.choice->items.push_back(c.name);
    calibration.setButton = tilt::kSetCalibration;  // CTiltSensorPage
    d.rows = {QueryRow("角度X", "°", 1576, 1579, S16(0, 0.01, 2)),
              QueryRow("角度Y", "°", 1577, 1580, S16(1, 0.01, 2)), z, installation, calibration};

    // The whole Z row: label, box, unit and query button, shown or hidden as one.
    const std::vector<int> zRow = {2205, tilt::kAngleZ, 2206, 1666};
    ComboDesc precision;
    precision.id = tilt::kPrecisionCombo;
    precision.label = "设备类型";
    precision.items = {tilt::kStandard, "高精度"};
    // Item 0 is the standard precision, so the page starts with the Z row's description in force.
    precision.initial = 0;
    // Selecting the standard item brings back the row that high precision hides. It names no other
    // reads, as the rows above already describe this case: hundredths of a degree, so 4500 is
    // 45.00.
    precision.effects = {{.item = tilt::kStandard, .show = zRow}};
    // Any other text is high precision: X and Y in thousandths from registers 3 and 4, no Z.
    precision.otherwise = ItemEffect{
        .hide = zRow,
        .rows = {{1576, S16(3, 0.001, 3)}, {1577, S16(4, 0.001, 3)}},
        .refresh = std::vector<int>{1576, 1577},
    };
    d.combos = {precision};
    // The calibration button 1585 is listed with the others, so a calibration cannot be started
    // while the box is checked.
    d.live =
        LiveBox(1435, "自动", {1579, 1580, 1666, 1581, 1582, 1585}, {1576, 1577, tilt::kAngleZ});
    return d;
}

PageDescription Ph() {
    PageDescription d;
    d.resource = kPhPage;
    // The calibrations write two registers and report as 32-bit writes do.
    const Report pair = WriteMessages(MessageIcon::Exclamation);
    // CPhPage::Refresh() reads registers 0 and 1 itself with the same scales, hundredths for PH
    // and tenths for the temperature. A change of register or scale here has to be made there too.
    d.rows = {QueryRow("PH", "", ph::kValue, 1590, S16(0, 0.01, 2)),
              ReadS01("温度", "℃", ph::kTemperature, 1592, 1),
              CalibrationField("PH校准点一", "", 1593, 1595, "校准"),
              CalibrationField("PH校准点二", "", 1594, 1057, "校准")};
    // Both points go to register 288 and are told apart by the number 1 or 2. The typed value is
    // multiplied by 100, so 4.00 is sent as 400. CPhPage reads the field and the factor from these
    // commands for its check before sending.
    d.commands = {PointCalibration(1595, "校准", 1593, 288, 1, 100, pair),
                  PointCalibration(1057, "校准", 1594, 288, 2, 100, pair)};
    d.live = LiveBox(1591, "自动", {1590, 1592, 1595, 1057}, {ph::kValue, ph::kTemperature});
    return d;
}

PageDescription Conductivity() {
    PageDescription d;
    d.resource = kConductivityPage;
    ComboDesc resolution;
    resolution.id = ec::kResolutionCombo;
    resolution.label = "分辨率";
    // These texts are compared literally in the effects below and in
    // CConductivityPage::OnCommand(). If one is changed in only one place, its reading or its
    // calibration silently falls back to whole us/cm.
    resolution.items = {"分辨率 1.0", "分辨率 0.1", "分辨率 0.01", "分辨率 0.001"};
    // No selection, or 1.0, reads whole us/cm as the row does.
    resolution.effects = {
        {.item = "分辨率 0.1", .rows = {{1611, S16(0, 0.1, 1)}}},
        {.item = "分辨率 0.01", .rows = {{1611, S16(0, 0.01, 2)}}},
        {.item = "分辨率 0.001", .rows = {{1611, S16(0, 0.001, 3)}}},
    };
    d.combos = {resolution};
    // The same raw word 1413 shows as 1413 here, as 141.3 at resolution 0.1 and as 14.13 at 0.01;
    // the combo's effects replace only the read of field 1611.
    d.rows = {QueryRow("电导率", "us/cm", 1611, 1614, S16(0, 1.0, 0)),
              ReadS01("温度", "℃", 1612, 1615, 1),
              SetRow("温度补偿系数", "", ec::kCoefficient, 1618, ec::kSetCoefficient, Float(82),
                     WriteFloat(82)),
              CalibrationField("电导率溶液校准", "us/cm", 1622, ec::kCalibrate, "校准")};
    // The factor follows the resolution (CConductivityPage).
    d.commands = {PointCalibration(ec::kCalibrate, "校准", 1622, 272, 4, 1,
                                   WriteMessages(MessageIcon::Exclamation))};
    d.live = LiveBox(1435, "自动", {1614, 1615, 1618, ec::kSetCoefficient, ec::kCalibrate},
                     {1611, 1612});
    return d;
}

}  // namespace

// Builds the descriptions anew on each call, so the caller owns them and may move from them.
std::vector<PageDescription> ProbePageDescriptions() {
    return {WaterGauge(), Tilt(), Ph(), Conductivity()};
}

// Registers each page twice over: a factory for its own class and the plain description. The
// factory makes a page from its captured copy each time it is called, so pages share no
// description.
void AddProbePages(PageCatalog& catalog) {
    for (PageDescription& page : ProbePageDescriptions()) {
        // The copy is taken before the description is moved into the catalog at the end of the
        // loop, and the lambdas capture it by value because they outlive this iteration.
        const PageDescription copy = page;
        switch (page.resource) {
            case kWaterGaugePage:
                catalog.AddCustom(page.resource,
                                  [copy] { return std::make_unique<CWaterGaugePage>(copy); });
                break;
            case kTiltPage:
                catalog.AddCustom(page.resource,
                                  [copy] { return std::make_unique<CTiltSensorPage>(copy); });
                break;
            case kPhPage:
                catalog.AddCustom(page.resource,
                                  [copy] { return std::make_unique<CPhPage>(copy); });
                break;
            case kConductivityPage:
                catalog.AddCustom(page.resource,
                                  [copy] { return std::make_unique<CConductivityPage>(copy); });
                break;
            // A description without a case here gets no class of its own but is still added below.
            default:
                break;
        }
        // Must come last, since the move leaves the page's contents unspecified.
        catalog.Add(std::move(page));
    }
}
