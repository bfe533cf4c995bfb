/*
 * Describes the rain and snow pages as data and registers them with the catalog. Each builder
 * fills a fresh PageDescription with rows tying a value to its field, button and register, then
 * adds commands where needed and a live box. AddRainPages walks the collected list and also gives
 * the ten-element station a factory for its own class, because its clock row carries no register
 * here.
 */
#include "rain.h"

#include <memory>

#include "page_catalog.h"
#include "page_rows.h"
#include "ten_element_rain_page.h"

namespace {

PageDescription RainGaugePage() {
    PageDescription d;
    d.resource = 174;
    // Register 0 has two uses: a read gives the rainfall, and the command below writes 0x005A to
    // the same register to clear it.
    d.rows = {QueryRow("雨量值", "mm", 1259, 1260, S16(0))};
    // The reset says nothing either way; "雨量清零" stays usable while the box is checked.
    d.commands = {Confirmed(FixedCommand(1262, "雨量清零", 0, 0x005A, Silent()))};
    d.live = LiveBox(1261, "实时", {1260}, {1259});
    return d;
}

// Rainfall in tenths of a millimetre.
RowDesc Rainfall(std::string label, int field, int button, std::uint16_t reg) {
    // A register holding 125 shows as 12.5 mm.
    return QueryRow(std::move(label), "mm", field, button, ScaledU16(reg, 0.1, 1));
}

PageDescription TenElementRainPage() {
    PageDescription d;
    d.resource = kTenElementRainPage;
    RowDesc clock = QueryRow("设备时间", "", kEditRainDeviceTime, kButtonReadRainTime, {});
    clock.wide = true;
    clock.setButton = kButtonCalibrateRainTime;
    clock.setText = "校准";  // read and calibration are CTenElementRainPage's own
    // Register 7 is not used by the page.
    d.rows = {
        Rainfall("当天降雨量", 1885, 1886, 0),
        Rainfall("瞬时降雨量", 1639, 1641, 1),
        Rainfall("昨日降雨量", 1644, 1645, 2),
        Rainfall("总降雨量", 1646, 1647, 3),
        Rainfall("小时降雨量", 1648, 1649, 4),
        Rainfall("上小时降雨量", 1650, 1651, 5),
        Rainfall("24小时最大降雨量", 1654, 1655, 6),
        Rainfall("24小时最小降雨量", 1656, 1657, 8),
        clock,
    };
    d.commands = {Confirmed(FixedCommand(1883, "雨量清零", 55, 3))};
    // Unlike on the rain gauge page, the clear button (1883) is in the box's first list, along
    // with both clock buttons.
    d.live = LiveBox(1884, "自动",
                     {1886, 1641, 1645, 1647, 1649, 1651, 1655, 1657, 1883, kButtonReadRainTime,
                      kButtonCalibrateRainTime},
                     {1885, 1639, 1644, 1646, 1648, 1650, 1654, 1656});
    return d;
}

PageDescription RainSnowPage() {
    PageDescription d;
    d.resource = 179;
    // Each setting is read from and written to one register, 48 to 52, so both numbers in a row
    // must change together. The temperatures are read as signed values and can lie below zero.
    d.rows = {
        QueryRow("雨雪状态", "", 1282, 1284, Status(0, 0, 1)),
        SetRow("当前报警复归延时", "S", 1283, 1285, 1016, U16(51), WriteU16(51)),
        SetRow("灵敏度", "", 1017, 1018, 1019, U16(52), WriteU16(52)),
        SetRow("加热温度上限", "℃", 1026, 1027, 1028, S16(48), Scaled16(48, 10)),
        SetRow("加热温度下限", "℃", 1020, 1021, 1022, S16(49), Scaled16(49, 10)),
        SetRow("加热温度回差", "℃", 1023, 1024, 1025, S16(50), Scaled16(50, 10)),
    };
    d.live = LiveBox(1015, "实时",
                     {1284, 1285, 1016, 1018, 1019, 1027, 1028, 1021, 1022, 1024, 1025}, {1282});
    return d;
}

PageDescription SnowDepthPage() {
    PageDescription d;
    d.resource = 238;
    d.rows = {QueryRow("积雪深度", "mm", 1864, 1863, ScaledU16(0, 1.0, 0))};
    // Manual measuring is switched by two buttons writing 1 or 0 to register 4160; only the zero
    // calibration asks for confirmation.
    d.commands = {
        Confirmed(FixedCommand(1862, "零点校准", 4097, 1)),
        FixedCommand(1866, "手动测量开启", 4160, 1),
        FixedCommand(1867, "手动测量关闭", 4160, 0),
    };
    d.live = LiveBox(1865, "自动", {1863, 1862, 1866, 1867}, {1864});
    return d;
}

}  // namespace

std::vector<PageDescription> RainPageDescriptions() {
    return {RainGaugePage(), TenElementRainPage(), RainSnowPage(), SnowDepthPage()};
}

void AddRainPages(PageCatalog& catalog) {
    for (PageDescription& page : RainPageDescriptions()) {
        if (page.resource == kTenElementRainPage) {
            // The factory captures its own copy of the description, since the list being walked is
            // a temporary that ends with the loop.
            catalog.AddCustom(kTenElementRainPage,
                              [page] { return std::make_unique<CTenElementRainPage>(page); });
        }
        catalog.Add(std::move(page));
    }
}
