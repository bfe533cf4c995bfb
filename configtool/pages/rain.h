#pragma once

// The rain and snow pages of the weather category: the rain gauge (174) and the ten-element
// rainfall station (242) of the rain host, the rain/snow detector (179) and the laser snow
// depth sensor (238).

#include <vector>

#include "page_description.h"

class PageCatalog;

std::vector<PageDescription> RainPageDescriptions();

// Adds the four pages; the rainfall station (242) with its clock class.
void AddRainPages(PageCatalog& catalog);
