/*
 * Describes the weather and air pages as data and registers them in the catalog. A page function
 * fills one PageDescription with rows, commands, combo effects and a live box; the two stations
 * fill a StationIds instead, from which Station builds their common layout. AddWeatherPages adds
 * each description and gives some pages a factory for a class of their own. Control ids tie the
 * parts together: rows, effects, live boxes and placed commands refer to the same control by
 * number, so an id changed in one place must be changed in the others.
 */
#include "weather.h"

#include <memory>

#include "air_quality.h"
#include "page_catalog.h"
#include "page_rows.h"
#include "weather_page.h"

namespace {

// A measured value: the field only shows what was read.
RowDesc Value(std::string label, std::string unit, int field, int button, ReadSpec read) {
    RowDesc row = QueryRow(std::move(label), std::move(unit), field, button, read);
    row.readOnly = true;
    return row;
}

// Both ends are included: Range(1767, 1782) gives 16 ids. A first above last gives an empty list.
std::vector<int> Range(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

// The first list is taken by value, so the caller's own stays as it was. Duplicates are kept.
std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---- The two stations (178 with PM, 182 with CO2) -------------------------------------------

constexpr int kDisplayPositionLabel = 5030;
constexpr std::uint16_t kRainReset = 24578;  // 0x6002 := 90 zeroes the rainfall
constexpr std::uint16_t kRainResetValue = 90;

// A climate row reads the louver box's register, or the ultrasonic station's when that is
// chosen: the two maps overlap, the station's climate values starting four registers later.
struct ClimateRow {
    const char* label;
    const char* unit;
    int field;
    int button;
    // Register 505 shows what a mixed-up map would do: it is the air pressure on the louver box
    // and the temperature on the ultrasonic station.
    ReadSpec louver;
    ReadSpec ultrasonic;
};

// The ids of one station's wind, rain and radiation rows.
struct OutdoorIds {
    // Filled by position from a brace list. As each member is an int, two swapped ids still
    // compile and only show up as a wrong control on the page.
    int speedLabel, speed, speedUnit, speedButton;
    int forceLabel, force, forceUnit, forceButton;
    int sectorLabel, sector, sectorUnit, sectorButton;
    int angleLabel, angle, angleUnit, angleButton;
    int rainLabel, rain, rainUnit, rainButton, rainReset;
    int radiationLabel, radiation, radiationButton;
};

// Holds what differs between the two dialogs. The outdoor registers, the type combo 1653 and the
// position row 1030 to 1032 are common to both and written in Station itself.
struct StationIds {
    int resource;
    std::vector<ClimateRow> climate;
    OutdoorIds outdoor;
    std::vector<int> outdoorControls;  // what the louver box hides
    int virtualField, virtualButton, virtualSet;
    bool displayPositionHandled;  // 182 keeps the row in its dialog without handlers
    int liveBox;
};

RowDesc Outdoor(std::string label, int labelId, std::string unit, int unitId, int field, int button,
                ReadSpec read) {
    RowDesc row = Value(std::move(label), std::move(unit), field, button, read);
    row.labelId = labelId;
    row.unitId = unitId;
    // Hidden from the start, to agree with the type combo, which begins on the louver box. The
    // label and unit ids are set so that those texts can be addressed along with the field.
    row.hidden = true;
    return row;
}

// One set of climate rows serves both device types. The rows start with the louver box's
// registers, and the effect for the ultrasonic station carries a second read for the same fields,
// so both must be filled from the same loop.
PageDescription Station(const StationIds& s) {
    PageDescription d;
    d.resource = s.resource;
    std::vector<int> louverRefresh;
    std::vector<int> buttons;
    ItemEffect ultrasonic;
    for (const ClimateRow& c : s.climate) {
        d.rows.push_back(Value(c.label, c.unit, c.field, c.button, c.louver));
        ultrasonic.rows.push_back({c.field, c.ultrasonic, std::nullopt});
        louverRefresh.push_back(c.field);
        buttons.push_back(c.button);
    }
    const OutdoorIds& o = s.outdoor;
    // Registers 500 to 503 are wind values here, but humidity, temperature, noise and PM2.5 or CO2
    // on the louver box. These rows therefore give sensible readings only with the ultrasonic
    // station chosen.
    d.rows.push_back(
        Outdoor("风速", o.speedLabel, "m/s", o.speedUnit, o.speed, o.speedButton, S16(500)));
    d.rows.push_back(
        Outdoor("风力", o.forceLabel, "级", o.forceUnit, o.force, o.forceButton, U16(501)));
    d.rows.push_back(
        Outdoor("风向", o.sectorLabel, "0~7档", o.sectorUnit, o.sector, o.sectorButton, U16(502)));
    d.rows.push_back(
        Outdoor("风向", o.angleLabel, "°", o.angleUnit, o.angle, o.angleButton, U16(503)));
    d.rows.push_back(
        Outdoor("雨量", o.rainLabel, "mm", o.rainUnit, o.rain, o.rainButton, S16(513)));
    // Radiation has no unit control in either dialog, hence the empty unit and the id 0. It reads
    // as a whole number, unlike the other signed values here.
    d.rows.push_back(Outdoor("太阳总辐射", o.radiationLabel, "", 0, o.radiation, o.radiationButton,
                             S16(515, 1.0, 0)));
    // No message of any kind, as the device's own display shows the rainfall going to zero.
    d.commands = {
        Confirmed(FixedCommand(o.rainReset, "雨量清零", kRainReset, kRainResetValue, Silent()))};

    RowDesc virtualAddress = SetRow("设备虚拟多地址使能", "", s.virtualField, s.virtualButton,
                                    s.virtualSet, U16(96), WriteU16(96));
    d.rows.push_back(virtualAddress);
    // Created invisible and never shown. Its label has no id in the dialog; it takes one of
    // the page's own so that it hides with the row.
    RowDesc position = QueryRow("PM2.5与PM10显示位置", "", 1030, 1031,
                                s.displayPositionHandled ? U16(2100) : ReadSpec{});
    position.labelId = kDisplayPositionLabel;
    position.setButton = 1032;
    if (s.displayPositionHandled)
        position.write = WriteU16(2100);
    position.hidden = true;
    d.rows.push_back(position);

    const std::vector<int> outdoorRefresh = {o.speed, o.force, o.sector,
                                             o.angle, o.rain,  o.radiation};
    ComboDesc type;
    type.id = 1653;
    type.label = "设备类型";
    type.items = {"百叶盒", "超声波气象站"};
    type.initial = 0;
    // The effect is tied to its item by text, so this string must stay equal to the entry in
    // items. The ultrasonic station has no effect of its own name and is covered by otherwise.
    type.effects = {{.item = "百叶盒", .hide = s.outdoorControls, .refresh = louverRefresh}};
    ultrasonic.show = s.outdoorControls;
    ultrasonic.refresh = Join(louverRefresh, outdoorRefresh);
    type.otherwise = ultrasonic;
    d.combos = {type};

    buttons = Join(buttons, {o.speedButton, o.forceButton, o.sectorButton, o.angleButton,
                             o.rainButton, o.rainReset, o.radiationButton});
    // Starts with the louver box's refresh list because that is the combo's initial item; the
    // longer list with the outdoor fields belongs to the ultrasonic effect.
    d.live = LiveBox(s.liveBox, "实时", buttons, louverRefresh);
    return d;
}

PageDescription StationPmPage() {
    StationIds s;
    s.resource = 178;
    s.climate = {
        {"温度值", "℃", 1277, 1279, S16(501), S16(505)},
        {"湿度值", "%RH", 1278, 1280, S16(500), S16(504)},
        {"噪声值", "db", 1016, 1011, S16(502), S16(506)},
        {"PM2.5", "ug/m3", 1017, 1018, U16(503), U16(507)},
        {"PM10", "ug/m3", 1019, 1020, U16(504), U16(508)},
        {"大气压", "Kpa", 1021, 1022, S16(505), S16(509)},
        {"光照度", "Lux", 1023, 1024, U32(506), U32(510)},
    };
    // In the order of OutdoorIds: the rain row is label 1784, field 1785, unit 1787, button 1786
    // and reset 1788. The unit comes before the button, which is why 1787 precedes 1786.
    s.outdoor = {1767, 1768, 1769, 1770, 1771, 1772, 1773, 1774, 1775, 1776, 1777, 1778,
                 1779, 1780, 1781, 1782, 1784, 1785, 1787, 1786, 1788, 1789, 1790, 1791};
    // 1783 is skipped, as it belongs to none of the outdoor rows. The two ranges together give the
    // same 24 ids as the list above.
    s.outdoorControls = Join(Range(1767, 1782), Range(1784, 1791));
    s.virtualField = 1027;
    s.virtualButton = 1028;
    s.virtualSet = 1029;
    s.displayPositionHandled = true;
    s.liveBox = 1281;
    return Station(s);
}

PageDescription StationCo2Page() {
    StationIds s;
    s.resource = 182;
    // CO2 takes the registers of PM2.5; PM10's (504, 508) are not read.
    s.climate = {
        {"温度值", "℃", 1309, 1315, S16(501), S16(505)},
        {"湿度值", "%RH", 1310, 1316, S16(500), S16(504)},
        {"噪声值", "db", 1311, 1317, S16(502), S16(506)},
        {"CO2", "ppm", 1312, 1318, U16(503), U16(507)},
        {"大气压", "Kpa", 1313, 1319, S16(505), S16(509)},
        {"光照度", "Lux", 1314, 1320, U32(506), U32(510)},
    };
    s.outdoor = {1759, 1325, 1763, 1326, 1760, 1327, 1764, 1328, 1761, 1329, 1765, 1330,
                 1762, 1331, 1766, 1332, 1767, 1333, 1768, 1334, 1335, 1769, 1336, 1337};
    // Here the labels and units lie in 1759 to 1769, and the fields and buttons in 1325 to 1337.
    s.outdoorControls = Join(Range(1759, 1769), Range(1325, 1337));
    s.virtualField = 1322;
    s.virtualButton = 1323;
    s.virtualSet = 1324;
    s.displayPositionHandled = false;
    s.liveBox = 1321;
    return Station(s);
}

// ---- Air quality (180) and the dust meter (190) ---------------------------------------------

PageDescription AirQualityPage() {
    PageDescription d;
    d.resource = 180;
    RowDesc temperature = Value("温度", "℃", 1291, 1292, S16(1));
    RowDesc humidity = Value("湿度", "%RH", 1293, 1294, S16(0));
    // Matches the initial item, the PM-only device, on which registers 0 and 1 hold the particles
    // and not humidity and temperature.
    temperature.disabled = humidity.disabled = true;
    d.rows = {temperature, humidity, Value("PM2.5", "ug/m3", 1286, 1288, U16(0)),
              Value("PM10", "ug/m3", 1287, 1289, U16(1))};
    const std::vector<int> climate = {1291, 1293, 1292, 1294};
    ComboDesc type;
    type.id = 2164;
    type.label = "设备类型";
    type.items = {"单PM", "PM温湿度三合一"};
    type.initial = 0;
    type.editable = true;
    // Blanking the two climate fields keeps values read from a three-in-one device from staying on
    // view after the switch.
    type.effects = {{.item = "单PM",
                     .disable = climate,
                     .blank = {1291, 1293},
                     .refresh = std::vector<int>{1286, 1287},
                     .liveDisables = std::vector<int>{1289, 1288}}};
    // With temperature and humidity in 0 and 1, the particles move to 2 and 3.
    type.otherwise =
        ItemEffect{.enable = climate,
                   .rows = {{1286, U16(2), std::nullopt}, {1287, U16(3), std::nullopt}},
                   .refresh = std::vector<int>{1293, 1291, 1286, 1287},
                   .liveDisables = std::vector<int>{1292, 1294, 1289, 1288}};
    d.combos = {type};
    d.live = LiveBox(1290, "实时", {1289, 1288}, {1286, 1287});
    return d;
}

PageDescription DustMeterPage() {
    PageDescription d;
    d.resource = 190;
    const auto reading = [](std::string label, int field, int button, std::uint16_t reg) {
        RowDesc row = Value(std::move(label), "ug/m3", field, button, U16Busy(reg));
        row.readText = "读取";
        return row;
    };
    // A float fills two registers, so coefficient B starts two after A: for TSP, A is in 96 and 97
    // and B in 98 and 99. The read and the write share one start register.
    const auto coefficient = [](std::string label, int field, int button, int set,
                                std::uint16_t reg) {
        return WithSet(ReadingRow(std::move(label), "", field, button, Float(reg)), set,
                       WriteFloat(reg));
    };
    d.rows = {
        reading("TSP", 1412, 1347, 0),
        reading("PM2.5", 1413, 1348, 1),
        reading("PM10", 1414, 1349, 2),
        coefficient("TSP系数A", 1415, 1350, 1351, 96),
        coefficient("TSP系数B", 1416, 1352, 1353, 98),
        coefficient("PM2.5系数A", 1417, 1354, 1355, 112),
        coefficient("PM2.5系数B", 1418, 1356, 1357, 114),
        coefficient("PM10系数A", 1419, 1358, 1359, 128),
        coefficient("PM10系数B", 1420, 1360, 1361, 130),
    };
    // The range spans the three reading buttons 1347 to 1349 and the twelve coefficient buttons
    // 1350 to 1361; the refresh list names only the three readings.
    d.live = LiveBox(1069, "自动", Range(1347, 1361), {1412, 1413, 1414});
    return d;
}

// ---- The single meteorological sensors -------------------------------------------------------

PageDescription NoisePage() {
    PageDescription d;
    d.resource = 171;
    d.rows = {QueryRow("当前噪声", "dB", 1248, 1249, S16(0))};
    d.live = LiveBox(1250, "实时", {1249}, {1248});
    return d;
}

PageDescription PressurePage() {
    PageDescription d;
    d.resource = 173;
    // The rows run against the register order: temperature is in 1 and pressure in 0.
    d.rows = {QueryRow("温度", "℃", 1254, 1256, S16(1)),
              QueryRow("气压", "Kpa", 1255, 1257, S16(0))};
    d.live = LiveBox(1258, "实时", {1256, 1257}, {1254, 1255});
    return d;
}

PageDescription SolarRadiationPage() {
    PageDescription d;
    d.resource = 176;
    // The id 1016 is a set button here and the noise field on page 178: ids have to be unique only
    // within one dialog.
    d.rows = {QueryRow("辐射值", "W/m2", 1265, 1267, U16(0)),
              SetRow("偏差值", "W/m2", 1266, 1268, 1016, U16(82), WriteU16(82))};
    d.live = LiveBox(1269, "实时", {1267}, {1265});
    return d;
}

PageDescription UvPage() {
    PageDescription d;
    d.resource = 177;
    // These are the registers of the combined sensor. A raw 253 is 25.3 degrees for temperature
    // but 2.53 for the intensity, which has two decimals; a typed deviation of 1.5 is written as
    // 15.
    d.rows = {
        QueryRow("温度", "℃", 1271, 1274, S16(1)),
        QueryRow("湿度", "%RH", 1272, 1275, S16(0)),
        QueryRow("紫外线强度", "mW/cm2", 1273, 1276, S16(2, 0.01, 2)),
        QueryRow("紫外线指数", "", 1056, 1070, U16(3)),
        SetRow("温度偏差", "℃", 1071, 1072, 1074, S16(81), Scaled16(81, 10)),
        SetRow("湿度偏差", "%RH", 1057, 1073, 1075, S16(80), Scaled16(80, 10)),
    };
    const std::vector<int> climate = {1271, 1272, 1071, 1057, 1274, 1275, 1072, 1074, 1073, 1075};
    ComboDesc type;
    type.id = 1270;
    type.label = "传感器类型";
    type.items = {"单紫外线强度", "紫外线温湿度一体"};
    // Starts on the combined sensor, in step with the registers in the rows above. Changing the
    // initial item alone would leave the bare sensor being read from 2 and 3.
    type.initial = 1;
    // The bare UV sensor has its intensity and index in 0 and 1.
    type.effects = {{.item = "单紫外线强度",
                     .disable = climate,
                     .blank = {1271, 1272, 1071, 1057},
                     .rows = {{1273, S16(0, 0.01, 2), std::nullopt}, {1056, U16(1), std::nullopt}},
                     .refresh = std::vector<int>{1273, 1056},
                     .liveDisables = std::vector<int>{1276, 1070, 1270}}};
    // 1270 is the type combo itself. Disabling it in live mode keeps the register map from
    // changing between running reads.
    type.otherwise = ItemEffect{.enable = climate,
                                .refresh = std::vector<int>{1271, 1272, 1273, 1056},
                                .liveDisables = std::vector<int>{1276, 1070, 1270, 1274, 1275}};
    d.combos = {type};
    d.live = LiveBox(1069, "实时", {1276, 1070, 1270, 1274, 1275}, {1271, 1272, 1273, 1056});
    return d;
}

// Named because three places must agree on it: the command, the live box's list and
// PlacedCommands.
constexpr int kEvaporationZero = 1570;

PageDescription EvaporationPage() {
    PageDescription d;
    d.resource = 196;
    // The weight has no button: the one "查询" reads it, quietly, before the height.
    RowDesc weight = QueryRow("重量", "g", 1571, 0, ScaledU16(0));
    weight.quietRead = true;
    d.rows = {weight, QueryRow("当前水面高度", "cm", 1574, 1572, ScaledU16(1))};
    d.readGroups = {{1572, {1571, 1574}}};
    d.commands = {Confirmed(FixedCommand(kEvaporationZero, "设置", 80, 1), "清零操作")};
    d.live = LiveBox(1573, "实时", {1572, kEvaporationZero}, {1571, 1574});
    return d;
}

PageDescription VisibilityPage() {
    PageDescription d;
    d.resource = 239;
    // The read scale and the write factor have to be inverse: A is in tenths, so a raw 15 shows as
    // 1.5 and 1.5 is written back as 15. B below is whole, with 1.0 and 1.
    RowDesc a = WithSet(ReadingRow("系数A", "", 1874, 1875, S16(6)), 1876, Scaled16(6, 10));
    // Labelled "校准", this button only reads coefficient B.
    RowDesc b = SetRow("系数B", "", 1877, 1878, 1671, S16(7, 1.0, 0), Scaled16(7, 1));
    b.readText = "校准";
    // Each visibility is a 32-bit value in two registers, so the three fill 0 to 5 and the
    // coefficients follow in 6 and 7.
    d.rows = {
        QueryRow("当前能见度", "m", 1867, 1868, U32(0)),
        QueryRow("1分钟平均能见度", "m", 1869, 1870, U32(2)),
        QueryRow("10分钟平均能见度", "m", 1871, 1872, U32(4)),
        a,
        b,
    };
    d.live = LiveBox(1873, "自动", {1868, 1870, 1872, 1875, 1876, 1878, 1671}, {1867, 1869, 1871});
    return d;
}

PageDescription FruitGrowthPage() {
    PageDescription d;
    d.resource = 240;
    d.rows = {QueryRow("位移量", "m", 1882, 1881, S16(0, 0.01, 2))};
    // Register 80 takes 0xA55A here, while the evaporation page writes 1 to its register 80, so
    // the two zeroing commands cannot share a value.
    d.commands = {Confirmed(FixedCommand(1879, "调零", 80, 0xA55A))};
    d.live = LiveBox(1880, "自动", {1881, 1879}, {1882});
    return d;
}

// For 178 and 182 the entry pairs the rain reset button with the rain field, 1788 with 1785 and
// 1335 with 1333, so it must follow those stations' OutdoorIds. An empty result tells
// AddWeatherPages that no CWeatherPage is needed.
std::vector<PlacedCommand> PlacedCommands(int resource) {
    switch (resource) {
        case 178:
            return {{1788, 1785, ""}};
        case 182:
            return {{1335, 1333, ""}};
        case 196:
            return {{kEvaporationZero, 0, "清零操作"}};
        default:
            return {};
    }
}

}  // namespace

std::vector<PageDescription> WeatherPageDescriptions() {
    return {NoisePage(),       PressurePage(),   StationCo2Page(), SolarRadiationPage(),
            UvPage(),          StationPmPage(),  AirQualityPage(), DustMeterPage(),
            EvaporationPage(), VisibilityPage(), FruitGrowthPage()};
}

void AddWeatherPages(PageCatalog& catalog) {
    for (PageDescription& d : WeatherPageDescriptions()) {
        const int resource = d.resource;
        // Not moved from, because the factories below still copy d.
        catalog.Add(d);
        std::vector<PlacedCommand> placed = PlacedCommands(resource);
        // The two pages with a class of their own are settled first. Of the rest, 178, 182 and 196
        // have placed commands and become a CWeatherPage; the others are left with the description
        // just added.
        if (resource == 180) {
            // The lambda captures d by value. The descriptions are destroyed when the loop ends,
            // so a reference would dangle if the page were created later.
            catalog.AddCustom(resource, [d] { return std::make_unique<CAirQualityPage>(d); });
        } else if (resource == 190) {
            catalog.AddCustom(resource, [d] { return std::make_unique<CDustMeterPage>(d); });
        } else if (!placed.empty()) {
            catalog.AddCustom(resource,
                              [d, placed] { return std::make_unique<CWeatherPage>(d, placed); });
        }
    }
    AddMultiGasPages(catalog);
}
