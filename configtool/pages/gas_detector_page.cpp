/*
 * Builds a gas detector page from one member's table entry and keeps it in step with the selected
 * sensor type. Describe fixes the rows and the live box's controls under the default item when the
 * page is constructed. From then on ResolvedRow works out a row's register and format again from
 * the item selected at that moment, so the buttons, the refresh and AdjustRows follow the type
 * combo. ApplyKind carries the same choice over to the controls, which it enables, clears or
 * hides. RowPresent decides which rows a member has, and the ids of other rows should not be used.
 */
#include "gas_detector_page.h"

#include <algorithm>
#include <cstdint>

#include "description_rows.h"

namespace {

using enum GasRow;

// The measured values, whose controls ApplyKind turns on and off with the type; it steps over Gas,
// which stays usable throughout.
constexpr GasRow kValueRows[] = {Temperature, Humidity, Gas, Oxygen};
constexpr GasRow kLimitRows[] = {TempUpper, TempLower, TempCalibration,
                                 HumUpper,  HumLower,  HumCalibration};
// Backlight is left out although it belongs to the same group: code that handles the whole group
// has to add it and the relay controls itself.
constexpr GasRow kAlarmRows[] = {UpperUpper, Upper, Calibration, LowerLower, Lower, Hysteresis};
// Every row in the order the page shows them (GasMg shares the gas row's line).
constexpr GasRow kAllRows[] = {
    Temperature, Humidity,        Gas,        GasMg,    Oxygen,         TempUpper,
    TempLower,   TempCalibration, HumUpper,   HumLower, HumCalibration, UpperUpper,
    Upper,       Calibration,     LowerLower, Lower,    Hysteresis,     Backlight};

// The relay rows of the members with the alarm group. Their combos are value combos: an empty
// item first, then the values 0, 1, ... The state switches the relay, the association is a
// setting.
struct RelayRowEntry {
    const char* label;
    std::uint16_t reg;
    std::vector<std::string> items;
    RowKind kind;
    // Pointers to members name the control's place in GasControlIds and not an id, so one table
    // serves members with different ids: ids.*relay.combo gives the id for the member at hand.
    int GasControlIds::*labelId;
    int GasControlIds::*combo;
    int GasControlIds::*query;
    int GasControlIds::*set;
};
const RelayRowEntry kRelayRows[] = {
    {"继电器状态",
     65,
     {"", "断开", "吸合"},
     RowKind::Command,
     &GasControlIds::relayStateLabel,
     &GasControlIds::relayStateCombo,
     &GasControlIds::relayStateQuery,
     &GasControlIds::relayStateSet},
    {"继电器关联",
     66,
     {"", "无关联", "气体上上限", "气体上限", "气体下限", "气体下下限", "全部关联"},
     RowKind::Parameter,
     &GasControlIds::relayAssocLabel,
     &GasControlIds::relayAssocCombo,
     &GasControlIds::relayAssocQuery,
     &GasControlIds::relayAssocSet},
};

RowDesc RelayRow(const GasControlIds& ids, const RelayRowEntry& relay) {
    RowDesc row;
    row.label = relay.label;
    row.field = ids.*relay.combo;
    row.readButton = ids.*relay.query;
    row.setButton = ids.*relay.set;
    row.labelId = ids.*relay.labelId;
    // The value list is empty because the values follow from position once the leading empty item
    // is skipped: 断开 at index 1 is value 0 and 吸合 at index 2 is value 1.
    row.choice = ChoiceDesc{relay.items, {}, 1};
    row.read = U16(relay.reg);
    // The qualified name is the free function that builds a write spec. The page's method of the
    // same name, called in OnCommand, carries the write out.
    row.write = ::WriteChoice(relay.reg);
    row.kind = relay.kind;
    return row;
}

// High-concentration CO2 models measure in %vol: the rows whose unit follows the item.
constexpr GasRow kUnitFollowsItem[] = {Gas, Upper, Lower, Calibration};

// The unit of those rows under `item`, nullptr on a member whose units never change.
const char* ItemUnit(const GasMember& m, const GasItem& item) {
    // A single high-concentration item makes the unit variable for the whole member. Its other
    // items then return "ppm" explicitly, so that going back from a %vol item restores the label.
    const bool follows = std::any_of(m.items.begin(), m.items.end(),
                                     [](const GasItem& i) { return i.highConcentration; });
    if (!follows)
        return nullptr;
    return item.highConcentration ? "%vol" : "ppm";
}

// ppm of NO2 to mg/m3 at 25 ℃, applied to the raw register (hundredths of a ppm).
constexpr double kNo2MgPerRaw = 0.0205;

// ClearAndDisable uses this to tell limit rows from value rows, whose fields some members keep
// enabled.
bool IsLimitRow(GasRow row) {
    return std::find(std::begin(kLimitRows), std::end(kLimitRows), row) != std::end(kLimitRows);
}

// The layouts build on each other: THLimit is also not ValuesOnly, so such a member has the alarm
// rows as well as the temperature and humidity limits. Backlight stands for the relay rows too,
// which have no GasRow of their own; elsewhere HasRow(Backlight) is the test for them.
bool RowPresent(const GasMember& m, GasRow row) {
    switch (row) {
        case Temperature:
        case Humidity:
            return m.temperatureHumidity;
        case Gas:
            return true;
        case GasMg:
            return m.mgField;
        case Oxygen:
            return m.oxygenRow;
        case TempUpper:
        case TempLower:
        case TempCalibration:
        case HumUpper:
        case HumLower:
        case HumCalibration:
            return m.layout == GasLayout::THLimit;
        case UpperUpper:
        case Upper:
        case Calibration:
        case LowerLower:
        case Lower:
        case Hysteresis:
        case Backlight:
            return m.layout != GasLayout::ValuesOnly;
    }
    return false;
}

std::string RowLabel(const GasMember& m, GasRow row) {
    switch (row) {
        case Temperature:
            return "温度";
        case Humidity:
            return "湿度";
        case Gas:
            return m.gasLabel;
        case GasMg:
            return "";
        case Oxygen:
            return "O2";
        case TempUpper:
            return "温度上限";
        case TempLower:
            return "温度下限";
        case TempCalibration:
            return "温度校准";
        case HumUpper:
            return "湿度上限";
        case HumLower:
            return "湿度下限";
        case HumCalibration:
            return "湿度校准";
        case UpperUpper:
            return m.gasLabel + "上上限";
        case Upper:
            return m.gasLabel + "上限";
        case Calibration:
            return m.gasLabel + "校准";
        case LowerLower:
            return m.gasLabel + "下下限";
        case Lower:
            return m.gasLabel + "下限";
        case Hysteresis:
            return m.gasLabel + "回差";
        case Backlight:
            return "背光时长";
    }
    return "";
}

std::string RowUnit(const GasMember& m, GasRow row) {
    switch (row) {
        case Temperature:
        case TempUpper:
        case TempLower:
        case TempCalibration:
            return "℃";
        case Humidity:
        case HumUpper:
        case HumLower:
        case HumCalibration:
            return "%RH";
        case Gas:
            return m.gasUnit;
        case GasMg:
            return "mg/m3";
        case Oxygen:
            return "ppm";
        case Backlight:
            return "";
        // What is left are the gas limits, calibration and hysteresis, which share the member's
        // limit unit.
        default:
            return m.limitUnit;
    }
}

std::uint16_t RowRegister(const GasMember& m, const GasItem* item, GasRow row) {
    switch (row) {
        case Temperature:
            // Without a selected item the usual places apply, temperature in register 1 and
            // humidity in 0; an item can move either.
            return item ? item->temperatureReg : 1;
        case Humidity:
            return item ? item->humidityReg : 0;
        case Gas:
        case GasMg:
            // A negative gasReg in the item means it has no register of its own, and the member's
            // is used. GasMg takes the same path because it shows the same register in another
            // unit.
            return item && item->gasReg >= 0 ? static_cast<std::uint16_t>(item->gasReg) : m.gasReg;
        case Oxygen:
            return 1;
        case TempUpper:
            return 48;
        case TempLower:
            return 49;
        case TempCalibration:
            return 50;
        case HumUpper:
            return 51;
        // Registers 52 and 53 each serve two rows, a humidity one and a second alarm limit. Which
        // meaning holds depends on the type, and ApplyKind keeps the other row out of reach.
        case HumLower:
        case UpperUpper:
            return 52;
        case HumCalibration:
        case LowerLower:
            return 53;
        case Upper:
            return 54;
        case Lower:
            return 55;
        case Calibration:
            return 56;
        case Hysteresis:
            return m.hysteresisReg;
        case Backlight:
            return 64;
    }
    return 0;
}

GasFormat RowFormat(const GasMember& m, const GasItem* item, GasRow row, bool forRefresh) {
    // An item's own formats replace the member's as a whole set; they are not merged field by
    // field.
    const GasFormats& f = item && item->formats ? *item->formats : m.formats;
    switch (row) {
        case Gas:
            // Only the gas value can read differently in the live refresh than behind its query
            // button, and only where a refresh format is given.
            return forRefresh && f.gasRefresh != GasFormat::None ? f.gasRefresh : f.gas;
        case Upper:
        case Lower:
            return f.limits;
        case Calibration:
            return f.calibration;
        case UpperUpper:
        case LowerLower:
        case Hysteresis:
            return f.second;
        case Backlight:
            return m.backlight;
        default:
            return GasFormat::S01;  // temperature, humidity, oxygen and their limits
    }
}

// How a row reads under an item; GasMg is the gas register in mg/m3.
void ResolveSpecs(const GasMember& m, const GasItem* item, GasRow row, bool forRefresh,
                  RowDesc& desc) {
    const std::uint16_t reg = RowRegister(m, item, row);
    // This row needs no format lookup and is never written. A raw value of 100, which is 1.00 ppm,
    // shows as 2.05.
    if (row == GasMg) {
        desc.read = S16(reg, kNo2MgPerRaw, 2);
        desc.write = {};
        return;
    }
    const GasFormat format = RowFormat(m, item, row, forRefresh);
    desc.read = GasRead(format, reg);
    // A row without a set button gets an empty write spec, so a format is asked for its write form
    // only where a button can use it.
    desc.write = desc.setButton != 0 ? GasWrite(format, reg) : WriteSpec{};
}

// The kind the rows react to (NH3 treats its temperature/humidity items as display models).
SensorKind ReactionKind(const GasMember& m, const GasItem& item) {
    if (m.withTHActsAsAlarm && item.kind == SensorKind::WithTH)
        return SensorKind::AlarmDisplay;
    return item.kind;
}

// What the live box disables under an item (nullptr: none selected): the query buttons of
// what the refresh reads, the display model's alarm, backlight and relay controls, and the
// type combo, whose change would put other rows under the refresh.
std::vector<int> LiveControls(const GasMember& m, const GasItem* item) {
    const GasControlIds& ids = m.ids;
    std::vector<int> controls{ids[Gas].query};
    // With nothing selected the plainest kind is assumed, which leaves just the gas query and the
    // type combo under the box.
    const SensorKind kind = item ? ReactionKind(m, *item) : SensorKind::Single;
    const bool withTH = kind == SensorKind::WithTH || kind == SensorKind::WithO2TH;
    const bool withO2 = kind == SensorKind::WithO2 || kind == SensorKind::WithO2TH;
    if (withTH && RowPresent(m, Temperature)) {
        controls.push_back(ids[Temperature].query);
        controls.push_back(ids[Humidity].query);
    }
    // The oxygen channel is refreshed too, so its query follows the box like the others.
    if (withO2 && RowPresent(m, Oxygen))
        controls.push_back(ids[Oxygen].query);
    // The presence check comes first because a member without the alarm group has no usable ids
    // for these controls. The query and set buttons are always taken here; the fields and relay
    // combos only on members that ask for it.
    if (kind == SensorKind::AlarmDisplay && RowPresent(m, Backlight)) {
        for (GasRow row : kAlarmRows) {
            controls.push_back(ids[row].query);
            controls.push_back(ids[row].set);
        }
        for (int id : {ids[Backlight].query, ids[Backlight].set, ids.relayStateQuery,
                       ids.relayStateSet, ids.relayAssocQuery, ids.relayAssocSet}) {
            controls.push_back(id);
        }
        if (m.liveDisablesEdits) {
            for (GasRow row : kAlarmRows)
                controls.push_back(ids[row].field);
            controls.push_back(ids[Backlight].field);
            controls.push_back(ids.relayStateCombo);
            controls.push_back(ids.relayAssocCombo);
        }
    }
    controls.push_back(ids.typeCombo);
    return controls;
}

PageDescription Describe(const GasMember& m) {
    PageDescription d;
    d.resource = m.resource;
    // Rows are first resolved under the default item, or under the member's own values when it has
    // no items. Otherwise defaultItem must be a valid index, as it is not checked.
    const GasItem* initial = m.items.empty() ? nullptr : &m.items[std::size_t(m.defaultItem)];
    for (GasRow row : kAllRows) {
        if (!RowPresent(m, row))
            continue;
        const RowIds& ids = m.ids[row];
        RowDesc desc;
        desc.label = RowLabel(m, row);
        desc.unit = RowUnit(m, row);
        desc.field = ids.field;
        desc.readButton = ids.query;
        desc.setButton = ids.set;
        desc.labelId = ids.label;
        // The mg/m3 field is only a conversion of the gas register, so nothing can be typed into
        // it.
        desc.readOnly = row == GasMg;
        ResolveSpecs(m, initial, row, false, desc);
        d.rows.push_back(desc);
    }
    d.live.box = m.liveBox;
    d.live.caption = m.liveCaption;
    // The controls the box governs follow the type, so that the base gives back exactly what
    // it took, also when the box is cleared because the port went away.
    d.live.disables = LiveControls(m, nullptr);
    ComboDesc type;
    type.id = m.ids.typeCombo;
    type.label = "传感器类型";
    for (const GasItem& item : m.items) {
        type.items.push_back(item.text);
        // Each item carries its own list of governed controls, since the kinds differ in which
        // rows the refresh reads. The relay controls appear only here, as Describe adds no relay
        // rows; AdjustRows does that.
        type.effects.push_back({.item = item.text, .liveDisables = LiveControls(m, &item)});
    }
    type.initial = m.defaultItem;
    d.combos.push_back(type);
    return d;
}

}  // namespace

