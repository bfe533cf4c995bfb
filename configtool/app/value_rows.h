#pragma once

// The value rows of a page as its layout draws them: a label, one or more edit fields, maybe
// a unit label after them, and the buttons further right that read and set them. This is how
// a user reads a page, how ravelto-cli finds what to read and where to write, and how the live
// trend names the values a refresh fills.

#include <string>
#include <vector>

#include "pages/page_layout.h"

struct ValueRow {
    std::string label;
    int labelId = 0;  // the label's control, 0 for a plain label
    std::string unit;
    int unitId = 0;
    int field = 0;       // the edit field
    int readButton = 0;  // the first read button right of the field, 0 when none
    int setButton = 0;   // the first set button right of the field, 0 when none
};

// Buttons that read from the device: "查询", "读取" and the like.
bool IsReadButtonText(const std::string& text);
// Buttons that write to the device: "设置", "写入" and the like.
bool IsSetButtonText(const std::string& text);

// Every edit field that follows a label, in layout order. Edit fields in a row share its
// label (several channels of one quantity); a label right after a field is its unit unless
// it names the fields that follow it (then it has no control of its own).
std::vector<ValueRow> ValueRowsOf(const PageLayout& layout);

// The read buttons of the page in layout order, as a user would click them one after another.
std::vector<int> ReadButtonsOf(const PageLayout& layout);
