#pragma once

// The device pages in the order the window shows them, each with the path of tab titles that
// leads to it: the main tab, the category tabs, the page's own tab.

#include <string>
#include <vector>

struct PagePlace {
    int resource = 0;
    std::vector<std::string> path;  // tab titles, exactly as the tabs show them
    bool built = false;             // false: the catalogue has only the empty placeholder
};

// Every device page below the main tab control, nested categories followed down; a page
// reached twice is listed where it is first reached.
std::vector<PagePlace> DevicePagesInTabOrder();
