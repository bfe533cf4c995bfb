#pragma once

// The soil probes: moisture and temperature (170), moisture (172), conductivity with its
// coefficients and calibrations (187), pH (188), tension (199), the five-pin probe with its
// soil-type selector (169), the tubular profile probe (246), heat flux (259) and water
// potential (297).

#include <vector>

#include "page_description.h"

class PageCatalog;

// The descriptions of the nine pages, in the order of the soil category's tabs. The tubular
// probe's layers are its block (TubularSoilBlock), not rows.
std::vector<PageDescription> SoilPageDescriptions();

// Adds the nine pages to the catalog; the tubular probe (246) with its own class.
void AddSoilPages(PageCatalog& catalog);
