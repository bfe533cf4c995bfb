#pragma once

// The indoor environment families: temperature and humidity (131, 132, 189, 205), leak, smoke
// and intrusion (137, 134, 136) and illuminance (141, 142, 139, 140, 249, 248).

#include <vector>

#include "page_description.h"

class PageCatalog;

// The descriptions of the thirteen pages, in the order of their category tabs.
std::vector<PageDescription> EnvironmentPageDescriptions();

// Adds the thirteen pages to the catalog; the display board (189) with its own class.
void AddEnvironmentPages(PageCatalog& catalog);