// The base is constructed before member_, so Describe has to work from the parameter.
CGasDetectorPage::CGasDetectorPage(const GasMember& member)
    : CGenericPage(Describe(member)), member_(member) {}

bool CGasDetectorPage::HasRow(GasRow row) const {
    return RowPresent(member_, row);
}

// Returns nullptr when nothing usable is selected, and callers have to allow for that. Members
// marked kindByIndex go by position, since two items with the same text could not be told apart:
// the text search stops at the first match.
const GasItem* CGasDetectorPage::SelectedItem() const {
    const int combo = member_.ids.typeCombo;
    if (member_.kindByIndex) {
        const int index = form_.Selection(combo);
        if (index < 0 || index >= static_cast<int>(member_.items.size()))
            return nullptr;
        return &member_.items[static_cast<std::size_t>(index)];
    }
    const std::string text = form_.SelectedText(combo);
    for (const GasItem& item : member_.items) {
        if (item.text == text)
            return &item;
    }
    return nullptr;
}

PageLayout CGasDetectorPage::Layout() const {
    PageLayout layout;
    const GasControlIds& ids = member_.ids;
    LayoutLine top{{ControlKind::Label, 0, "传感器类型"}, {ControlKind::Combo, ids.typeCombo, ""}};
    if (description_.live.box != 0)
        top.push_back({ControlKind::CheckBox, description_.live.box, description_.live.caption});
    layout.lines.push_back(top);

    for (GasRow row : kAllRows) {
        // GasMg gets no line of its own; its field and unit are added to the gas line below.
        if (!HasRow(row) || row == GasMg)
            continue;
        const RowIds& r = ids[row];
        LayoutLine line{{ControlKind::Label, r.label, RowLabel(member_, row)},
                        {ControlKind::Edit, r.field, ""}};
        if (row == Gas && HasRow(GasMg)) {
            line.push_back({ControlKind::Label, r.unit, RowUnit(member_, row)});
            const RowIds& mg = ids[GasMg];
            line.push_back({ControlKind::Edit, mg.field, "", true});
            line.push_back({ControlKind::Label, mg.unit, RowUnit(member_, GasMg)});
        } else {
            // An empty unit still takes its place, so that the buttons line up in columns.
            line.push_back({ControlKind::Label, r.unit, RowUnit(member_, row)});
        }
        // An id of 0 means the member has no such button, and none is laid out.
        if (r.query != 0)
            line.push_back({ControlKind::Button, r.query, "查询"});
        if (r.set != 0)
            line.push_back({ControlKind::Button, r.set, "设置"});
        layout.lines.push_back(line);
    }
    if (HasRow(Backlight)) {
        // The empty label stands where other rows have their unit, so these buttons fall into the
        // same columns.
        for (const RelayRowEntry& relay : kRelayRows) {
            layout.lines.push_back({{ControlKind::Label, ids.*relay.labelId, relay.label},
                                    {ControlKind::Combo, ids.*relay.combo, ""},
                                    {ControlKind::Label, 0, ""},
                                    {ControlKind::Button, ids.*relay.query, "查询"},
                                    {ControlKind::Button, ids.*relay.set, "设置"}});
        }
    }
    return layout;
}

