#pragma once

// The single-gas detectors as data. All members share one register map; what differs from
// member to member (type items, registers, formats, layout and the odd exception) is a row of
// GasMembers(), and CGasDetectorPage reads nothing else.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "page_description.h"

// The kind of detector a "传感器类型" item stands for.
enum class SensorKind {
    Single,        // gas value only
    WithTH,        // gas value plus temperature and humidity
    AlarmDisplay,  // display/alarm model: limits, relay, backlight
    WithO2,        // SF6 with an oxygen channel
    WithO2TH,      // SF6 with oxygen, temperature and humidity
};

// How a register is read into its field and written from it.
enum class GasFormat {
    None,
    S1,     // signed, "%.0f"
    S01,    // signed ×0.1, "%.1f", written ×10
    S001,   // signed ×0.01, "%.2f", written ×100
    U,      // unsigned decimal
    U1,     // unsigned "%.0f", not written
    U001,   // unsigned ×0.01, "%.2f", written ×100
    U0001,  // unsigned ×0.001, "%.3f", not written
};

ReadSpec GasRead(GasFormat format, std::uint16_t reg);
WriteSpec GasWrite(GasFormat format, std::uint16_t reg);

// The formats of the gas rows. They follow the member, or on some members the selected item.
struct GasFormats {
    GasFormat gas = GasFormat::S1;
    GasFormat gasRefresh = GasFormat::None;  // None: as `gas`
    GasFormat limits = GasFormat::S1;        // 上限, 下限 (54, 55)
    GasFormat calibration = GasFormat::S1;   // 校准 (56)
    GasFormat second = GasFormat::S1;        // 上上限, 下下限 (52, 53), 回差
};

// Every row a member may have, in the order the page shows them.
enum class GasRow {
    Temperature,
    Humidity,
    Gas,
    GasMg,  // NO2: the gas register again, in mg/m3, right after the ppm value
    Oxygen,
    TempUpper,
    TempLower,
    TempCalibration,
    HumUpper,
    HumLower,
    HumCalibration,
    UpperUpper,
    Upper,
    Calibration,
    LowerLower,
    Lower,
    Hysteresis,
    Backlight,
};
inline constexpr std::size_t kGasRowCount = static_cast<std::size_t>(GasRow::Backlight) + 1;

struct GasItem {
    std::string text;
    SensorKind kind = SensorKind::Single;
    int gasReg = -1;                      // -1: the member's
    const GasFormats* formats = nullptr;  // nullptr: the member's
    bool highConcentration = false;       // CO2: the value and its limits in "%vol"
    std::uint16_t temperatureReg = 1;
    std::uint16_t humidityReg = 0;
};

enum class GasLayout {
    Plain,       // values, six gas alarm rows, backlight, relay
    THLimit,     // as Plain plus six temperature/humidity limit rows (48..53)
    ValuesOnly,  // temperature, humidity and gas only
};

// What the live refresh reads for one kind, in order.
struct RefreshPlan {
    SensorKind kind;
    std::vector<GasRow> rows;
};

struct RowIds {
    int field = 0;
    int query = 0;
    int set = 0;
    int label = 0;
    int unit = 0;
};

// The dialog's control ids. The CO page's are the dialog's own; the members share them,
// apart from the few that would clash with a member's live box.
struct GasControlIds {
    int typeCombo = 1236;
    std::array<RowIds, kGasRowCount> rows{};
    int relayStateLabel = 2840;
    int relayStateCombo = 2263;
    int relayStateQuery = 2264;
    int relayStateSet = 2265;
    int relayAssocLabel = 2841;
    int relayAssocCombo = 2266;
    int relayAssocQuery = 1062;
    int relayAssocSet = 2267;

    RowIds& operator[](GasRow row) { return rows[static_cast<std::size_t>(row)]; }
    const RowIds& operator[](GasRow row) const { return rows[static_cast<std::size_t>(row)]; }
};

// The ids of the CO page, which every member starts from.
GasControlIds CoControlIds();

struct GasMember {
    int resource = 0;
    std::string gasLabel;   // "CO"; the alarm rows are named after it ("CO上限")
    std::string gasUnit;    // "ppm"
    std::string limitUnit;  // unit of the six alarm rows
    GasLayout layout = GasLayout::Plain;
    bool temperatureHumidity = true;  // TVOC has no temperature or humidity rows
    bool mgField = false;             // NO2
    bool oxygenRow = false;           // SF6
    std::vector<GasItem> items;
    int defaultItem = 0;
    std::uint16_t gasReg = 2;
    GasFormats formats;
    GasFormat backlight = GasFormat::S1;
    std::uint16_t hysteresisReg = 68;
    std::vector<RefreshPlan> refresh;
    // The live box: its control and caption.
    int liveBox = 1015;
    std::string liveCaption = "实时";

    // Exceptions to the family's behaviour.
    bool kindByIndex = false;             // CO2: the item is taken by index, not by text
    bool keepsTHFieldsEnabled = false;    // the kind reaction disables only the query buttons
    bool withTHActsAsAlarm = false;       // NH3: its WithTH items react like AlarmDisplay ones
    bool liveDisablesEdits = false;       // the live box also disables alarm edits and combos
    bool relayGroupOnlyForAlarm = false;  // CO2: relay and backlight shown only for the display
                                          // model; the gas limit rows stay enabled

    GasControlIds ids = CoControlIds();
};

// The seventeen members, in tab order.
const std::vector<GasMember>& GasMembers();
const GasMember* FindGasMember(int resource);
