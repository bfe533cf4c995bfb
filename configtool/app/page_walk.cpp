/*
 * Lists the device pages by a depth-first walk from the main tabs. A resource that FindCategory
 * knows is opened into its child tabs; any other is recorded as a page with its path.
 */
#include "page_walk.h"

#include <set>

#include "category_tree.h"
#include "pages/page_catalog.h"

namespace {

struct Walk {
    std::set<int> seen;  // pages and categories, so that a cycle cannot recurse forever
    std::vector<PagePlace> places;

    // The path is taken by value, so sibling tabs do not see each other's titles.
    void Visit(const TabSpec& tab, std::vector<std::string> path) {
        if (!seen.insert(tab.resource).second)
            return;
        path.push_back(tab.title);
        if (const CategorySpec* category = FindCategory(tab.resource)) {
            for (const TabSpec& child : category->tabs)
                Visit(child, path);
            return;
        }
        places.push_back(
            {tab.resource, std::move(path), PageCatalog::Instance().IsBuilt(tab.resource)});
    }
};

}  // namespace

std::vector<PagePlace> DevicePagesInTabOrder() {
    Walk walk;
    for (const TabSpec& tab : MainTabs())
        walk.Visit(tab, {});
    return std::move(walk.places);
}