void CGasDetectorPage::OnInit() {
    const GasControlIds& ids = member_.ids;
    // Labels that the page renames or hides start with their dialog text.
    for (GasRow row : kAllRows) {
        if (!HasRow(row))
            continue;
        form_.SetText(ids[row].label, RowLabel(member_, row));
        form_.SetText(ids[row].unit, RowUnit(member_, row));
    }
    std::vector<std::string> items;
    for (const GasItem& item : member_.items)
        items.push_back(item.text);
    // The items must be in place before the default is selected, as a selection refers to an index
    // in them.
    form_.SetItems(ids.typeCombo, items);
    form_.SetSelection(ids.typeCombo, member_.defaultItem);

    if (HasRow(Backlight)) {
        for (const RelayRowEntry& relay : kRelayRows) {
            form_.SetText(ids.*relay.labelId, relay.label);
            form_.SetItems(ids.*relay.combo, relay.items);
        }
        // Both branches start the page without its alarm group: one kind of member hides the
        // backlight and relay controls, the other greys out the whole group. Choosing a type later
        // brings them back through ApplyKind.
        if (member_.relayGroupOnlyForAlarm)
            SetRelayGroupVisible(false);
        else
            SetAlarmGroupEnabled(false);
    }
    // A page that starts on a bare sensor has no temperature or humidity to offer.
    const GasItem& initial = member_.items[static_cast<std::size_t>(member_.defaultItem)];
    if (initial.kind == SensorKind::Single) {
        for (GasRow row : {Temperature, Humidity}) {
            if (!HasRow(row))
                continue;
            form_.SetEnabled(ids[row].field, false);
            form_.SetEnabled(ids[row].query, false);
        }
    }
}

