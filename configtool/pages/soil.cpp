#include "soil.h"

#include <algorithm>
#include <memory>

#include "page_catalog.h"
#include "page_rows.h"
#include "tubular_soil_page.h"

namespace {

// Whole numbers that may be negative, shown as "%.0f" or, on the conductivity probe's
// measurements (never scaled), as "%.1f" so that they always end in ".0".
ReadSpec SignedWhole(std::uint16_t reg, std::uint8_t decimals = 0) {
    return S16(reg, 1.0, decimals);
}

PageDescription MoistureTemperaturePage() {
    PageDescription d;
    d.resource = 170;
    d.rows = {
        QueryRow("含水率", "%", 1304, 1306, S16(0)),
        QueryRow("温度值", "℃", 1305, 1307, S16(1)),
    };
    d.live = LiveBox(1308, "实时", {1306, 1307}, {1304, 1305});
    return d;
}

// Moisture is read signed by the button and the refresh alike, as on every other soil probe:
// 0xFFFF is -0.1, never 6553.5 one moment and -0.1 the next.
PageDescription MoisturePage() {
    PageDescription d;
    d.resource = 172;
    d.rows = {QueryRow("含水率", "%", 1251, 1252, S16(0))};
    d.live = LiveBox(1253, "实时", {1252}, {1251});
    return d;
}

PageDescription ConductivityPage() {
    // The parameter reads ask for an open port before anything else.
    const auto parameter = [](RowDesc row) {
        row.testsPortFirst = true;
        return row;
    };
    PageDescription d;
    d.resource = 187;
    RowDesc standard =
        WithSet(ReadingRow("标准数值:", "", 1424, 1422, U16(1003)), 1423, WriteU16(1003));
    standard.labelId = 1425;  // so that the label is hidden with the row
    standard.hidden = true;
    standard.disabled = true;
    standard.kind = RowKind::Command;  // the calibration's standard, not the sensor's setting
    d.rows = {
        ReadingRow("含水率:", "", 1392, 1396, S16(0)),
        ReadingRow("温度值:", "", 1393, 1397, S16(1)),
        ReadingRow("电导率:", "", 1394, 1369, SignedWhole(2, 1)),
        ReadingRow("盐度:", "", 1395, 1371, SignedWhole(3, 1)),
        ReadingRow("TDS:", "", 1372, 1373, SignedWhole(4, 1)),
        parameter(
            WithSet(ReadingRow("电导温度系数:", "", 1374, 1375, U16(34)), 1376, WriteU16(34))),
        parameter(WithSet(ReadingRow("盐度系数:", "", 1377, 1378, U16(35)), 1379, WriteU16(35))),
        parameter(WithSet(ReadingRow("TDS系数:", "", 1380, 1381, U16(36)), 1382, WriteU16(36))),
        parameter(
            WithSet(ReadingRow("温度校准值:", "", 1383, 1386, S16(80)), 1387, Scaled16(80, 10))),
        parameter(
            WithSet(ReadingRow("含水率校准值:", "", 1384, 1388, S16(81)), 1389, Scaled16(81, 10))),
        // An offset, written signed: read back signed too, or -5 would come back as 65531.
        parameter(WithSet(ReadingRow("电导率校准值:", "", 1385, 1390, SignedWhole(82)), 1391,
                          Scaled16(82, 1))),
        standard,
    };
    d.live = LiveBox(1370, "自动",
                     {1396, 1397, 1369, 1371, 1373, 1375, 1376, 1378, 1379, 1381, 1382, 1386, 1387,
                      1388, 1389, 1390, 1391},
                     {1392, 1393, 1394, 1395, 1372});
    return d;
}

PageDescription PhPage() {
    PageDescription d;
    d.resource = 188;
    d.rows = {ReadingRow("PH值:", "", 1367, 1368, S16(0))};
    d.live = LiveBox(1366, "自动", {1368}, {1367});
    return d;
}

PageDescription TensionPage() {
    PageDescription d;
    d.resource = 199;
    d.rows = {ReadingRow("土壤张力:", "KPa", 1587, 1586, S16(0))};
    d.live = LiveBox(1588, "自动", {1586}, {1587});
    return d;
}

// The five-pin probe's values: field and query button, in register order 0 to 6.
struct FivePinValue {
    int field;
    int button;
};
constexpr FivePinValue kMoisture{1297, 1298}, kTemperature{1299, 1300}, kConductivity{1301, 1302},
    kPh{1304, 1305}, kNitrogen{1306, 1307}, kPhosphorus{1308, 1309}, kPotassium{1310, 1311};
constexpr FivePinValue kFivePinValues[] = {kMoisture, kTemperature, kConductivity, kPh,
                                           kNitrogen, kPhosphorus,  kPotassium};

// A soil type offers its probe's values and clears the fields of the others and disables
// their query buttons.
ItemEffect SoilType(std::string item, std::vector<FivePinValue> offered) {
    ItemEffect effect;
    effect.item = std::move(item);
    for (const FivePinValue& v : kFivePinValues) {
        const bool has = std::find_if(offered.begin(), offered.end(), [&](const FivePinValue& o) {
                             return o.field == v.field;
                         }) != offered.end();
        if (has) {
            effect.enable.push_back(v.button);
        } else {
            effect.clear.push_back(v.field);
            effect.disable.push_back(v.button);
        }
    }
    return effect;
}

PageDescription FivePinPage() {
    PageDescription d;
    d.resource = 169;
    d.rows = {
        QueryRow("含水率", "%", kMoisture.field, kMoisture.button, S16(0)),
        QueryRow("温度值", "℃", kTemperature.field, kTemperature.button, S16(1)),
        QueryRow("电导率", "us/cm", kConductivity.field, kConductivity.button, U16(2)),
        QueryRow("PH", "", kPh.field, kPh.button, S16(3)),
        QueryRow("氮", "mg/L", kNitrogen.field, kNitrogen.button, U16(4)),
        QueryRow("磷", "mg/L", kPhosphorus.field, kPhosphorus.button, U16(5)),
        QueryRow("钾", "mg/L", kPotassium.field, kPotassium.button, U16(6)),
    };
    std::vector<int> buttons, fields;
    for (const FivePinValue& v : kFivePinValues) {
        buttons.push_back(v.button);
        fields.push_back(v.field);
    }
    // The refresh reads all seven whatever the soil type.
    d.live = LiveBox(1303, "实时", buttons, fields);

    const std::vector<FivePinValue> all(std::begin(kFivePinValues), std::end(kFivePinValues));
    ComboDesc type;
    type.id = 1743;
    type.label = "土壤类型";
    // A sorted list: the order of the Chinese collation (Latin letters first, then by pinyin).
    type.items = {
        "土壤PH氮磷钾",
        "土壤电导率PH",
        "土壤电导率PH氮磷钾",
        "土壤温度水分PH",
        "土壤温度水分PH氮磷钾",
        "土壤温度水分电导率PH",
        "土壤温度水分电导率PH氮磷钾",
    };
    type.effects = {
        SoilType("土壤温度水分电导率PH氮磷钾", all),
        SoilType("土壤温度水分电导率PH", {kMoisture, kTemperature, kConductivity, kPh}),
        SoilType("土壤温度水分PH", {kMoisture, kTemperature, kPh}),
        SoilType("土壤电导率PH", {kConductivity, kPh}),
        SoilType("土壤PH氮磷钾", {kPh, kNitrogen, kPhosphorus, kPotassium}),
        SoilType("土壤电导率PH氮磷钾", {kConductivity, kPh, kNitrogen, kPhosphorus, kPotassium}),
        SoilType("土壤温度水分PH氮磷钾",
                 {kMoisture, kTemperature, kPh, kNitrogen, kPhosphorus, kPotassium}),
    };
    type.otherwise = SoilType("", all);
    type.reapplyOnLiveUncheck = true;
    d.combos = {type};
    return d;
}

PageDescription TubularPage() {
    PageDescription d;
    d.resource = kTubularSoilPage;
    // The layers are the page's block; the refresh reads it like the button.
    d.live = LiveBox(1435, "自动读取", {2013}, {2013});
    return d;
}

PageDescription HeatFluxPage() {
    PageDescription d;
    d.resource = 259;
    d.rows = {
        QueryRow("土壤热通量", "W/m2", 2132, 2134, SignedWhole(0)),
        SetRow("偏差值", "W/m2", 2133, 2135, 2136, SignedWhole(82), Scaled16(82, 1)),
    };
    d.live = LiveBox(2137, "实时", {2134, 2135, 2136}, {2132});
    return d;
}

PageDescription WaterPotentialPage() {
    PageDescription d;
    d.resource = 297;
    d.rows = {
        QueryRow("水势", "KPa", 2618, 2619, S16(0)),
        SetRow("水势系数A", "", 2620, 2621, 2624, FloatDec(256, 3), WriteFloat(256)),
        SetRow("水势系数B", "", 2622, 2623, 2625, S16(82), Scaled16(82, 10)),
    };
    d.live = LiveBox(2626, "实时", {2619, 2621, 2623, 2624, 2625}, {2618});
    return d;
}

}  // namespace

std::vector<PageDescription> SoilPageDescriptions() {
    return {MoistureTemperaturePage(),
            MoisturePage(),
            ConductivityPage(),
            PhPage(),
            TensionPage(),
            FivePinPage(),
            TubularPage(),
            HeatFluxPage(),
            WaterPotentialPage()};
}

void AddSoilPages(PageCatalog& catalog) {
    for (PageDescription& page : SoilPageDescriptions()) {
        if (page.resource == kTubularSoilPage) {
            catalog.AddCustom(kTubularSoilPage,
                              [page] { return std::make_unique<CTubularSoilPage>(page); });
        }
        catalog.Add(std::move(page));
    }
}
