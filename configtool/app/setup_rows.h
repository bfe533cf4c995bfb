#pragma once

// What a device's setup is on one page: the rows a technician sets once and expects to find
// again (limits, coefficients, ranges, intervals, a master module's channel settings), each
// read and written through the page's own operations. Measurements, clocks, one-shot commands
// and calibration actions are never part of it. Rows that hold one sensor's own calibration
// (offsets, "校准值") are marked: they go back to the same device, not to its neighbours.
//
// A view of the page's rows (CDevicePage::Rows): its parameters and calibration values that
// are both read and set by buttons of their own.

#include <vector>

#include "pages/page_row.h"

class CDevicePage;

using SetupRow = PageRow;
using SetupField = RowField;

// The parameter rows of a page, in the page's order.
std::vector<SetupRow> SetupRowsOf(const CDevicePage& page);
// The same for a page made from the catalogue; empty for a resource without a page.
std::vector<SetupRow> SetupRowsOf(int resource);
bool HasSetupRows(int resource);

// Whether a row of the page's rows belongs to its setup.
bool IsSetupRow(const PageRow& row);