RowDesc CGasDetectorPage::ResolvedRow(GasRow row, bool forRefresh) const {
    // The lookup is dereferenced unchecked, so this may be called only for rows that HasRow
    // accepts; Describe leaves the others out of the description. The copy keeps label and ids,
    // and only the read and write specs are worked out anew for the current selection.
    RowDesc desc = *RowByField(member_.ids[row].field);
    ResolveSpecs(member_, SelectedItem(), row, forRefresh, desc);
    return desc;
}

void CGasDetectorPage::AdjustRows(std::vector<PageRow>& rows) const {
    PageDescription resolved = description_;
    // The rows are rebuilt from scratch and not patched, so that registers, formats and units all
    // match the type selected now. Without this, they would keep what Describe resolved under the
    // default item.
    resolved.rows.clear();
    const GasItem* item = SelectedItem();
    const char* unit = item ? ItemUnit(member_, *item) : nullptr;
    for (GasRow row : kAllRows) {
        if (!HasRow(row))
            continue;
        resolved.rows.push_back(ResolvedRow(row, false));
        const bool followsItem = std::find(std::begin(kUnitFollowsItem), std::end(kUnitFollowsItem),
                                           row) != std::end(kUnitFollowsItem);
        if (unit && followsItem)
            resolved.rows.back().unit = unit;
    }
    if (HasRow(Backlight)) {
        // The relay rows are missing from the description and have to be appended here to be among
        // the page's rows.
        for (const RelayRowEntry& relay : kRelayRows)
            resolved.rows.push_back(RelayRow(member_.ids, relay));
    }
    rows = DescribeRows(resolved, blocks_);
}

