#pragma once

// What the view draws for a page: lines of controls, top to bottom, each left to right.

#include <string>
#include <vector>

// Picture: an icon control whose text is the number of the icon it shows.
// Output: a multi-line read-only text box for listings.
enum class ControlKind { Label, Edit, Button, CheckBox, Combo, Note, Picture, Output };

struct ControlDesc {
    ControlKind kind = ControlKind::Label;
    int id = 0;  // 0 for plain labels and notes
    std::string text;
    bool readOnly = false;
    bool wide = false;      // edits: twice as wide; labels after the first: a column heading
    bool editable = false;  // combos: text can be typed
};

using LayoutLine = std::vector<ControlDesc>;

struct PageLayout {
    std::vector<LayoutLine> lines;
};
