#pragma once

// The tree of categories and device pages under the main dialog's tab control: which title
// shows which page, in which order. A page is a category page when it has an entry in
// CategorySpecs(); otherwise it is a device page.

#include <string>
#include <vector>

struct TabSpec {
    std::string title;  // exact, blanks included
    int resource;
};

struct CategorySpec {
    int resource;
    int tabControl;  // control id of the category page's tab control
    std::vector<TabSpec> tabs;
};

inline constexpr int kMainTabControl = 1008;

// The sixteen tabs of the main dialog.
const std::vector<TabSpec>& MainTabs();
// Every category page, nested ones included.
const std::vector<CategorySpec>& CategorySpecs();
// The entry of a category page, or nullptr for a device page.
const CategorySpec* FindCategory(int resource);
