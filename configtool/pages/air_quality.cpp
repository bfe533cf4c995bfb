#include "air_quality.h"

#include <cmath>
#include <memory>

#include "page_catalog.h"
#include "page_rows.h"

namespace {

// How a value is shown: the raw value × scale with `decimals` ("int" is 1 and 0).
struct Format {
    double scale = 1.0;
    std::uint8_t decimals = 0;
};

constexpr Format kInt{1.0, 0};
constexpr Format kTenths{0.1, 1};
constexpr Format kHundredths{0.01, 2};
constexpr Format kThousandths{0.001, 3};

enum class Width { U16, S16, U32 };

struct ValueRow {
    std::uint16_t reg;
    const char* label;
    const char* unit;
    Format kx350;
    Format pt520;
    int editKx350;
    int editPt520;
    // Only temperature and humidity go below zero; every other value is a reading that
    // cannot, so the query and the block refresh both take it unsigned.
    Width width = Width::U16;
};

// clang-format off
const ValueRow kValues[] = {
    {0, "PM2.5", "ug/m3", kInt, kInt, 1286, 1887},
    {1, "PM10", "ug/m3", kInt, kInt, 1287, 1888},
    {2, "湿度", "%RH", kTenths, kTenths, 1488, 1890, Width::S16},
    {3, "温度", "℃", kTenths, kTenths, 1487, 1889, Width::S16},
    {4, "大气压力", "KPa", kTenths, kTenths, 1478, 1891},
    {5, "光照度", "Lux", kInt, kInt, 1479, 1892, Width::U32},
    {7, "TVOC", "ppb", kInt, kInt, 1480, 1903},
    {8, "CO2", "ppm", kInt, kInt, 1481, 1904},
    {9, "甲醛", "ppm", kHundredths, kHundredths, 1482, 1905},
    {10, "O3", "ppm", kHundredths, kHundredths, 1483, 1906},
    {11, "O2", "%Vol", kTenths, kTenths, 1484, 1907},
    {12, "H2S", "ppm", kInt, kThousandths, 1485, 1908},
    {13, "甲烷", "%LEL", kInt, kInt, 1486, 1917},
    {14, "CO", "ppm", kInt, kInt, 1489, 1918},
    {15, "NO2", "ppm", kTenths, kThousandths, 1490, 1919},
    {16, "SO2", "ppm", kTenths, kThousandths, 1491, 1920},
    {17, "H2", "ppm", kInt, kInt, 1492, 1921},
    {18, "NH3", "ppm", kInt, kThousandths, 1493, 1922},
    {19, "噪声", "dB", kTenths, kTenths, 1248, 1893},
    {20, "异味", "ppm", kThousandths, kThousandths, 1513, 1909},
    {21, "TSP", "", kInt, kInt, 1054, 1923},
    {22, "烟雾", "ppm", kInt, kInt, 1572, 1894},
};

// Calibration offsets: signed, written as the typed number × (1 / scale).
struct CalibrationRow {
    std::uint16_t reg;
    const char* label;
    Format kx350;
    Format pt520;
};

const CalibrationRow kCalibrations[] = {
    {80, "PM2.5校准", kInt, kInt},
    {81, "PM10校准", kInt, kInt},
    {82, "湿度校准", kTenths, kTenths},
    {83, "温度校准", kTenths, kTenths},
    {84, "气压校准", kTenths, kTenths},
    {86, "光照校准", kInt, kInt},
    {87, "TVOC校准", kInt, kInt},
    {88, "CO2校准", kInt, kInt},
    {89, "甲醛校准", kHundredths, kHundredths},
    {90, "O3校准", kHundredths, kHundredths},
    {91, "O2校准", kTenths, kTenths},
    {92, "H2S校准", kInt, kThousandths},
    {93, "甲烷校准", kInt, kInt},
    {94, "CO校准", kInt, kInt},
    {95, "NO2校准", kTenths, kThousandths},
    {96, "SO2校准", kTenths, kThousandths},
    {97, "H2校准", kInt, kInt},
    {98, "NH3校准", kInt, kThousandths},
    {99, "噪声校准", kTenths, kTenths},
    {100, "异味校准", kThousandths, kThousandths},
    {101, "TSP校准", kInt, kInt},
    {104, "烟雾校准", kInt, kInt},
};
// clang-format on

// The dialog resources give ids to the value fields and the live box only; the buttons and
// the calibration fields take ids of this page's own, above every id the dialogs use, keyed
// by register: value query 5000 + reg (0..22), calibration field 5000 + reg (80..104),
// calibration query 5200 + reg, calibration set 5400 + reg.
constexpr int kOwnIds = 5000;
int ValueQueryButton(std::uint16_t reg) {
    return kOwnIds + reg;
}
int CalibrationField(std::uint16_t reg) {
    return kOwnIds + reg;
}
int CalibrationQueryButton(std::uint16_t reg) {
    return kOwnIds + 200 + reg;
}
int CalibrationSetButton(std::uint16_t reg) {
    return kOwnIds + 400 + reg;
}

constexpr std::uint16_t kValueRegisters = 23;

bool IsKx350(int resource) {
    return resource == kMultiAirKx350;
}

ReadSpec ValueRead(const ValueRow& v, const Format& f) {
    switch (v.width) {
        case Width::S16:
            return S16(v.reg, f.scale, f.decimals);
        case Width::U32:
            return U32(v.reg);
        case Width::U16:
            break;
    }
    return ScaledU16(v.reg, f.scale, f.decimals);
}

BlockField ValueField(const ValueRow& v, int edit, const Format& f) {
    BlockField field{edit, v.reg, WordFormat::U16, f.scale, f.decimals};
    if (v.width == Width::S16)
        field.format = WordFormat::S16;
    else if (v.width == Width::U32)
        field.format = WordFormat::U32;
    return field;
}

BlockDesc LiveBlockOf(int resource) {
    BlockDesc block;
    block.reg = 0;
    block.count = kValueRegisters;
    for (const ValueRow& v : kValues) {
        const bool kx = IsKx350(resource);
        block.fields.push_back(
            ValueField(v, kx ? v.editKx350 : v.editPt520, kx ? v.kx350 : v.pt520));
    }
    // " KX350" sleeps 500 ms before it first looks and then looks every 300 ms; " PT520 " looks
    // every 100 ms. Both give up after 50 looks.
    block.timing = IsKx350(resource) ? ExchangeTiming{500, 300, 50} : ExchangeTiming{0, 100, 50};
    block.readReport = Silent();
    return block;
}

}  // namespace