void CGasDetectorPage::ReadRow(GasRow row, bool showFailures, bool forRefresh) {
    RunRead(ResolvedRow(row, forRefresh), showFailures);
    // The gas button fills both fields: the same register is read again through the mg/m3
    // conversion, with the same handling of failures.
    if (row == Gas && HasRow(GasMg))
        RunRead(ResolvedRow(GasMg, forRefresh), showFailures);
}

void CGasDetectorPage::OnCommand(int controlId) {
    const GasControlIds& ids = member_.ids;
    // Absent buttons have id 0, so without this check a command 0 would match the first row that
    // lacks a query or set button.
    if (controlId == 0)
        return;
    if (controlId == LiveBoxId())
        return CGenericPage::OnLiveBoxClicked();
    if (HasRow(Backlight)) {
        for (const RelayRowEntry& relay : kRelayRows) {
            if (controlId == ids.*relay.query)
                return ReadChoice(RelayRow(ids, relay), true);
            if (controlId == ids.*relay.set)
                return CGenericPage::WriteChoice(RelayRow(ids, relay));
        }
    }
    // An id that matches no row is ignored and is not passed to the base class.
    for (GasRow row : kAllRows) {
        if (!HasRow(row))
            continue;
        if (ids[row].query == controlId)
            return ReadRow(row, true, false);
        if (ids[row].set == controlId)
            return RunWrite(ResolvedRow(row, false));
    }
}

