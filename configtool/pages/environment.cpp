/*
 * Describes the indoor environment pages as data and adds them to the page catalog. One builder
 * per page, or per family where pages differ only in ids and registers, fills in the rows, the
 * live box and any notes. EnvironmentPageDescriptions puts the results in tab order, and
 * AddEnvironmentPages hands each on, giving the display board a factory for its own class as well.
 * The box's lists repeat ids from the rows, so a changed button or field id has to be changed in
 * both places.
 */
#include "environment.h"

#include <memory>

#include "display_board_page.h"
#include "page_catalog.h"
#include "page_rows.h"

namespace {

// A display board parameter in tenths, with "读取" and "设置".
RowDesc Tenths(std::string label, std::string unit, int field, int readButton, int setButton,
               std::uint16_t reg) {
    // Read and write share the register but not the conversion: the register is read as a signed
    // value, so that temperatures and calibrations can go below zero, and a typed 25.3 is written
    // as 253.
    return WithSet(ReadingRow(std::move(label), std::move(unit), field, readButton, S16(reg)),
                   setButton, Scaled16(reg, 10));
}

// The alarm delay of the leak, smoke and intrusion detectors: whole seconds in register 51.
RowDesc Delay(std::string label, int field, int readButton, int setButton) {
    // Scale 1 on both sides, unlike the tenths above: a delay of 30 is the register value 30.
    return SetRow(std::move(label), "", field, readButton, setButton, ScaledU16(51),
                  Scaled16(51, 1));
}

// CO2 is a concentration and never negative: read it unsigned, so that readings above 32767
// ppm (possible on wide-range sensors) are not shown as negative numbers.
ReadSpec Co2(std::uint16_t reg) {
    return ScaledU16(reg, 1.0, 0);
}

std::vector<std::string> LuxNotes(const char* range) {
    // Five separate lines of one notice; only the second, the measuring range, differs between
    // pages.
    return {"注意：", range, "具体细节请查看说明书", "对应选择 否则会造成测量结果", "不准确"};
}

const char* const kRange6W = "设备量程0-65535Lux光照度";
const char* const kRange20W = "设备量程0-200000Lux光照度";

PageDescription TemperaturePage() {
    PageDescription d;
    d.resource = 131;
    d.rows = {QueryRow("温度", "℃", 1009, 1010, S16(1))};
    d.live = LiveBox(1011, "实时", {1010}, {1009});
    return d;
}

PageDescription TemperatureHumidityPage() {
    PageDescription d;
    d.resource = 132;
    d.rows = {
        QueryRow("温度", "℃", 1014, 1010, S16(1)),
        QueryRow("湿度", "%RH", 1012, 1013, S16(0)),
    };
    d.live = LiveBox(1015, "实时", {1010, 1013}, {1014, 1012});
    return d;
}

PageDescription DisplayBoardPage() {
    PageDescription d;
    d.resource = kDisplayBoardPage;
    RowDesc clock;
    clock.label = "设备时间";
    clock.labelId = kStaticClock;
    clock.field = kEditClock;
    // The field cannot be typed into, because setting sends the computer's time and not the
    // field's text.
    clock.readOnly = true;
    clock.wide = true;
    clock.readButton = kButtonReadClock;
    clock.readText = "读取";
    clock.setButton = kButtonSetClock;
    clock.setText = "校时";  // read and write are CDisplayBoardPage's own
    // clang-format off
    d.rows = {
        ReadingRow("温度", "℃", 1407, 1410, S16(1)),
        ReadingRow("湿度", "%RH", 1054, 1348, S16(0)),
        Tenths("温度上限", "℃", 1408, 1411, 1399, 48),
        Tenths("温度下限", "℃", 1057, 1058, 1400, 49),
        Tenths("温度回差", "℃", 1059, 1060, 1401, 50),
        Tenths("湿度上限", "%RH", 1409, 1062, 1402, 53),
        Tenths("湿度下限", "%RH", 1063, 1064, 1403, 54),
        Tenths("湿度回差", "%RH", 1065, 1066, 1404, 55),
        Tenths("温度校准值", "℃", 1067, 1068, 1405, 80),
        Tenths("湿度校准值", "%RH", 1069, 1070, 1406, 81),
        clock,
    };
    // While the box is on it governs the set buttons and the clock's two buttons as well as the
    // query buttons, but only the temperature and humidity fields, 1407 and 1054, are refreshed.
    // The limits and calibrations keep what was last read into them or typed.
    d.live = LiveBox(1398, "实时",
                     {1410, 1411, 1348, 1399, 1400, 1401, 1402, 1403, 1404, 1405, 1406,
                      1058, 1060, 1062, 1064, 1066, 1068, 1070, 1071, 1072},
                     {1407, 1054});
    // clang-format on
    const std::vector<int> clockRow = {kStaticClock, kEditClock, kButtonReadClock, kButtonSetClock};
    ComboDesc type;
    type.id = kComboBoardType;
    type.label = "设备类型";
    type.items = {"温湿度", "万年历/时间 温湿度"};
    type.editable = true;
    // The plain transmitter has no clock.
    type.effects = {{.item = "温湿度", .hide = clockRow},
                    {.item = "万年历/时间 温湿度", .show = clockRow}};
    d.combos = {type};
    return d;
}

PageDescription DewPointPage() {
    PageDescription d;
    d.resource = 205;
    d.rows = {
        QueryRow("湿度", "%RH", 1623, 1627, S16(0)),
        QueryRow("露点温度", "℃", 1624, 1628, S16(1)),
        QueryRow("温度", "℃", 1625, 1629, S16(2)),
    };
    d.live = LiveBox(1626, "自动", {1627, 1628, 1629}, {1624, 1623, 1625});
    return d;
}

// The three detectors: a state that reads normal or alarm, and an alarm delay.
PageDescription Detector(int resource, ReadSpec state, int stateField, int stateButton,
                         RowDesc delay, int box) {
    PageDescription d;
    d.resource = resource;
    // The delay row is copied and not moved, since its button ids are still needed for the live
    // box on the next line.
    d.rows = {QueryRow("状态", "", stateField, stateButton, state), delay};
    // The box governs the delay's two buttons too, although only the state field is refreshed.
    d.live = LiveBox(box, "实时", {stateButton, delay.readButton, delay.setButton}, {stateField});
    return d;
}

std::vector<PageDescription> LuxPages() {
    // All six pages are made up front, so the references taken below stay valid. Growing the
    // vector with push_back in between could move the elements and leave those references
    // dangling. A further page needs a larger count here.
    std::vector<PageDescription> pages(6);
    PageDescription& lux6 = pages[0];
    lux6.resource = 141;
    lux6.rows = {QueryRow("光照度", "Lux", 1041, 1042, U16(6))};
    lux6.live = LiveBox(1043, "实时", {1042}, {1041});
    lux6.notes = LuxNotes(kRange6W);

    PageDescription& lux20 = pages[1];
    lux20.resource = 142;
    // The range reaches 200000 Lux, more than the 65535 one register can hold. The first row
    // therefore reads a 32-bit value from registers 2 and 3, and the second reads register 6 in
    // hundreds of Lux, where 200000 is just 2000.
    lux20.rows = {
        QueryRow("光照度", "Lux", 1044, 1046, U32(2)),
        QueryRow("光照度", "百Lux", 1045, 1047, U16(6)),
    };
    lux20.live = LiveBox(1048, "实时", {1046, 1047}, {1044, 1045});
    lux20.notes = LuxNotes(kRange20W);

    PageDescription& th6 = pages[2];
    th6.resource = 139;
    th6.rows = {
        QueryRow("温度", "℃", 1031, 1032, S16(1)),
        QueryRow("湿度", "%RH", 1012, 1013, S16(0)),
        QueryRow("光照度", "Lux", 1014, 1015, U16(6)),
    };
    th6.live = LiveBox(1033, "实时", {1032, 1013, 1015}, {1031, 1012, 1014});
    th6.notes = LuxNotes(kRange6W);

    PageDescription& th20 = pages[3];
    th20.resource = 140;
    th20.rows = {
        QueryRow("温度", "℃", 1034, 1037, S16(1)),
        QueryRow("湿度", "%RH", 1035, 1038, S16(0)),
        QueryRow("光照度", "Lux", 1036, 1039, U32(2)),
        QueryRow("光照度", "百Lux", 1016, 1017, U16(6)),
    };
    // This box does not ask for an open port: checked without one, the refresh just leaves
    // the four fields empty.
    th20.live = LiveBox(1040, "实时", {1037, 1038, 1039, 1017}, {1034, 1035, 1036, 1016});
    th20.live.testsPort = false;
    th20.notes = LuxNotes(kRange20W);

    PageDescription& co2x6 = pages[4];
    co2x6.resource = 249;
    co2x6.rows = {
        QueryRow("温度", "℃", 2031, 2036, S16(1)),
        QueryRow("湿度", "%RH", 2032, 2035, S16(0)),
        QueryRow("CO2", "ppm", 1016, 1017, Co2(2)),
        QueryRow("光照度", "Lux", 2033, 2034, U16(3)),
    };
    co2x6.live = LiveBox(2037, "实时", {2036, 2035, 1017, 2034}, {2031, 2032, 1016, 2033});
    co2x6.notes = LuxNotes(kRange6W);

    PageDescription& co2x20 = pages[5];
    co2x20.resource = 248;
    // CO2 takes register 2, so the 32-bit illuminance starts at 3 here and not at 2 as on the
    // pages without CO2.
    co2x20.rows = {
        QueryRow("温度", "℃", 2022, 2027, S16(1)),
        QueryRow("湿度", "%RH", 2023, 2028, S16(0)),
        QueryRow("CO2", "ppm", 1041, 1042, Co2(2)),
        QueryRow("光照度", "Lux", 2024, 2029, U32(3)),
    };
    co2x20.live = LiveBox(2026, "实时", {2027, 2028, 1042, 2029}, {2022, 2023, 1041, 2024});
    co2x20.notes = LuxNotes(kRange20W);
    return pages;
}

}  // namespace

