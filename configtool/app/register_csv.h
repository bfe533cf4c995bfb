#pragma once

// A page's register map as CSV for a spreadsheet: BOM, a header of the JSON's keys, CRLF, one
// line per entry, choices joined by "|".

#include <string>
#include <vector>

#include "pages/register_map.h"

std::string RegisterMapCsv(const std::vector<RegisterEntry>& map);

// A scale as the shortest decimal that reads back as the same double: 0.1, 1, 0.001.
std::string ScaleText(double scale);
