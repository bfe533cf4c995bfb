// The seventeen single-gas detector pages: type items, registers, formats and exceptions.

#include "gas_member.h"

// Turns a format and a register number into the read and write specs of a row, and builds the
// table of detector members behind them. The first call of GasMembers() runs BuildMembers(), which
// starts every member from NewMember() and the shared ids of CoControlIds(), then overrides what
// differs. An item's own register or formats take precedence over the member's, so a value is
// resolved item first, member second. The table is const once built, and FindGasMember() hands out
// pointers into it.
ReadSpec GasRead(GasFormat format, std::uint16_t reg) {
    switch (format) {
        case GasFormat::None:
            break;
        case GasFormat::S1:
            return S16(reg, 1.0, 0);
        case GasFormat::S01:
            return S16(reg, 0.1, 1);
        case GasFormat::S001:
            return S16(reg, 0.01, 2);
        case GasFormat::U:
            return U16(reg);
        case GasFormat::U1:
            return ScaledU16(reg, 1.0, 0);
        case GasFormat::U001:
            return ScaledU16(reg, 0.01, 2);
        case GasFormat::U0001:
            return ScaledU16(reg, 0.001, 3);
    }
    // Reached for None and for a value outside the enum; both give a default-constructed spec with
    // no register set from the argument.
    return {};
}

WriteSpec GasWrite(GasFormat format, std::uint16_t reg) {
    switch (format) {
        case GasFormat::S1:
            return Scaled16(reg, 1);
        case GasFormat::S01:
            return Scaled16(reg, 10);
        // The signed and unsigned hundredths share a case because the factor is the same; the sign
        // makes a difference in GasRead(), which picks S16 or ScaledU16.
        case GasFormat::S001:
        case GasFormat::U001:
            return Scaled16(reg, 100);
        case GasFormat::U:
            return {WriteKind::U16, reg};
        case GasFormat::None:
        case GasFormat::U1:
        case GasFormat::U0001:
            break;
    }
    // The read-only formats end here with a default-constructed spec, so a row that must be
    // writable needs one of the formats handled above.
    return {};
}

GasControlIds CoControlIds() {
    // The triples below are field, query button and set button; 0 means the row has no such
    // control. Relay and combo ids keep the defaults of GasControlIds.
    GasControlIds ids;
    // clang-format off
    ids[GasRow::Temperature]     = {1068, 1065, 0};
    ids[GasRow::Humidity]        = {1054, 1066, 0};
    ids[GasRow::Gas]             = {1055, 1067, 0};
    ids[GasRow::GasMg]           = {2730, 0, 0};
    ids[GasRow::Oxygen]          = {2731, 2732, 0};
    ids[GasRow::TempUpper]       = {2701, 2711, 2721};
    ids[GasRow::TempLower]       = {2702, 2712, 2722};
    ids[GasRow::TempCalibration] = {2703, 2713, 2723};
    ids[GasRow::HumUpper]        = {2704, 2714, 2724};
    ids[GasRow::HumLower]        = {2705, 2715, 2725};
    ids[GasRow::HumCalibration]  = {2706, 2716, 2726};
    ids[GasRow::UpperUpper]      = {1056, 1070, 1076};
    ids[GasRow::Upper]           = {1057, 1071, 1077};
    ids[GasRow::Calibration]     = {1058, 1072, 1078};
    ids[GasRow::LowerLower]      = {1059, 1073, 1079};
    ids[GasRow::Lower]           = {1060, 1074, 1080};
    ids[GasRow::Hysteresis]      = {1061, 1075, 1081};
    ids[GasRow::Backlight]       = {2268, 2269, 2270};
    // clang-format on
    // Labels and unit labels carry ids so that the page can hide or rename them.
    for (std::size_t i = 0; i < kGasRowCount; ++i) {
        // The offset is the row's position in GasRow, so reordering that enum renumbers the
        // labels. The 18 rows take 2800 to 2817 here and 2820 to 2837 for the units. There is
        // space for 20: with a 21st row its label would be 2820, the first unit's id, and its unit
        // 2840, the relay state label's.
        ids.rows[i].label = 2800 + static_cast<int>(i);
        ids.rows[i].unit = 2820 + static_cast<int>(i);
    }
    return ids;
}

