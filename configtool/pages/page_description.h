#pragma once

// A device page described as data: its rows, live box, type combos, commands, block
// transfers and notes. CGenericPage gives the behaviour, the generic Qt view the look;
// families with real logic add a small class on top.
//
// A newcomer should be able to read from a description what the page sends and shows: each
// row names its register and how the value is read and written, each command its register
// and value, each combo item what it changes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "form/form.h"
#include "link/exchange.h"
#include "modbus/register_client.h"
#include "page_report.h"
#include "page_row.h"

enum class ReadKind {
    None,
    U16,        // ReadU16ToField
    U16Busy,    // ReadU16ToFieldBusy
    Status,     // ReadStatusToField with normal and alarm values
    ScaledU16,  // ReadScaledU16ToField
    ScaledS16,  // ReadScaledS16ToField
    U32,        // ReadU32ToField
    ScaledS32,  // ReadScaledS32ToField
    Float,      // ReadFloatToField
    FloatDec,   // ReadFloatDecToField
    Double,     // ReadDoubleToField
    ValueText,  // one register shown as the text of its value (texts), otherText for the rest
    Version,    // one register shown as high byte and low byte in versionFormat
};

// A register value and the text a page shows for it.
struct ValueText {
    std::uint16_t value = 0;
    std::string text;
};

enum class VersionFormat {
    Dotted,   // "%d.%d": 0x0103 shows 1.3, 0x020A shows 2.10
    VPadded,  // "V%d.%02d": 0x0105 shows V1.05
};

struct ReadSpec {
    ReadKind kind = ReadKind::None;
    std::uint16_t reg = 0;
    double scale = 1.0;
    std::uint8_t decimals = 0;  // DecimalsCode, or the precision of FloatDec/Double
    std::uint16_t normalValue = 0;
    std::uint16_t alarmValue = 0;
    std::vector<ValueText> texts;  // ValueText
    std::string otherText = "err";
    VersionFormat version = VersionFormat::Dotted;
};

// Shorthands for the common reads. The names follow the value formats of the device tables:
// S16(reg, 0.1, 1) is "S0.1", ScaledU16(reg, 0.01, 2) is "U0.01", U16 is "U".
inline ReadSpec S16(std::uint16_t reg, double scale = 0.1, std::uint8_t decimals = 1) {
    return {ReadKind::ScaledS16, reg, scale, decimals};
}
inline ReadSpec ScaledU16(std::uint16_t reg, double scale = 1.0, std::uint8_t decimals = 0) {
    return {ReadKind::ScaledU16, reg, scale, decimals};
}
inline ReadSpec U16(std::uint16_t reg) {
    return {ReadKind::U16, reg};
}
inline ReadSpec U16Busy(std::uint16_t reg) {
    return {ReadKind::U16Busy, reg};
}
inline ReadSpec U32(std::uint16_t reg) {
    return {ReadKind::U32, reg};
}
inline ReadSpec S32(std::uint16_t reg, double scale = 1.0, std::uint8_t decimals = 0) {
    return {ReadKind::ScaledS32, reg, scale, decimals};
}
inline ReadSpec Float(std::uint16_t reg) {
    return {ReadKind::Float, reg};
}
inline ReadSpec FloatDec(std::uint16_t reg, std::uint8_t decimals) {
    return {ReadKind::FloatDec, reg, 1.0, decimals};
}
inline ReadSpec Double(std::uint16_t reg, std::uint8_t decimals) {
    return {ReadKind::Double, reg, 1.0, decimals};
}
inline ReadSpec Status(std::uint16_t reg, std::uint16_t normal, std::uint16_t alarm) {
    return {ReadKind::Status, reg, 1.0, 0, normal, alarm};
}
inline ReadSpec Texts(std::uint16_t reg, std::vector<ValueText> texts,
                      std::string otherText = "err") {
    ReadSpec r{ReadKind::ValueText, reg};
    r.texts = std::move(texts);
    r.otherText = std::move(otherText);
    return r;
}
inline ReadSpec Version(std::uint16_t reg, VersionFormat format = VersionFormat::Dotted) {
    ReadSpec r{ReadKind::Version, reg};
    r.version = format;
    return r;
}

enum class WriteKind {
    None,
    U16,       // WriteU16FromField: a whole number 0..65535
    Scaled16,  // WriteScaled16FromField
    Scaled32,  // WriteScaled32FromField
    Float,     // WriteFloatFromField
    Choice,    // the value of the selected item of the row's combo (see ChoiceDesc)
};

struct WriteSpec {
    WriteKind kind = WriteKind::None;
    std::uint16_t reg = 0;
    std::int32_t factor = 1;
    // Which typed values the register can hold. Unset: as the row reads it back (a row read
    // signed takes -32768..32767, one read unsigned 0..65535, a row never read either).
    std::optional<ValueRange> range;
    // Unset: the write messages of the field helpers (success with the information icon for
    // 16-bit writes, the exclamation icon for 32-bit ones).
    std::optional<Report> report;
    bool multiple = false;  // Choice: function 16 with one register instead of 06
};

inline WriteSpec Scaled16(std::uint16_t reg, std::int32_t factor = 10) {
    return {WriteKind::Scaled16, reg, factor};
}
inline WriteSpec WriteU16(std::uint16_t reg) {
    return {WriteKind::U16, reg};
}
inline WriteSpec Scaled32(std::uint16_t reg, std::int32_t factor = 1) {
    return {WriteKind::Scaled32, reg, factor};
}
inline WriteSpec WriteFloat(std::uint16_t reg) {
    return {WriteKind::Float, reg};
}
inline WriteSpec WriteChoice(std::uint16_t reg) {
    return {WriteKind::Choice, reg};
}

