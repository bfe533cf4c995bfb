#pragma once

// A page's rows as data: what each row shows or sets, in which registers, as which kind of
// value. Every consumer that is not the page's own form (ravelto-cli, setups, trends, the
// register map for integrators) learns a page through these rows, never through its layout.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// How a row's registers read as a value.
enum class RowValueType {
    S16,
    U16,
    S32,
    U32,
    F32,
    F64,     // four registers, IEEE double
    Text,    // shown as a text of the page's own (a version, a status word)
    Choice,  // one of `choices`
    Clock,   // a date and time in several registers
};

enum class RowAccess { Read, Write, ReadWrite };

enum class RowKind {
    Value,        // a live or measured value
    Parameter,    // a setting the technician sets once and expects to find again
    Calibration,  // the sensor's own calibration: goes back to the same device only
    Clock,        // the device's clock
    Command,      // an action (a calibration step, a reset, an output switched) or its input
};

// One control that holds (part of) a row's value: an edit field, or a value combo whose
// selected item is the value.
struct RowField {
    int id = 0;
    bool combo = false;
};

// Registers as the row names them.
struct RegisterSpan {
    std::uint16_t first = 0;
    std::uint16_t count = 1;
};

// One field of a row of several (a block, a line of channels): its own register and format.
struct RowPart {
    std::string label;
    std::uint16_t reg = 0;
    std::uint16_t count = 1;
    RowValueType type = RowValueType::U16;
    double scale = 1.0;
    int decimals = 0;
    // A choice of its own; empty: the row's.
    std::vector<std::string> choices;
    std::vector<int> choiceValues;
};

struct PageRow {
    std::string label;
    std::string unit;
    std::vector<RowField> fields;  // usually one; a block or a grid line has one per value
    int readButton = 0;
    int setButton = 0;
    std::uint8_t readFunction = 0;        // 0x03, 0 when the row is not read
    std::uint8_t writeFunction = 0;       // 0x06 or 0x10, 0 when the row is not written
    std::vector<RegisterSpan> registers;  // what the row reads, then what it writes if other
    RowValueType type = RowValueType::U16;
    double scale = 1.0;
    int decimals = 0;
    RowAccess access = RowAccess::Read;
    RowKind kind = RowKind::Value;
    std::vector<std::string> choices;  // the items of a choice, in the page's order
    // The register value each item stands for, -1 for an item that stands for none (the
    // empty item); empty when not known.
    std::vector<int> choiceValues;
    std::optional<std::uint32_t> commandValue;  // what a fixed command writes
    std::vector<RowPart> parts;                 // a row of several fields: each one's registers

    bool Reads() const { return access != RowAccess::Write; }
    bool Writes() const { return access != RowAccess::Read; }
    bool IsCalibration() const { return kind == RowKind::Calibration; }
};

// Names as the register map writes them: "s16", "parameter", "read_write".
const char* ValueTypeName(RowValueType type);
const char* RowKindName(RowKind kind);
const char* RowAccessName(RowAccess access);

// A label that names one sensor's own calibration: "温度校准值", "距离偏移".
bool IsCalibrationLabel(const std::string& label);
