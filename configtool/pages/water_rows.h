#pragma once

// Row and command shorthands of the water pages, named after the value formats of their
// register tables: S0.1 is a signed register in tenths, F a float in two registers, U a plain
// unsigned register.

#include <string>
#include <utility>
#include <vector>

#include "page_description.h"

namespace water {

inline RowDesc Row(std::string label, std::string unit, int field, int readButton, ReadSpec read,
                   int setButton = 0, WriteSpec write = {}) {
    RowDesc row;
    row.label = std::move(label);
    row.unit = std::move(unit);
    row.field = field;
    row.readButton = readButton;
    row.read = read;
    row.setButton = setButton;
    row.write = write;
    return row;
}

// Read-only rows.
inline RowDesc ReadS01(std::string label, std::string unit, int field, int button,
                       std::uint16_t reg) {
    return Row(std::move(label), std::move(unit), field, button, S16(reg));
}
inline RowDesc ReadF(std::string label, std::string unit, int field, int button,
                     std::uint16_t reg) {
    return Row(std::move(label), std::move(unit), field, button, Float(reg));
}

// Read/write rows: query and set.
inline RowDesc S01(std::string label, std::string unit, int field, int query, int set,
                   std::uint16_t reg) {
    return Row(std::move(label), std::move(unit), field, query, S16(reg), set, Scaled16(reg, 10));
}
inline RowDesc S1(std::string label, std::string unit, int field, int query, int set,
                  std::uint16_t reg) {
    return Row(std::move(label), std::move(unit), field, query, S16(reg, 1.0, 0), set,
               Scaled16(reg, 1));
}
inline RowDesc S001(std::string label, std::string unit, int field, int query, int set,
                    std::uint16_t reg) {
    return Row(std::move(label), std::move(unit), field, query, S16(reg, 0.01, 2), set,
               Scaled16(reg, 100));
}
inline RowDesc F(std::string label, std::string unit, int field, int query, int set,
                 std::uint16_t reg) {
    return Row(std::move(label), std::move(unit), field, query, Float(reg), set, WriteFloat(reg));
}
inline RowDesc U(std::string label, std::string unit, int field, int query, int set,
                 std::uint16_t reg) {
    return Row(std::move(label), std::move(unit), field, query, U16(reg), set, WriteU16(reg));
}

// The field of a calibration command, its button beside it.
inline RowDesc CalibrationField(std::string label, std::string unit, int field, int button,
                                std::string buttonText) {
    RowDesc row;
    row.label = std::move(label);
    row.unit = std::move(unit);
    row.field = field;
    row.setButton = button;
    row.setText = std::move(buttonText);
    return row;
}

inline LiveDesc Auto(int box, std::vector<int> disables, std::vector<int> refresh,
                     std::string caption = "自动") {
    LiveDesc live;
    live.box = box;
    live.caption = std::move(caption);
    live.disables = std::move(disables);
    live.refresh = std::move(refresh);
    return live;
}

// A constant written to one register (or, wide, to a pair, high word first).
inline CommandDesc Fixed(int button, std::string text, std::uint16_t reg, std::uint32_t value,
                         bool wide = false) {
    CommandDesc c;
    c.button = button;
    c.text = std::move(text);
    c.reg = reg;
    c.value = value;
    c.wide = wide;
    return c;
}

// reg := point number, reg + 1 := the typed value × factor.
inline CommandDesc PointCalibration(int button, std::string text, int field, std::uint16_t reg,
                                    std::uint16_t point, std::int32_t factor,
                                    Report report = WriteMessages()) {
    CommandDesc c;
    c.button = button;
    c.text = std::move(text);
    c.kind = CommandKind::PointCalibration;
    c.reg = reg;
    c.field = field;
    c.point = point;
    c.factor = factor;
    c.report = report;
    return c;
}

}  // namespace water
