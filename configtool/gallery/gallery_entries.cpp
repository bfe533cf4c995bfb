/*
 * Turns the places of the page walk into gallery entries, in the same order, and joins tab titles
 * into one path text.
 */
#include "gallery_entries.h"

#include "app/page_walk.h"

std::string GalleryEntry::PathText() const {
    std::string text;
    for (const std::string& title : path) {
        // No slash leads: "A" and "B" give "A/B".
        if (!text.empty())
            text += '/';
        text += title;
    }
    return text;
}

std::vector<GalleryEntry> GalleryEntries() {
    std::vector<GalleryEntry> entries;
    for (PagePlace& place : DevicePagesInTabOrder())
        entries.push_back({place.resource, std::move(place.path), place.built});
    return entries;
}
