#pragma once

// A device page described as data: its rows, live box, type combos, fixed-value commands
// and notes. CGenericPage gives the behaviour, the generic Qt view the look; families with
// real logic add a small class on top.

#include <cstdint>
#include <string>
#include <vector>

#include "form/form.h"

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
};

enum class WriteKind {
    None,
    U16,       // WriteU16FromField
    Scaled16,  // WriteScaled16FromField
    Scaled32,  // WriteScaled32FromField
    Float,     // WriteFloatFromField
};

struct ReadSpec {
    ReadKind kind = ReadKind::None;
    std::uint16_t reg = 0;
    double scale = 1.0;
    std::uint8_t decimals = 0;  // DecimalsCode, or the precision of FloatDec/Double
    std::uint16_t normalValue = 0;
    std::uint16_t alarmValue = 0;
};

// Shorthands for the common reads.
inline ReadSpec S16(std::uint16_t reg, double scale = 0.1, std::uint8_t decimals = 1) {
    return {ReadKind::ScaledS16, reg, scale, decimals};
}
inline ReadSpec ScaledU16(std::uint16_t reg, double scale = 1.0, std::uint8_t decimals = 0) {
    return {ReadKind::ScaledU16, reg, scale, decimals};
}
inline ReadSpec U16(std::uint16_t reg) {
    return {ReadKind::U16, reg};
}
inline ReadSpec U32(std::uint16_t reg) {
    return {ReadKind::U32, reg};
}
inline ReadSpec Status(std::uint16_t reg, std::uint16_t normal, std::uint16_t alarm) {
    return {ReadKind::Status, reg, 1.0, 0, normal, alarm};
}

struct WriteSpec {
    WriteKind kind = WriteKind::None;
    std::uint16_t reg = 0;
    std::int32_t factor = 1;
};

inline WriteSpec Scaled16(std::uint16_t reg, std::int32_t factor = 10) {
    return {WriteKind::Scaled16, reg, factor};
}

// One row: label, field, unit, read button, set button, left to right.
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
    bool readOnly = false;
    bool wide = false;
};

// The live box: automatic check box, unchecked at start.
struct LiveDesc {
    int box = 0;
    std::string caption;
    bool testsPort = true;      // "请先打开串口" when the port is closed
    std::vector<int> disables;  // controls disabled while checked
    std::vector<int> refresh;   // fields whose row reads make the refresh, in order
};

// What choosing one item of a type combo does to the page.
struct ItemEffect {
    std::string item;  // exact text of the item
    std::vector<int> show, hide, enable, disable;
};

struct ComboDesc {
    int id = 0;
    std::string label;  // "传感器类型" or "设备类型"
    std::vector<std::string> items;
    int initial = -1;  // selected at creation, -1: none
    bool editable = false;
    std::vector<ItemEffect> effects;
};

// A button that writes a fixed value to a fixed register and reports the outcome.
struct CommandDesc {
    int button = 0;
    std::string text;
    std::uint16_t reg = 0;
    std::uint16_t value = 0;
    std::string successText;
    std::string failureText;
    std::string caption = "警告";
    MessageIcon icon = MessageIcon::Exclamation;
};

struct PageDescription {
    int resource = 0;
    std::vector<RowDesc> rows;
    LiveDesc live;  // box 0: the page has no live box
    std::vector<ComboDesc> combos;
    std::vector<CommandDesc> commands;
    std::vector<std::string> notes;  // static texts without behaviour
};
