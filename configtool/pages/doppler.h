#pragma once

// The Doppler flow meter's pages in its host (254): basic parameters (255), the channel
// section (256) and the live values (258).

#include <vector>

#include "page_description.h"

class PageCatalog;

std::vector<PageDescription> DopplerPageDescriptions();

// Adds the three pages; the channel section (256) with its coordinate class.
void AddDopplerPages(PageCatalog& catalog);
