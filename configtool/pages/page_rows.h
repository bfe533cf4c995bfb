#pragma once

// Small builders for the rows, live boxes and fixed commands most device pages are made of, so
// that a page description reads as its table: label, unit, field, buttons, register and format.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "page_description.h"

// A row with a read button and nothing to set.
inline RowDesc QueryRow(std::string label, std::string unit, int field, int readButton,
                        ReadSpec read) {
    RowDesc row;
    row.label = std::move(label);
    row.unit = std::move(unit);
    row.field = field;
    row.readButton = readButton;
    row.read = std::move(read);
    return row;
}

// The row given a set button and what it writes.
inline RowDesc WithSet(RowDesc row, int setButton, WriteSpec write) {
    row.setButton = setButton;
    row.write = std::move(write);
    return row;
}

// A row with a read and a set button.
inline RowDesc SetRow(std::string label, std::string unit, int field, int readButton, int setButton,
                      ReadSpec read, WriteSpec write) {
    return WithSet(QueryRow(std::move(label), std::move(unit), field, readButton, std::move(read)),
                   setButton, std::move(write));
}

// A row whose read button says "读取" rather than "查询".
inline RowDesc ReadingRow(std::string label, std::string unit, int field, int readButton,
                          ReadSpec read) {
    RowDesc row = QueryRow(std::move(label), std::move(unit), field, readButton, std::move(read));
    row.readText = "读取";
    return row;
}

inline LiveDesc LiveBox(int box, std::string caption, std::vector<int> disables,
                        std::vector<int> refresh) {
    LiveDesc live;
    live.box = box;
    live.caption = std::move(caption);
    live.disables = std::move(disables);
    live.refresh = std::move(refresh);
    return live;
}

// A button that writes a constant to one register.
inline CommandDesc FixedCommand(int button, std::string text, std::uint16_t reg,
                                std::uint16_t value, Report report = WriteMessages()) {
    CommandDesc c;
    c.button = button;
    c.text = std::move(text);
    c.reg = reg;
    c.value = value;
    c.report = std::move(report);
    return c;
}

// The same command, asking first: "确定要对地址 1 的设备执行“<action>”吗？".
inline CommandDesc Confirmed(CommandDesc c, std::string action = {}) {
    c.confirm = true;
    c.action = std::move(action);
    return c;
}

// A button that writes a 32-bit constant to a register pair, high word first.
inline CommandDesc WideFixedCommand(int button, std::string text, std::uint16_t reg,
                                    std::uint32_t value, Report report = WriteMessages()) {
    CommandDesc c = FixedCommand(button, std::move(text), reg, 0, std::move(report));
    c.value = value;
    c.wide = true;
    return c;
}