std::vector<PageDescription> EnvironmentPageDescriptions() {
    std::vector<PageDescription> pages = {
        TemperaturePage(),
        TemperatureHumidityPage(),
        DisplayBoardPage(),
        DewPointPage(),
        // Leak reports 1 normal, 2 alarm in register 2; smoke and intrusion 0 and 1 in 3.
        Detector(137, Status(2, 1, 2), 1028, 1029, Delay("报警延时(s)", 1031, 1032, 1033), 1030),
        Detector(134, Status(3, 0, 1), 1019, 1020, Delay("延时报警(s)", 1022, 1023, 1024), 1021),
        Detector(136, Status(3, 0, 1), 1025, 1026, Delay("延时报警(s)", 2211, 2212, 2213), 1027),
    };
    // The temporary vector lives until the loop ends, so its pages can be moved out one by one.
    // They follow the pages above, which keeps the tab order.
    for (PageDescription& p : LuxPages())
        pages.push_back(std::move(p));
    return pages;
}

void AddEnvironmentPages(PageCatalog& catalog) {
    for (PageDescription& page : EnvironmentPageDescriptions()) {
        if (page.resource == kDisplayBoardPage) {
            // The factory captures a copy of the description, because the loop's vector is gone by
            // the time a page is created. It must be taken before the move below, which empties
            // page.
            catalog.AddCustom(kDisplayBoardPage,
                              [page] { return std::make_unique<CDisplayBoardPage>(page); });
        }
        catalog.Add(std::move(page));
    }
}
