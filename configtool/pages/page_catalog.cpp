/*
 * Fills a single catalog from the page families on first use and hands it out as const from then
 * on. Descriptions and makers live in two maps keyed by dialog resource. Create asks the makers
 * first, so a maker wins where both maps hold a resource, while Find sees descriptions only.
 */
#include "page_catalog.h"

#include <algorithm>

#include "battery_pages.h"
#include "environment.h"
#include "gas.h"
#include "generic_page.h"
#include "hydrology.h"
#include "pressure.h"
#include "signal_modules.h"
#include "soil.h"
#include "vibration.h"
#include "water.h"
#include "weather.h"
#include "wind.h"

// The page families. Each adds its descriptions and custom pages to the catalog.
static void AddAllFamilies(PageCatalog& catalog) {
    AddGasPages(catalog);
    AddEnvironmentPages(catalog);
    AddWindPages(catalog);
    AddExhaustPages(catalog);
    AddBatteryPages(catalog);
    AddSoilPages(catalog);
    AddVibrationPages(catalog);
    AddWeatherPages(catalog);
    AddSignalModulePages(catalog);
    AddPressureLevelPages(catalog);
    AddHydrologyPages(catalog);
    AddWaterPages(catalog);
}

const PageCatalog& PageCatalog::Instance() {
    // The lambda runs once, during the static's initialisation. A family function must use the
    // catalog it is passed: calling Instance() from there would re-enter that initialisation,
    // which is undefined behaviour.
    static const PageCatalog catalog = [] {
        PageCatalog c;
        AddAllFamilies(c);
        return c;
    }();
    return catalog;
}

void PageCatalog::Add(PageDescription description) {
    const int resource = description.resource;
    // A later description for the same resource replaces the earlier one.
    descriptions_[resource] = std::move(description);
}

void PageCatalog::AddCustom(int resource, Maker maker) {
    makers_[resource] = std::move(maker);
}

const PageDescription* PageCatalog::Find(int resource) const {
    auto it = descriptions_.find(resource);
    return it == descriptions_.end() ? nullptr : &it->second;
}

bool PageCatalog::IsBuilt(int resource) const {
    return makers_.count(resource) != 0 || descriptions_.count(resource) != 0;
}

std::vector<int> PageCatalog::Resources() const {
    std::vector<int> resources;
    for (const auto& [resource, d] : descriptions_)
        resources.push_back(resource);
    for (const auto& [resource, maker] : makers_)
        resources.push_back(resource);
    std::sort(resources.begin(), resources.end());
    // unique drops only neighbouring duplicates, so the sort has to come first; a resource with
    // both a maker and a description is then listed once.
    resources.erase(std::unique(resources.begin(), resources.end()), resources.end());
    return resources;
}

std::unique_ptr<CDevicePage> PageCatalog::Create(int resource) const {
    if (auto it = makers_.find(resource); it != makers_.end())
        return it->second();
    if (const PageDescription* d = Find(resource))
        return std::make_unique<CGenericPage>(*d);
    // An unknown resource gives a generic page with no rows, not null.
    PageDescription empty;
    empty.resource = resource;
    return std::make_unique<CGenericPage>(std::move(empty));
}
