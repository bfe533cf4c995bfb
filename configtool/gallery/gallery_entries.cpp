#include "gallery_entries.h"

#include <set>

#include "app/category_tree.h"
#include "pages/page_catalog.h"

namespace {

struct Walk {
    std::set<int> seen;  // pages and categories, so that a cycle cannot recurse forever
    std::vector<GalleryEntry> entries;

    void Visit(const TabSpec& tab, std::vector<std::string> path) {
        if (!seen.insert(tab.resource).second)
            return;
        path.push_back(tab.title);
        if (const CategorySpec* category = FindCategory(tab.resource)) {
            for (const TabSpec& child : category->tabs)
                Visit(child, path);
            return;
        }
        entries.push_back(
            {tab.resource, std::move(path), PageCatalog::Instance().IsBuilt(tab.resource)});
    }
};

}  // namespace

std::string GalleryEntry::PathText() const {
    std::string text;
    for (const std::string& title : path) {
        if (!text.empty())
            text += '/';
        text += title;
    }
    return text;
}

std::vector<GalleryEntry> GalleryEntries() {
    Walk walk;
    for (const TabSpec& tab : MainTabs())
        walk.Visit(tab, {});
    return std::move(walk.entries);
}
