#pragma once

// The index of a gallery folder: index.tsv for tools, index.html for people.

#include <filesystem>
#include <string>
#include <vector>

#include "gallery_entries.h"
#include "serial/status.h"

// One field of a page as it was drawn: the text it showed (a combo: its selected item).
struct FieldValue {
    int control = 0;
    std::string label;  // the label that leads its line, empty when none does
    std::string text;
};

// What became of one page.
struct GalleryRecord {
    GalleryEntry entry;
    std::string image;                      // file name in the folder, empty when none was saved
    std::string device;                     // the simulator profile it read from, empty: none
    std::vector<std::string> messages;      // what the page reported while it was read
    std::string error;                      // why the device or the image failed, empty: fine
    std::vector<FieldValue> values;         // every field, after the reads
    std::vector<std::string> cutTexts;      // texts wider than their boxes (text_fit.h)
    std::vector<std::string> untranslated;  // drawn in English: texts left in Chinese
};

// One line per page: id, category path, title, built or placeholder, image file name.
std::string IndexTsv(const std::vector<GalleryRecord>& records);
// One line per field: page id, control id, label, text; so that two builds' pages can be
// compared as text.
std::string ValuesTsv(const std::vector<GalleryRecord>& records);
// A static page with one figure per page, grouped by main category.
std::string IndexHtml(const std::vector<GalleryRecord>& records);

// Writes index.tsv, values.tsv and index.html into `dir`.
serial::Status WriteIndex(const std::filesystem::path& dir,
                          const std::vector<GalleryRecord>& records);
