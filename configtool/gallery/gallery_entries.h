#pragma once

// The device pages of the catalogue in the order the window shows them, each with the path of
// tab titles that leads to it.

#include <string>
#include <vector>

struct GalleryEntry {
    int resource = 0;
    std::vector<std::string> path;  // main tab title, category tab titles, the page's tab title
    bool built = false;             // false: the empty placeholder page

    const std::string& Title() const { return path.back(); }
    // The titles joined by "/", exactly as the tabs show them.
    std::string PathText() const;
    // The main tab the page is under.
    const std::string& MainCategory() const { return path.front(); }
    std::string ImageName() const { return std::to_string(resource) + ".png"; }
};

// Every device page below the main tab control, nested categories followed down; a page
// reached twice is listed where it is first reached.
std::vector<GalleryEntry> GalleryEntries();
