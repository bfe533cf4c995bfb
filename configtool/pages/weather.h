#pragma once

// The weather category's station, particle and single meteorological pages: the stations with
// PM (178) and with CO2 (182), air quality (180), the dust meter (190), noise (171), pressure
// (173), solar radiation (176), UV (177), evaporation (196), visibility (239) and fruit growth
// (240); and, through AddMultiGasPages, the multi-parameter air monitors of the gas category.

#include <vector>

#include "page_description.h"

class PageCatalog;

std::vector<PageDescription> WeatherPageDescriptions();

void AddWeatherPages(PageCatalog& catalog);
