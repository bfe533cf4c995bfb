#pragma once

// The vibration-temperature transmitters of the "温振" host (222): single-axis (220),
// three-axis (223) and spectrum type (225).

#include <vector>

#include "page_description.h"

class PageCatalog;

// The descriptions of the three pages, in the order of the host's tabs.
std::vector<PageDescription> VibrationPageDescriptions();

// Adds the three pages; the three-axis and spectrum pages with their own layouts.
void AddVibrationPages(PageCatalog& catalog);
