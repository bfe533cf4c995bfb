#pragma once

// What the view draws for a page: lines of controls, top to bottom, each left to right.

#include <string>
#include <vector>

enum class ControlKind { Label, Edit, Button, CheckBox, Combo, Note };

struct ControlDesc {
    ControlKind kind = ControlKind::Label;
    int id = 0;  // 0 for plain labels and notes
    std::string text;
    bool readOnly = false;
    bool wide = false;
    bool editable = false;  // combos: text can be typed
};

using LayoutLine = std::vector<ControlDesc>;

struct PageLayout {
    std::vector<LayoutLine> lines;
};
