#include "wind.h"

#include <memory>

#include "page_catalog.h"
#include "page_rows.h"
#include "wind_direction_page.h"

namespace {

PageDescription WindDirectionPage() {
    PageDescription d;
    d.resource = kWindDirectionPage;
    RowDesc reg0 = QueryRow("寄存器0：", "", kEditRegister0, 0, U16(0));
    RowDesc reg1 = QueryRow("寄存器1：", "", kEditRegister1, 0, U16(1));
    d.rows = {reg0, reg1};
    ComboDesc rose;
    rose.id = kComboRose;
    rose.label = "传感器类型";
    rose.items = {"8方位", "16方位"};
    d.combos = {rose};
    d.live = LiveBox(1244, "实时", {kButtonNameDirection}, {});
    return d;
}

PageDescription WindSpeedPage() {
    PageDescription d;
    d.resource = 157;
    d.rows = {QueryRow("风速：", "m/s", 1245, 1246, S16(0))};
    d.live = LiveBox(1247, "实时", {1246}, {1245});
    return d;
}

PageDescription DuctAirSpeedPage() {
    PageDescription d;
    d.resource = 253;
    d.rows = {
        QueryRow("风速：", "m/s", 2099, 2100, S16(0)),
        QueryRow("风量：", "m3/s", 2102, 2103, FloatDec(2, 1)),
        SetRow("管道截面积", "cm2", 2104, 2105, 2106, U16(512), WriteU16(512)),
    };
    d.live = LiveBox(2101, "实时", {2100, 2103, 2105, 2106}, {2099, 2102});
    return d;
}

PageDescription UltrasonicWindPage() {
    PageDescription d;
    d.resource = 278;
    // With the port closed each read fails at once and empties its field, without a message.
    d.rows = {
        QueryRow("瞬时风速", "m/s", 2231, 2236, ScaledU16(0, 0.01, 2)),
        QueryRow("风向", "", 2232, 2237, ScaledU16(1)),
        QueryRow("最大风速", "m/s", 2233, 2238, ScaledU16(2, 0.01, 2)),
        QueryRow("风级", "级", 2235, 2240, ScaledU16(3)),
    };
    d.live = LiveBox(2241, "实时", {2236, 2237, 2238, 2240}, {2231, 2232, 2233, 2235});
    return d;
}

ReadSpec Hundredths(std::uint16_t reg) {
    return S16(reg, 0.01, 2);
}

RowDesc HundredthsRow(std::string label, std::string unit, int field, int readButton, int setButton,
                      std::uint16_t reg) {
    return SetRow(std::move(label), std::move(unit), field, readButton, setButton, Hundredths(reg),
                  Scaled16(reg, 100));
}

RowDesc FloatRow(std::string label, int field, int readButton, int setButton, std::uint16_t reg) {
    return SetRow(std::move(label), "", field, readButton, setButton, Float(reg), WriteFloat(reg));
}

PageDescription CurrentCollectorPage() {
    PageDescription d;
    d.resource = 184;
    d.rows = {
        QueryRow("风机状态:", "", 1325, 1333, U16(0)),
        QueryRow("净化器状态:", "", 1326, 1334, U16(1)),
        QueryRow("风机电流值:", "A", 1327, 1335, Hundredths(2)),
        QueryRow("净化器电流值:", "A", 1328, 1336, Hundredths(3)),
        HundredthsRow("风机电流校准值:", "A", 1329, 1337, 1338, 85),
        HundredthsRow("净化器电流校准值:", "A", 1330, 1339, 1340, 86),
        HundredthsRow("风机电流门槛值:", "A", 1331, 1341, 1342, 91),
        HundredthsRow("净化器电流门槛值:", "A", 1332, 1343, 1344, 92),
    };
    for (RowDesc& row : d.rows)
        row.readText = "读取";
    // The box only switches the refresh on: no port test, no buttons disabled.
    d.live = LiveBox(1345, "实时", {}, {1325, 1326, 1327, 1328});
    d.live.testsPort = false;
    return d;
}

PageDescription OilFumeMonitorPage() {
    PageDescription d;
    d.resource = 186;
    d.rows = {
        QueryRow("油烟:", "mg/m3", 1348, 1347, Hundredths(0)),
        QueryRow("非甲烷总烃:", "mg/m3", 1055, 1349, Hundredths(1)),
        QueryRow("颗粒物:", "mg/m3", 1054, 1364, Hundredths(2)),
        QueryRow("版本号", "", 1064, 1362, Version(10)),
        FloatRow("油烟系数A", 1363, 1350, 1351, 16),
        FloatRow("油烟系数B", 1059, 1352, 1353, 18),
        FloatRow("非甲烷总烃系数A", 1060, 1354, 1355, 20),
        FloatRow("非甲烷总烃系数B", 1061, 1356, 1357, 22),
        FloatRow("颗粒物系数A", 1062, 1358, 1359, 24),
        FloatRow("颗粒物系数B", 1063, 1360, 1361, 26),
    };
    d.live = LiveBox(1365, "实时", {}, {1348, 1054, 1055});
    d.live.testsPort = false;
    return d;
}

PageDescription OilFumeValuePage() {
    PageDescription d;
    d.resource = 144;
    d.rows = {
        QueryRow("油烟值", "mg/m3", 1053, 1054, Hundredths(0)),
        HundredthsRow("校准值", "mg/m3", 1055, 1056, 1057, 80),
        FloatRow("系数值", 1058, 1059, 1060, 512),
        QueryRow("版本号", "", 1061, 1062, U16(7)),
    };
    d.live = LiveBox(1064, "实时", {1054}, {1053});
    return d;
}

}  // namespace

std::vector<PageDescription> WindPageDescriptions() {
    return {WindDirectionPage(), WindSpeedPage(), DuctAirSpeedPage(), UltrasonicWindPage()};
}

std::vector<PageDescription> ExhaustPageDescriptions() {
    return {CurrentCollectorPage(), OilFumeMonitorPage(), OilFumeValuePage()};
}

void AddWindPages(PageCatalog& catalog) {
    for (PageDescription& page : WindPageDescriptions()) {
        if (page.resource == kWindDirectionPage) {
            catalog.AddCustom(kWindDirectionPage,
                              [page] { return std::make_unique<CWindDirectionPage>(page); });
        }
        catalog.Add(std::move(page));
    }
}

void AddExhaustPages(PageCatalog& catalog) {
    for (PageDescription& page : ExhaustPageDescriptions())
        catalog.Add(std::move(page));
}
