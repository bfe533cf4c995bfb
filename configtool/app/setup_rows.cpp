/*
 * Filters a page's rows down to those that pass IsSetupRow, either for a page the caller holds or
 * for one made briefly from the catalogue.
 */
#include "setup_rows.h"

#include <memory>

#include "pages/device_page.h"
#include "pages/page_catalog.h"

bool IsSetupRow(const PageRow& row) {
    const bool setting = row.kind == RowKind::Parameter || row.kind == RowKind::Calibration;
    return setting && row.access == RowAccess::ReadWrite && row.readButton != 0 &&
           row.setButton != 0 && !row.fields.empty();
}

std::vector<SetupRow> SetupRowsOf(const CDevicePage& page) {
    std::vector<SetupRow> rows = page.Rows();
    std::erase_if(rows, [](const PageRow& row) { return !IsSetupRow(row); });
    return rows;
}

std::vector<SetupRow> SetupRowsOf(int resource) {
    if (!PageCatalog::Instance().IsBuilt(resource))
        return {};
    // The page lives only for this call. The rows are returned by value and outlast it.
    const std::unique_ptr<CDevicePage> page = PageCatalog::Instance().Create(resource);
    return SetupRowsOf(*page);
}

bool HasSetupRows(int resource) {
    return !SetupRowsOf(resource).empty();
}
