/*
 * Creates each catalog page once, on the first lookup, to collect its live box into a static map,
 * and answers later lookups from that map. The returned pointers refer into it, so they stay valid
 * until the program ends.
 */
#include "live_boxes.h"

#include <map>
#include <memory>

#include "generic_page.h"
#include "page_catalog.h"

namespace {

// Every page's live box, taken once from the pages themselves.
std::map<int, LiveBoxEntry> LiveBoxes() {
    std::map<int, LiveBoxEntry> boxes;
    const PageCatalog& catalog = PageCatalog::Instance();
    for (int resource : catalog.Resources()) {
        const std::unique_ptr<CDevicePage> page = catalog.Create(resource);
        // A custom maker may return a page that is not a CGenericPage; the cast then gives null
        // and the page gets no entry.
        const auto* generic = dynamic_cast<const CGenericPage*>(page.get());
        if (generic && generic->LiveBoxId() != 0)
            boxes.emplace(resource, LiveBoxEntry{resource, generic->LiveBoxId(),
                                                 generic->Description().live.caption});
    }
    return boxes;
}

}  // namespace

const LiveBoxEntry* FindLiveBox(int page) {
    static const std::map<int, LiveBoxEntry> boxes = LiveBoxes();
    const auto it = boxes.find(page);
    return it == boxes.end() ? nullptr : &it->second;
}