namespace {

using enum SensorKind;
using enum GasFormat;
using enum GasRow;

// The positions are gas, gasRefresh, limits, calibration, second. None in the second position
// makes the live refresh use the gas format.
const GasFormats kS1{S1, None, S1, S1, S1};
const GasFormats kS01{S01, None, S01, S01, S01};
const GasFormats kS001{S001, None, S001, S001, S001};
// NH3: the "0-50ppm" models report tenths, the others whole ppm without a sign.
const GasFormats kNh3Fine{S01, None, S01, S01, S01};
const GasFormats kNh3Coarse{U, None, U, U, U};
// O3: the "0-10ppm" models report hundredths; the second-level limits are tenths on all.
const GasFormats kO3Fine{S001, None, S001, S001, S01};
const GasFormats kO3Coarse{S01, None, S01, S01, S01};
// CO2: the high-concentration models report %vol in hundredths.
const GasFormats kCo2{U, None, U, S1, U};
// Gas, limits and calibration change scale together: a raw 250 is 2.50. Calibration is signed, so
// a raw 0xFFFF is -0.01. The second-level group stays in whole numbers, as in the ppm models.
const GasFormats kCo2High{U001, None, U001, S001, U};

// The order inside a plan is the read order. A member's plans must cover every kind its items use;
// a plan for a kind without an item, as on the ValuesOnly page 237, does no harm.
const std::vector<RefreshPlan> kRefreshTHOnlyWithTH{
    {Single, {Gas}}, {WithTH, {Temperature, Humidity, Gas}}, {AlarmDisplay, {Gas}}};
const std::vector<RefreshPlan> kRefreshTHUnlessSingle{{Single, {Gas}},
                                                      {WithTH, {Temperature, Humidity, Gas}},
                                                      {AlarmDisplay, {Temperature, Humidity, Gas}}};

// The live box of each member whose box is not the CO2 page's "实时" (1015).
struct MemberLiveBox {
    int resource;
    int box;
    const char* caption;
};
// A box number must not equal another control id of the same member. Two of these do clash with
// the CO page's ids, 1072 and 1079, which is why members 147 and 148 adjust theirs.
constexpr MemberLiveBox kLiveBoxes[] = {
    {146, 1069, "实时"}, {147, 1072, "实时"}, {148, 1079, "实时"}, {149, 1086, "实时"},
    {201, 1601, "自动"}, {202, 1608, "自动"}, {209, 1652, "自动"}, {236, 1853, "自动"},
    {237, 1861, "自动"}, {247, 2021, "实时"}, {295, 2583, "自动"},
};

// Leaves items and refresh empty, so the caller has to fill them. What the caller doesn't set
// keeps the GasMember default, such as gas register 2, hysteresis register 68 and S1 formats.
GasMember NewMember(int resource, const char* gasLabel, const char* gasUnit, const char* limitUnit,
                    GasLayout layout = GasLayout::Plain) {
    GasMember m;
    m.resource = resource;
    for (const MemberLiveBox& live : kLiveBoxes) {
        if (live.resource == resource) {
            m.liveBox = live.box;
            m.liveCaption = live.caption;
        }
    }
    m.gasLabel = gasLabel;
    m.gasUnit = gasUnit;
    m.limitUnit = limitUnit;
    m.layout = layout;
    return m;
}

// Zero keeps the CO page's id, so this can move a button but not remove one.
GasControlIds IdsWith(GasRow row, int query, int set) {
    GasControlIds ids = CoControlIds();
    if (query != 0)
        ids[row].query = query;
    if (set != 0)
        ids[row].set = set;
    return ids;
}

// Each push_back copies the member, so its fields must be complete by then. The copied items still
// point to valid formats because those are constants at namespace scope, not parts of the local
// member.
std::vector<GasMember> BuildMembers() {
    std::vector<GasMember> m;

    GasMember co2 = NewMember(145, "CO2", "ppm", "ppm", GasLayout::THLimit);
    // The kind is taken by index on this page, so the order must match the order of the combo's
    // entries. The high-concentration flag goes with kCo2High, which keeps unit and scale in step.
    co2.items = {{"单二氧化碳", Single, -1, &kCo2},
                 {"二氧化碳温湿度一体", WithTH, -1, &kCo2},
                 {"单高浓度二氧化碳", Single, -1, &kCo2High, true},
                 {"高浓度二氧化碳温湿度一体", WithTH, -1, &kCo2High, true},
                 {"110液晶/防爆 二氧化碳", AlarmDisplay, -1, &kCo2}};
    co2.defaultItem = 1;
    co2.formats = kCo2;
    co2.refresh = kRefreshTHUnlessSingle;
    co2.kindByIndex = true;
    co2.relayGroupOnlyForAlarm = true;
    m.push_back(co2);

    GasMember co = NewMember(146, "CO", "ppm", "ppm");
    co.items = {{"单一氧化碳浓度", Single},
                {"一氧化碳温湿度一体", WithTH},
                {"110液晶/防爆 一氧化碳", AlarmDisplay}};
    co.defaultItem = 1;
    co.formats = kS1;
    co.refresh = kRefreshTHOnlyWithTH;
    m.push_back(co);

    GasMember tvoc = NewMember(147, "TVOC", "ppb", "ppm");
    tvoc.temperatureHumidity = false;
    tvoc.items = {{"单TVOC", Single}, {"防爆TVOC", AlarmDisplay}};
    tvoc.defaultItem = 0;
    // Register 0 is the family's default humidity register; it is free for the gas here because
    // this member has no humidity row.
    tvoc.gasReg = 0;
    tvoc.formats = {U, None, S1, S1, S1};
    tvoc.refresh = {{Single, {Gas}}, {AlarmDisplay, {Gas}}};
    // The TVOC dialog shows its value in 1071 and has its live box at 1072; the CO page's
    // buttons of those numbers move aside.
    tvoc.ids = IdsWith(Calibration, 2750, 0);
    // These overrides must follow the IdsWith() assignment, which replaces the whole id set.
    tvoc.ids[Upper].query = 2752;
    tvoc.ids[Gas].field = 1071;
    m.push_back(tvoc);

    GasMember so2 = NewMember(148, "SO2", "ppm", "ppm");
    so2.items = {{"单二氧化硫浓度", Single},
                 {"二氧化硫温湿度一体", WithTH},
                 {"110液晶/防爆 二氧化硫", AlarmDisplay}};
    so2.defaultItem = 1;
    so2.formats = kS001;
    so2.refresh = kRefreshTHOnlyWithTH;
    so2.ids = IdsWith(LowerLower, 0, 2751);  // 1079 is this page's live box
    m.push_back(so2);

    GasMember no2 = NewMember(149, "NO2", "ppm", "ppm");
    no2.mgField = true;
    no2.items = {{"单二氧化氮浓度", Single},
                 {"二氧化氮温湿度一体", WithTH},
                 {"110液晶/防爆 二氧化氮", AlarmDisplay}};
    no2.defaultItem = 1;
    no2.formats = kS001;
    no2.refresh = kRefreshTHOnlyWithTH;
    m.push_back(no2);

    GasMember o2 = NewMember(150, "O2", "%vol", "%vol", GasLayout::THLimit);
    o2.items = {{"单氧气0-25%vol", Single},
                {"氧气温湿度一体0-25%vol", WithTH},
                {"110液晶/防爆 氧气", AlarmDisplay}};
    o2.defaultItem = 1;
    o2.formats = kS01;
    o2.refresh = kRefreshTHOnlyWithTH;
    o2.liveDisablesEdits = true;
    m.push_back(o2);

    GasMember h2s = NewMember(151, "H2S", "ppm", "ppm", GasLayout::THLimit);
    h2s.items = {{"单硫化氢设备", Single},
                 {"硫化氢温湿度一体", WithTH},
                 {"110液晶/防爆 硫化氢", AlarmDisplay}};
    h2s.defaultItem = 1;
    // Two scales on one page: a raw 105 in the upper-upper limit is 10.5, while a raw 105 in the
    // upper limit is 105.
    h2s.formats = {U, None, U, U, S01};
    h2s.refresh = kRefreshTHOnlyWithTH;
    h2s.liveDisablesEdits = true;
    m.push_back(h2s);

    GasMember nh3 = NewMember(152, "NH3", "ppm", "ppm", GasLayout::THLimit);
    nh3.items = {{"单氨气 0-50ppm", Single, -1, &kNh3Fine},
                 {"单氨气 0-100ppm", Single, -1, &kNh3Coarse},
                 {"单氨气 0-500ppm", Single, -1, &kNh3Coarse},
                 {"氨气温湿度 0-50ppm", WithTH, -1, &kNh3Fine},
                 {"氨气温湿度 0-100ppm", WithTH, -1, &kNh3Coarse},
                 {"氨气温湿度 0-500ppm", WithTH, -1, &kNh3Coarse},
                 {"110液晶/防爆 氨气0-50ppm", AlarmDisplay, -1, &kNh3Fine},
                 {"110液晶/防爆 氨气0-100ppm", AlarmDisplay, -1, &kNh3Coarse}};
    nh3.defaultItem = 3;
    // Every item above brings its own formats, so this is the fallback; it equals those of the
    // default item, index 3.
    nh3.formats = kNh3Fine;
    nh3.refresh = kRefreshTHUnlessSingle;
    nh3.withTHActsAsAlarm = true;
    nh3.liveDisablesEdits = true;
    m.push_back(nh3);

    GasMember o3 = NewMember(154, "臭氧", "ppm", "ppm", GasLayout::THLimit);
    // The same raw 25 is 0.25 ppm under a fine item and 2.5 ppm under a coarse one, but 2.5 for
    // the second-level limits under both.
    o3.items = {{"单臭氧设备0-10ppm", Single, -1, &kO3Fine},
                {"单臭氧设备0-100ppm", Single, -1, &kO3Coarse},
                {"臭氧温湿度一体0-10ppm", WithTH, -1, &kO3Fine},
                {"110液晶/防爆 臭氧", AlarmDisplay, -1, &kO3Coarse}};
    o3.defaultItem = 2;
    o3.formats = kO3Fine;
    o3.refresh = kRefreshTHUnlessSingle;
    m.push_back(o3);

    GasMember hcho = NewMember(201, "甲醛", "ppm", "ppm");
    hcho.items = {{"单甲醛", Single}, {"甲醛温湿度一体", WithTH}, {"防爆甲醛", AlarmDisplay}};
    hcho.defaultItem = 1;
    hcho.formats = kS001;
    hcho.backlight = S001;  // the HCHO display keeps its backlight time in hundredths
    hcho.refresh = kRefreshTHOnlyWithTH;
    hcho.keepsTHFieldsEnabled = true;
    hcho.liveDisablesEdits = true;
    m.push_back(hcho);

    GasMember ch4 = NewMember(202, "甲烷", "ppm", "ppm");
    ch4.items = {
        {"单甲烷", Single}, {"甲烷温湿度一体", WithTH}, {"110液晶/防爆 甲烷", AlarmDisplay}};
    ch4.defaultItem = 1;
    ch4.formats = kS1;
    ch4.refresh = kRefreshTHOnlyWithTH;
    ch4.keepsTHFieldsEnabled = true;
    m.push_back(ch4);

    // SF6: the oxygen models move SF6 to register 0 and oxygen to register 1; the model with
    // both oxygen and temperature/humidity puts those at 2 and 3.
    GasMember sf6 = NewMember(209, "SF6", "ppm", "ppm");
    sf6.oxygenRow = true;
    // The nullptr and false in the fourth item are the defaults, spelled out to reach the two
    // register fields behind them.
    sf6.items = {{"单六氟化硫", Single, 2},
                 {"六氟化硫温湿度一体", WithTH, 2},
                 {"六氟化硫氧气", WithO2, 0},
                 {"六氟化硫氧气温湿度", WithO2TH, 0, nullptr, false, 2, 3},
                 {"防爆六氟化硫", AlarmDisplay, 0}};
    sf6.defaultItem = 3;
    sf6.formats = kS1;
    // The oxygen plan leaves out temperature and humidity, whose default registers 1 and 0 hold
    // oxygen and SF6 on that model. The plan with both reads registers 0 to 3 in ascending order.
    sf6.refresh = {{Single, {Gas}},
                   {WithTH, {Temperature, Humidity, Gas}},
                   {WithO2, {Gas, Oxygen}},
                   {WithO2TH, {Gas, Oxygen, Temperature, Humidity}},
                   {AlarmDisplay, {Gas}}};
    sf6.keepsTHFieldsEnabled = true;
    m.push_back(sf6);

    GasMember h2 = NewMember(236, "氢气", "ppm", "ppm");
    h2.items = {
        {"单氢气", Single}, {"氢气温湿度一体", WithTH}, {"110液晶/防爆 氢气", AlarmDisplay}};
    h2.defaultItem = 1;
    // The one member with a separate refresh format: a query reads the gas through the scaled
    // unsigned spec with no decimals, the live refresh as a plain unsigned number.
    h2.formats = {U1, U, S1, S1, S1};
    h2.hysteresisReg = 57;
    h2.refresh = kRefreshTHOnlyWithTH;
    h2.keepsTHFieldsEnabled = true;
    m.push_back(h2);

    GasMember odour = NewMember(237, "异味", "ppm", "ppm", GasLayout::ValuesOnly);
    odour.items = {{"单异味", Single}, {"异味温湿度一体", WithTH}};
    odour.defaultItem = 1;
    // The None entries belong to alarm rows that the ValuesOnly layout doesn't have. A raw 1234
    // reads as 1.234.
    odour.formats = {U0001, None, None, None, None};
    odour.refresh = kRefreshTHOnlyWithTH;
    odour.keepsTHFieldsEnabled = true;
    m.push_back(odour);

    GasMember smoke = NewMember(247, "烟雾", "ppm", "ppm", GasLayout::ValuesOnly);
    smoke.items = {{"单烟雾", Single}, {"烟雾温湿度一体", WithTH}};
    smoke.defaultItem = 1;
    smoke.formats = {S1, None, None, None, None};
    // Humidity comes before temperature, so the registers are read in the order 0, 1, 2.
    smoke.refresh = {{Single, {Gas}}, {WithTH, {Humidity, Temperature, Gas}}};
    m.push_back(smoke);

    // Phosphine and refrigerant display models report the gas in register 0.
    GasMember ph3 = NewMember(252, "磷化氢", "ppm", "ppm");
    ph3.items = {{"单磷化氢", Single},
                 {"磷化氢温湿度一体", WithTH},
                 {"110液晶/防爆 磷化氢", AlarmDisplay, 0}};
    ph3.defaultItem = 0;
    ph3.formats = kS01;
    // The display item's gas register 0 is also the default humidity register, so this member
    // needs a plan that reads gas alone for AlarmDisplay. The same holds for the refrigerant
    // member below.
    ph3.refresh = kRefreshTHOnlyWithTH;
    m.push_back(ph3);

    GasMember coolant = NewMember(295, "冷媒", "%LFL", "ppm");
    coolant.items = {{"单冷媒", Single}, {"冷媒温湿一体", WithTH}, {"防爆冷媒", AlarmDisplay, 0}};
    coolant.defaultItem = 1;
    coolant.formats = kS01;
    coolant.refresh = kRefreshTHOnlyWithTH;
    m.push_back(coolant);

    return m;
}

}  // namespace

const std::vector<GasMember>& GasMembers() {
    // Built once, on the first call, and not resized afterwards, so references and pointers to
    // members stay valid until static destruction. Don't call this from another source file's
    // static initialiser: the shared refresh plans are vectors that may not be constructed yet.
    static const std::vector<GasMember> members = BuildMembers();
    return members;
}

const GasMember* FindGasMember(int resource) {
    for (const GasMember& member : GasMembers()) {
        if (member.resource == resource)
            return &member;
    }
    // An unknown resource, such as 153, ends here, so callers must check for null.
    return nullptr;
}
