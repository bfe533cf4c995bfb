// The water-quality probes of category 206. Buttons that only the pages' live boxes name are
// assigned query, then set: the read-only rows' queries in row order, and each read/write
// row's pair right after its field's id (field, query, set), as the ids run in threes.

#include "water.h"

#include <memory>

#include "page_catalog.h"
#include "page_rows.h"
#include "water_quality_pages.h"
#include "water_rows.h"

namespace {

using namespace water;

// The standard-solution calibrations answer with texts of their own, success and failure
// alike with the warning icon.
Report SolutionReport() {
    return Texts(FormMessage{"写入成功", "", MessageIcon::Exclamation},
                 FormMessage{"写入失败!", "", MessageIcon::Exclamation});
}

// Both solution points use register 288 and are told apart by the point number, 1 or 2. The
// conductivity page asks for the wide form and the ORP page does not.
CommandDesc StandardSolution(int button, int field, std::uint16_t point, bool wide) {
    CommandDesc c = Calibration(CommandKind::StandardSolution, button, "设置", field, 288, point,
                                SolutionReport());
    c.wide = wide;
    return c;
}

PageDescription DissolvedOxygen() {
    PageDescription d;
    d.resource = 207;
    RowDesc saturation = ReadF("溶解氧", "(饱和度)", 1630, 1633, 0);
    saturation.quietRead = true;  // its button reads it with the mg/L value, which alone reports
    // The row without a label is the same quantity in a second unit. Its query id is 0 because
    // button 1633 reads it through the read group. The three floats take two registers each, hence
    // 0, 2 and 4.
    d.rows = {saturation, ReadF("", "mg/L", 1632, 0, 2), ReadF("温度", "℃", 1631, 1634, 4)};
    d.readGroups = {{1633, {1630, 1632}}};
    // Both calibrations write to register 4112; only the value, 1 or 2, tells zero from full
    // scale.
    d.commands = {Confirmed(FixedCommand(1636, "零点校准", 4112, 1)),
                  Confirmed(FixedCommand(1637, "满量程校准", 4112, 2))};
    d.live = LiveBox(1635, "自动", {1633, 1634, 1636, 1637}, {1630, 1632, 1631});
    return d;
}

PageDescription Turbidity() {
    PageDescription d;
    d.resource = kTurbidityPage;
    // The scale comes from register 7 at every read (CTurbidityPage).
    d.rows = {QueryRow("浊度", "NTU", kTurbidityField, 1640, ScaledU16(0, 0.1, 1)),
              ReadS01("温度", "℃", 1639, 1641, 1)};
    // Each 32-bit constant holds two 16-bit halves: 0x00010000 is 1 and 0, 0x00020001 is 2 and 1.
    d.commands = {Confirmed(WideFixedCommand(1643, "零点校准", 4112, 0x00010000)),
                  Confirmed(WideFixedCommand(1644, "满量程校准", 4112, 0x00020001))};
    d.live = LiveBox(1642, "自动", {1640, 1641, 1643, 1644}, {kTurbidityField, 1639});
    return d;
}

PageDescription ResidualChlorine() {
    PageDescription d;
    d.resource = 211;
    // Raw 125 shows as 1.25. The point calibrations below use the factor 100 to match these
    // hundredths, so 1.25 typed into a calibration field stands for 125.
    d.rows = {QueryRow("余氯", "mg/L", 1655, 1656, S16(0, 0.01, 2)),
              CalibrationField("校准一", "", 1659, 1660, "校准"),
              CalibrationField("校准二", "", 1661, 1662, "校准")};
    // The three calibrations share register 4096 and are numbered: the zero command has 1 in its
    // high half, and the typed points are 2 and 3.
    d.commands = {Confirmed(WideFixedCommand(1658, "零点校准", 4096, 0x00010000)),
                  PointCalibration(1660, "校准", 1659, 4096, 2, 100),
                  PointCalibration(1662, "校准", 1661, 4096, 3, 100)};
    d.live = LiveBox(1657, "自动", {1656, 1658, 1660, 1662}, {1655});
    return d;
}

PageDescription Ammonia() {
    PageDescription d;
    d.resource = kAmmoniaPage;
    // The ammonia scale and the calibration factor come from register 3 (CAmmoniaPage).
    d.rows = {QueryRow("氨氮", "ppm", kAmmoniaField, 1661, S16(0)),
              QueryRow("PH", "", 1659, 1662, S16(1, 0.01, 2)), ReadS01("温度", "℃", 1660, 1663, 2),
              CalibrationField("校准一", "", 1665, 1666, "校准"),
              CalibrationField("校准二", "", 1667, 1668, "校准")};
    // The typed points use register 4608 and the two fixed commands register 128. Zero calibration
    // and factory reset differ only in the value sent, so swapping the constants would swap the
    // actions.
    d.commands = {PointCalibration(1666, "校准", 1665, 4608, 1, 10),
                  PointCalibration(1668, "校准", 1667, 4608, 2, 10),
                  Confirmed(FixedCommand(1669, "零点校准", 128, 0x5A5A)),
                  Confirmed(FixedCommand(1670, "恢复出厂", 128, 0x55AA))};
    // The command buttons are listed along with the queries, so calibration and factory reset are
    // also held back while the live reading runs.
    d.live = LiveBox(1664, "自动", {1661, 1662, 1663, 1666, 1668, 1669, 1670},
                     {kAmmoniaField, 1659, 1660});
    return d;
}

// The offsets lie one register apart at 80 to 82 and the slopes two apart at 96 and 98. Register
// 4608 is a cleaning interval on this probe but a calibration on the ammonia probe: addresses have
// a meaning only together with their page.
PageDescription CodTurbidity() {
    PageDescription d;
    d.resource = 224;
    // clang-format off
    d.rows = {
        ReadS01("COD", "mg/L", 1725, 1727, 0),
        ReadS01("温度", "℃", 1054, 1728, 1),
        ReadS01("浊度", "NTU", 1726, 1729, 2),
        S01("COD偏移值", "mg/L", 1732, 1733, 1734, 80),
        S01("温度偏移值", "℃", 1744, 1745, 1746, 81),
        S01("浊度偏移值", "NTU", 1738, 1739, 1740, 82),
        F("COD斜率", "", 1735, 1736, 1737, 96),
        F("浊度斜率", "", 1741, 1742, 1743, 98),
        U("清晰间隔", "Min", 1747, 1748, 1749, 4608),
        U("清洗圈数", "", 1750, 1751, 1752, 4609),
    };
    // Sent without the Confirmed wrapper that the zero calibrations and factory resets get.
    d.commands = {FixedCommand(1731, "启动清洁功能", 4610, 1)};
    d.live = LiveBox(1730, "自动",
                     {1727, 1728, 1729, 1731, 1733, 1734, 1736, 1737, 1739, 1740, 1742, 1743,
                      1745, 1746, 1748, 1749, 1751, 1752},
                     {1725, 1054, 1726});
    // clang-format on
    return d;
}

// The page holds settings and no measurement, so it has no live box and d.live keeps its default.
PageDescription CleaningBracket() {
    PageDescription d;
    d.resource = 227;
    RowDesc turns = U("自动清洗转数", "", 1745, 1748, 1749, 1);
    turns.quietRead = true;
    d.rows = {U("自动清洗间隔", "Min", 1744, 1746, 1747, 0), turns};
    // Changes the copies inside d.rows; setting the text on turns at this point would no longer
    // reach the page.
    d.rows[0].readText = d.rows[1].readText = "读取";
    d.commands = {Confirmed(FixedCommand(1750, "恢复出厂设置", 2, 0))};
    return d;
}

// Each read/write row has consecutive ids for field, query and set, such as 1788, 1789 and 1790.
// The rows are not in id order, though: the temperature offset, from 1794, stands before the
// slope, from 1791.
PageDescription SuspendedSolids() {
    PageDescription d;
    d.resource = 231;
    // clang-format off
    d.rows = {
        ReadF("悬浮物浓度", "mg/L", 1783, 1784, 0),
        ReadF("温度", "℃", 1785, 1786, 2),
        S01("悬浮物偏移值", "mg/L", 1788, 1789, 1790, 80),
        S01("温度偏移值", "℃", 1794, 1795, 1796, 81),
        F("悬浮物斜率", "", 1791, 1792, 1793, 96),
        U("清晰间隔", "Min", 1797, 1798, 1799, 4608),
        U("清洗圈数", "", 1800, 1801, 1802, 4609),
    };
    // Its id lies outside the run of the other controls, so it is easily missed when the live
    // box's list is edited.
    d.commands = {FixedCommand(1845, "启动清洁功能", 4610, 1)};
    d.live = LiveBox(1787, "自动",
                     {1784, 1786, 1789, 1790, 1792, 1793, 1795, 1796, 1798, 1799, 1801, 1802,
                      1845},
                     {1783, 1785});
    // clang-format on
    return d;
}

// The slope at register 96 uses the S001 format, whereas the COD and suspended solids pages use F
// at the same address. A slope row cannot be copied from one of those pages to this one.
PageDescription Chlorophyll() {
    PageDescription d;
    d.resource = 232;
    // clang-format off
    d.rows = {
        ReadS01("叶绿素", "ug/L", 1803, 1806, 0),
        ReadS01("温度", "℃", 1804, 1807, 1),
        ReadS01("RFU", "", 1805, 1808, 2),
        S01("叶绿素偏移值", "mg/L", 1810, 1811, 1812, 80),
        S01("温度偏移值", "℃", 1816, 1817, 1818, 81),
        S001("叶绿素斜率", "", 1813, 1814, 1815, 96),
    };
    // clang-format on
    d.live = LiveBox(1809, "自动", {1806, 1807, 1808, 1811, 1812, 1814, 1815, 1817, 1818},
                     {1803, 1804, 1805});
    return d;
}

// The temperature is at register 2 and not 1, because the float before it takes registers 0 and 1.
// The algae offset uses S1 where the other offsets here and on the neighbouring pages use S01.
PageDescription BlueGreenAlgae() {
    PageDescription d;
    d.resource = 233;
    // clang-format off
    d.rows = {
        ReadF("蓝绿藻", "cells/ml", 1819, 1820, 0),
        ReadS01("温度", "℃", 1821, 1822, 2),
        S1("蓝绿藻偏移值", "cells/ml", 1824, 1825, 1826, 80),
        S01("温度偏移值", "℃", 1830, 1831, 1832, 81),
        S001("蓝绿藻斜率", "", 1827, 1828, 1829, 96),
    };
    // clang-format on
    d.live = LiveBox(1823, "自动", {1820, 1822, 1825, 1826, 1828, 1829, 1831, 1832}, {1819, 1821});
    return d;
}

PageDescription Ion() {
    PageDescription d;
    d.resource = kIonPage;
    ComboDesc type;
    type.id = kIonRangeCombo;
    type.label = "设备类型";
    type.items = {kIonRange100, "钙/镁/钠 1000量程", "氯离子 3500量程"};
    // Only the 100 range reads in hundredths; the others, and the page before a range is
    // chosen, in tenths (the calibration factor follows: CIonPage).
    type.effects = {{.item = kIonRange100, .rows = {{kIonField, ScaledU16(0, 0.01, 2)}}}};
    d.combos = {type};
    // This scale holds until the 100 range is chosen: raw 1234 shows as 123.4, and as 12.34 with
    // that range.
    d.rows = {QueryRow("离子浓度", "mg/L", kIonField, 1835, ScaledU16(0, 0.1, 1)),
              ReadS01("温度", "℃", 1836, 1837, 1),
              CalibrationField("校准一", "", 1839, 1841, "校准"),
              CalibrationField("校准二", "", 1840, 1842, "校准")};
    // On this probe the two typed points are numbered 3 and 4, not 1 and 2 as on the ammonia page.
    d.commands = {PointCalibration(1841, "校准", 1839, 4352, 3, 10),
                  PointCalibration(1842, "校准", 1840, 4352, 4, 10),
                  Confirmed(FixedCommand(1843, "零点校准", 128, 0x5A5A)),
                  Confirmed(FixedCommand(1844, "恢复出厂", 128, 0x55AA))};
    d.live = LiveBox(1838, "自动", {1835, 1837, 1841, 1842, 1843, 1844}, {kIonField, 1836});
    return d;
}

PageDescription ConductivitySalinity() {
    PageDescription d;
    d.resource = 279;
    // The 32-bit value takes registers 0 and 1, which puts the temperature at 2 and the salinity
    // at 3. The query id is 0 because the salinity row's button, 2245, reads all three.
    RowDesc conductivity = QueryRow("电导率", "us/cm", 2243, 0, U32(0));
    RowDesc temperature = ReadS01("温度", "℃", 1054, 0, 2);
    // Only the salinity row is left to report, so that one press of the shared button does not
    // report for each value.
    conductivity.quietRead = temperature.quietRead = true;
    RowDesc salinity = ReadingRow("盐度", "PSU", 2244, 2245, ScaledU16(3, 0.1, 1));
    // clang-format off
    d.rows = {
        conductivity, temperature, salinity,
        S01("温度偏差值", "", 2246, 2247, 2248, 80),
        SetRow("电导率偏差值", "", 2249, 2250, 2251, S32(81), Scaled32(81, 1)),
        SetRow("电导率温度补偿系数", "", 2252, 2253, 2254, FloatDec(83, 6), WriteFloat(83)),
        CalibrationField("标准溶液校准第一点", "", 2255, 2257, "设置"),
        CalibrationField("标准溶液校准第二点", "", 2258, 2260, "设置"),
    };
    // clang-format on
    d.readGroups = {{2245, {2243, 1054, 2244}}};
    d.commands = {StandardSolution(2257, 2255, 1, true), StandardSolution(2260, 2258, 2, true)};
    // The last list names button 2245 and not the three fields, so the live reading is tied to the
    // same read group as the button.
    d.live = LiveBox(2242, "自动", {2245, 2247, 2248, 2250, 2251, 2253, 2254, 2257, 2260}, {2245});
    return d;
}

PageDescription Orp() {
    PageDescription d;
    d.resource = 280;
    // Signed whole millivolts: raw 0xFF38 shows as -200.
    RowDesc orp = QueryRow("ORP", "mV", 2246, 0, S16(0, 1.0, 0));
    orp.quietRead = true;
    RowDesc temperature = ReadS01("温度", "℃", 2247, 2248, 1);
    temperature.readText = "读取";
    d.rows = {orp, temperature, CalibrationField("ORP校准点一", "", 2250, 2252, "设置"),
              CalibrationField("ORP校准点二", "", 2251, 2253, "设置")};
    // Button 2248 stands in the temperature row but reads the ORP value as well, which has no
    // button and stays quiet.
    d.readGroups = {{2248, {2246, 2247}}};
    d.commands = {StandardSolution(2252, 2250, 1, false), StandardSolution(2253, 2251, 2, false)};
    d.live = LiveBox(2249, "自动", {2248, 2252, 2253}, {2248});
    return d;
}

}  // namespace

// AddWaterPages adds the pages in this order.
std::vector<PageDescription> WaterQualityPageDescriptions() {
    return {DissolvedOxygen(),      Turbidity(),
            ResidualChlorine(),     Ammonia(),
            CodTurbidity(),         CleaningBracket(),
            SuspendedSolids(),      Chlorophyll(),
            BlueGreenAlgae(),       Ion(),
            ConductivitySalinity(), Orp()};
}

void AddWaterPages(PageCatalog& catalog) {
    for (PageDescription& page : WaterQualityPageDescriptions()) {
        const int resource = page.resource;
        // The three tests exclude each other, and a page that matches none of them gets no class
        // of its own here, only its description.
        if (resource == kTurbidityPage)
            catalog.AddCustom(resource, [page] { return std::make_unique<CTurbidityPage>(page); });
        if (resource == kAmmoniaPage)
            catalog.AddCustom(resource, [page] { return std::make_unique<CAmmoniaPage>(page); });
        if (resource == kIonPage)
            catalog.AddCustom(resource, [page] { return std::make_unique<CIonPage>(page); });
        // Comes after the captures, which copy the page; moving it earlier would give the
        // factories an emptied description.
        catalog.Add(std::move(page));
    }
    AddProbePages(catalog);
}