// A combo whose selection stands for a register value ("value combo"). Item i stands for
// values[i] when values are given (-1: the item stands for no value, e.g. the empty item),
// otherwise for i - indexOffset: indexOffset 1 when an empty item comes first and value 0 is
// the second item, -1 when value 1 is the first item.
struct ChoiceDesc {
    std::vector<std::string> items;
    std::vector<int> values;
    int indexOffset = 0;

    // The item that shows `value`, -1 when none does.
    int IndexOf(std::uint16_t value) const;
    // The value item `index` stands for, nullopt for the empty item, no selection or an item
    // that stands for no value.
    std::optional<std::uint16_t> ValueAt(int index) const;
    // The empty item, -1 when the combo has none.
    int EmptyIndex() const;
};

// One row: label, field (an edit, or a combo when `choice` is set), unit, read button, set
// button, left to right.
struct RowDesc {
    std::string label;
    std::string unit;
    int field = 0;
    int readButton = 0;  // 0: none
    std::string readText = "查询";
    int setButton = 0;  // 0: none
    std::string setText = "设置";
    ReadSpec read;
    WriteSpec write;
    int labelId = 0;  // when the label is a control of its own (shown and hidden with the row)
    int unitId = 0;   // when the unit is a control of its own (an item may change its text)
    bool readOnly = false;
    bool wide = false;
    std::optional<ChoiceDesc> choice;
    // The read's failure is never shown, not even by its button.
    bool quietRead = false;
    // The read button first asks for an open port ("请先打开串口").
    bool testsPortFirst = false;
    // The row goes on the line of the row before, its label standing between the two fields
    // (a range: "量程 [low] ~ [high]").
    bool sameLine = false;
    // State at creation.
    bool hidden = false;
    bool disabled = false;
    // What the row is, where its read and write alone do not tell: a setting that switches an
    // output is a command, a standard solution's value is a calibration's input.
    std::optional<RowKind> kind;
};

// The live box: automatic check box, unchecked at start.
struct LiveDesc {
    int box = 0;
    std::string caption;
    bool testsPort = true;      // "请先打开串口" when the port is closed
    std::vector<int> disables;  // controls disabled while checked
    std::vector<int> refresh;   // fields whose row reads make the refresh, in order
};

// A row as one item of a type combo changes it. Unset parts stay as the row describes them.
struct RowOverride {
    int field = 0;
    std::optional<ReadSpec> read;
    std::optional<WriteSpec> write;
};

// What choosing one item of a type combo does to the page.
struct ItemEffect {
    std::string item;  // exact text of the item
    std::vector<int> show, hide, enable, disable;
    std::vector<int> clear;        // fields emptied ("")
    std::vector<int> blank;        // fields set to " ", as some pages mark a value the type lacks
    std::vector<ValueText> texts;  // controls (unit labels) given a text: {id, text}
    std::vector<RowOverride> rows;
    std::optional<std::vector<int>> refresh;       // replaces the live box's refresh list
    std::optional<std::vector<int>> liveDisables;  // replaces what the live box disables
};

struct ComboDesc {
    int id = 0;
    std::string label;               // "传感器类型" or "设备类型"
    std::vector<std::string> items;  // in the order the page shows them
    int initial = -1;                // selected at creation, -1: none
    bool editable = false;
    std::vector<ItemEffect> effects;
    // Applied when nothing is selected or the text is no item of `effects`.
    std::optional<ItemEffect> otherwise;
    // The selection is applied again when the live box is unchecked.
    bool reapplyOnLiveUncheck = false;
};

// A button that writes to the device and reports the outcome.
enum class CommandKind {
    Fixed,             // `value` to `reg` (WriteReg16, or WriteReg32 when wide)
    PointCalibration,  // field × factor → reg := point, reg + 1 := the product (WriteReg32)
    StandardSolution,  // field as an integer → reg := point, then the value (WriteRegs)
};

struct CommandDesc {
    int button = 0;
    std::string text;
    CommandKind kind = CommandKind::Fixed;
    std::uint16_t reg = 0;
    std::uint32_t value = 0;  // Fixed
    bool wide = false;        // Fixed: 32 bits; StandardSolution: the value as two words
    int field = 0;            // the calibrations: the typed value
    std::int32_t factor = 1;  // PointCalibration
    std::uint16_t point = 0;  // the calibrations: the point number
    Report report = WriteMessages();
    // A command that cannot be taken back (a calibration, a factory reset, clearing a total)
    // asks first, naming `action` (else the label of its field's row, else its text).
    bool confirm = false;
    std::string action;
};

// One button that reads several rows in order; only the last read may show its failure
// (and not even that one when the row reads quietly).
struct ReadGroupDesc {
    int button = 0;
    std::vector<int> fields;
};

struct PageDescription {
    int resource = 0;
    std::vector<RowDesc> rows;
    LiveDesc live;  // box 0: the page has no live box
    std::vector<ComboDesc> combos;
    std::vector<CommandDesc> commands;
    std::vector<ReadGroupDesc> readGroups;
    std::vector<std::string> notes;  // static texts without behaviour
};
