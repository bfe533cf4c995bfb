#pragma once

// Row and command shorthands of the water pages, named after the value formats of their
// register tables: S0.1 is a signed register in tenths, F a float in two registers, U a plain
// unsigned register.

#include <cstdint>
#include <string>
#include <utility>

#include "page_description.h"
#include "page_rows.h"

namespace water {

// Read-only rows.
inline RowDesc ReadS01(std::string label, std::string unit, int field, int button,
                       std::uint16_t reg) {
    return QueryRow(std::move(label), std::move(unit), field, button, S16(reg));
}
inline RowDesc ReadF(std::string label, std::string unit, int field, int button,
                     std::uint16_t reg) {
    return QueryRow(std::move(label), std::move(unit), field, button, Float(reg));
}

// Read/write rows: query and set.
inline RowDesc S01(std::string label, std::string unit, int field, int query, int set,
                   std::uint16_t reg) {
    return SetRow(std::move(label), std::move(unit), field, query, set, S16(reg),
                  Scaled16(reg, 10));
}
inline RowDesc S1(std::string label, std::string unit, int field, int query, int set,
                  std::uint16_t reg) {
    return SetRow(std::move(label), std::move(unit), field, query, set, S16(reg, 1.0, 0),
                  Scaled16(reg, 1));
}
inline RowDesc S001(std::string label, std::string unit, int field, int query, int set,
                    std::uint16_t reg) {
    return SetRow(std::move(label), std::move(unit), field, query, set, S16(reg, 0.01, 2),
                  Scaled16(reg, 100));
}
inline RowDesc F(std::string label, std::string unit, int field, int query, int set,
                 std::uint16_t reg) {
    return SetRow(std::move(label), std::move(unit), field, query, set, Float(reg),
                  WriteFloat(reg));
}
inline RowDesc U(std::string label, std::string unit, int field, int query, int set,
                 std::uint16_t reg) {
    return SetRow(std::move(label), std::move(unit), field, query, set, U16(reg), WriteU16(reg));
}

// The field of a calibration command, its button beside it.
inline RowDesc CalibrationField(std::string label, std::string unit, int field, int button,
                                std::string buttonText) {
    RowDesc row = QueryRow(std::move(label), std::move(unit), field, 0, {});
    row.setButton = button;
    row.setText = std::move(buttonText);
    return row;
}

// A calibration command: the value typed in `field` goes to the device with its point number,
// from register `reg` on.
inline CommandDesc Calibration(CommandKind kind, int button, std::string text, int field,
                               std::uint16_t reg, std::uint16_t point, Report report) {
    CommandDesc c;
    c.button = button;
    c.text = std::move(text);
    c.kind = kind;
    c.reg = reg;
    c.field = field;
    c.point = point;
    c.report = std::move(report);
    c.confirm = true;  // a calibration replaces what the device knew
    return c;
}

// reg := point number, reg + 1 := the typed value × factor.
inline CommandDesc PointCalibration(int button, std::string text, int field, std::uint16_t reg,
                                    std::uint16_t point, std::int32_t factor,
                                    Report report = WriteMessages()) {
    CommandDesc c = Calibration(CommandKind::PointCalibration, button, std::move(text), field, reg,
                                point, std::move(report));
    c.factor = factor;
    return c;
}

}  // namespace water