void CGasDetectorPage::Refresh() {
    const GasItem* item = SelectedItem();
    // The gas value alone is read when no item is selected or no plan fits. A plan replaces this
    // list and does not add to it, so it has to name Gas itself.
    std::vector<GasRow> rows{Gas};
    if (item) {
        for (const RefreshPlan& plan : member_.refresh) {
            // Plans are matched on the item's own kind, not on ReactionKind. If two plans had the
            // same kind, the later one would win.
            if (plan.kind == item->kind)
                rows = plan.rows;
        }
    }
    for (GasRow row : rows) {
        // Failures are not reported here, unlike after a button press, and the gas row may use its
        // refresh format.
        if (HasRow(row))
            ReadRow(row, false, true);
    }
}

// --- kind reaction -------------------------------------------------------------------------

void CGasDetectorPage::OnSelectionChanged(int comboId) {
    if (comboId != member_.ids.typeCombo)
        return;
    // When the selection is cleared, the controls stay as the last type left them.
    if (const GasItem* item = SelectedItem())
        ApplyKind(*item);
}

void CGasDetectorPage::EnableRow(GasRow row, bool enabled) {
    const RowIds& r = member_.ids[row];
    form_.SetEnabled(r.field, enabled);
    form_.SetEnabled(r.query, enabled);
    if (r.set != 0)
        form_.SetEnabled(r.set, enabled);
}

void CGasDetectorPage::ClearAndDisable(GasRow row, bool includingSet) {
    const RowIds& r = member_.ids[row];
    // The old value is removed because it belongs to a row the new type does not offer. EnableRow
    // does not restore it; the row has to be read again.
    form_.SetText(r.field, " ");
    form_.SetEnabled(r.query, false);
    if (includingSet && r.set != 0)
        form_.SetEnabled(r.set, false);
    // Members with keepsTHFieldsEnabled leave the value fields enabled and lose only the query
    // button. A limit row's field is disabled on all members.
    if (!member_.keepsTHFieldsEnabled || IsLimitRow(row))
        form_.SetEnabled(r.field, false);
}

