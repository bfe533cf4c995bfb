/*
 * Registers a page factory for each gas member; each factory keeps a reference, so the members
 * must outlive the catalog.
 */
#include "gas.h"

#include <memory>

#include "gas_detector_page.h"
#include "page_catalog.h"

void AddGasPages(PageCatalog& catalog) {
    for (const GasMember& member : GasMembers()) {
        catalog.AddCustom(member.resource,
                          [&member] { return std::make_unique<CGasDetectorPage>(member); });
    }
}
