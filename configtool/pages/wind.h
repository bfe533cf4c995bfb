#pragma once

// The wind category (155): wind vane 156, cup anemometer 157, duct air speed 253, ultrasonic
// wind 278; and the exhaust pages: current collector 184, oil-fume monitor 186 and the
// oil-fume value sensor 144 of the gas category.

#include <vector>

#include "page_description.h"

class PageCatalog;

std::vector<PageDescription> WindPageDescriptions();
std::vector<PageDescription> ExhaustPageDescriptions();

void AddWindPages(PageCatalog& catalog);
void AddExhaustPages(PageCatalog& catalog);
