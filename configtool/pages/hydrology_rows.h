#pragma once

// Row and live-box shorthands shared by the rain, Doppler and radar pages.

#include <string>
#include <utility>
#include <vector>

#include "page_description.h"

namespace hydrology {

// A row with a "查询" button and nothing to set.
inline RowDesc Query(std::string label, std::string unit, int field, int readButton,
                     ReadSpec read) {
    RowDesc row;
    row.label = std::move(label);
    row.unit = std::move(unit);
    row.field = field;
    row.readButton = readButton;
    row.read = std::move(read);
    return row;
}

// A row with "查询" and "设置".
inline RowDesc Param(std::string label, std::string unit, int field, int readButton, int setButton,
                     ReadSpec read, WriteSpec write) {
    RowDesc row = Query(std::move(label), std::move(unit), field, readButton, std::move(read));
    row.setButton = setButton;
    row.write = std::move(write);
    return row;
}

inline LiveDesc Live(int box, std::string caption, std::vector<int> disables,
                     std::vector<int> refresh) {
    LiveDesc live;
    live.box = box;
    live.caption = std::move(caption);
    live.disables = std::move(disables);
    live.refresh = std::move(refresh);
    return live;
}

// A button that writes a fixed value to one register.
inline CommandDesc Command(int button, std::string text, std::uint16_t reg, std::uint16_t value,
                           Report report = WriteMessages()) {
    CommandDesc c;
    c.button = button;
    c.text = std::move(text);
    c.reg = reg;
    c.value = value;
    c.report = std::move(report);
    return c;
}

}  // namespace hydrology
