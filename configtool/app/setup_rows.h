#pragma once

// What a device's setup is on one page: the rows a technician sets once and expects to find
// again (limits, coefficients, ranges, intervals, a master module's channel settings), each
// read and written through the page's own buttons. Measurements, clocks, one-shot commands
// and calibration actions are never part of it. Rows that hold one sensor's own calibration
// (offsets, "校准值") are marked: they go back to the same device, not to its neighbours.

#include <cstdint>
#include <string>
#include <vector>

class CDevicePage;

// One control that holds (part of) a row's value: an edit field, or a value combo whose
// selected item is the value.
struct SetupField {
    int id = 0;
    bool combo = false;
};

// A span of registers as the page description names it (for the record and the docs table).
struct RegisterSpan {
    std::uint16_t first = 0;
    std::uint16_t count = 1;
};

struct SetupRow {
    std::string label;
    std::string unit;
    std::vector<SetupField> fields;  // usually one; a grid line has one per channel
    int readButton = 0;
    int setButton = 0;
    std::vector<RegisterSpan> registers;
    bool calibration = false;
};

// The parameter rows of a page, in the page's order. Derived from the description: rows that
// are both read and written, less the rows whose set button is a command, the inputs of
// calibrations, and rows read only; then the page's own list of corrections (see
// setup_overrides.cpp).
std::vector<SetupRow> SetupRowsOf(const CDevicePage& page);
// The same for a page made from the catalogue; empty for a resource without a page.
std::vector<SetupRow> SetupRowsOf(int resource);
bool HasSetupRows(int resource);

// A label that names one sensor's own calibration: "温度校准值", "距离偏移".
bool IsCalibrationLabel(const std::string& label);
