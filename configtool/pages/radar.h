#pragma once

// The radar pages of the weather category: the radar level gauge (260) and the radar flow
// meter (276).

#include <vector>

#include "page_description.h"

class PageCatalog;

std::vector<PageDescription> RadarPageDescriptions();

// Adds the two pages; the flow meter (276) with its clock class.
void AddRadarPages(PageCatalog& catalog);
