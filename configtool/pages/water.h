#pragma once

// The water pages: the water-quality probes of category 206 and the single-tab probes
// (water gauge, tilt, PH, EC).

#include <vector>

#include "page_description.h"

class PageCatalog;

std::vector<PageDescription> WaterQualityPageDescriptions();
std::vector<PageDescription> ProbePageDescriptions();

// The single-tab probes and their classes.
void AddProbePages(PageCatalog& catalog);

// Adds both groups, with the classes of the pages that have logic of their own.
void AddWaterPages(PageCatalog& catalog);