PageDescription MultiGasPageDescription(int resource) {
    const bool kx = IsKx350(resource);
    PageDescription d;
    d.resource = resource;
    d.live.box = kx ? 1435 : 1931;
    d.live.caption = "实时";
    for (const ValueRow& v : kValues) {
        const RowDesc row = QueryRow(v.label, v.unit, kx ? v.editKx350 : v.editPt520,
                                     ValueQueryButton(v.reg), ValueRead(v, kx ? v.kx350 : v.pt520));
        d.rows.push_back(row);
        d.live.disables.push_back(row.readButton);
    }
    for (const CalibrationRow& c : kCalibrations) {
        const Format& f = kx ? c.kx350 : c.pt520;
        const RowDesc row =
            SetRow(c.label, "", CalibrationField(c.reg), CalibrationQueryButton(c.reg),
                   CalibrationSetButton(c.reg), S16(c.reg, f.scale, f.decimals),
                   Scaled16(c.reg, static_cast<std::int32_t>(std::lround(1.0 / f.scale))));
        d.rows.push_back(row);
        d.live.disables.push_back(row.readButton);
        d.live.disables.push_back(row.setButton);
    }
    return d;
}

CMultiGasPage::CMultiGasPage(int resource)
    : CGenericPage(MultiGasPageDescription(resource)), liveBlock_(LiveBlockOf(resource)) {}

PageLayout CMultiGasPage::Layout() const {
    PageLayout layout = CGenericPage::Layout();
    // TSP has no unit: keep its query button in the column of the other values' buttons.
    for (LayoutLine& line : layout.lines) {
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            if (line[i].kind == ControlKind::Edit && line[i].id < kOwnIds &&
                line[i + 1].kind == ControlKind::Button) {
                line.insert(line.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                            ControlDesc{ControlKind::Label, 0, ""});
                break;
            }
        }
    }
    return layout;
}

void CMultiGasPage::Refresh() {
    // A reply of any other length than the 23 words asked for is a failure, and a failure
    // empties every value field: a field never shows a value the device did not just send.
    RunBlockRead(liveBlock_, false);
}

void AddMultiGasPages(PageCatalog& catalog) {
    for (int resource : {kMultiAirKx350, kMultiAirPt520})
        catalog.AddCustom(resource,
                          [resource] { return std::make_unique<CMultiGasPage>(resource); });
}
