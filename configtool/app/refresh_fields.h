#pragma once

#include "field_text.h"

// What a page's live refresh fills: the value rows whose fields it wrote, with the label and
// unit the page shows and the text it left. The trend, its CSV record and ravelto-cli watch
// take their columns from here.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "pages/device_page.h"

struct RefreshField {
    int field = 0;
    std::string label;  // without a trailing colon
    std::string unit;
    std::string text;  // empty after a failed read
};

// The value rows of `page` among the fields in `written`, in the page's order.
std::vector<RefreshField> RefreshFieldsOf(CDevicePage& page, const std::set<int>& written);
// Runs the page's live refresh on the calling thread and returns what it filled; `record`,
// when given, receives what its requests met.
std::vector<RefreshField> RunLiveRefresh(CDevicePage& page, OperationRecord* record = nullptr);

// "温度(℃)", or the label alone when the field has no unit.
std::string FieldHeading(const RefreshField& field);
