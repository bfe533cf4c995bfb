#pragma once

// Every text a device page can show, for its translation: what the catalogue lays out and
// fills at creation, what the page descriptions show at run time (value texts, choices, the
// questions before a command), the device's refusals, the page titles and categories, and the
// string literals of the pages' own code that are shown whole.

#include <filesystem>
#include <string>
#include <vector>

struct PageText {
    std::string context;  // "Pages", or "PageCatalog" for titles and categories
    std::string text;
    int resource = 0;   // the page that shows it, 0 when none in particular
    std::string where;  // what shows it: "label", "item", "message", a source file ...
};

// Whether a text is written in Chinese and so needs an English translation.
bool NeedsTranslation(const std::string& text);

// The texts the catalogue and the category tree give, in catalogue order, repeats included.
std::vector<PageText> CatalogueTexts();

// The Chinese string literals of the files in `dir` (.cpp and .h) that are not joined to
// other texts with "+": a piece of a longer text is found where the whole is shown.
std::vector<PageText> SourceTexts(const std::filesystem::path& dir);
