#pragma once

// Small builders for the rows most device pages are made of, so that a page description
// reads as its table: label, unit, field, buttons, register and format.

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

// A row with a read and a set button.
inline RowDesc SetRow(std::string label, std::string unit, int field, int readButton, int setButton,
                      ReadSpec read, WriteSpec write) {
    RowDesc row = QueryRow(std::move(label), std::move(unit), field, readButton, std::move(read));
    row.setButton = setButton;
    row.write = std::move(write);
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
