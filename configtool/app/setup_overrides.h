#pragma once

// Where deriving a page's parameter rows from its description is wrong: rows taken out, rows
// marked as calibration, and rows a page lays out with code of its own (no description row)
// put in.

#include <vector>

#include "setup_rows.h"

struct SetupOverride {
    int resource = 0;
    std::vector<int> exclude;      // fields of rows that are no parameter of the device
    std::vector<int> calibration;  // fields of rows that hold the sensor's own calibration
    std::vector<SetupRow> extra;   // rows of a page's own layout
};

// The corrections of `resource`, nullptr when its derivation stands as it is.
const SetupOverride* FindSetupOverride(int resource);