void CGasDetectorPage::SetAlarmGroupEnabled(bool enabled) {
    const GasControlIds& ids = member_.ids;
    // This includes the second alarm limits, so ApplyKind has to apply its own rule for those rows
    // after calling this.
    for (GasRow row : kAlarmRows)
        EnableRow(row, enabled);
    EnableRow(Backlight, enabled);
    for (int id : {ids.relayStateCombo, ids.relayStateQuery, ids.relayStateSet, ids.relayAssocCombo,
                   ids.relayAssocQuery, ids.relayAssocSet}) {
        form_.SetEnabled(id, enabled);
    }
}

void CGasDetectorPage::SetRelayGroupVisible(bool visible) {
    const GasControlIds& ids = member_.ids;
    const RowIds& backlight = ids[Backlight];
    // Only the backlight and relay controls are shown or hidden. The gas alarm rows stay visible,
    // as members handled this way use them with every type.
    for (int id : {ids.relayStateLabel, ids.relayStateCombo, ids.relayStateQuery, ids.relayStateSet,
                   ids.relayAssocLabel, ids.relayAssocCombo, ids.relayAssocQuery, ids.relayAssocSet,
                   backlight.label, backlight.field, backlight.query, backlight.set}) {
        form_.SetVisible(id, visible);
    }
}

// The steps run from general to specific, and their order matters: the alarm group is switched as
// a whole first, then the second alarm limits are corrected where humidity rows share their
// registers. Swapped, the group step could enable those limits again or override the correction.
void CGasDetectorPage::ApplyKind(const GasItem& item) {
    const SensorKind kind = ReactionKind(member_, item);
    const bool withTH = kind == SensorKind::WithTH || kind == SensorKind::WithO2TH;
    const bool withO2 = kind == SensorKind::WithO2 || kind == SensorKind::WithO2TH;
    const bool alarm = kind == SensorKind::AlarmDisplay;

    for (GasRow row : kValueRows) {
        if (row == Gas || !HasRow(row))
            continue;  // the gas value is usable in every kind
        const bool used = row == Oxygen ? withO2 : withTH;
        // Value rows keep their set button state when cleared, while limit rows below lose theirs
        // too, since a limit must not be written under a type that does not use it.
        if (used)
            EnableRow(row, true);
        else
            ClearAndDisable(row, false);
    }
    for (GasRow row : kLimitRows) {
        if (!HasRow(row))
            continue;
        if (withTH)
            EnableRow(row, true);
        else
            ClearAndDisable(row, true);
    }
    if (HasRow(Backlight)) {
        if (member_.relayGroupOnlyForAlarm)
            SetRelayGroupVisible(alarm);
        else
            SetAlarmGroupEnabled(alarm);
    }
    // With temperature and humidity, registers 52 and 53 hold the humidity lower limit and
    // calibration: the second alarm limits, which also live there, are put out of reach so
    // that one register never has two meanings on screen.
    if (HasRow(HumLower)) {
        // Where the group is only hidden, the limits follow withTH alone: a bare sensor enables
        // them, a temperature and humidity type disables them. Where it is greyed out, they also
        // need the alarm display type.
        const bool groupEnabled = member_.relayGroupOnlyForAlarm || alarm || !HasRow(Backlight);
        for (GasRow row : {UpperUpper, LowerLower}) {
            if (HasRow(row))
                EnableRow(row, groupEnabled && !withTH);
        }
    }
    // The labels are rewritten at each change of type, including back to ppm; members with fixed
    // units get nullptr and keep the text from OnInit.
    if (const char* unit = ItemUnit(member_, item)) {
        for (GasRow row : kUnitFollowsItem)
            form_.SetText(member_.ids[row].unit, unit);
    }
}
